// ToyBase: a room toy that holds one creature at a time. A creature comes in through the
// toy's trigger, by being dropped on it, or because the game sends it (EquipToy); it jumps
// in along a parabola, stays `timeInToy` seconds while the toy plays, and jumps out to a
// point beside the toy. Toys extend the cycle through the virtual hooks and call the base
// step first.
//
//   Empty -> EquipToy -> Equipping (squat, flight, landing) -> EndEquip -> Equipped
//         -> BeginRemove -> Removing -> EndRemove -> Removed -> (next frame) Empty
//
//   class Swing : public ToyBase {
//       void EndEquip() override { ToyBase::EndEquip(); BeginToyAnimation(); }
//       void BeginToyAnimation() override { ... }
//       void StopToyAnimation() override { ... }
//   };
//   toy->Init();                                      // the room, once it is loaded
//   toy->EquipToy(creature, false, /*instant*/ true); // seated at once, no jump
//
// After leaving, the creature may not use the same toy again until its cool-down for the
// toy ends (2.5 s by default). What the creature asks of its toy is IAnimalToy.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/animator/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Collision.h"
#include "game/framework/EnumNames.h"
#include "game/framework/animation/SpineAnimationsController.h"
#include "game/framework/sound/SoundTypes.h"
#include "game/world/creatures/IAnimalToy.h"
#include "game/world/items/UnlockableItem.h"

class AnimalAnimationsData;
class AnimalBehaviour;
class SpineAni;

// Force: the creature was falling (GetBackUp) when it came in, so it skips the squat.
enum class EquipType : int { Auto = 0, Force = 1 };

class ToyBase : public UnlockableItem, public IAnimalToy {
public:
    static constexpr float JUMP_SPEED = 1.5f;          // jump progress per second: 2/3 s a jump
    static constexpr float LANDING_SQUAT_AT = 0.85f;   // jump progress when the landing squat starts
    static constexpr float MIN_BEGIN_DEPTH = -4.0f;
    static constexpr float MAX_BEGIN_DEPTH = 1.5f;
    static constexpr float JUMP_SOUND_VOLUME = 2.0f;
    static constexpr float DROP_SOUND_VOLUME = 1.0f;
    static constexpr float INTERACT_FX_HEIGHT = 0.6f;  // above the creature

    // --- fields (template values marked "template") --------------------------------------
    engine::Transform* toySnapPosition = nullptr;  // template: where the creature sits, and its angle
    float jumpHeight = 2.0f;
    float timeInToy = 5.0f;
    float jumpTime = 0.0f;                         // progress of the current jump, 0..1
    engine::Vector3 startPos;
    bool freezeRotation = false;                   // template: the creature jumps in upright
    bool playEquipLand = true;
    float landingClipAt = LANDING_SQUAT_AT;        // jump progress when the landing clip starts
    ToyState state = ToyState::Empty;
    EquipType equipType = EquipType::Auto;
    float equipedTimer = 0.0f;
    float animPhase = 0.0f;
    engine::Vector3 beginPos;                      // where the creature began to enter: the exit point
    engine::Ref<AnimalBehaviour> animal;           // the creature using the toy (empty once it is gone)
    engine::Ref<AnimalBehaviour> animalObject;     // the creature the toy moves
    engine::GameObject* spineObject = nullptr;     // template
    int clickCounter = 0;
    float smoothTime = 0.1f;                       // template: smoothing of the creature's angle
    float smoothAngleVelocity = 0.0f;
    SpineAnimationsController* animController = nullptr;  // template
    engine::Animator* animator = nullptr;          // template
    engine::Collider* toyCollider = nullptr;       // template
    AnimalJumpState jumpState = AnimalJumpState::InAir;
    SpineAnimationsController::Entry animationTrack;  // the squat being waited on
    bool jump = false;                             // the next jump starts with the squat wind-up
    bool shouldHideHatWhileInUse = false;          // template
    std::string toyInteractFX;                     // template: prefab placed when the occupied toy is tapped
    bool shouldDisableCollideableWhileInUse = true;
    bool animalCanBeRemovedManually = true;
    bool animalCanBeTeleportedOut = true;
    bool animalCanBeTeleportedOutForActivity = true;
    bool transferAnimalTouch = true;
    bool dropOtherDraggingAnimalsOnEquip = false;
    bool usingSortingGroup = true;
    bool overrideOutOfToyPos = false;              // template
    engine::Vector3 outOfToyPosOffset;             // template: x and z used
    float squatTimer = 0.0f;
    float inactivityTimer = 0.0f;                  // since the creature sat down or the toy was tapped

    // --- Touchable and UnlockableItem -------------------------------------------------------
    bool CameraMovementAllowed() const override { return true; }
    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    void Init() override;

    // --- virtual hooks, in order ------------------------------------------------------------
    bool AnimalCanBeRemovedManually() const override { return animalCanBeRemovedManually; }
    bool AnimalCanBeTeleportedOut() const override { return animalCanBeTeleportedOut; }
    bool AnimalCanBeTeleportedOutForActivity() const override {
        return animalCanBeTeleportedOut && animalCanBeTeleportedOutForActivity;
    }
    virtual bool CanInteractWithParts() const { return true; }
    virtual engine::Vector3 OutOfToyPos() const;
    // The toy's own animation. A toy that calls them overrides them; the base logs an
    // error and does nothing.
    virtual void BeginToyAnimation();
    virtual void StopToyAnimation();
    // Puts a creature into the toy; false (nothing changed) when refused. `selfEquipped`:
    // it came in by itself; `instant`: seated at once, without a jump.
    bool EquipToy(AnimalBehaviour* creature, bool selfEquipped, bool instant) override;
    // A creature dropped on the toy comes in as if it had come by itself.
    bool TakeDroppedAnimal(AnimalBehaviour& creature) override;
    void TryHideHat() override;
    void TryShowHiddenHat() override;
    virtual void BeginEquip(AnimalBehaviour* creature, bool instant);
    virtual void JumpEnded() {}
    virtual void UpdateInAir();
    // The clip the creature plays as it comes down into the toy; the base squats.
    virtual const SpineAni& LandingClip(const AnimalAnimationsData& animations) const;
    virtual void EndEquip();
    void BeginRemove(AnimalBehaviour* creature) override;
    virtual void Removing();
    virtual void EndRemove();
    virtual void EquipedUpdate();
    virtual void RemovedUpdate();
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    // Ends the stay at once (before the room moves the creature away); the base does nothing.
    void TryForceRemove() override {}
    void OnTriggerStay(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnDisable() override;

    // --- plain operations ---------------------------------------------------------------------
    bool CanTransferAnimalTouchToToy() const override { return transferAnimalTouch; }
    ToyState CurrentToyState() const override { return state; }
    void SetSquatBeforeJump(bool squat) override { jump = squat; }
    bool UsingSortingGroup() const { return usingSortingGroup; }
    void Equiping();
    // One step of the jump toward `target`; true once it has landed.
    bool AnimateFromTo(const engine::Vector3& target, float angle);
    engine::Routine DropAnyDraggingAnimals();
    void SetEmpty() { state = ToyState::Empty; }
    void ResetInactivityTimer() { inactivityTimer = 0.0f; }

protected:
    void PlayJumpSound(AnimalSounds sound, float volume) const;
    // The start of a jump in or out: the squat wind-up, then the flight.
    void StartOfJump();
    void PlaceCreature(const engine::Vector3& position);
};
