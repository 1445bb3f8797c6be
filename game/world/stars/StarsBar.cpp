/*
 * Drives a collection counter with scale tweens and a colour coroutine. Show and Hide grow and
 * shrink the bar's own transform, ChangeStars pops it, and Flash tints the background image.
 * isAnimationPlaying is shared: Show, Hide and Flash raise it, and Flash refuses to start while it
 * is up. The tween and click callbacks hold a Ref to the bar, so one that arrives after the bar is
 * gone does nothing.
 */
#include "game/world/stars/StarsBar.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

void StarsBar::SetButton(engine::ui::Button* button) {
    // buttonClick_ is an id from the button in subscribed_, so it is removed there before either
    // is replaced; passing null just detaches the bar.
    if (engine::ui::Button* old = subscribed_.Get()) old->onClick -= buttonClick_;
    barButton = button;
    subscribed_ = button;
    if (button == nullptr) return;
    engine::Ref<StarsBar> self(this);
    buttonClick_ = button->onClick += [self] {
        if (self) self->OnBarClick.Invoke();
    };
}

void StarsBar::WriteCount(int count) {
    count_ = count;
    if (starCountText != nullptr) starCountText->SetText(std::to_string(count));
}

void StarsBar::Show(int count, BabyTypes lockedKind) {
    wasShown_ = true;
    shown_ = true;
    LockedAnimal = lockedKind;
    WriteCount(count);
    GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    GetGameObject().SetActive(true);
    isAnimationPlaying = true;
    engine::Ref<StarsBar> self(this);
    engine::Tweens::Scale(GetTransform(), 1.0f, SHOW_TIME).OnComplete([self] {
        if (self) self->isAnimationPlaying = false;
    });
}

void StarsBar::Hide() {
    shown_ = false;
    isAnimationPlaying = true;
    engine::Ref<StarsBar> self(this);
    engine::Tweens::Scale(GetTransform(), 0.0f, SHOW_TIME).OnComplete([self] {
        if (!self) return;
        self->isAnimationPlaying = false;
        self->GetGameObject().SetActive(false);
    });
}

engine::Tween StarsBar::ChangeStars(int count) {
    // A tween still running would overwrite the scale set next, so it is ended first and the pop
    // starts from exactly 1.
    engine::Tweens::Kill(GetTransform());
    GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    WriteCount(count);
    return engine::Tweens::Scale(GetTransform(), POP_SCALE, POP_TIME).SetLoops(1, engine::LoopType::Yoyo);
}

void StarsBar::Flash() {
    if (isAnimationPlaying || !GetGameObject().ActiveInHierarchy()) return;
    isAnimationPlaying = true;
    ++flashes_;
    StartCoroutine(FlashRoutine());
    if (starsBar != nullptr) {
        engine::Tweens::Scale(starsBar->GetTransform(), POP_SCALE, POP_TIME).SetLoops(2, engine::LoopType::Yoyo);
    }
}

engine::Routine StarsBar::FlashRoutine() {
    // Flash's guard matters here: a second flash started midway would remember a tinted colour as
    // the resting one.
    const engine::Color remembered = starsBar != nullptr ? starsBar->GetColor() : engine::Color::White();
    for (int cycle = 0; cycle < 2; ++cycle) {
        float elapsed = 0.0f;
        while (elapsed < 2.0f * FLASH_HALF_CYCLE) {
            if (starsBar != nullptr) {
                const engine::Color target = elapsed < FLASH_HALF_CYCLE ? flashColor : remembered;
                // Each frame closes a share of the gap: 1/60 s gives a step of about 0.067, and
                // from 0.25 s up the clamp holds it at 1, so the colour cannot overshoot.
                const float step = std::clamp(engine::Time::DeltaTime() * 4.0f, 0.0f, 1.0f);
                starsBar->SetColor(engine::Color::Lerp(starsBar->GetColor(), target, step));
            }
            co_await engine::NextFrame();
            elapsed += engine::Time::DeltaTime();
        }
        // The steps approach the resting colour without quite reaching it, so it is written back
        // exactly.
        if (starsBar != nullptr) starsBar->SetColor(remembered);
    }
    co_await engine::NextFrame();
    isAnimationPlaying = false;
}

void StarsBar::SetIcon(const engine::PlaceholderLook& icon) {
    if (barIcon != nullptr) barIcon->SetLook(icon);
}

bool StarsBar::Interactable() const { return barButton != nullptr && barButton->Interactable(); }

void StarsBar::SetInteractable(bool interactable) {
    if (barButton != nullptr) barButton->SetInteractable(interactable);
}
