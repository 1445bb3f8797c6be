#include "sdk/eventservice/NumberText.h"

#include <cmath>

#include "engine/text/Invariant.h"

namespace Wrenfield::EventService {

std::string FormatUpToTenDecimals(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    std::string text = engine::text::FormatFixed(value, 10);
    const std::size_t point = text.find('.');
    if (point != std::string::npos) {
        std::size_t end = text.size();
        while (end > point + 1 && text[end - 1] == '0') --end;
        if (end == point + 1) end = point;
        text.resize(end);
    }
    if (text == "-0") text = "0";
    return text;
}

}  // namespace Wrenfield::EventService
