/*
 * Derives the fill, the colour stage and the warning pulse from the ratio of time to totalTime.
 * SetTime starts a fresh run and re-arms the one-time flags, and Update does the counting. A time
 * of zero means idle: Update and TryShow then return at once, which is how Stop ends a run without
 * raising OnComplete.
 */
#include "game/restaurant/orders/HungerTimer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

void HungerTimer::Init() { timerObj = &GetGameObject(); }

void HungerTimer::StopTweens() { engine::Tweens::Kill(GetTransform()); }

void HungerTimer::SetTime(float seconds) {
    StopTweens();
    // A pulse that is cut off can leave the object at any scale up to 1.2, so it is set back to 1.
    GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    ReachedHalf = false;
    ReachedQuarter = false;
    if (fill != nullptr) {
        fill->SetColor(goodColor);
        fill->SetFillAmount(1.0f);
    }
    time = totalTime = seconds;
    isWarningPlaying = false;
    if (seconds > 0.0f && fill != nullptr) fill->GetGameObject().SetActive(true);
}

void HungerTimer::SetNewTime(float seconds) {
    // Keeps the share: 10 of 20 seconds left becomes 15 of 30. The half and quarter flags
    // therefore stay valid.
    if (totalTime > 0.0f) time = time * seconds / totalTime;
    totalTime = seconds;
}

void HungerTimer::TryShow() {
    if (time <= 0.0f) return;
    if (timerObj != nullptr) timerObj->SetActive(true);
    if (fill != nullptr) fill->GetGameObject().SetActive(true);
}

void HungerTimer::Stop() {
    time = totalTime = 0.0f;
    if (fill != nullptr) fill->GetGameObject().SetActive(false);
    StopTweens();
    if (timerObj != nullptr) timerObj->SetActive(false);
}

float HungerTimer::FillAmount() const { return totalTime > 0.0f ? time / totalTime : 0.0f; }

void HungerTimer::Update() {
    if (time <= 0.0f) return;
    const float dt = engine::Time::DeltaTime();
    time = std::max(time - dt, 0.0f);
    const float amount = FillAmount();
    if (fill != nullptr) fill->SetFillAmount(amount);
    if (amount < 0.5f) {
        if (!ReachedHalf) {
            ReachedHalf = true;
            OnHalfTime();
        }
        if (fill != nullptr && totalTime > 0.0f) {
            // Each frame closes part of the remaining colour gap. With a total of 20 and a dt of
            // 0.1, k is 0.01, so the colour approaches badColor without fully reaching it.
            const float k = std::clamp(dt / (totalTime * 0.5f), 0.0f, 1.0f);
            const engine::Color c = fill->GetColor();
            fill->SetColor(engine::Color(c.r + (badColor.r - c.r) * k, c.g + (badColor.g - c.g) * k,
                                         c.b + (badColor.b - c.b) * k, c.a + (badColor.a - c.a) * k));
        }
        if (amount < 0.25f) {
            if (!ReachedQuarter) {
                ReachedQuarter = true;
                OnQuarterTime();
            }
            if (!isWarningPlaying) {
                engine::Tweens::Scale(GetTransform(), 1.2f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
                isWarningPlaying = true;
            }
        }
    }
    if (time <= 0.0f) {
        totalTime = 0.0f;
        if (fill != nullptr) fill->GetGameObject().SetActive(false);
        StopTweens();
        // Raised last, so a listener may call SetTime without the cleanup above undoing it.
        OnComplete();
    }
}
