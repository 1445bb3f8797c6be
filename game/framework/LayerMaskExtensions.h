// Layer masks: one bit per layer, 32 layers.
#pragma once

#include <cstdint>

namespace LayerMaskExtensions {

// 0 for an empty mask; otherwise the lowest set layer from 1 to 31, or -1 when only
// layer 0 is set.
constexpr int ToSingleLayer(std::uint32_t mask) {
    if (mask == 0) return 0;
    for (int layer = 1; layer < 32; ++layer) {
        if (mask & (std::uint32_t{1} << layer)) return layer;
    }
    return -1;
}

}  // namespace LayerMaskExtensions
