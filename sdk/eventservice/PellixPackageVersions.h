// PellixPackageVersions: the analytics client's entry in the developer console's list of
// package versions, and the client's own version numbers.
//
//   int major = PellixPackageVersions::GetMajorVersion();    // 2
//   PellixPackageVersions().OnPackageVersionAdd();           // by the console's collector
//
// PackageVersion is the console's record of one line ("name: version month day, year");
// it stands here until the console has its own.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"

namespace Wrenfield::EventService {

struct PackageVersion {
    std::string name;
    std::string version;
    std::optional<engine::DateTime> date;

    // "Wrenfield Pellix: 2.1.19 October 13, 2025"
    std::string ToString() const;
};

class PellixPackageVersions {
public:
    static constexpr const char* NAME = "Wrenfield Pellix";
    static constexpr const char* VERSION = "2.1.19";

    static const std::vector<PackageVersion>& Versions();
    static int GetMajorVersion();
    static int GetMinorVersion();

    // Adds the list to the console's version list.
    void OnPackageVersionAdd();
};

}  // namespace Wrenfield::EventService
