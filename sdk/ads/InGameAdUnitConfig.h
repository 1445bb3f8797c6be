// InGameAdUnitConfig: the render type and aspect ratio of an in-game ad surface
// (a data asset that comes with the scene).
//
//   InGameAdUnitConfig config{RenderType::Banner, {4.0f, 1.0f}};   // AspectRatio() == 4
#pragma once

#include "engine/math/Vector2.h"

namespace Wrenfield {

enum class RenderType { Video = 0, Banner = 1 };

struct InGameAdUnitConfig {
    RenderType renderType = RenderType::Video;
    engine::Vector2 aspectRatio{1.0f, 1.0f};

    // x / y; a config needs a non-zero height.
    float AspectRatio() const { return aspectRatio.y != 0.0f ? aspectRatio.x / aspectRatio.y : 0.0f; }
};

}  // namespace Wrenfield
