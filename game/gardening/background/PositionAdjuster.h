// PositionAdjuster: the garden's depth rule for things standing on its ground: lower on
// the screen is nearer, and things towards the sides sit a little nearer than the middle.
//
//   transform.SetPosition(PositionAdjuster::AdjustZAxisForGardening(transform.Position()));
#pragma once

#include <cmath>

#include "engine/math/Vector3.h"

namespace Gardening {

struct PositionAdjuster {
    // The same x and y with z = y * 0.5 - |x| * 0.05.
    static engine::Vector3 AdjustZAxisForGardening(const engine::Vector3& position) {
        return {position.x, position.y, position.y * 0.5f - std::fabs(position.x) * 0.05f};
    }
};

}  // namespace Gardening
