// The pet puppy's states (the table is in StateTables.h); their work is in states/puppy/.
// The puppy idles, trots to random floor points, is carried and thrown like a creature,
// pets, commands or cuddles a creature it meets or is dropped on, and sleeps in its bed on
// the wall clock (the sleep's times stay on the host and are saved with it).
#pragma once

#include <optional>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/time/DateTime.h"
#include "game/framework/animation/SpineAnimationsController.h"
#include "game/world/states/StateBehaviour.h"
#include "game/framework/sound/SoundHandle.h"

class PuppyBehaviour;
namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace StateMachine::AnimalStateBehaviours {

class PuppyStateBase : public StateBehaviour<PuppyBehaviour> {
public:
    void UpdateState() override {}
    void FixedUpdateState() override {}
    void OnStateExit() override {}
};

class PuppyDraggingState : public PuppyStateBase {
public:
    void OnStateEnter(PuppyBehaviour& host) override;
    void UpdateState() override;
    void FixedUpdateState() override;
    virtual void OnDragEnd(bool checkIfShouldEquip);
};

class PuppyInitState : public PuppyStateBase {
public:
    void OnStateEnter(PuppyBehaviour& host) override;
};

class PuppyWalkingState : public PuppyStateBase {
public:
    void OnStateEnter(PuppyBehaviour& host) override;
    void UpdateState() override;
    void FixedUpdateState() override;

    float soundInterval = 0.3f;
    float soundTimer = 0.0f;
    engine::Vector3 startPos;
    engine::Vector3 lastPos;
    engine::Vector3 destination;  // (x, depth, 0)
    float distance = 0.0f;
    float runForce = 0.0f;
    float stuckTimer = 0.0f;

private:
    float DistanceFrom(const engine::Vector3& at) const;
};

class PuppyWaitingState : public PuppyStateBase {
public:
    void OnStateEnter(PuppyBehaviour& host) override;
    void UpdateState() override;
    void OnStateExit() override;

    float timer = 0.0f;
    SoundHandle idleSource;
};

class PuppyGetBackUpState : public PuppyStateBase {
public:
    void UpdateState() override;
    void CheckForGroundCollision(engine::GameObject& other);
};

class PuppySleepingState : public PuppyStateBase {
public:
    static constexpr float JUMP_HEIGHT = 0.5f;
    static constexpr float SMOOTH_TIME = 0.1f;
    static constexpr float JUMP_TIME = 0.66f;
    enum class BedState : int { Empty = 0, Equipping = 1, Equipped = 2, Removing = 3, Removed = 4 };
    enum class JumpState : int { Start = 0, InAir = 1, End = 2, Neutral = 3 };

    void OnStateEnter(PuppyBehaviour& host) override;
    void UpdateState() override;
    void OnStateExit() override;
    // The saved sleep's start and end, when both are saved and read as dates.
    static bool TryGetBedTimes(const PuppyBehaviour& host, engine::DateTime& start, engine::DateTime& end);

    BedState bedState = BedState::Empty;
    JumpState jumpState = JumpState::Start;
    float jumpTime = 0.0f;
    float smoothAngleVelocity = 0.0f;
    engine::Vector3 startPos;
    float timer = 0.0f;
    bool timerStart = false;
    bool hasPlayedWakeupAnim = false;
    SpineAnimationsController::Entry trackEntry;
    SoundHandle sleepSound;

private:
    void Jump(const engine::Vector3& from, const engine::Vector3& to, BedState finalState);
    bool JumpStep(const engine::Vector3& from, const engine::Vector3& to);
    void LieDown();
    void StartSleepDisplay();
    void WakeUpTest();
};

class PuppyPhysicsTakeOverState : public PuppyStateBase {
public:
    void FixedUpdateState() override;
};

class PuppyMidAirState : public PuppyStateBase {
public:
    void OnStateEnter(PuppyBehaviour& host) override;
};

class PuppyPettingState : public PuppyStateBase {
public:
    enum class PuppyInteraction : int { Pet = 0, Command = 1, Cuddle = 2 };
    static constexpr float pettingOffset[2]{1.7f, -0.45f};
    static constexpr float commandOffset[2]{2.2f, 0.0f};
    static constexpr float cuddleOffset[2]{2.0f, 0.0f};

    void OnStateEnter(PuppyBehaviour& host) override;
    void OnStateExit() override;

    PuppyInteraction interaction = PuppyInteraction::Pet;
    engine::Vector3 approachPoint;
};

}  // namespace StateMachine::AnimalStateBehaviours
