// AnimalBehaviour: a grown creature in a room (also one of life stage Baby, drawn at 80 %
// and growing up once fed). It is a dragged agent whose behaviour runs in its state
// objects; the host keeps what the states, toys and machines share, switches the states,
// and decides a few things itself every frame: hunger, droppings after meals, the rescue
// of a creature that fell out of the room, a walk that got stuck, and a Baby's growth.
// Its body: one of two physics sets (3D rigid body and sphere, or 2D body and circle),
// the grounded test, contacts with walls, floor, triggers and other creatures (a
// collision reaction or a dialog), the parabola jump and the operations through which
// toys, machines, beds and the party move, freeze and dress it.
//
//   auto* creature = go->AddComponent<AnimalBehaviour>();
//   creature->skeletonAnimation = skeleton;          // and sphereCollider, coolDownTimer...
//   creature->Init(BabyTypes::strawberry);           // skin, size, then ShowAffection
//   if (creature->CanEnterToys()) toy->EquipToy(creature, true, false);
//   creature->PerformJump(bedPoint, 0.6f, [&] { creature->Sleep(); });
//
// The room's star and poof effects, sounds and the trash manager are reached through
// RoomBase::instance(); with no room they are skipped.
#pragma once

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/PhysicsMaterial2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics3d/PhysicMaterial.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/render/SortingGroup.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/animation/AnimalAnimationsData.h"
#include "game/framework/animation/SpineAnimationsController.h"
#include "game/framework/timers/CoolDownTimer.h"
#include "game/world/creatures/AnimalClothingWrapper.h"
#include "game/world/creatures/AnimalDialog.h"
#include "game/world/creatures/ClothingWearer.h"
#include "game/world/creatures/MachinePod.h"
#include "game/world/creatures/MindBubble.h"
#include "game/world/creatures/GroundCheck.h"
#include "game/world/creatures/IAnimalToy.h"
#include "game/world/creatures/IBallToy.h"
#include "game/world/states/AgentBehaviour.h"
#include "game/world/states/StateTables.h"

class AnimalAnimationsList;
class BabyParticlesPlayer;

enum class WalkTypes : int { Walk = 0, Crawl = 1 };
enum class AnimalBedState : int { Empty = 0, Equipping = 1, Equipped = 2, Removing = 3, Removed = 4 };

// Handed to a creature that goes to bed: its seat and how the bed takes it.
struct BedSeatData {
    int seat = 0;
    bool showTimer = false;
    bool enterOnCollision = false;
};

// Its kind, skeleton and hidden clothes are the ClothingWearer part, which its clothing
// and make-up wrappers work on; the dialog sees it as a DialogCreature.
class AnimalBehaviour : public AgentBehaviour<AnimalBehaviour>, public ClothingWearer, public DialogCreature {
public:
    using DraggingState = StateMachine::AnimalStateBehaviours::AnimalDraggingState;

    static constexpr const char* BALLOON_SLOT_NAME = "shared/balloon";
    static constexpr std::array<const char*, 3> BALLOON_ATTACHMENTS{"shared/balloon blue", "shared/balloon pink",
                                                                    "shared/balloon yellow"};
    static constexpr float SQUAT_DURATION = 0.34f;       // seconds of the squat before a jump
    static constexpr float ARMS_UP_WALK_THRESHOLD = 0.65f;
    static constexpr float CRAWL_MOVE_THRESHOLD = 0.65f;
    static constexpr float HUNGRY_STATE_DURATION = 8.0f;
    static constexpr const char* COL_MACHINE_POD_TAG = "MachinePod";
    static constexpr int MAXIMUM_AGE = 5;
    static constexpr float PACIFIER_CHANCE = 0.2f;
    static constexpr float STARTUP_WAIT = 0.1f;          // seconds before it may enter toys
    static constexpr float FALL_OUT_HEIGHT = -100.0f;    // below this it is put back into the room
    static constexpr float GROW_SPEED = 10.0f;           // percent of size a second while growing up
    static constexpr float GROUND_PROBE_DROP = 0.05f;
    static constexpr float STOPPED_SPEED = 0.1f;         // a walker this slow against something turns
    static constexpr float BALL_CALL_DISTANCE = 4.0f;
    static constexpr const char* ANIMATIONS_DATA_PATH = "data/animations/AnimalAnimationsData";
    static constexpr const char* BABY_FEED_COUNTER_KEY = "babyFeedCounter";  // + spawn id

