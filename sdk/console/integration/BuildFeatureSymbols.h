// BuildFeatureSymbols: the feature switches this build was made with ("GEN_" and a
// package word), which the integration checks compare with the ones they need. They
// come from the build setting "build_feature_symbols" (names separated by commas,
// semicolons or blanks); without it, DEFAULT: the packages this game carries.
//
//   if (BuildFeatureSymbols::IsDefined("GEN_PELLIX")) ...
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Wrenfield {

class BuildFeatureSymbols {
public:
    static constexpr const char* SETTING = "build_feature_symbols";
    static constexpr const char* DEFAULT =
        "GEN_DEBUG,GEN_FIREBASE_ANALYTICS,GEN_SINGULAR,GEN_PELLIX,GEN_IRONSOURCE_MEDIATION_ADMOB,"
        "GEN_IRONSOURCE_MEDIATION_CORVEX_ADS,GEN_IRONSOURCE_MEDIATION_VUNGLE";

    // Read from the settings at every call (tests change them).
    static std::vector<std::string> All();
    static bool IsDefined(std::string_view symbol);
};

}  // namespace Wrenfield
