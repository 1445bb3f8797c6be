// Fade: the full-screen dimming image behind popups and mini-game menus. InstantFade(true)
// darkens it toward `black` over `fadeTime` seconds and makes it catch the touches behind
// it at once; InstantFade(false) clears it the same way, letting touches through at once.
//
//   if (Fade* fade = Fade::Instance()) {
//       fade->SetParent(popup.Parent(), popup.GetSiblingIndex());   // just behind the popup
//       fade->InstantFade(true);
//   }
//
// `timer` runs in seconds from 0 (clear) to fadeTime (dark), one frame past either end.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class Image;
}

class Fade : public engine::Behaviour {
public:
    static constexpr float OVERLAY_SIZE = 5000.0f;

    engine::ui::Image* bg = nullptr;
    float fadeTime = 0.25f;
    engine::Color black{0.0f, 0.0f, 0.0f, 0.6f};
    float timer = 0.0f;
    engine::Color transparent{0.0f, 0.0f, 0.0f, 0.0f};
    bool toBlack = false;

    static Fade* Instance() { return instance_.Get(); }

    // Dims (true) or clears; a dimmed overlay catches the touches behind it.
    void InstantFade(bool fadeIn);
    // Just behind the child at `index` of `parent`, covering the whole screen.
    void SetParent(engine::Transform* parent, int index);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    static inline engine::Ref<Fade> instance_;
};
