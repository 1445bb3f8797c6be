// The play toys of the main room, each a one-creature toy (ToyBase) that plays while its
// creature sits in it:
//
//   ToyMicrophone       the karaoke microphone: the creature sings to the beat while notes fly
//   ToyBuildingBlocks   the creature builds for `buildTime` (the standing building shrinks
//                       away), then a new building grows and it celebrates until its stay ends
//   ToyChangingStation  the change runs start, action and end; the creature may leave only
//                       once the end has played, whatever its stay time
//   ToySandPit          the creature plays in the sand (dust, sand rising and sinking); a tap
//                       restarts its stay; it jumps out to `jumpTargetX`, not where it came from
//   ToyEasel            the second room's easel, an item that owns its stool (ToyEaselSeat):
//                       the seated creature admires the room's paintings for a while when
//                       there are any, and looks sad when there are none
//
// The toys' own animations are placeholder moves of their parts (notes, buildings, the
// station's cover, the pit's dust); their lengths and looks come from data/toys/<name>.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/framework/animation/SpineAni.h"
#include "game/toys/base/ToyBase.h"
#include "game/framework/sound/SoundHandle.h"

namespace engine {
class AudioSource;
class SkeletonAnimation;
class GameObject;
}  // namespace engine
class SpineAnimationsController;

class ToyMicrophone : public ToyBase {
public:
    std::vector<engine::GameObject*> notes;  // template: shown and bobbing while the toy is active
    SoundHandle singingSource;
    SoundHandle beatSource;

    bool Active() const { return active_; }

    void Init() override;
    void BeginToyAnimation() override;
    void StopToyAnimation() override;
    void EndEquip() override;
    void BeginRemove(AnimalBehaviour* creature) override;
    void EndRemove() override;
    void TryForceRemove() override;

private:
    void StopSounds();
    bool active_ = false;
};

class ToyBuildingBlocks : public ToyBase {
public:
    std::vector<engine::GameObject*> builds;  // template: the finished buildings
    std::vector<SpineAni> buildAnims;          // template: the creature builds (one picked)
    SpineAni celebrateAnim;                    // template: and celebrates the new building
    std::vector<SpineAni> celebrateFaceAnims;  // template: with one of these faces
    float buildTime = 3.0f;
    engine::GameObject* activeBuild = nullptr;
    bool isBuilding = false;
    SoundHandle audioSource;

    void Init() override;
    void BeginToyAnimation() override;
    void StopToyAnimation() override;
    void EndEquip() override;
    void BeginRemove(AnimalBehaviour* creature) override;
    void EquipedUpdate() override;
    void TryForceRemove() override;
};

// The changing station's animation set: its idle and the change's start, action and end,
// played on the movement track of its skeleton.
struct AnimationListTreadmill {
    AnimationReference Idle, ActionStart, ActionEnd, Action;
    engine::SkeletonAnimation* skeleton = nullptr;
    int TrackMovement = 3;
    // The controller of the toy's skeleton (none without a skeleton).
    SpineAnimationsController* Init();
    std::unique_ptr<SpineAnimationsController> controller;
};

class ToyChangingStation : public ToyBase {
public:
    AnimationListTreadmill animList;  // template
    SpineAni babyAnim;  // template: the creature lies while it is changed
    bool canRemove = true;

    void Init() override;
    void BeginToyAnimation() override;
    void StopToyAnimation() override;
    void BeginEquip(AnimalBehaviour* creature, bool instant) override;
    void EndEquip() override;
    void BeginRemove(AnimalBehaviour* creature) override;
    void EndRemove() override;
    void TryForceRemove() override;

    ~ToyChangingStation() override;

private:
    // Plays one of the set's animations; `onComplete` runs once when it ends.
    void PlayStep(const AnimationReference& animation, bool loop, std::function<void()> onComplete);
};

class ToySandPit : public ToyBase {
public:
    engine::GameObject* dust = nullptr;  // template: shown while dust flies
    float jumpTargetX = 1.5f;            // template: from the toy; world x after Init
    std::vector<SpineAni> idle;          // template: the creature's plays in the sand (one picked)
    SpineAni sandAppear, sandDissapear;  // template: as the sand rises, and sinks
    SoundHandle sandPlay;
    SoundHandle sandAppearSound;
    SoundHandle sandDissapearSound;

    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    void Init() override;
    void BeginEquip(AnimalBehaviour* creature, bool instant) override;
    void EndEquip() override;
    void BeginRemove(AnimalBehaviour* creature) override;
    void EndRemove() override;
    void EquipedUpdate() override;
    void TryForceRemove() override;

private:
    engine::Routine Play();
    void StopPlay();
    void SetDust(bool on);
    engine::RoutineHandle actionRoutine;  // the running play
};

class ToyEaselSeat : public ToyBase {
public:
    static constexpr float SEAT_SCALE_ANIM_DURATION = 0.19f;
    static constexpr float SEAT_EQUIPPED_SCALE = 0.94f;
    static constexpr float VIEW_ANIM_TIMER_THRESHOLD = 4.0f;  // seconds of admiring
    static constexpr float JUMP_OUT_DELAY = 0.34f;            // the squat before a jump out

    engine::Transform* seatPicture = nullptr;  // template: squashed while sat on
    bool isAdmiringDrawings = false;

    void OnTouchEnd(bool forced) override;
    void EndEquip() override;
    void BeginRemove(AnimalBehaviour* creature) override;
    void EndRemove() override;
    void EquipedUpdate() override;

private:
    void HideBubble();
};

class ToyEasel : public UnlockableItem {
public:
    ToyEaselSeat* seat = nullptr;  // template

    void Init() override;
};
