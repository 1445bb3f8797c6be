// Developer test components kept with the scenes: an animation preview that does nothing
// while the game runs, and touch_test, which drags a physics body with the pointer over a
// horizontal plane.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/physics3d/Ray.h"
#include "game/framework/animation/SpineAni.h"

class SpineAnimationsController;
class SpineTrack;

class AnimationPreview : public engine::Behaviour {
public:
    std::shared_ptr<SpineAnimationsController> animations;
    SpineTrack* track = nullptr;
    AnimationReference refAni;
    AnimationReference copyAni;
    bool loop = false;
    bool loopCopy = false;
    float timeScale = 1.0f;
};

// A plane through `point` with the unit normal `normal`.
struct DragPlane {
    engine::Vector3 normal{0.0f, 1.0f, 0.0f};
    engine::Vector3 point;
    // Distance along the ray to the plane; false when the ray runs parallel to it.
    bool Raycast(const engine::Ray& ray, float& distance) const;
};

class touch_test : public engine::Behaviour {
public:
    bool isDragging = false;
    DragPlane dragPlane;
    engine::Vector3 moveTo;
    float dragDamper = 5.0f;
    float addToY = 5.0f;

    void Update() override;
    void FixedUpdate() override;
};
