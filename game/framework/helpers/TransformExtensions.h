// TransformExtensions: a transform's world position as a tuple.
//
//   auto [x, y, z] = TransformExtensions::GetPositionValues(transform);
#pragma once

#include <tuple>

#include "engine/core/Transform.h"

namespace TransformExtensions {
inline std::tuple<float, float, float> GetPositionValues(const engine::Transform& transform) {
    const engine::Vector3 position = transform.Position();
    return {position.x, position.y, position.z};
}
}  // namespace TransformExtensions