    // --- set with the creature's template -------------------------------------------
    engine::Transform* pivot = nullptr;  // where a particle player is attached
    engine::Rigidbody* rb = nullptr;
    engine::SphereCollider* sphereCollider = nullptr;
    engine::Rigidbody2D* rb2d = nullptr;
    engine::CircleCollider2D* myCollider2D = nullptr;
    engine::Collider2D* boxCollider2D = nullptr;  // optional part of the 2D set
    engine::PhysicMaterial pMat;
    engine::PhysicMaterial pMatRagdoll;
    engine::PhysicsMaterial2D pMat2D;
    engine::PhysicsMaterial2D pMat2DSlide;
    engine::Ref<CoolDownTimer> coolDownTimer;
    engine::Ref<MindBubble> mindBubble;
    engine::Ref<AnimalClothingWrapper> animalClothingWrapper;
    engine::Ref<AnimalMakeUpWrapper> animalMakeupWrapper;
    engine::Ref<AnimalAnimationsList> animList;
    engine::Ref<engine::GameObject> shadow;
    engine::Ref<engine::GameObject> receiveHatFX;
    engine::Ref<engine::Collider2D> touchCollider;
    engine::Ref<engine::Behaviour> followComponent;
    // The creature's own sorting group (its parts sort as one among the room's renderers)
    // and the groups of parts that sort by themselves when it is off (the shadow).
    engine::Ref<engine::SortingGroup> sortingGroup;
    std::vector<engine::Ref<engine::SortingGroup>> submeshSortingGroups;
    std::shared_ptr<const AnimalAnimationsData> animationsData;  // loaded by Init when unset

    // --- state shared with the states and toys -------------------------------------------
    int bedSeat = 0;  // seat index in the current bed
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
    float walkStuckTimeout = 3.0f;
    float walkStuckSpeedThreshold = 0.05f;
    float affectionTime = 2.0f;
    float affectionTimer = 0.0f;
    float communicateTimer = 0.0f;
    // Trash, droppings and hunger.
    float trashTimer = 0.0f;  // until the creature may leave trash; the waiting state reads it
    float trashTimeMin = 30.0f;
    float trashTimeMax = 90.0f;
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
    bool canGrow = false;
    bool interestedInBall = false;
    // The body.
    float maxThrowVelocity = 12.0f;
    float defaultMass = 1.0f;
    float moveDrag = 5.0f;  // drag while grounded
    float defaultJumpHeight = 1.0f;
    bool isGrounded = false;
    GroundCheck groundCheck;
    bool physics2D = false;  // which physics set is wanted
    float colliderRadius = 0.6f;  // the sphere's, kept to rebuild it
    engine::Vector3 colliderCenter{0.0f, 0.7f, 0.0f};
    float rotVal = 0.0f;
    float lastZ = 0.0f;
    float jumpTime = 0.0f;
    AnimalJumpState jumpState = AnimalJumpState::Neutral;
    engine::Transform* DefaultParent = nullptr;  // the usual parent, kept when it wakes
    BabyLifeTypes lifeType = BabyLifeTypes::Adult;
    int spawnId = 0;
    float babyScale = 0.0f;  // percent offset of the scale: -20 for Baby, 0 for Adult
    WalkTypes walkingType = WalkTypes::Walk;
    bool IsUsingPacifier = false;
    bool IsFake = false;
    bool startupWaited = false;
    bool selfSleep = false;  // went to bed by itself
    std::optional<BedSeatData> bedData;
    AnimalBedState animalBedState = AnimalBedState::Empty;
    bool maskExists = false;
    MachinePod* machinePod = nullptr;        // the matching machine pod holding the creature
    IAnimalToy* toy = nullptr;               // the toy the creature is in
    IBallToy* ball = nullptr;                // the room's ball toy
    bool usingWholeSortingGroup = true;      // SetSortingGroup
    float minCommunicateAngle = std::numeric_limits<float>::max();
    float maxCommunicateAngle = std::numeric_limits<float>::lowest();
    float minCollisionAnimTimeout = 0.5f;
    float minCollisionTimer = 0.0f;
    std::unique_ptr<AnimalDialog> dialog;
    std::function<void()> onDialogGetUp;  // the dialog's callback once talking has begun
    engine::Ref<BabyParticlesPlayer> particlesPlayer;
    std::unique_ptr<SpineAnimationsController> animController;
    SpineAnimationsController::Entry trackEntry;

