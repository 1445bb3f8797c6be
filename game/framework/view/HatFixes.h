// Two fixes for hats worn on creatures: HatFlipFix keeps a hat from being drawn mirrored
// when its creature turns (a local x scale of exactly -1 becomes 1), HatScaleFix sizes a hat
// picture so that 350 pixels are one unit.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {
class SpriteRenderer;
}

class HatFlipFix : public engine::Behaviour {
public:
    void LateUpdate() override;
};

class HatScaleFix : public engine::Behaviour {
public:
    static constexpr float PIXELS_PER_UNIT = 350.0f;
    engine::SpriteRenderer* mRend = nullptr;

    // (width / 350, height / 350, 0).
    static engine::Vector3 ScaleFor(int textureWidth, int textureHeight);
    void Start() override;
};
