/*
 * Formats a package record as one line of text, with English month names taken from a fixed table.
 */
#include "sdk/console/versions/PackageVersion.h"

#include <array>
#include <cstdio>

namespace Wrenfield::Utils::Debug::Console {

namespace {

constexpr std::array<const char*, 12> MONTHS = {"January", "February", "March",     "April",   "May",      "June",
                                                "July",    "August",   "September", "October", "November", "December"};

}  // namespace

std::string PackageVersion::ToString() const { return name + ": " + version + " " + GetFormattedDate(); }

std::string PackageVersion::GetFormattedDate() const {
    if (!date) return {};
    char day[8];
    std::snprintf(day, sizeof day, "%02d", date->Day());
    // Months count from 1 and the array from 0: October, month 10, reads index 9.
    return std::string(MONTHS[static_cast<std::size_t>(date->Month() - 1)]) + " " + day + ", " +
           std::to_string(date->Year());
}

}  // namespace Wrenfield::Utils::Debug::Console