    // --- queries ----------------------------------------------------------------------------
    BabyTypes AnimalType() const { return animalType; }
    BabyLifeTypes LifeType() const { return lifeType; }
    bool IsCrawling() const override { return walkingType == WalkTypes::Crawl; }
    bool CanInteract() const;
    bool CanEnterToys() const;
    bool CanEat() const;
    // Not asleep or in bed, enabled, and not held by a toy or pod that refuses.
    bool CanBeTeleported() const;
    // Whether the creature's cool-down for `object` has ended; hides a showing mind bubble.
    bool CanUseObject(const engine::Object& object);
    bool CanGrowUp() const;
    bool IsMachineWorking() const;
    bool IsVisible() const;
    int HiddenAnimalClothes() const { return static_cast<int>(hiddenClothTypeItems.size()); }
    bool DoesMaskExist() const { return maskExists; }
    BabyParticlesPlayer* ParticlesPlayer() const;
    engine::Collider2D* TouchCollider() const { return touchCollider.Get(); }
    engine::Behaviour* FollowComponent() const { return followComponent.Get(); }
    bool HasClothes() const override { return hasClothes_; }
    void SetHasClothes(bool has) { hasClothes_ = has; }
    // Which physics set the creature holds now (never both).
    bool Has3DPhysics() const { return rb != nullptr; }
    bool Has2DPhysics() const { return rb2d != nullptr; }

    // --- the host's operations ---------------------------------------------------------
    // Makes AnimalInitState current and enters it with the kind.
    void Init(BabyTypes kind);
    // The state, then: three meals or more since the last dropping lead to Pooping.
    void SetState(AnimalState next) override;
    // Back to roaming: sometimes by changing between walking and crawling or by moving the
    // pacifier first (two draws), otherwise straight to Walking.
    void SetWalkstate() override;
    // The hunger bubble for a while, and the Hungry state.
    void SetHungryState();
    // A new wait before the next trash; a dropping where the creature stands, and Pooping
    // when one was made or `forcePoop` is set.
    void AddTrash(bool forcePoop);
    // The next floor point (x, depth) to walk to: the ball when it calls, else a random
    // point of the room.
    engine::Vector2 NewDestinationForAnimal();
    // Talking; `onGetUp` runs once the talking animation has completed.
    void StartDialog(std::function<void()> onGetUp);

