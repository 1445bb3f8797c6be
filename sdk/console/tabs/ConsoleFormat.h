// Number forms of the console's tabs.
//
//   FormatUpToTwoDecimals(2.5)    // "2.5"    ("0.##")
//   FormatUpToTwoDecimals(0.456)  // "0.46"
//   FormatNoLeadingZero(0.5)      // ".5"     (".##")
#pragma once

#include <string>

namespace Wrenfield::Utils::Debug::Console {

std::string FormatUpToTwoDecimals(double value);
std::string FormatNoLeadingZero(double value);

}  // namespace Wrenfield::Utils::Debug::Console
