// PellixPackageVersions: the analytics client's entry in the developer console's list of
// package versions, and the client's own version numbers.
//
//   int major = PellixPackageVersions::GetMajorVersion();    // 2
//   PellixPackageVersions().OnPackageVersionAdd();           // by the console's collector
#pragma once

#include <vector>

#include "sdk/console/versions/PackageVersion.h"

namespace Wrenfield::EventService {

using Utils::Debug::Console::PackageVersion;

class PellixPackageVersions final : public Utils::Debug::Console::IOnPackageVersionAdd {
public:
    static constexpr const char* NAME = "Wrenfield Pellix";
    static constexpr const char* VERSION = "2.1.19";

    static const std::vector<PackageVersion>& Versions();
    static int GetMajorVersion();
    static int GetMinorVersion();

    // Adds the list to the console's version list ("Wrenfield Pellix: 2.1.19 October 13, 2025").
    void OnPackageVersionAdd() override;
};

}  // namespace Wrenfield::EventService
