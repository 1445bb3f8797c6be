// Timer: the wall-clock countdown shown above a waiting object (an egg, a bed, the portal):
// it counts toward TargetTime, can be shortened by skip minutes, shows the time left as text
// ("<mspace=0.6em>03:07", hours only when there are some: "26:05:00") and as a bar, and
// reports a tap.
//
//   timer->SetTime(hatchAt, laidAt);       // shows it
//   if (timer->IsDone()) Hatch();          // true once per SetTime
//   timer->Skip();                         // done at the next check
//
// The timer's clock is the local now plus SkipMinutes. The text is refreshed once a
// second, the bar every frame. Built by the "Timer" prefab (TimerPrefab.h).
#pragma once

#include <functional>
#include <string>

#include "engine/text/WorldText.h"
#include "engine/time/DateTime.h"
#include "game/framework/input/Touchable.h"

namespace engine {
class BoxCollider2D;
class GameObject;
class Transform;
}  // namespace engine

class Timer : public Touchable {
public:
    static constexpr float TIMER_UPDATE_INTERVAL = 1.0f;
    static constexpr float START_X = -2.234f;  // the fill's local x at 0 %
    static constexpr float END_X = 0.0f;       // and at 100 %
    static constexpr float FILL_Y = 0.028f;
    static constexpr float FILL_Z = -0.01f;
    static constexpr float TRIGGER_WIDTH = 1.25f;
    static constexpr float TRIGGER_HEIGHT = 0.8f;

    // Set with the prefab.
    engine::WorldText* timerText = nullptr;
    bool isVisualsEnabled = true;
    engine::GameObject* box = nullptr;
    engine::GameObject* bg = nullptr;          // may be absent
    engine::Transform* progressBar = nullptr;  // the fill; its parent object is the whole bar
    bool scaleOnStart = true;
    bool setParentOnAwake = true;

    std::function<void()> OnTouched;
    int SkipMinutes = 0;
    bool IsShowing = false;
    engine::DateTime StartTime;
    engine::DateTime TargetTime;

    void SetTime(const engine::DateTime& targetTime, const engine::DateTime& startTime);
    bool IsDone();
    bool OverTargetTime() const;
    bool HasTimerEnded() const { return OverTargetTime(); }
    void Skip();
    void SetSkipMinutes(int skipMinutes) { SkipMinutes = skipMinutes; }
    void AddToSkipMinutes(int addTime) { SkipMinutes += addTime; }

    void Show();
    void Hide(bool onlyCollider = false);
    void HideVisualsOnly();

    // The text for this much time left.
    static std::string FormatTimeLeft(engine::TimeSpan remaining);
    // The local now plus the skip minutes.
    engine::DateTime TimerClock() const;

    bool CameraMovementAllowed() const override { return false; }
    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;

    void Awake() override;
    void Start() override;
    void Update() override;

    engine::BoxCollider2D* Trigger() const { return timerCollider; }
    float TotalTimeInSeconds() const { return totalTimeInSeconds; }

private:
    void RefreshText(const engine::DateTime& clock);
    void RefreshBar(const engine::DateTime& clock);

    engine::BoxCollider2D* timerCollider = nullptr;
    bool started = false;
    float updateTimer = 0.0f;
    float totalTimeInSeconds = 0.0f;
};
