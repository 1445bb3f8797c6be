/*
 * Shows the wait between a start and a target date as text and a sliding bar, and reports its end.
 * The state is not a running count: the time left is worked out from TimerClock, the current time
 * plus SkipMinutes, so raising SkipMinutes moves the timer forward. SetTime must come first, as
 * IsDone stays false without it. Update redraws the display and makes the collider follow
 * IsShowing, which Show and Hide change.
 */
#include "game/framework/timers/Timer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "game/framework/input/WrenTouch.h"

namespace {

std::string TwoDigits(long long value) {
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", value);
    return text;
}

}  // namespace

std::string Timer::FormatTimeLeft(engine::TimeSpan remaining) {
    const auto totalSeconds = static_cast<long long>(remaining.TotalSeconds());  // truncated
    // Hours are not wrapped into days: 90000 seconds give 25:00:00. 3725 seconds give 01:02:05,
    // and below one hour the hour part is left out.
    const long long hours = totalSeconds / 3600;
    std::string text = "<mspace=0.6em>";
    if (hours > 0) text += TwoDigits(hours) + ":";
    text += TwoDigits(totalSeconds / 60 % 60) + ":" + TwoDigits(totalSeconds % 60);
    return text;
}

engine::DateTime Timer::TimerClock() const { return engine::Clock::Now().AddMinutes(SkipMinutes); }

void Timer::SetTime(const engine::DateTime& targetTime, const engine::DateTime& startTime) {
    // The timer counts on the local clock; times given in UTC (an egg's saved dates) are
    // read as the same instants, or a player away from UTC would wait hours more or less.
    const auto onLocalClock = [](const engine::DateTime& time) {
        return time.Kind() == engine::DateTimeKind::Utc ? time.ToLocalTime() : time;
    };
    started = true;
    IsShowing = true;
    TargetTime = onLocalClock(targetTime);
    StartTime = onLocalClock(startTime);
    // RefreshBar divides by this length, so it is set before the refresh below.
    totalTimeInSeconds = static_cast<float>((TargetTime - StartTime).TotalSeconds());
    const engine::DateTime clock = TimerClock();
    RefreshText(clock);
    RefreshBar(clock);
}

// Reports the end once: the call that returns true clears started, and later calls return false
// until SetTime is called again.
bool Timer::IsDone() {
    if (!started || !OverTargetTime()) return false;
    started = false;
    return true;
}

bool Timer::OverTargetTime() const { return TimerClock() >= TargetTime; }

void Timer::Skip() {
    // Measured from the real clock without the current SkipMinutes, so the result replaces an
    // earlier skip. Rounding loses at most half a minute and the added 1 covers it: 34.4 minutes
    // left give 35, and none left give 1.
    const float minutesLeft = std::max(0.0f, static_cast<float>((TargetTime - engine::Clock::Now()).TotalMinutes()));
    // The default rounding mode rounds halves to the even neighbour.
    SkipMinutes = static_cast<int>(std::nearbyint(minutesLeft)) + 1;
}

void Timer::Show() {
    IsShowing = true;
    if (isVisualsEnabled && progressBar != nullptr && progressBar->Parent() != nullptr) {
        // The parent is switched because progressBar itself is just the sliding part.
        progressBar->Parent()->GetGameObject().SetActive(true);
    }
    if (box != nullptr) box->SetActive(true);
    if (timerText != nullptr) timerText->GetGameObject().SetActive(true);
    if (bg != nullptr) bg->SetActive(true);
}

void Timer::Hide(bool onlyCollider) {
    // With onlyCollider the visuals stay up; Update then disables the collider and RefreshBar
    // stops moving the fill.
    IsShowing = false;
    if (onlyCollider) return;
    HideVisualsOnly();
    if (box != nullptr) box->SetActive(false);
    if (timerText != nullptr) timerText->GetGameObject().SetActive(false);
}

// IsShowing is left as it is, so the collider can stay enabled and the timer can still be touched
// while its visuals are hidden.
void Timer::HideVisualsOnly() {
    if (bg != nullptr) bg->SetActive(false);
    if (timerText != nullptr) timerText->GetGameObject().SetActive(false);
    if (isVisualsEnabled && progressBar != nullptr && progressBar->Parent() != nullptr) {
        progressBar->Parent()->GetGameObject().SetActive(false);
    }
}

void Timer::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    Touchable::OnTouch(touch);
    if (OnTouched) OnTouched();
}

void Timer::Awake() {
    if (!setParentOnAwake) return;
    engine::Transform* parent = GetTransform().Parent();
    if (parent == nullptr) return;
    // Moves the timer up one level, making it a sibling of its former parent.
    GetTransform().SetParent(parent->Parent(), true);
}

void Timer::Start() {
    if (scaleOnStart) {
        GetTransform().SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f) * 1.1f);
        if (timerText != nullptr) {
            engine::Transform& text = timerText->GetTransform();
            // Offsets the larger timer for the text if it sits below it: 1.1 * 0.9 is 0.99, close
            // to its former size.
            text.SetLocalScale(text.LocalScale() * 0.9f);
        }
    }
    timerCollider = GetGameObject().AddComponent<engine::BoxCollider2D>();
    timerCollider->SetSize({TRIGGER_WIDTH, TRIGGER_HEIGHT});
    timerCollider->SetIsTrigger(true);
    // SetTime or Hide may have run before the collider existed, so it takes its first state from
    // IsShowing.
    timerCollider->SetEnabled(IsShowing);
}

void Timer::Update() {
    // Ends a touch that has gone inactive while this timer still holds it.
    if (activeTouch && !activeTouch->active) OnTouchEnd(false);
    if (timerCollider != nullptr) timerCollider->SetEnabled(IsShowing);
    const engine::DateTime clock = TimerClock();
    updateTimer += engine::Time::DeltaTime();
    // The text is rebuilt at intervals, whereas the bar below moves on every Update to stay
    // smooth.
    if (updateTimer >= TIMER_UPDATE_INTERVAL) {
        RefreshText(clock);
        updateTimer = 0.0f;
    }
    RefreshBar(clock);
}

void Timer::RefreshText(const engine::DateTime& clock) {
    if (timerText != nullptr) timerText->SetText(FormatTimeLeft(TargetTime - clock));
}

void Timer::RefreshBar(const engine::DateTime& clock) {
    // A length of zero or less would make the division below meaningless, so the bar stays where
    // it is.
    if (!IsShowing || !isVisualsEnabled || totalTimeInSeconds <= 0.0f || progressBar == nullptr) return;
    const float done = static_cast<float>((clock - StartTime).TotalSeconds()) / totalTimeInSeconds;
    // The fill goes from START_X to 0, and a quarter of the way through it is at 0.75 * START_X.
    // The clamp stops it at both ends, for example when a skip carries the clock past the target.
    progressBar->SetLocalPosition({std::clamp(done, 0.0f, 1.0f) * -START_X + START_X, FILL_Y, FILL_Z});
}
