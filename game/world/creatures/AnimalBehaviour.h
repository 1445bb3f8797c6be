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

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/animation/AnimalAnimationsData.h"
#include "game/framework/animation/SpineAnimationsController.h"
#include "game/framework/timers/CoolDownTimer.h"
#include "game/world/creatures/AnimalClothingWrapper.h"
#include "game/world/creatures/ClothingWearer.h"
#include "game/world/creatures/MindBubble.h"
#include "game/world/states/AgentBehaviour.h"
#include "game/world/states/StateTables.h"

class ToyBase;

enum class WalkTypes : int { Walk = 0, Crawl = 1 };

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
    BabyLifeTypes lifeType = BabyLifeTypes::Adult;
    int spawnId = 0;
    float babyScale = 0.0f;  // percent offset of the scale: -20 for Baby, 0 for Adult
    WalkTypes walkingType = WalkTypes::Walk;
    bool IsUsingPacifier = false;
    bool IsFake = false;
    bool HasClothes = false;
    bool startupWaited = false;
    int trashFeedTimes = 0;
    ToyBase* toy = nullptr;                   // the toy the creature is in
    bool usingWholeSortingGroup = true;       // SetSortingGroup
    std::unique_ptr<SpineAnimationsController> animController;

    // --- queries ----------------------------------------------------------------------------
    BabyTypes AnimalType() const { return animalType; }
    BabyLifeTypes LifeType() const { return lifeType; }
    bool IsCrawling() const { return walkingType == WalkTypes::Crawl; }
    bool CanInteract() const;
    bool CanEnterToys() const;
    // Whether the creature's cool-down for `object` has ended; hides a showing mind bubble.
    bool CanUseObject(const engine::Object& object);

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

    void OnStateStart(AnimalState next) override;
    void Update() override;

private:
    engine::Routine WaitForStartup();
};
