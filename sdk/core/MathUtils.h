// MathUtils: number parsing that tolerates the decimal mark of any region.
//
//   double d = MathUtils::ParseDouble("1,5");        // 1.5
//   float f = MathUtils::ParseFloat("oops", 2.0f);   // 2.0, and one error line in the log
//
// A text with only one kind of mark reads that mark as the decimal point. A text with
// both ("1.234,5") is tried in the current culture, then in the culture that last
// succeeded, then in every known culture; the first that accepts it is remembered.
#pragma once

#include <string_view>

#include "sdk/core/CultureInfo.h"

namespace Wrenfield {

class MathUtils {
public:
    static float ParseFloat(std::string_view text, float defaultValue = 0.0f);
    static double ParseDouble(std::string_view text, double defaultValue = 0.0);

    // The culture that last parsed a number the current culture could not; none at first.
    static const CultureInfo* culture_info();
    static void ResetCulture();  // tests
};

}  // namespace Wrenfield
