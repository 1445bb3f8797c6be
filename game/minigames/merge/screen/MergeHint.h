// MergeHint: the arrow that grows out of a dragged creature toward the creature it can
// merge with. It fades in with the distance and hides when the two are close.
//
//   arrow->ShowMergeHint(dragged->GetTransform(), target->GetTransform());
//   arrow->HideMergeHint();
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

class MergeHint : public engine::Behaviour {
public:
    static constexpr float MIN_DISTANCE = 4.5f;          // squared: closer than this the arrow hides
    static constexpr float ARROW_ROTATION_SPEED = 20.0f;
    static constexpr float FULL_ALPHA_DISTANCE = 30.0f;  // squared: from here on the arrow is opaque
    static constexpr float ARROW_REACH = 0.25f;          // of the way to the target
    static constexpr float ARROW_DEPTH = 2.2f;

    engine::Ref<engine::SpriteRenderer> hintRenderer;
    engine::Color hintColor = engine::Color::White();

    void ShowMergeHint(engine::Transform& draggedAnimal, engine::Transform& target);
    void HideMergeHint();
    bool IsShown() const { return dragged_ && target_; }

    void LateUpdate() override;

private:
    engine::Ref<engine::Transform> dragged_;
    engine::Ref<engine::Transform> target_;
};
