#include "sdk/eventservice/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Wrenfield::EventService {

namespace {

constexpr int SIGNIFICANT_DIGITS = 15;
constexpr std::size_t MAX_DECIMALS = 10;

// Adds one unit at the last digit of `digits` (decimal digits only); true when a new
// leading digit was needed ("999" -> "000", true).
bool RoundUp(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    return true;
}

}  // namespace

// The number is first taken to 15 significant digits, as the pattern formatter of the
// service's other clients does, so 1234567.123456 reads back as written instead of as
// its binary neighbour 1234567.1234559999...
std::string FormatUpToTenDecimals(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0.0) return "0";

    char scientific[48];
    std::snprintf(scientific, sizeof scientific, "%.*e", SIGNIFICANT_DIGITS - 1, std::fabs(value));
    // d.dddddddddddddde+XX
    std::string digits;
    const char* p = scientific;
    for (; *p != 'e'; ++p) {
        if (*p != '.') digits.push_back(*p);
    }
    const int exponent = std::atoi(p + 1);

    // Split into whole and fraction digits around the decimal point.
    std::string whole;
    std::string fraction;
    const int pointAt = exponent + 1;  // digits before the point
    if (pointAt <= 0) {
        whole = "0";
        fraction = std::string(static_cast<std::size_t>(-pointAt), '0') + digits;
    } else if (static_cast<std::size_t>(pointAt) >= digits.size()) {
        whole = digits + std::string(static_cast<std::size_t>(pointAt) - digits.size(), '0');
    } else {
        whole = digits.substr(0, static_cast<std::size_t>(pointAt));
        fraction = digits.substr(static_cast<std::size_t>(pointAt));
    }

    // Round half away from zero at the tenth decimal.
    if (fraction.size() > MAX_DECIMALS) {
        const bool up = fraction[MAX_DECIMALS] >= '5';
        fraction.resize(MAX_DECIMALS);
        if (up && RoundUp(fraction) && RoundUp(whole)) whole.insert(whole.begin(), '1');
    }
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();

    std::string text = (value < 0 && (whole != "0" || !fraction.empty())) ? "-" : "";
    text += whole;
    if (!fraction.empty()) text += "." + fraction;
    return text;
}

}  // namespace Wrenfield::EventService
