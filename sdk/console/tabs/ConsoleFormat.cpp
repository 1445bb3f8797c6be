/*
 * Builds short number texts by rounding to two decimals and then trimming characters that carry no
 * value.
 */
#include "sdk/console/tabs/ConsoleFormat.h"

#include "engine/text/Invariant.h"

namespace Wrenfield::Utils::Debug::Console {

std::string FormatUpToTwoDecimals(double value) {
    std::string text = engine::text::FormatFixed(value, 2);
    // "2.50" becomes "2.5" and "3.00" becomes "3"; the point stops the loop, so "100" keeps its
    // zeros.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    // -0.001 rounds to "-0.00", which trims to "-0".
    if (text == "-0") text = "0";
    return text;
}

std::string FormatNoLeadingZero(double value) {
    std::string text = FormatUpToTwoDecimals(value);
    // Zero gives an empty text; -0.5 gives "-.5".
    if (text == "0") return "";
    if (text.rfind("0.", 0) == 0) return text.substr(1);
    if (text.rfind("-0.", 0) == 0) return "-" + text.substr(2);
    return text;
}

}  // namespace Wrenfield::Utils::Debug::Console
