// Fade (stand-in): the dimming overlay behind popups, as much as the popups use of it:
// the scene's one overlay image, switched on and off and moved just behind the popup that
// opens. The overlay's own issue completes it in place.
//
//   if (Fade* fade = Fade::Instance()) {
//       fade->SetParent(popup.Parent(), popup.GetSiblingIndex());
//       fade->InstantFade(true);
//   }
//
// Each frame the image's colour moves between `transparent` and `black` over `fadeTime`.
#pragma once

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

class Fade : public engine::Behaviour {
public:
    static constexpr float OVERLAY_SIZE = 5000.0f;

    engine::ui::Image* bg = nullptr;
    float fadeTime = 0.25f;
    engine::Color black{0.0f, 0.0f, 0.0f, 0.6f};
    engine::Color transparent{0.0f, 0.0f, 0.0f, 0.0f};
    float timer = 0.0f;
    bool toBlack = false;

    static Fade* Instance() { return instance_.Get(); }

    // Dims (true) or clears; a dimmed overlay catches the touches behind it.
    void InstantFade(bool dim) {
        toBlack = dim;
        if (bg) bg->SetRaycastTarget(dim);
    }

    // Just behind the child at `index` of `parent`, covering the whole screen.
    void SetParent(engine::Transform* parent, int index) {
        if (bg == nullptr) return;
        engine::Transform& overlay = bg->GetTransform();
        overlay.SetParent(parent, false);
        overlay.SetSiblingIndex(std::max(index - 1, 0));
        engine::ui::RectTransform& rect = engine::ui::RectOf(bg->GetGameObject());
        rect.SetAnchoredPosition({0.0f, 0.0f});
        rect.SetSizeDelta({OVERLAY_SIZE, OVERLAY_SIZE});
    }

    void Awake() override { instance_ = this; }
    void OnDestroy() override {
        if (instance_.Get() == this) instance_.Reset();
    }
    void Update() override {
        const float step = fadeTime > 0.0f ? engine::Time::DeltaTime() / fadeTime : 1.0f;
        timer = std::clamp(timer + (toBlack ? step : -step), 0.0f, 1.0f);
        if (bg) bg->SetColor(engine::Color::Lerp(transparent, black, timer));
    }

private:
    static inline engine::Ref<Fade> instance_;
};
