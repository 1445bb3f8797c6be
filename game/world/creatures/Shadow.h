// Shadow: the dark patch on the floor under a creature. It stays on the floor line at the
// creature's depth (just behind it) and shrinks as the creature rises: full size on the
// ground, nothing at 3 units above it.
//
//   auto* shadow = shadowObject->AddComponent<Shadow>();
//   shadow->target = &creature.GetTransform();
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

class Shadow : public engine::Behaviour {
public:
    static constexpr float FADE_HEIGHT = 3.0f;

    engine::Ref<engine::Transform> target;
    float offset = 0.0f;

    void Awake() override;
    void LateUpdate() override;
    void Enable(bool show);

    // The scale factor at `height` above the floor line: 1 on or below it, 0 from 3 up.
    static float ScaleAt(float height);

private:
    struct Placed {
        const engine::Transform* target = nullptr;
        std::uint64_t targetVersion = 0;
        std::uint64_t selfVersion = 0;
        std::uint32_t offsetBits = 0;
        bool operator==(const Placed&) const = default;
    };
    engine::Vector3 startScale_{1.0f, 1.0f, 1.0f};
    Placed placed_;  // what the last placement was made from
};
