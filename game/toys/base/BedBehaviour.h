// BedBehaviour: a room item with one or more sleeping places. A creature that walks into
// the bed's trigger or is dropped on it jumps onto a free place, lies down and sleeps for
// 10 + 10 x (n x n / 10) seconds (n: the room's creatures, integer division) under a
// countdown; the places are saved with their sleep start and end (wall clock), so a sleep
// goes on while the game is closed and is put back when the room loads.
//
//   bed->Init();                                  // the room, once the bed is placed
//   bed->TryLoadBabyIntoToy();                    // after the room's creatures are there
//   creature->InitBedSeatData(0, true, false);    // dropped on place 0
//   bed->BeginEquip(creature, false);
//
// Per place: Empty -> Equipping (the jump) -> Equipped (asleep) -> Removing (the jump
// off to the front) -> Empty. After waking, a creature may not use the same bed for 60 s.
// CollisionDetector lets a separate trigger volume report to a toy or a bed.
#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/physics3d/Collider.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "game/framework/timers/Timer.h"
#include "game/toys/base/MultipleSeatsToyBase.h"
#include "game/world/items/UnlockableItem.h"

#include "game/framework/BedDataManager.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/framework/sound/SoundHandle.h"

class AnimalBehaviour;

enum class AllowedSleepDirection : int { Left = 0, Right = 1, Any = 2 };

class BedBehaviour : public UnlockableItem, public IPersistantToy {
public:
    static constexpr float WAKE_COOL_DOWN = 60.0f;  // seconds before a woken creature may use this bed again

    AllowedSleepDirection allowedSleepDirection = AllowedSleepDirection::Any;
    bool shouldRemoveHat = false;
    BedType bedType = BedType::JungleBed;
    float animalRotWhileSleeping = 0.0f;  // degrees about z
    float disembarkZPos = -1.0f;          // depth where a waking creature lands
    std::vector<engine::Ref<Timer>> timers;                 // one countdown per place
    std::vector<engine::Transform*> animalPositions;        // one lying point per place
    std::vector<engine::Ref<AnimalBehaviour>> animals;      // each place's sleeper
    float jumpHeight = 2.0f;
    engine::Vector3 startPos;
    float smoothAngleVelocity = 0.0f;
    float smoothTime = 0.1f;
    float sqatTimer = 0.0f;
    engine::Event<> OnBedEnter;
    engine::Event<> OnBedExit;
    std::vector<SoundHandle> sleepingSources;
    bool isInitialized = false;

    int SeatCount() const { return static_cast<int>(timers.size()); }

    void Init() override;
    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    void TryLoadBabyIntoToy() override;
    // A creature dropped on the bed lies down on its first empty place.
    bool TakeDroppedAnimal(AnimalBehaviour& creature) override;
    // Puts a creature whose bed seat data is set onto that place; `equipLoad`: restored
    // from saved data (already asleep). Refused: nothing changes.
    virtual void BeginEquip(AnimalBehaviour* creature, bool equipLoad);
    virtual void TryEnableHoverFeedback();
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    // A creature arrived through the bed's own or a detector's trigger.
    void OnBedTriggerEnter(engine::Collider& other);

    void PlaySleepAnimations(AnimalBehaviour& creature);
    void PerformJump(AnimalBehaviour& creature, const engine::Vector3& from, const engine::Vector3& to,
                     AnimalBedState finalState);
    bool AnimateFromTo(AnimalBehaviour& creature, const engine::Vector3& from, const engine::Vector3& to);
    void UpdateEquiped(AnimalBehaviour& creature);
    void BeginRemove(AnimalBehaviour& creature);
    void FinalizeEquip(AnimalBehaviour& creature);
    void FinalizeRemove(AnimalBehaviour& creature);
    // Whole seconds.
    int GetSleepTime() const;
    // The sleep length for `creatures` creatures in the room.
    static int SleepTimeFor(int creatures);
    bool IsSeatEmpty(int seat) const;
    bool BedIsEmpty() const;

    // Where a sleeper lies on `seat` (the bed's own position without a lying point).
    engine::Vector3 LyingPoint(int seat) const;
    Timer* SeatTimer(int seat) const;

private:
    void StartSleepingSound();
    // The creature lying on its place, asleep, without the jump (a restored sleeper).
    void LayDown(AnimalBehaviour& creature);
};

class CollisionDetector : public engine::Behaviour {
public:
    engine::Ref<ToyBase> toy;
    engine::Ref<BedBehaviour> bed;
    void OnTriggerEnter(engine::Collider& other) override;
};
