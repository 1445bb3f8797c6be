// HungerTimer: the patience bar of the current order. It counts down only while its own
// object is active (TryShow), turns from goodColor toward badColor past half time, pulses
// past a quarter, and raises OnHalfTime, OnQuarterTime and OnComplete once each.
//
//   timer->SetTime(order.WaitTime);      // set, not yet counting
//   timer->TryShow();                    // counts from now
//   timer->SetNewTime(order.GetWaitTime());   // a new total, the filled share kept
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
}
}  // namespace engine

class HungerTimer : public engine::Behaviour {
public:
    engine::ui::Image* fill = nullptr;
    engine::Color goodColor = engine::Color(0.4f, 0.8f, 0.3f, 1.0f);
    engine::Color badColor = engine::Color(0.9f, 0.2f, 0.2f, 1.0f);

    bool ReachedHalf = false;
    bool ReachedQuarter = false;
    engine::Event<> OnHalfTime;
    engine::Event<> OnQuarterTime;
    engine::Event<> OnComplete;
    float time = 0.0f;
    float totalTime = 0.0f;
    bool isWarningPlaying = false;
    engine::GameObject* timerObj = nullptr;

    void Init();
    void SetTime(float seconds);
    void SetNewTime(float seconds);
    void TryShow();
    void Stop();
    // Share of the patience left, 0 .. 1.
    float FillAmount() const;

    void Update() override;

private:
    void StopTweens();
};
