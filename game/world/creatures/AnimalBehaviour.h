// AnimalBehaviour: a grown creature in a room (also one of life stage Baby, drawn smaller).
// It is a dragged agent whose behaviour runs in its state objects; the host keeps what
// the states, toys and machines share and the operations through which they move it.
//
//   auto* creature = go->AddComponent<AnimalBehaviour>();
//   creature->skeletonAnimation = skeleton;          // and rb, sphereCollider, coolDownTimer...
//   creature->Init(BabyTypes::strawberry);           // skin, size, then ShowAffection
//   if (creature->CanEnterToys()) toy->EquipToy(creature, true, false);
//
// The walking, feeding and other states get their work with the creature's behaviours;
// this host carries the fields and operations the toys use.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/physics3d/Collision.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/animation/AnimalAnimationsData.h"
#include "game/framework/animation/AnimationWrapper.h"
#include "game/framework/animation/SpineAnimationsController.h"
#include "game/framework/timers/CoolDownTimer.h"
#include "game/world/creatures/AnimalClothingWrapper.h"
#include "game/world/creatures/ClothingWearer.h"
#include "game/world/creatures/MindBubble.h"
#include "game/world/states/AgentBehaviour.h"
#include "game/world/states/StateTables.h"

class AnimalAnimationsList;
class GlitterParticleController;
class MachinePod;
class ToyBall;
class ToyBase;

enum class WalkTypes : int { Walk = 0, Crawl = 1 };

// Where a creature is on a bed seat.
enum class AnimalBedState : int { Empty = 0, Equipping = 1, Equipped = 2, Removing = 3, Removed = 4 };

// The seat a bed gives a creature before it jumps on: which place, whether its countdown
// shows, and whether the creature walked in by itself (it winds up before it jumps).
struct BedSeatData {
    int seat = 0;
    bool showTimer = true;
    bool enterOnCollision = false;
};

// Its kind, skeleton and hidden clothes are the ClothingWearer part, which its clothing
// and make-up wrappers work on.
class AnimalBehaviour : public AgentBehaviour<AnimalBehaviour>, public ClothingWearer {
public:
    using DraggingState = StateMachine::AnimalStateBehaviours::AnimalDraggingState;

    static constexpr float SQUAT_DURATION = 0.34f;       // seconds of the squat before a jump
    static constexpr float ARMS_UP_WALK_THRESHOLD = 0.65f;
    static constexpr float CRAWL_MOVE_THRESHOLD = 0.65f;
    static constexpr float PACIFIER_CHANCE = 0.2f;
    static constexpr float STARTUP_WAIT = 0.1f;          // seconds before it may enter toys
    static constexpr const char* ANIMATIONS_DATA_PATH = "data/animations/AnimalAnimationsData";

    // --- set with the creature's template -------------------------------------------
    engine::Rigidbody* rb = nullptr;
    engine::SphereCollider* sphereCollider = nullptr;
    engine::Ref<CoolDownTimer> coolDownTimer;
    engine::Ref<MindBubble> mindBubble;
    engine::Ref<AnimalClothingWrapper> animalClothingWrapper;
    engine::Ref<AnimalMakeUpWrapper> animalMakeupWrapper;
    engine::Ref<engine::GameObject> shadow;
    std::shared_ptr<const AnimalAnimationsData> animationsData;  // loaded by Init when unset

