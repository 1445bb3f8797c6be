// The animated creatures of the basketball court.
//
//   BasketballAnimalAnimationListBase   a skeleton's idle and neutral, tracks 3 (movement)
//                                       and 1 (emotion)
//   BasketballAnimalBase                every court creature: its skeleton and kind
//   BasketballPlayer                    a creature the cannon shoots: it walks into the
//                                       queue, flies as a ball, scores or misses, walks back
//                                       or off the stage (state per physics step)
//   BasketballAnimalShadow              the ground shadow under a creature
//
// The court objects a player meets are told apart by name ("Ground", "Board", "Rim",
// "BasketLarge", "Reward", "Cannon"). Events are raised only when someone subscribed.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/PhysicMaterial.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/animation/AnimationLists.h"
#include "game/minigames/basketball/BasketballTypes.h"

class BasketballAnimalAnimationListBase : public AnimationListBase {
public:
    engine::Ref<engine::SkeletonComponent> skeleton;
    SpineAni idle;
    SpineAni neutral;
    SpineTrack* TrackMovement = nullptr;
    SpineTrack* TrackEmotion = nullptr;
    bool IsInitialized = false;

    // A controller on the skeleton (none without a usable skeleton, logged).
    SpineAnimationsController* Init() override;
};

class BasketballPlayerAnimationList : public BasketballAnimalAnimationListBase {
public:
    SpineAni inAir;
    SpineAni walkLeft;
    SpineAni walkRight;
    std::vector<SpineAni> playerEmotionAnimations;
};

class BasketballAnimalBase : public engine::Behaviour {
public:
    static constexpr float RANDOM_NEUTRAL_ANIM_DELAY_MIN = 1.2f;
    static constexpr float RANDOM_NEUTRAL_ANIM_DELAY_MAX = 3.0f;

    engine::Ref<engine::SkeletonComponent> skeleton;
    SpineAnimationsController* animController = nullptr;
    bool IsInitiated = false;
    BabyTypes animalType = BabyTypes::strawberry;

    virtual BasketballAnimalAnimationListBase* AnimationList() = 0;
    // Initialises the animation list once (idle, then neutral after a random delay).
    virtual void Init();

protected:
    // Plays only a set animation on a ready controller.
    void Play(const SpineAni& ani, bool loop);
    void Queue(const SpineAni& ani, bool loop, float delay);
};

class BasketballAnimalShadow : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> transformToFollow;
    engine::Vector3 initialScale{1, 1, 1};

    void Awake() override;
    void LateUpdate() override;
};

class BasketballPlayer : public BasketballAnimalBase {
public:
    static constexpr const char* GROUND_NAME = "Ground";
    static constexpr const char* BOARD_NAME = "Board";
    static constexpr const char* RIM_NAME = "Rim";
    static constexpr const char* BASKET_LARGE_NAME = "BasketLarge";
    static constexpr const char* REWARD_NAME = "Reward";
    static constexpr const char* CANNON_NAME = "Cannon";
    static constexpr float GROUND_POSITION_Y = -0.5f;
    static constexpr float FALLING_SEQUENCE_DURATION = 2.0f;
    static constexpr float WALK_SPEED = 6.0f;  // units a second
    static constexpr engine::RigidbodyConstraints CANNON_MODE = static_cast<engine::RigidbodyConstraints>(56);
    static constexpr engine::RigidbodyConstraints WALK_MODE = static_cast<engine::RigidbodyConstraints>(120);

    // --- set with the scene ---
    engine::Ref<BasketballAnimalShadow> shadow;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::Collider> myCollider;
    engine::PhysicMaterial ball;
    engine::PhysicMaterial animal;
    std::string poofFX;  // the landing effect's prefab
    engine::Ref<BasketballPlayerAnimationList> animList;
    float moveTime = 1.0f;
    float moveForce = 40.0f;

    // --- run time ---
    BasketballAnimalState state = BasketballAnimalState::Init;
    engine::Vector3 target;  // the queue spot
    engine::Vector3 screenLeftPos;
    engine::Vector3 screenRightPos;
    engine::Vector3 beginPos;
    engine::Vector3 startPos;
    float moveTimer = 0.0f;
    bool isClearShot = false;
    bool isRewardTaken = false;
    bool spawnPoofParticles = false;

    engine::Event<engine::Vector3> OnClearShot;
    engine::Event<BasketballPlayer*> OnRemoveFromStage;
    engine::Event<> OnMoveFromScreen;
    engine::Event<BasketballPlayer*> OnLevelIncrease;
    engine::Event<BasketballPlayer*> OnNextAnimalMount;

    BasketballAnimalAnimationListBase* AnimationList() override { return animList.Get(); }
    void Init() override;

    // Off screen to the left (index steps of 1.8 further out), ready to walk in.
    void InitOffSreenPosition(int index, float halfWidth);
    void SetTarget(const engine::Vector3& spot) { target = spot; }
    void GoToTarget();
    void ShootFromCannon();
    void SetBallMaterial();
    void SetCannonMode();
    engine::Transform& AnimalTransform() { return GetTransform(); }
    BasketballAnimalState State() const { return state; }
    BasketballAnimalShadow* Shadow() const { return shadow.Get(); }
    engine::Rigidbody* RigidBody() const { return rb.Get(); }
    engine::Collider* Collider() const { return myCollider.Get(); }

    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // One physics step of `seconds` (FixedUpdate passes the fixed step).
    void Step(float seconds);

private:
    // One step of a walk from startPos to `to` over moveTime; true once there.
    bool WalkStep(float seconds, const engine::Vector3& to);
    void SetReadyState();
    void MoveFromScreen();
    void RemovedFromStage();
    void StopBody();
    void SetWalkMaterial();
    void SetMovementTimeScale(float scale);
    void SetShadowVisible(bool visible);
};
