// ToyMirror: the room's make-up table with its mirror, a toy that takes one creature.
// Dropped on it, the creature jumps onto the seat and sits, and 0.55 s later (at once for
// an instant equip) the room changes to the face-paint scene with that creature's kind
// (TempDataManager::SelectedAnimalForActivity), keeping the kind's looks loaded. Every
// attempt marks the activity played ("MakeUp_isPlayed"), even one the toy refuses. While
// empty the table plays its idle animation over and over.
//
//   mirror->Init();                              // as the room does for its items
//   mirror->EquipToy(creature, false, true);     // the games popup: no jump, no sound
#pragma once

#include "engine/core/Routine.h"
#include "game/framework/BabyTypes.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "game/framework/animation/SpineAni.h"
#include "game/toys/base/ToyBase.h"

class ToyMirror : public ToyBase {
public:
    bool StartsActivity(ActivitiesList activity) const override { return activity == ActivitiesList::MakeUp; }
    enum class MirrorTrackType : int { Normal = 0, Sit = 1 };

    static constexpr float HAND_OVER_DELAY = 0.55f;

    engine::SkeletonAnimation* skeletonAnimation = nullptr;
    std::string sitAnimation = "sit";
    std::string sitIdleAnimation = "sitIdle";
    SpineAni sitBabyAnimation;
    bool isSitAnimationQueued = false;
    bool playIdle = false;
    bool instant = false;

    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    void Init() override;
    bool EquipToy(AnimalBehaviour* creature, bool selfEquipped, bool instant) override;
    void BeginEquip(AnimalBehaviour* creature, bool instant) override;
    void UpdateInAir() override;
    void EndEquip() override;
    void BeginRemove(AnimalBehaviour* creature) override;
    void OnCollisionEnter(const engine::Collision& collision) override { ToyBase::OnCollisionEnter(collision); }
    void OnCollisionStay(const engine::Collision& collision) override { ToyBase::OnCollisionStay(collision); }
    void OnDisable() override;

    void PlayAnimation(MirrorTrackType track, const std::string& animation, bool loop);
    bool HandOverPending() const { return static_cast<bool>(handOver_); }

private:
    engine::Routine IdleLoop();
    engine::Routine HandOver(float seconds, BabyTypes kind);

    engine::RoutineHandle idleLoop_;
    engine::RoutineHandle handOver_;
};

inline constexpr const char* TOY_MIRROR_DATA = "data/toys/MakeUpMirror";
// Registers the mirror's prefab under `name` (the rooms' "Toys/MakeUpMirror"): the toy's
// body, trigger and touch area, and the table's skeleton (data/toys/MakeUpMirror).
void RegisterToyMirrorPrefab(const std::string& name);
