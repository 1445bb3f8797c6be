/*
 * Turns text into a float or double through one shared template. A text with at most one kind of
 * mark is rewritten and parsed once in the invariant culture; a text with both '.' and ',' goes to
 * CultureInfo::TryInOrder with a callback that tries one culture. The two public parsers share the
 * remembered culture, so a float parse can affect how a later double parse is tried.
 */
#include "sdk/core/MathUtils.h"

#include <cmath>
#include <string>
#include <type_traits>

#include "sdk/core/WrenLogger.h"

namespace Wrenfield {
namespace {

const CultureInfo* rememberedCulture = nullptr;

// One try in one culture; a failure is logged with the caller's prefix.
template <typename T>
bool TryParseIn(const CultureInfo& culture, std::string_view text, T& out, const char* failurePrefix) {
    std::string error;
    bool ok;
    if constexpr (std::is_same_v<T, float>) {
        ok = culture.TryParseFloat(text, out, &error);
    } else {
        ok = culture.TryParseDouble(text, out, &error);
    }
    if (!ok) Logging::WrenLogger::LogError(failurePrefix + error);
    return ok;
}

template <typename T>
T Parse(std::string_view text, T defaultValue, const char* failurePrefix) {
    T value{};
    const bool bothMarks = text.find('.') != std::string_view::npos && text.find(',') != std::string_view::npos;
    if (bothMarks) {
        const bool parsed = CultureInfo::TryInOrder(rememberedCulture, [&](const CultureInfo& culture) {
            // Each culture that refuses the text logs its own error line, even when a later one
            // accepts it.
            return TryParseIn(culture, text, value, failurePrefix);
        });
        if (!parsed) return defaultValue;
    } else {
        // "1,5" becomes "1.5", and "1,234" gives 1.234, not one thousand two hundred thirty-four.
        std::string dotted(text);
        for (char& c : dotted) {
            if (c == ',') c = '.';
        }
        if (!TryParseIn(CultureInfo::Invariant(), dotted, value, failurePrefix)) return defaultValue;
    }
    if constexpr (std::is_same_v<T, float>) {
        // Only the float parser swaps NaN for the default.
        if (std::isnan(value)) return defaultValue;
    }
    return value;
}

}  // namespace

float MathUtils::ParseFloat(std::string_view text, float defaultValue) {
    return Parse<float>(text, defaultValue, "ParseFloat parse failed with error: ");
}

double MathUtils::ParseDouble(std::string_view text, double defaultValue) {
    return Parse<double>(text, defaultValue, "ParseDouble parse failed with error: ");
}

const CultureInfo* MathUtils::culture_info() { return rememberedCulture; }

void MathUtils::ResetCulture() { rememberedCulture = nullptr; }

}  // namespace Wrenfield
