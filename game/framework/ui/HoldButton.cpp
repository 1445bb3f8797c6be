/*
 * Pointer events start a scale tween and set a held flag, and Update turns that flag into a
 * callback on each frame until the release clears it. A second handler answers clicks on a
 * disabled canvas group with a sound.
 */
#include "game/framework/ui/HoldButton.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/framework/sound/SoundController.h"

void HoldButton::ScaleTo(float scale) {
    engine::GameObject& scaled = customScalingObject ? *customScalingObject : GetGameObject();
    // The kill comes before the new tween starts; in the other order it could end the tween just
    // made.
    engine::Tweens::Kill(scaled);
    engine::Tweens::Scale(scaled.GetTransform(), engine::Vector3::One() * scale, SCALE_SECONDS)
        .SetEase(engine::Ease::OutBounce);
}

void HoldButton::OnPointerDown(engine::ui::PointerEventData&) {
    ScaleTo(PRESSED_SCALE);
    isPointerDown_ = true;
}

void HoldButton::OnPointerUp(engine::ui::PointerEventData&) {
    ScaleTo(1.0f);
    isPointerDown_ = false;
}

void HoldButton::Update() {
    if (isPointerDown_ && whilePointerDown_) whilePointerDown_();
}

void UIClickDisabled::OnPointerClick(engine::ui::PointerEventData&) {
    const auto* group = GetGameObject().GetComponent<engine::ui::CanvasGroup>();
    // Without a canvas group the click stays silent.
    if (!group || group->Interactable()) return;
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayUISound(UISounds::NotEnough);
}
