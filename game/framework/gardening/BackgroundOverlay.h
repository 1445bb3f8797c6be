// BackgroundOverlay: a full-screen colour overlay of the garden that fades in and out
// behind its panels and reports taps (under the garden tutorial's tap rule, as type
// Overlay). It plays no click sound and raises no OnClick, only OnOverlayClicked.
//
//   overlay->OnOverlayClicked += [this] { ClosePanel(); };
//   overlay->EnableOverlay(0.45f);            // to targetColor, catching taps
//   overlay->DisableOverlay(0.45f);           // back to the colour it had when created
#pragma once

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "game/framework/gardening/GardeningClickableObject.h"

namespace engine::ui {
class Image;
}

namespace Utility {

class BackgroundOverlay : public Gardening::ClickableObject::GardeningClickableObject {
public:
    engine::ui::Image* targetImage = nullptr;
    engine::Color targetColor{0.0f, 0.0f, 0.0f, 0.6f};
    engine::Color initColor;
    engine::Color chosenColor;
    bool isEnabled = false;
    engine::Event<> OnOverlayClicked;

    // Ignored while enabled, whatever the colour.
    void EnableOverlay(float fadeLength);
    void EnableOverlay(float fadeLength, const engine::Color& color);
    // Ignored while disabled.
    void DisableOverlay(float fadeLength);
    void UpdateColor(const engine::Color& color);

    Gardening::ClickableObject::GardeningClickableObjectType Type() const override {
        return Gardening::ClickableObject::GardeningClickableObjectType::Overlay;
    }

    void Awake() override;

protected:
    void HandleObjectClick() override { OnOverlayClicked(); }

private:
    void SetOverlay(bool on, float fadeLength);
};

}  // namespace Utility
