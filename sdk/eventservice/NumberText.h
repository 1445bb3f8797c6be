// NumberText: how the analytics client writes decimal numbers: up to ten decimals, no
// exponent, trailing zeros and a bare point dropped ("0.##########").
//
//   FormatUpToTenDecimals(1234567.123456);   // "1234567.123456"
//   FormatUpToTenDecimals(0.5);              // "0.5"
#pragma once

#include <string>

namespace Wrenfield::EventService {

std::string FormatUpToTenDecimals(double value);

}  // namespace Wrenfield::EventService
