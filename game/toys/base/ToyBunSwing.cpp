/*
 * Swings a pivot from an endless routine and matches the creatures' animations to the number of
 * taken seats. Swing only computes currentRot, and Update writes it to the pivot. The seat
 * callbacks never touch the angle: they set swingAmount, which the routine reads when the pivot is
 * back near the middle, so a change causes no visible jump.
 */
#include "game/toys/base/ToyBunSwing.h"

#include "engine/core/Time.h"
#include "game/world/creatures/AnimalBehaviour.h"

void ToyBunSwing::Init() {
    UnlockableItem::Init();
    // The amplitude first: the routine takes it as its first half swing begins.
    swingAmount = maxIdleAngle;
    StartCoroutine(Swing());
}

engine::Routine ToyBunSwing::Swing() {
    for (;;) {
        // Without this wait a zero timeToSwing would skip both inner loops, and the routine would
        // spin forever without giving up the frame.
        if (timeToSwing <= 0.0f) {
            co_await engine::NextFrame();
            continue;
        }
        for (const float side : {-1.0f, 1.0f}) {
            const float amplitude = swingAmount;  // a new amplitude waits for the next half swing
            float t = 0.0f;
            // One side takes timeToSwing out and as long back. With 1.2 s and an amplitude of 6,
            // the first side reaches -6 degrees at 1.2 s and is back near 0 at 2.4 s.
            while (t < timeToSwing) {
                t += engine::Time::DeltaTime();
                currentRot = side * amplitude * curve.Evaluate(t / timeToSwing);
                co_await engine::NextFrame();
            }
            while (t > 0.0f) {
                t -= engine::Time::DeltaTime();
                currentRot = side * amplitude * curve.Evaluate(t / timeToSwing);
                co_await engine::NextFrame();
            }
        }
    }
}

void ToyBunSwing::Update() {
    MultipleSeatsToyBase::Update();
    if (swingPivot) swingPivot->SetLocalEulerAngles({0.0f, 0.0f, currentRot});
}

void ToyBunSwing::PlayIdles() {
    for (std::size_t i = 0; i < seats.size(); ++i) {
        SeatBase* seat = seats[i].Get();
        AnimalBehaviour* creature = seat ? seat->animal.Get() : nullptr;
        if (creature && i < idleAnims.size()) creature->PlayAnimation(idleAnims[i], true);
    }
    swingAmount = maxIdleAngle;
}

void ToyBunSwing::SeatEquipped(SeatBase& seat) {
    MultipleSeatsToyBase::SeatEquipped(seat);
    if (seated < static_cast<int>(seats.size())) {
        PlayIdles();
        return;
    }
    const auto cheer = [this](std::size_t index, const std::vector<SpineAni>& list) {
        SeatBase* s = index < seats.size() ? seats[index].Get() : nullptr;
        AnimalBehaviour* creature = s ? s->animal.Get() : nullptr;
        if (creature && creature->animController && !list.empty()) creature->animController->PlayRandomAnimation(list, false);
    };
    cheer(0, happyAnimsLeft);
    cheer(1, happyAnimsRight);
    swingAmount = maxActiveAngle;
}

void ToyBunSwing::SeatUnequipped(SeatBase& seat, std::function<void()> onEnd) {
    // The base call gets nullptr because onEnd has already run here and must not run twice.
    if (onEnd) onEnd();  // the leaving seat is free before the count
    MultipleSeatsToyBase::SeatUnequipped(seat, nullptr);
    if (seated < static_cast<int>(seats.size())) PlayIdles();
}
