// LoadingScreenStep: one paw print of the loading trail. The steps form a ring through
// `last` and `next`; the transition colours them as the trail walks.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

class LoadingScreenStep : public engine::Behaviour {
public:
    static constexpr float FADE_OUT_SECONDS = 0.5f;

    LoadingScreenStep* last = nullptr;
    LoadingScreenStep* next = nullptr;
    engine::ui::Image* stepImage = nullptr;

    void SetColor(const engine::Color& color) {
        if (stepImage) stepImage->SetColor(color);
    }
    // Alpha from where it is to 0; the colour stays white.
    void StartFadeOut() {
        if (stepImage == nullptr) return;
        engine::Tweens::Value(stepImage->GetColor().a, 0.0f, FADE_OUT_SECONDS,
                              [image = engine::Ref<engine::ui::Image>(stepImage)](const float& alpha) {
                                  if (image) image->SetColor(engine::Color(1, 1, 1, alpha));
                              })
            .SetTarget(stepImage);
    }
};
