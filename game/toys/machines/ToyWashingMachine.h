// ToyWashingMachine: the second room's washing machine. A creature that climbs in has its
// washable clothes taken off and loaded into the drum; it then waits on top of the machine
// or beside it while a wall-clock countdown runs: 30 s plus 60 s per piece taken off, at
// most 300 s. The creature's kind and the start, end and length of the wash are saved at
// once, so a room that starts again during the wash puts the same creature back and goes
// on counting (with less than 2 s left, or no adult of that kind in the room, it starts
// idle). A tap on the countdown opens the skip popup; at the end the creature jumps off,
// gets its clothes back (a tap or 3 s) and leaves.
//
//   Idle -> (landed + 0.3 s) Loading -> WaitingForWashingStart -> (tap or 3 s) Washing
//        -> (done, or a skip + 4 s) the jump out -> WaitingForClothing -> (tap or 3 s) Idle
//
//   machine->Init();                          // the room, when it loads the item
//   machine->OnAdWatched();                   // the skip popup's reward
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "game/framework/animation/SpineAni.h"
#include "game/framework/sound/SoundTypes.h"
#include "game/toys/base/ToyBase.h"
#include "game/framework/sound/SoundHandle.h"

namespace engine {
class AudioSource;
class TrackEntry;
class Collider2D;
class ParticleSystem;
class SkeletonAnimation;
class SpriteRenderer;
class Transform;
}  // namespace engine
class Timer;
class ParticlesController;

enum class WashingMachineState : int { Idle = 0, Loading = 1, WaitingForWashingStart = 2, Washing = 3, WaitingForClothing = 4 };

class ToyWashingMachine : public ToyBase {
public:
    static constexpr float DISEMBARK_Z = 2.0f;
    static constexpr float JUMP_ON_MACHINE_TIME = 0.75f;
    static constexpr int MAX_WASHING_DURATION = 300;
    static constexpr int WASHING_DURATION_PER_ITEM = 60;
    static constexpr int SKIP_MINUTES = 99;  // the skip ad finishes any wash
    static constexpr int WASHING_DURATION_BASE = 30;
    static constexpr float AUTO_ACTION_TIME = 3.0f;
    static constexpr const char* TIMER_SHOW_TRIGGER = "Show";
    static constexpr const char* TIMER_HIDE_TRIGGER = "Hide";
    static constexpr float WASHING_SOUND_MIX_TIME = 0.15f;
    static constexpr float RESTORE_MIN_SECONDS = 2.0f;

    // --- template -----------------------------------------------------------------------
    engine::SkeletonAnimation* skeletonAnimationToy = nullptr;     // track 0 body, track 1 door and button
    engine::SkeletonAnimation* skeletonAnimationBasket = nullptr;
    AnimationReference openAnim, closeAnim, addClothesAnim, completeAnim, buttonOffAnim, buttonWorkingAnim,
        basketAppearAnim, basketDisappearAnim;
    std::vector<AnimationReference> workingRegularAnims, workingIntenseAnims, basketEmptyingAnims;
    engine::SpriteRenderer* basketRenderer = nullptr;
    std::vector<engine::SpriteRenderer*> clothes;  // the drum's loads, indexed like basketEmptyingAnims
    Timer* washingTimer = nullptr;
    // The countdown's appearance: "Show" grows it in (Showing, then Shown), "Hide" shrinks it
    // away (Hiding, then Hidden); without one the countdown shows and hides at once.
    engine::Animator* timerAnimator = nullptr;
    engine::Transform* jumpTarget = nullptr;  // on top of the machine
    engine::Collider2D* collideableCollider = nullptr;
    // Puffs where the clothes come off and go back on, sparkles where a hat does, washing
    // flying out of the drum at the end, dust under the machine's feet while it shakes hard,
    // and bubbles out of the door when it opens after the wash.
    ParticlesController* clothingParticles = nullptr;
    ParticlesController* headGearParticles = nullptr;
    ParticlesController* laundryParticles = nullptr;
    ParticlesController* dustParticles = nullptr;
    engine::ParticleSystem* bubbleParticles = nullptr;

    // --- run time -----------------------------------------------------------------------
    int clothesIndex = 0;
    float autoActionTimer = 0.0f;
    WashingMachineState machineState = WashingMachineState::Idle;
    SoundHandle washingTrack01;
    SoundHandle washingTrack02;
    SoundHandle activeTrack;

    // 30 + 60 per hidden item, within [30, 300] seconds.
    static int GetWashingDuration(int hiddenItems);
    // The loads the drum shows: one per emptying animation, no more than its clothes.
    int ClothesLoads() const;
    Timer* WashingTimer() const { return washingTimer; }

    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    void Init() override;
    void EndEquip() override;
    void EndRemove() override;
    void Update() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

    // Finishes the running wash at once (the skip popup's reward).
    void OnAdWatched();

private:
    // The timer told to answer touches, followed: at a scene's teardown it may go first.
    engine::Ref<Timer> listenedTimer_;
    engine::Routine InitTimer();
    engine::Routine WashingSequence();
    engine::Routine Filling();
    engine::Routine StartWashingAfter();
    engine::Routine JumpOnMachine();
    engine::Routine WaitingAnimations();
    engine::Routine EndWatch();
    engine::Routine AnimationRoutine();
    engine::Routine CompleteAfter(float seconds);
    engine::Routine EndOfWash();
    engine::Routine Release(float delay);

    void StartWashing();
    void StartTimer();
    void CompleteWashing();
    void GiveClothesBack();
    void CloseWithoutClothes();
    void WaitBesideMachine();
    void PlayClothingParticles();
    void HideDrumClothes();
    void PlayToy(int track, const AnimationReference& animation, bool loop, float mix = 0.0f);
    std::shared_ptr<engine::TrackEntry> AddToy(int track, const AnimationReference& animation, bool loop, float delay);
    // The door opens: its sound when the opening starts, and after a wash bubbles when it is open.
    void OpenDoor(float delay, bool bubbles);
    void PlayLaundryParticles();
    void PlayDust(bool on);
    void EmptyToyTrack(int track, float mix);
    void PlayBasket(const AnimationReference& animation);
    // The looping washing sound, cross-faded between two sources; -1 picks a clip at random.
    void ChangeWashingSound(SecondRoomToysSounds kind, int index);
    void StopWashingSound(float mix);
    void SetTimerShown(bool shown);
    static const AnimationReference* Pick(const std::vector<AnimationReference>& list, int* index = nullptr);

    // Scales the countdown by its animator's state; hides it once it has shrunk away.
    void ShowTimerState();

    engine::RoutineHandle waiting_;
    engine::Vector3 timerScale_{1.0f, 1.0f, 1.0f};  // the countdown's own scale, kept while it grows or shrinks
    bool timerScaling_ = false;
    bool restoredOnTop_ = false;
};
