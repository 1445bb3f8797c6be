// CultureInfo: the few regional number and date forms that the SDK's tolerant parsers
// try in turn (MathUtils::ParseDouble, SystemUtils::DateTimeParse). Written here because
// C++ has no portable table of cultures: std::locale names depend on what the machine
// has installed, and a stripped device or container has none but "C".
//
//   const CultureInfo* culture = &CultureInfo::Current();
//   double value;
//   std::string error;
//   if (culture->TryParseDouble("1.234,5", value, &error)) ...
//   for (const CultureInfo& c : CultureInfo::All()) ...
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/time/DateTime.h"

namespace Wrenfield {

struct CultureInfo {
    std::string_view name;     // "" is the invariant culture
    char decimalMark;
    char groupSeparator;       // thousands, allowed in the integer part
    bool dayFirst;             // 20/12/2026 rather than 12/20/2026
    char dateSeparator;

    // A number with an optional sign, group separators in the integer part, one decimal
    // mark, an optional exponent and surrounding blanks; "NaN" and "Infinity" too.
    bool TryParseDouble(std::string_view text, double& out, std::string* error = nullptr) const;
    bool TryParseFloat(std::string_view text, float& out, std::string* error = nullptr) const;
    // ISO forms in every culture; otherwise the culture's day/month order and separator,
    // with an optional time "H:mm[:ss[.fff]]" and AM/PM.
    std::optional<engine::DateTime> TryParseDateTime(std::string_view text, std::string* error = nullptr) const;

    // The culture the application runs in: the invariant one unless a test sets another.
    static const CultureInfo& Current();
    static void SetCurrent(const CultureInfo* culture);  // nullptr: back to the invariant
    static const CultureInfo& Invariant();
    // Every known culture, the invariant one first.
    static std::span<const CultureInfo> All();
    static const CultureInfo* Find(std::string_view name);

    // Tries the current culture, then `remembered`, then every culture in order, and
    // stops at the first for which `attempt` is true; a culture found in the last round
    // becomes `remembered`. False when every try failed.
    static bool TryInOrder(const CultureInfo*& remembered, const std::function<bool(const CultureInfo&)>& attempt);

    static constexpr const char* FORMAT_ERROR = "Input string was not in a correct format.";
    static constexpr const char* DATE_FORMAT_ERROR =
        "String was not recognized as a valid DateTime.";
};

}  // namespace Wrenfield
