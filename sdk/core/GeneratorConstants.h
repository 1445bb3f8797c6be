// Build-stamped texts. The build tool writes GeneratorConstants (and the identical
// GeneratorConstantsProxy) for each build; GeneratorConstantsDefault holds what an
// unstamped build carries.
//
//   if (GeneratorConstants::GENERATOR_NAME == std::string_view("production")) ...
#pragma once

namespace Wrenfield {

// Keeps the texts stamped for a build as compile-time constants, read through a type name without
// an object. Ids and the SDK version are texts as well, so they need converting before any
// arithmetic. The default set repeats the same member names, so code written against one type also
// compiles against the other.
struct GeneratorConstants {
    static constexpr const char* PRODUCTION_APP_ID = "1629";
    static constexpr const char* APP_ID = "980";
    static constexpr const char* SHARED_DATA_NAME = "";
    static constexpr const char* GENERATOR_NAME = "production";
    static constexpr const char* BRANCH_NAME = "educational-content-update";
    static constexpr const char* COMMIT_ID = "0000000000000000000000000000000000000000";
    static constexpr const char* BUNDLE_ID = "com.wrenfield.bibbles";
    static constexpr const char* ANDROID_SDK_VERSION = "35";
};

// Inherits instead of repeating the values, so both names give the same texts.
struct GeneratorConstantsProxy : GeneratorConstants {};

// Has no link to GeneratorConstants: these values apply only where code names this type.
struct GeneratorConstantsDefault {
    static constexpr const char* PRODUCTION_APP_ID = "0";
    static constexpr const char* APP_ID = "0";
    static constexpr const char* SHARED_DATA_NAME = "group.com.wrenfield.shared";
    static constexpr const char* GENERATOR_NAME = "generator-name-placeholder";
    static constexpr const char* BRANCH_NAME = "branch-name-placeholder";
    static constexpr const char* COMMIT_ID = "commit-id-placeholder";
    static constexpr const char* BUNDLE_ID = "bundle-id-placeholder";
    static constexpr const char* ANDROID_SDK_VERSION = "35";
};

}  // namespace Wrenfield
