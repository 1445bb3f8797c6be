// ToyTeaTable: the second room's tea table, with seats around it (TeaTableSeat, each a toy
// for one creature) and a teapot. A creature that sits down drinks for 5 s (three timed
// sounds), then waits alone or chats with the others: at most one talker at the table talks
// for 5 s with an emoji while the others react. The teapot hops with a puff every 3 to 5 s
// while a seat is taken and stops with its steam when the table empties. A creature stays
// 15 to 30 s and gets down beside its seat.
//
//   seat->teaTable = table;  table->tableSeats.push_back(seat);   // the prefab
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/framework/Direction.h"
#include "game/toys/base/ToyBase.h"
#include "game/world/items/UnlockableItem.h"
#include "game/framework/sound/SoundHandle.h"

namespace engine {
class Animator;
class AudioSource;
class ParticleSystem;
}  // namespace engine
class ToyTeaTable;
struct AnimalDirectionalAnimationData;

enum class TeaTableAnimalState : int { Empty = 0, Drinking = 1, Waiting = 2, Interacting = 3 };

class TeaTableSeat : public ToyBase {
public:
    static constexpr float MIN_EQUIP_TIME = 15.0f;
    static constexpr float MAX_EQUIP_TIME = 30.0f;
    static constexpr float DRINK_TIME = 5.0f;
    static constexpr float TALK_TIME = 5.0f;
    static constexpr float REPLY_TIME = 1.0f;
    static constexpr float JOIN_DELAY = 3.0f;

    ToyTeaTable* teaTable = nullptr;
    Direction sitDirection = Direction::Right;
    bool topPosition = false;
    float unequipXOffset = 1.0f;
    float unequipZPos = -3.0f;
    TeaTableAnimalState interactionState = TeaTableAnimalState::Empty;
    std::vector<SoundHandle> drinkSequenceSounds;

    void EndEquip() override;
    void BeginRemove(AnimalBehaviour* creature) override;
    void EndRemove() override;
    void TryForceRemove() override;

    void OnDrinkEnd();
    void PlayAnimBasedOnDirection(const AnimalDirectionalAnimationData& animation, bool loop);
    // The same, queued after what the creature's track plays now.
    void QueueBasedOnDirection(const AnimalDirectionalAnimationData& animation, bool loop);
    void OnOtherAnimalJoin();
    bool IsAbleToHandleInteraction() const;
    void PlayDrinkSoundSequence();
    void StopDrinkSoundSequence();
    // How many times the creature has talked at this seat, as the talker or in a reply.
    int TalkCount() const { return talkCount_; }

private:
    engine::Routine HandleInteraction(float delay);
    void Talk(float seconds);
    void StopSeatRoutines();

    engine::TweenRef drinkEnd_;
    int talkCount_ = 0;
};

class ToyTeaTable : public UnlockableItem {
public:
    static constexpr const char* TEAPOT_ACTIVE_ANIM_TRIGGER = "Jump";
    static constexpr float TEAPOT_HOP_HEIGHT = 0.25f;

    std::vector<engine::Ref<TeaTableSeat>> tableSeats;
    engine::GameObject* teapot = nullptr;
    engine::GameObject* glass = nullptr;
    engine::ParticleSystem* teapotParticlesBurst = nullptr;
    engine::ParticleSystem* teapotParticlesContinous = nullptr;
    // The teapot's animator: "Jump" sets it hopping; its "hop" moment moves the pot.
    engine::Animator* teapotAnimator = nullptr;
    TeaTableSeat* TalkingAnimal = nullptr;

    // The table itself needs no set-up; its seats get theirs (the room's camera).
    void Init() override;
    void OnTouch(const std::shared_ptr<WrenTouch>&) override {}

    std::vector<TeaTableSeat*> Seats() const;
    int OcuppiedSeats() const;
    void OnAnimalSit();
    void ClearTable();
    bool TeapotRunning() const { return static_cast<bool>(teapotAnimRoutine); }
    // The pot's hop, at its animator's "hop" moment.
    void Hop();
    int TeapotHops() const { return teapotHops_; }

private:
    engine::Routine TeapotRoutine();

    engine::RoutineHandle teapotAnimRoutine;
    int teapotHops_ = 0;
};
