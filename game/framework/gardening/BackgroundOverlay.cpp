/*
 * Fades one image between the colour it had at Awake and a chosen colour, and lets it catch taps
 * while the overlay is on. The enable and disable calls check isEnabled, pick the goal colour and
 * hand over to SetOverlay, which switches the state at once and leaves only the colour to the
 * tween.
 */
#include "game/framework/gardening/BackgroundOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace Utility {

void BackgroundOverlay::Awake() {
    GardeningClickableObject::Awake();
    if (targetImage == nullptr) targetImage = GetGameObject().GetComponent<engine::ui::Image>();
    chosenColor = targetColor;
    // Must be read before a fade changes the image, since DisableOverlay returns to this colour.
    if (targetImage != nullptr) initColor = targetImage->GetColor();
}

void BackgroundOverlay::EnableOverlay(float fadeLength) { EnableOverlay(fadeLength, targetColor); }

void BackgroundOverlay::EnableOverlay(float fadeLength, const engine::Color& color) {
    if (isEnabled) return;
    chosenColor = color;
    SetOverlay(true, fadeLength);
}

void BackgroundOverlay::DisableOverlay(float fadeLength) {
    if (!isEnabled) return;
    chosenColor = initColor;
    SetOverlay(false, fadeLength);
}

void BackgroundOverlay::UpdateColor(const engine::Color& color) {
    if (targetImage != nullptr) targetImage->SetColor(color);
}

void BackgroundOverlay::SetOverlay(bool on, float fadeLength) {
    engine::Tweens::Kill(GetGameObject());
    if (targetImage != nullptr) targetImage->SetRaycastTarget(on);
    isEnabled = on;
    if (fadeLength == 0.0f || targetImage == nullptr) {
        UpdateColor(chosenColor);
        return;
    }
    // The tween may outlive the overlay, so each step asks the Ref and does nothing once Get gives
    // null.
    engine::Ref<BackgroundOverlay> self(this);
    engine::Tweens::Value(targetImage->GetColor(), chosenColor, fadeLength,
                          [self](const engine::Color& color) {
                              if (BackgroundOverlay* overlay = self.Get()) overlay->UpdateColor(color);
                          })
        .SetEase(engine::Ease::OutSine)
        .SetTarget(this);
}

}  // namespace Utility
