// PuppyBedObject: the pet puppy's bed: where the puppy lies, where it lands when it jumps
// out, and the countdown over it. A touch on the bed never pans the camera; its collider's
// Collideable points here, so a dropped puppy recognises it.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/framework/input/Touchable.h"
#include "game/framework/timers/Timer.h"

class PuppyBedObject : public Touchable {
public:
    engine::Transform* sleepTransform = nullptr;
    engine::Transform* exitTransform = nullptr;
    engine::Ref<Timer> timerObj;

    bool CameraMovementAllowed() const override { return false; }
    engine::Vector3 SleepPos() const { return sleepTransform ? sleepTransform->Position() : GetTransform().Position(); }
    engine::Vector3 ExitPos() const { return exitTransform ? exitTransform->Position() : GetTransform().Position(); }
    Timer* TimerObj() const { return timerObj.Get(); }
};
