/*
 * Moves one timer up or down each frame and turns it into the overlay's colour; InstantFade only
 * picks the direction, so a reversal goes on from the current shade.
 */
#include "game/framework/ui/Fade.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void Fade::Awake() {
    instance_ = this;
    timer = 0.0f;
    transparent = {black.r, black.g, black.b, 0.0f};
}

void Fade::OnDestroy() {
    // A later Fade may have taken the slot in its Awake, and must keep it.
    if (instance_.Get() == this) instance_.Reset();
}

void Fade::InstantFade(bool fadeIn) {
    toBlack = fadeIn;
    if (bg != nullptr) bg->SetRaycastTarget(fadeIn);
}

void Fade::SetParent(engine::Transform* parent, int index) {
    if (bg == nullptr) return;
    engine::Transform& overlay = bg->GetTransform();
    overlay.SetParent(parent, true);
    overlay.SetSiblingIndex(std::max(index - 1, 0));
    engine::ui::RectTransform& rect = engine::ui::RectOf(bg->GetGameObject());
    rect.SetAnchoredPosition({0.0f, 0.0f});
    rect.SetSizeDelta({OVERLAY_SIZE, OVERLAY_SIZE});
}

void Fade::Update() {
    // The strict comparison lets the timer step past the end once, and the clamp below then gives
    // exactly the end colour.
    if (toBlack && timer > fadeTime) return;
    if (!toBlack && timer < 0.0f) return;
    timer += toBlack ? engine::Time::DeltaTime() : -engine::Time::DeltaTime();
    // A fadeTime of 0 would divide by zero, so it jumps straight to the end.
    const float t = fadeTime > 0.0f ? std::clamp(timer / fadeTime, 0.0f, 1.0f) : (toBlack ? 1.0f : 0.0f);
    if (bg != nullptr) bg->SetColor(engine::Color::Lerp(transparent, black, t));
}