    // --- the body: toys, pods, beds -----------------------------------------------------------
    // The creature remembers the toy, stands upright without gravity and is InToy.
    void UseToy(IAnimalToy* usedToy);
    void PutInsidePod(MachinePod& pod);
    void RemovedFromPod();
    // Out of its pod when the machine allows it.
    bool TryForceRemove();
    // Frozen for a bed: no rotation, kinematic, upright.
    void Sleep();
    void DisableRagdoll();
    void DisableRotation();
    // May roll in the screen plane only (the trampoline).
    void EnableRotation();
    void Toggle2DPhysics(bool use2D);
    // true: the whole creature sorts as one (its own group on, its parts' groups off);
    // false: the other way round, so that each part sorts by itself (inside a pod).
    void SetSortingGroup(bool whole);
    // A random balloon in the balloon slot, or an empty slot.
    void SetBalloonSlot(bool on);
    void InitBedSeatData(int seat, bool showTimer, bool enterOnCollision);
    void ShowHatReceiveFX();
    void SetBallReference(IBallToy* ballToy) { ball = ballToy; }
    // Uniform scale 1 + percent / 100.
    void ScaleBy(float percent);
    void EnableShadow(bool show);
    // The kind's customised skin on the skeleton.
    void TryInitSkin();
    void ClearSpineMaterialOverrides();
    // Jumps along a parabola to `end` in `duration` seconds, then calls `onJumpEnd`; a
    // running jump is stopped first.
    void PerformJump(const engine::Vector3& end, float duration, std::function<void()> onJumpEnd);
    bool IsJumping() const { return jumping_; }

    // --- meeting other creatures ------------------------------------------------------------
    // Both must be able to interact: a collision reaction when the angle lies in the
    // creature's window, else a dialog.
    void BeginCommunication(AnimalBehaviour& first, AnimalBehaviour* second, float angle);
    // A collision emotion, then the neutral face; at most once per minCollisionAnimTimeout.
    void AnimalCollision();

    // --- particles ------------------------------------------------------------------------
    // A copy of the player prefab under the pivot, following the creature's skeleton.
    void AssignParticlesPlayer(const std::string& playerPrefab);
    void ForceParticlesPlayer();
    void StopParticlesPlayer(bool clear);
    void SetParticlesStartRotation(int index, float rotation);

    // Plays an animation of the table on the creature's skeleton; none without a skeleton.
    SpineAnimationsController::Entry PlayAnimation(const SpineAni& ani, bool loop);
    // Starts the wait after which the creature may enter toys.
    void BeginStartupWait();

    // --- DialogCreature -------------------------------------------------------------------
    bool IsTalking() const override { return State() == AnimalState::Talking; }
    void BeginTalking(std::function<void()> onGetUp) override { StartDialog(std::move(onGetUp)); }
    void ResetMovementTrack() override;
    void PlayTalk() override;
    void PlayDirectionalIdle(bool facingRight, bool queue) override;
    void PlayRandomDirectionalDialog(bool facingRight) override;
    void PlayRandomCommunicationEmotion() override;
    void PlayRandomResponse(bool facingRight) override;
    void PlayRandomDressUp() override;
    void PlayNeutral(bool queue) override;
    void ShowRandomEmoji(float seconds) override;

    // --- engine hooks ------------------------------------------------------------------------
    // A grow-up bubble starts growing; a touch while in a toy goes on to the toy when it
    // takes creature touches; then the agent's rule (a touch in a roaming state picks the
    // creature up). Nothing while the matching machine works on it.
    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStateStart(AnimalState next) override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Creates the set physics2D names when the creature holds neither.
    void CreateMissingPhysics();

private:
    engine::Routine WaitForStartup();
    engine::Routine Jump(engine::Vector3 end, float duration, std::function<void()> onJumpEnd);
    void UpdateBabyGrowth(float dt);
    void UpdateAdultHunger(float dt);
    void UpdateStuckCheck(float dt);
    void DestroyPhysics();
    void UpdateGrounded();
    void PlayRoomPoof();
    // A contact while falling goes to the falling state's ground test.
    void ForwardGroundContact(engine::GameObject& other);
    void PlayAnimalSoundHere(int sound);

    bool hasClothes_ = false;
    bool jumping_ = false;
    engine::RoutineHandle jumpCoroutine_;
    std::map<const void*, engine::Ref<engine::Object>> cachedMaterialOverrides_;
};