    // --- state shared with the states and toys -------------------------------------------
    // Walking and idling (floor points are x and depth).
    engine::Vector2 destination;
    engine::Vector2 start;
    engine::Vector2 lastPos;
    float moveForce = 1.0f;
    float runForce = 0.0f;
    float timer = 0.0f;  // seconds in the current state
    float waitTime = 0.0f;
    float ignoreCollisionTimer = 10.0f;
    float ignoreCollisionTime = 10.0f;
    bool checkForObjectsInPath = false;
    float walkingDistance = 0.0f;
    float walkingTime = 0.0f;
    float walkStuckTimeout = 0.0f;
    float walkStuckSpeedThreshold = 0.0f;
    float affectionTime = 2.0f;
    float affectionTimer = 0.0f;
    // Trash, droppings and hunger.
    float trashTimer = 0.0f;
    float trashTimeMin = 0.0f;
    float trashTimeMax = 0.0f;
    int trashFeedTimes = 0;  // meals since the last dropping
    float poopTime = 2.0f;
    float poopTimer = 0.0f;
    float adultHungerTime = 0.0f;
    float adultHungerTimer = 0.0f;
    float minAdultEatTime = 90.0f;
    float maxAdultEatTime = 180.0f;
    float babyHungerTime = 0.0f;
    float babyHungerTimer = 0.0f;
    float minBabyEatTime = 30.0f;
    float maxBabyEatTime = 90.0f;
    int babyFeedCounter = 0;
    int babyFeedCount = 3;
    float hungerDisplayTime = 0.0f;
    // The body.
    float maxThrowVelocity = 12.0f;
    float defaultMass = 1.0f;
    bool isGrounded = false;
    float rotVal = 0.0f;
    engine::Transform* DefaultParent = nullptr;  // the usual parent, kept when it wakes
    BabyLifeTypes lifeType = BabyLifeTypes::Adult;
    int spawnId = 0;
    float babyScale = 0.0f;  // percent offset of the scale: -20 for Baby, 0 for Adult
    WalkTypes walkingType = WalkTypes::Walk;
    bool IsUsingPacifier = false;
    bool IsFake = false;
    bool HasClothes = false;
    bool startupWaited = false;
    ToyBase* toy = nullptr;                   // the toy the creature is in
    MachinePod* machinePod = nullptr;         // the machine pod the creature is in
    engine::Ref<ToyBall> ball;                // the room's ball, when it has one
    bool interestedInBall = false;
    std::function<void()> onDialogGetUp;      // run once a crawler has stood up to talk
    engine::Ref<AnimalAnimationsList> animList;
    engine::Ref<GlitterParticleController> glitterParticleController;
    // Bed seats (the bed moves the creature; these are its part of the bookkeeping).
    BedSeatData bedData;
    int bedSeat = -1;
    AnimalBedState animalBedState = AnimalBedState::Empty;
    int jumpState = 0;                        // AnimalJumpState of the bed's jump
    float jumpTime = 0.0f;
    SpineAnimationsController::Entry trackEntry;
    bool selfSleep = false;
    bool usingWholeSortingGroup = true;       // SetSortingGroup
    std::unique_ptr<SpineAnimationsController> animController;
    AnimationWrapper animalAnimationWrapper;  // over animController, once the creature is shown

    // --- queries ----------------------------------------------------------------------------
    BabyTypes AnimalType() const { return animalType; }
    BabyLifeTypes LifeType() const { return lifeType; }
    bool IsCrawling() const { return walkingType == WalkTypes::Crawl; }
    bool CanInteract() const;
    bool CanEnterToys() const;
    // Whether the creature's cool-down for `object` has ended; hides a showing mind bubble.
    bool CanUseObject(const engine::Object& object);
    bool CanEat() const;

    // --- operations ------------------------------------------------------------------------
    // Makes AnimalInitState current and enters it with the kind.
    void Init(BabyTypes kind);
    // The creature remembers the toy, stands upright without gravity and is InToy.
    void UseToy(ToyBase* usedToy);
    // true: the whole creature sorts as one; false: each part sorts by itself.
    void SetSortingGroup(bool whole) { usingWholeSortingGroup = whole; }
    void DisableRagdoll();
    void EnableShadow(bool show);
    // Back to roaming: sometimes by changing between walking and crawling or by moving the
    // pacifier first (two draws), otherwise straight to Walking.
    void SetWalkstate();
    // Uniform scale 1 + percent / 100.
    void ScaleBy(float percent);
    // Plays an animation of the table on the creature's skeleton; none without a skeleton.
    SpineAnimationsController::Entry PlayAnimation(const SpineAni& ani, bool loop);
    // Starts the wait after which the creature may enter toys.
    void BeginStartupWait();
    // The next floor point (x, depth) of a walk: the ball while it holds the creature's
    // interest and lies within 4 units, else a random point of the room's floor.
    engine::Vector2 NewDestinationForAnimal();
    // Creatures move with 3D physics; 2D physics is not used by this host yet, so `enable`
    // true only notes the request, false makes sure the body and sphere are on.
    void Toggle2DPhysics(bool enable);
    // A new trash countdown; with `force` (after meals) the creature always squats.
    void AddTrash(bool force);
    void InitBedSeatData(int seat, bool showTimer, bool enterOnCollision);
    // Lying in a bed: no rotation, kinematic, upright.
    void Sleep();
    void DisableRotation();
    void SetState(AnimalState next) override;

    // A touch while in a toy goes on to the toy when it takes creature touches; then the
    // agent's rule (a touch in a roaming state picks the creature up).
    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    void Awake() override;
    void OnStateStart(AnimalState next) override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Routine WaitForStartup();
};
