// PuppyBehaviour: the pet puppy's host: its body, timings, facing, the creature it pets,
// its bed and sleep times, and the operations its states call. The room makes it from the
// "Puppy" template when it starts (RoomBase::TrySpawnPuppy) and saves SaveState() under
// "puppySaveState" when it is left, so a sleep in the bed goes on across runs.
//
//   puppy->Init(savedState, bed);        // asleep in bed when the saved sleep still runs
//   puppy->TryBeginPetting(*puppy, creature, true);
#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/physics3d/Collision.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "game/framework/Direction.h"
#include "game/framework/JsonForm.h"
#include "game/framework/animation/PuppyAnimationsData.h"
#include "game/framework/animation/SpineAnimationsController.h"
#include "game/world/creatures/GroundCheck.h"
#include "game/world/states/AgentBehaviour.h"
#include "game/world/states/StateTables.h"

class AnimalBehaviour;
class PuppyBedObject;

// The puppy as the room saves it under "puppySaveState":
//   {"x":1.5,"y":-0.5,"z":-1.37375,"SleepStartTime":null,"SleepEndTime":null}
// Absent members keep position 0 and no sleep; a value that is not an object throws
// json_form::Error (the reader then gives a fresh record).
struct PuppySaveState {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    std::optional<std::string> SleepStartTime;
    std::optional<std::string> SleepEndTime;

    void WriteJson(json_form::Json& out) const;
    void ReadJson(const json_form::Json& in);
};

class PuppyBehaviour : public AgentBehaviour<PuppyBehaviour> {
public:
    using DraggingState = StateMachine::AnimalStateBehaviours::PuppyDraggingState;
    static constexpr const char* ANIMATIONS_DATA_PATH = "data/animations/PuppyAnimationsData";
    static constexpr float FALLEN_BELOW = -100.0f;

    engine::Rigidbody* rb = nullptr;
    engine::SphereCollider* sphereCollider = nullptr;
    engine::SkeletonComponent* skeletonAnimation = nullptr;
    std::unique_ptr<SpineAnimationsController> animController;
    std::shared_ptr<const PuppyAnimationsData> animations;
    float defaultMass = 1.0f;
    float moveForce = 1.0f;
    float moveDrag = 5.0f;
    float maxThrowVelocity = 12.0f;
    bool isGrounded = false;
    GroundCheck groundCheck;
    float walkStuckTimeout = 3.0f;
    float walkStuckSpeedThreshold = 0.05f;
    float minIdleTime = 2.0f;
    float maxIdleTime = 5.0f;
    float minSleepTime = 20.0f;
    float maxSleepTime = 60.0f;
    engine::Ref<AnimalBehaviour> pettingBaby;
    float pettingCooldown = 0.0f;
    float minPettingCooldown = 5.0f;
    float maxPettingCooldown = 10.0f;
    float minCommunicateAngle = std::numeric_limits<float>::max();
    float maxCommunicateAngle = std::numeric_limits<float>::lowest();
    Direction currentDirection = Direction::Left;
    // The 3D collider's shape, kept when the puppy wakes (the ground test uses it).
    engine::Vector3 colliderCenter;
    float colliderRadius = 0.0f;
    float rotVal = 0.0f;
    engine::Ref<PuppyBedObject> puppyBed;
    std::optional<std::string> sleepStartTime;
    std::optional<std::string> sleepEndTime;

    bool HasHoverFeedback() const override { return false; }
    void Awake() override;

    // The controller over the skeleton; asleep in bed when the saved sleep still runs, else
    // awake (PuppyInitState) facing a random side at the saved place (y within -2..0).
    void Init(const PuppySaveState& saved, PuppyBedObject* bed);
    bool TrySleep(const PuppySaveState& saved, PuppyBedObject* bed);
    void SetWalkstate() { SetState(AnimalState::Walking); }
    void ChangeDirection(Direction direction);
    float GetSleepTime() { return Uniform(minSleepTime, maxSleepTime); }
    float GetIdleTime() { return Uniform(minIdleTime, maxIdleTime); }
    void ResetPettingCooldown() { pettingCooldown = Uniform(minPettingCooldown, maxPettingCooldown); }
    // Refused without a creature, in the cooldown unless forced, when the creature cannot
    // interact, or while the puppy talks, tumbles or flies; in the angle window only a bump.
    bool TryBeginPetting(PuppyBehaviour& puppy, AnimalBehaviour* creature, bool forced);
    void Toggle2DPhysics(bool) {}
    void DisableRotation() {
        if (rb) rb->SetFreezeRotation(true);
    }
    PuppySaveState SaveState() const;
    SpineAnimationsController::Entry Play(const SpineAni& ani, bool loop);

    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    void OnStateStart(AnimalState next) override { SwitchStateObject(CreatePuppyState(next)); }
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;

private:
    float Uniform(float min, float max) { return min + (max - min) * drawValue(); }
    void Contact(engine::GameObject& other, bool entering);
};
