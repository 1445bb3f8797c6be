/*
 * Moves, swings and draws a hanger that offers a creature's own costume. Init places it, loads its
 * pictures and passes the starting state to Activate, which alone decides whether it is raised and
 * tweens it between its two heights. Update turns it along a curve while it is raised. Clicked
 * hands a tap to the controller, whose AddDefaultClothes calls back into Activate to lower it.
 */
#include "game/activities/dressup/DefaultClothesDisplay.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/PlaceholderLook.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "game/activities/dressup/DressUpController.h"
#include "game/framework/EnumNames.h"

void DefaultClothesDisplay::Awake() {
    swingAmount_ = maxIdleAngle;
    if (swingAnimationCurve.Length() == 0) swingAnimationCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
}

float DefaultClothesDisplay::SwingAt(float timer) const {
    const float t = timeToSwing > 0.0f ? timer / timeToSwing : 1.0f;
    return swingSign_ * swingAmount_ * swingAnimationCurve.Evaluate(t);
}

void DefaultClothesDisplay::Update() {
    // One half swing goes out to its sign's side and back; the next goes to the other side.
    const float dt = engine::Time::DeltaTime();
    if (!swingReturning_) {
        swingTimer_ += dt;
        if (swingTimer_ >= timeToSwing) swingReturning_ = true;
    } else {
        swingTimer_ -= dt;
        if (swingTimer_ <= 0.0f) {
            swingTimer_ = 0.0f;
            swingReturning_ = false;
            // The side changes only with the timer back at 0, where the default curve gives angle
            // 0, so the hanger passes the middle without a jump.
            swingSign_ = -swingSign_;
        }
    }
    currentRot_ = SwingAt(swingTimer_);
    if (isSwinging_) GetTransform().SetLocalEulerAngles({0.0f, 0.0f, currentRot_});
}

void DefaultClothesDisplay::Init(BabyTypes kind, bool hasClothes, DressUpController* dressUp) {
    engine::Vector3 position = GetTransform().Position();
    position.y = hasClothes ? shownYPos : hiddenYPos;
    GetTransform().SetPosition(position);
    controller_ = dressUp;
    LoadDefaultClothes(kind);
    Activate(hasClothes);
}

bool DefaultClothesDisplay::LoadDefaultClothes(BabyTypes kind) {
    const std::string path = std::string(HANGER_FOLDER) + EnumName(kind) + "_set";
    std::vector<engine::PlaceholderLook> sprites;
    if (auto json = engine::Resources::LoadJson(path); json && json->is_object()) {
        for (const nlohmann::json& entry : json->value("sprites", nlohmann::json::array())) {
            std::string error;
            if (auto look = engine::PlaceholderLook::FromJson(entry, &error)) {
                sprites.push_back(*look);
            } else {
                engine::Log::Error("DressUp: a hanger picture of '" + path + "' is not a look: " + error);
            }
        }
    }
    if (sprites.empty()) {
        engine::Log::Error("No HANGER SET found for " + EnumName(kind) + " baby!");
        return false;
    }
    // A single picture goes to the front; with more, the first is the back, the second the front,
    // and the rest are ignored. Entries that failed to parse are already dropped and do not count.
    if (sprites.size() == 1) {
        if (front) front->SetLook(sprites[0]);
    } else {
        if (back) {
            back->SetLook(sprites[0]);
            back->GetGameObject().SetActive(true);
        }
        if (front) front->SetLook(sprites[1]);
    }
    if (front) front->GetGameObject().SetActive(true);
    return true;
}

void DefaultClothesDisplay::Activate(bool shouldBeShown, std::function<void()> onComplete) {
    // An unchanged state starts no tween and drops onComplete without calling it.
    if (shouldBeShown != canBeClicked_) {
        if (isAnimatingUpDown_) moveTween_.Kill();
        isAnimatingUpDown_ = true;
        engine::Ref<DefaultClothesDisplay> self(this);
        moveTween_ = engine::Tweens::MoveY(GetTransform(), shouldBeShown ? shownYPos : hiddenYPos, animTime)
                         .SetEase(engine::Ease::InOutCubic)
                         .OnComplete([self, onComplete = std::move(onComplete)] {
                             if (onComplete) onComplete();
                             if (DefaultClothesDisplay* hanger = self.Get()) hanger->isAnimatingUpDown_ = false;
                         });
    }
    // Flips at once, while isAnimatingUpDown_ holds back taps until the tween ends.
    canBeClicked_ = shouldBeShown;
    if (selectionGlow) selectionGlow->SetActive(shouldBeShown);
    if (shadow) shadow->SetActive(!shouldBeShown);
    isSwinging_ = shouldBeShown;
}

void DefaultClothesDisplay::Clicked() {
    if (!canBeClicked_ || isAnimatingUpDown_ || controller_ == nullptr) return;
    controller_->AddDefaultClothes();
}
