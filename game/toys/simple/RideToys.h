// The ride toys of the main room, each a one-creature toy (ToyBase):
//
//   ToyRockingHorse  the rocking crocodile: its body rocks while ridden (and 3 s after the
//                    room loads, and 5 s after a tap); a tap doubles the swing for 1 s; it
//                    knocks back and forth with its sounds at the ends of each swing
//   ToyTiger         a bouncing tiger: 5 s for a creature that came in by itself, 10 s for
//                    one dropped in; the first tap restarts the ride at the long time
//   ToySlide         the creature slides down and is let go where the slide ends, 1 s
//                    (`slideFor`) after it sat down, whatever its stay time
//   ToyWalker        a baby walker the creature drives left and right between two limits,
//                    turning at random times and on a tap
//
// Their values and looks come from data/toys/<name> (assets/data/toys/).
#pragma once

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "game/toys/base/ToyBase.h"
#include "game/framework/sound/SoundHandle.h"

namespace engine {
class AudioSource;
}

class ToyRockingHorse : public ToyBase {
public:
    bool rocking = false;
    float velocity = 0.0f;                     // of the body's angle, for the smoothing
    float rotationMultiplier = 25.0f;          // degrees
    float speedMultiplier = 2.0f;              // radians a second
    float rotationMultiplierMultiplier = 1.0f;
    engine::Transform* pivotTransform = nullptr;
    float rotationMultiplierTimer = 0.0f;
    float touchTimer = 0.0f;

    // The body's current z angle, degrees in (-180, 180].
    float BodyAngle() const;

    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    void Init() override;
    void EndEquip() override;
    void BeginRemove(AnimalBehaviour* creature) override;
    void EquipedUpdate() override;
    void Update() override;
    void TryForceRemove() override;

private:
    // The body knocks at the end of a swing: back on the left, forth on the right.
    void CheckKnock(float previousAngle, float angle);

    float lastSwing_ = 0.0f;  // sign of the body's last move
};

class ToyTiger : public ToyBase {
public:
    float timeInToySelf = 5.0f;
    float timeInToyDragged = 10.0f;
    engine::Event<> OnToyEnter;
    engine::Event<> OnToyExit;
    SoundHandle tigerAudio;

    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    void Init() override;
    void BeginToyAnimation() override;
    void BeginEquip(AnimalBehaviour* creature, bool instant) override;
    void EndEquip() override;
    void EndRemove() override;
    void EquipedUpdate() override;
    void TryForceRemove() override;

private:
    void StopBounceSound();
};

class ToySlide : public ToyBase {
public:
    float slideFor = 1.0f;
    engine::Transform* toySnapPivot = nullptr;  // carried down the slide while sliding
    engine::Vector3 toySnapInitialLocalPosition;
    engine::Vector3 toySnapInitialLocalEulerAngles;
    engine::Vector3 slideEndLocalPosition;      // where the slide carries the snap pivot
    float timer = 0.0f;

    void Init() override;
    void BeginEquip(AnimalBehaviour* creature, bool instant) override;
    void EndEquip() override;
    void BeginRemove(AnimalBehaviour* creature) override;
    void EquipedUpdate() override;
    void TryForceRemove() override;

private:
    void FollowSnap();
};

class ToyWalker : public ToyBase {
public:
    float walkingSpeed = 1.5f;
    float minActionTime = 1.0f;
    float maxActionTime = 3.0f;
    engine::Event<> OnToyEnter;
    engine::Event<> OnToyExit;
    float walkRange = 0.0f;                // > 0: Init sets the limits this far either side of the toy
    float minX = -3.0f;                    // world x limits of the walk
    float maxX = 3.0f;
    float actionTime = 0.0f;
    int walkingState = 0;                  // 0 left, 1 right
    std::shared_ptr<engine::AudioClip> rollingLoopClip;  // template: the wheels while it drives
    std::shared_ptr<engine::AudioClip> playingLoopClip;  // template: the toy's tune meanwhile
    SoundHandle rollingLoopSource;
    SoundHandle playingLoopSource;

    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    void Init() override;
    void EndEquip() override;
    void BeginRemove(AnimalBehaviour* creature) override;
    void EndRemove() override;
    void EquipedUpdate() override;
    void TryForceRemove() override;
    // A new walk of random length in a random direction; with `timerChange` the time spent
    // so far is shortened by it.
    void NewAction(bool timerChange);

private:
    void StopLoops();
};
