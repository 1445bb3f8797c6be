// DefaultClothesDisplay: the hanger with the creature kind's own costume beside the
// dressed creature. Raised, it glows, swings and a tap dresses the creature in the costume
// again; lowered (the creature wears it) it is still and ignores taps.
//
//   hanger->Init(BabyTypes::strawberry, /*hasClothes*/ true, controller);   // raised
//   hanger->Activate(false, [] { ShowRemoveAll(); });                         // lowered
//
// The pictures are the sprites of "Default Clothes/<kind>_set": one is the front, two are
// the back and the front.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "game/framework/BabyTypes.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine
class DressUpController;

class DefaultClothesDisplay : public engine::Behaviour {
public:
    static constexpr const char* HANGER_FOLDER = "Default Clothes/";

    engine::GameObject* selectionGlow = nullptr;
    engine::GameObject* shadow = nullptr;
    engine::SpriteRenderer* front = nullptr;
    engine::SpriteRenderer* back = nullptr;
    float hiddenYPos = -6.0f;
    float shownYPos = 0.0f;
    float animTime = 0.5f;
    float timeToSwing = 1.2f;
    float maxIdleAngle = 6.0f;
    engine::AnimationCurve swingAnimationCurve;

    void Init(BabyTypes kind, bool hasClothes, DressUpController* dressUp);
    void Activate(bool shouldBeShown, std::function<void()> onComplete = {});
    void Clicked();
    // The sprites found; false (logged) when the kind has none.
    bool LoadDefaultClothes(BabyTypes kind);

    bool CanBeClicked() const { return canBeClicked_; }
    bool IsAnimatingUpDown() const { return isAnimatingUpDown_; }
    bool IsSwinging() const { return isSwinging_; }
    float CurrentRotation() const { return currentRot_; }

    void Awake() override;
    void Update() override;

private:
    float SwingAt(float timer) const;

    DressUpController* controller_ = nullptr;
    bool canBeClicked_ = false;
    bool isAnimatingUpDown_ = false;
    bool isSwinging_ = false;
    float swingAmount_ = 0.0f;
    float currentRot_ = 0.0f;
    // The swing: sign of the current half swing and its timer, going up then back down.
    float swingSign_ = -1.0f;
    float swingTimer_ = 0.0f;
    bool swingReturning_ = false;
    engine::Tween moveTween_;
};
