// OrderingAnimal: a customer of the serving scene (or the chef): its skeleton, its own
// animation list and playback controller, and its tap, which counts only while its
// collider is on (the ordering customer alone has it on).
//
//   customer->Init(animations);                 // once: controller for this skeleton
//   customer->SetSkin(BabyTypes::strawberry);    // the kind's cached custom skin
//   customer->OnClick += [] { ShowHint(); };
#pragma once

#include "engine/core/Event.h"
#include "game/framework/BabyTypes.h"
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class SkeletonAnimation;
class CapsuleCollider2D;
}  // namespace engine

class AnimalAnimationsList;
class SpineAnimationsController;

class OrderingAnimal : public engine::Behaviour, public engine::ui::IPointerClickHandler {
public:
    engine::SkeletonAnimation* skeletonAnimation = nullptr;
    engine::CapsuleCollider2D* collider = nullptr;
    // The creature's own list; Init gives it the scene's animation data.
    AnimalAnimationsList* animationList = nullptr;

    bool isInitialized = false;
    engine::Event<> OnClick;
    SpineAnimationsController* Controller = nullptr;
    engine::Transform* AnimalTransform = nullptr;
    BabyTypes Kind = BabyTypes::None;

    void Init(const AnimalAnimationsList& animations);
    void SetSkin(BabyTypes kind);
    bool IsOrdering() const;
    void SetIsOrdering(bool ordering);

    void OnPointerClick(engine::ui::PointerEventData& e) override;
};
