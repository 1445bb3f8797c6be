// PackageVersion: one line of an SDK package's version list: the package (or the outside
// SDK it wraps), its version and, for the maker's own packages, the release date.
//
//   PackageVersion base{"Wrenfield Base", "2.1.92", engine::DateTime::Create(2025, 10, 15)};
//   base.ToString();            // "Wrenfield Base: 2.1.92 October 15, 2025"
//   PackageVersion{"Kidoz SDK", "9.1.2"}.ToString();     // "Kidoz SDK: 9.1.2 " (no date)
#pragma once

#include <optional>
#include <string>

#include "engine/time/DateTime.h"

namespace Wrenfield::Utils::Debug::Console {

struct PackageVersion {
    std::string name;
    std::string version;
    std::optional<engine::DateTime> date;

    std::string ToString() const;
    // "" without a date, else the English month, the day with two digits and the year:
    // "March 05, 2025".
    std::string GetFormattedDate() const;
};

// A package's version list: OnPackageVersionAdd hands it to the console.
class IOnPackageVersionAdd {
public:
    virtual ~IOnPackageVersionAdd() = default;
    virtual void OnPackageVersionAdd() = 0;
};

}  // namespace Wrenfield::Utils::Debug::Console
