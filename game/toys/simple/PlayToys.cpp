/*
 * Runs five one-creature play toys, from a singing spot to an easel with its own seat. EndEquip
 * starts the creature's animation, the moving parts and the sounds; EquipedUpdate, a coroutine or
 * a chain of callbacks carries the play on; BeginRemove and EndRemove wind it down. `equipedTimer`
 * is the shared clock, compared with a build, viewing or stay time. The forced removals written
 * here go straight to EndRemove, so cleanup placed in BeginRemove has to be covered on that path
 * too. Sounds that get stopped early keep their handle in a member.
 */
#include "game/toys/simple/PlayToys.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/tween/Tweens.h"
#include "game/framework/input/HoverFeedback.h"
#include "game/framework/animation/SpineAnimationsController.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/sound/StopAndRelease.h"
#include "game/world/creatures/AnimalAnimationsList.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/creatures/MindBubble.h"
#include "game/world/rooms/RoomBase.h"

namespace {

// Gives null both for a missing creature and for one without animation data, so callers need a
// single test.
const AnimalAnimationsData* AnimationsOf(const AnimalBehaviour* creature) {
    return creature ? creature->animationsData.get() : nullptr;
}

// One of the toy's creature animations, picked at random.
void PlayOneOf(AnimalBehaviour* creature, const std::vector<SpineAni>& choices, bool loop) {
    if (creature == nullptr || choices.empty()) return;
    // The index relies on an exclusive upper bound: three choices give 0, 1 or 2. An empty list
    // has to be turned away first, as it leaves no valid index.
    creature->PlayAnimation(choices[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(choices.size())))], loop);
}

// Returns a null handle when there is no sound controller. Callers that have no need to stop the
// sound drop the result.
SoundHandle PlayToy(MainRoomToysSounds sound, const SoundParams& params) {
    SoundController* sounds = SoundController::Instance();
    return sounds ? sounds->PlayMainRoomToySound(sound, params) : nullptr;
}

void LogPlay(const ToyBase& toy, const char* what) {
    if (toy.animal) engine::Log::Info(toy.GetGameObject().Name() + ": " + EnumName(toy.animal->AnimalType()) + " " + what);
}

}  // namespace

// --- the microphone --------------------------------------------------------------------------

void ToyMicrophone::Init() {
    ToyBase::Init();
    StopToyAnimation();
}

void ToyMicrophone::BeginToyAnimation() {
    // `active_` is set even when `notes` is empty, so Active() reports the toy's play and not
    // whether something is visible.
    active_ = true;
    for (engine::GameObject* note : notes) {
        if (!note) continue;
        note->SetActive(true);
        // Ends a bobbing tween left from an earlier start, so that two endless loops do not pull
        // on the same note.
        engine::Tweens::Kill(note->GetTransform());
        // The target is relative to the note's current height: a note at 1.0 swings between 1.0
        // and 1.3, half a second each way, until it is killed.
        engine::Tweens::LocalMoveY(note->GetTransform(), note->GetTransform().LocalPosition().y + 0.3f, 0.5f)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::InOutSine);
    }
}

void ToyMicrophone::StopToyAnimation() {
    active_ = false;
    for (engine::GameObject* note : notes) {
        if (!note) continue;
        // The loop is endless and would go on moving the hidden note, so it is killed before the
        // note is switched off.
        engine::Tweens::Kill(note->GetTransform());
        note->SetActive(false);
    }
}

void ToyMicrophone::EndEquip() {
    // Sings at once: no cool-down starts on entry and the hat stays on.
    if (hoverFeedback) {
        // With its collider off, the hover feedback gets no hits through it while the creature is
        // singing.
        if (engine::Collider2D* collider = hoverFeedback->FeedbackCollider()) collider->SetEnabled(false);
    }
    // ToyBase::EndEquip is not called here, so this method has to set the state itself.
    state = ToyState::Equipped;
    AnimalBehaviour* creature = animal.Get();
    if (creature && creature->animController) {
        // Both tracks are cleared before the singing starts, so nothing left on them from the way
        // in mixes with it.
        creature->animController->ResetTrack(static_cast<int>(AnimationTrack::Movement));
        creature->animController->ResetTrack(static_cast<int>(AnimationTrack::Emotion));
    }
    if (creature) creature->EnableShadow(false);
    if (const AnimalAnimationsData* animations = AnimationsOf(creature)) creature->PlayAnimation(animations->sing, true);
    BeginToyAnimation();
    // Lets go of loops from an earlier entry before the handles are overwritten; a looping sound
    // whose handle is lost could not be stopped from here.
    StopSounds();
    if (SoundController* sounds = SoundController::Instance()) {
        const SoundParams loop{.isLooping = true, .ignoreSceneTransitionMuting = true};
        singingSource = sounds->PlayAnimalSound(AnimalSounds::AnimalSinging, loop);
        beatSource = sounds->PlayMainRoomToySound(MainRoomToysSounds::ToyKaraoke, loop);
    }
    LogPlay(*this, "sings");
}

void ToyMicrophone::StopSounds() {
    StopAndRelease(singingSource);
    StopAndRelease(beatSource);
}

void ToyMicrophone::BeginRemove(AnimalBehaviour* creature) {
    ToyBase::BeginRemove(creature);
    StopToyAnimation();
    StopSounds();
}

void ToyMicrophone::EndRemove() {
    ToyBase::EndRemove();
    equipedTimer = 0.0f;
}

// Does not pass through BeginRemove, so the notes and the two loops are stopped here before
// EndRemove.
void ToyMicrophone::TryForceRemove() {
    StopToyAnimation();
    StopSounds();
    EndRemove();
}

// --- the building blocks ------------------------------------------------------------------------

void ToyBuildingBlocks::Init() {
    UnlockableItem::Init();
    state = ToyState::Empty;
    jumpState = AnimalJumpState::InAir;
    // Set only to get past the guard in StopToyAnimation, which then picks and grows the first
    // building and clears the flag again.
    isBuilding = true;
    StopToyAnimation();  // a building stands when the room loads
}

void ToyBuildingBlocks::BeginToyAnimation() {
    if (activeBuild) {
        engine::Tweens::Kill(activeBuild->GetTransform());
        // Shrinks the standing building to nothing within a second. It stays active at scale zero
        // until StopToyAnimation makes the next choice.
        engine::Tweens::Scale(activeBuild->GetTransform(), 0.0f, 1.0f).SetEase(engine::Ease::InOutExpo);
    }
}

// Ends a build by putting up a new building. `isBuilding` makes this happen once per build:
// EquipedUpdate calls it when the time is up, and the later call from BeginRemove then returns at
// once instead of swapping the building again.
void ToyBuildingBlocks::StopToyAnimation() {
    if (!isBuilding) return;
    isBuilding = false;
    if (!builds.empty()) {
        const int pick = engine::Random::Range(0, static_cast<int>(builds.size()));
        // Goes through the whole list so that the previous building is hidden as the new one is
        // shown. The same one may be picked twice running.
        for (std::size_t i = 0; i < builds.size(); ++i) {
            if (builds[i]) builds[i]->SetActive(static_cast<int>(i) == pick);
        }
        activeBuild = builds[static_cast<std::size_t>(pick)];
        if (activeBuild) {
            engine::Transform& shown = activeBuild->GetTransform();
            // The shrinking tween may still be running if the creature leaves early. It has to end
            // before the scale is set, or it would fight the growing one.
            engine::Tweens::Kill(shown);
            shown.SetLocalScale(engine::Vector3::Zero());
            engine::Tweens::Scale(shown, 1.0f, 1.0f).SetEase(engine::Ease::OutElastic);
        }
    }
    StopAndRelease(audioSource);
}

void ToyBuildingBlocks::EndEquip() {
    ToyBase::EndEquip();
    BeginToyAnimation();
    PlayOneOf(animal.Get(), buildAnims, true);
    // Arms both the timer check in EquipedUpdate and the guard in StopToyAnimation.
    isBuilding = true;
    audioSource = PlayToy(MainRoomToysSounds::BuildingBlocks, {.isSpatial = true, .positionX = GetTransform().Position().x});
    LogPlay(*this, "builds");
}

void ToyBuildingBlocks::EquipedUpdate() {
    ToyBase::EquipedUpdate();
    // With the default `buildTime` of 3, the first update that finds `equipedTimer` at 3 or more
    // finishes the build. StopToyAnimation clears `isBuilding`, so the celebration starts once per
    // stay.
    if (!isBuilding || equipedTimer < buildTime) return;
    StopToyAnimation();
    if (AnimalBehaviour* creature = animal.Get()) {
        creature->PlayAnimation(celebrateAnim, true);
        PlayOneOf(creature, celebrateFaceAnims, true);
    }
    LogPlay(*this, "celebrates");
}

void ToyBuildingBlocks::BeginRemove(AnimalBehaviour* creature) {
    // A creature that leaves in the middle of building still leaves a finished building behind,
    // and the building sound stops with it.
    StopToyAnimation();
    ToyBase::BeginRemove(creature);
}

void ToyBuildingBlocks::TryForceRemove() {
    StopToyAnimation();
    EndRemove();
}

// --- the changing station -----------------------------------------------------------------------

SpineAnimationsController* AnimationListTreadmill::Init() {
    if (skeleton == nullptr) return nullptr;
    // A second call keeps the existing controller, so pointers handed out earlier stay valid.
    if (!controller) controller = std::make_unique<SpineAnimationsController>(*skeleton);
    TrackMovement = static_cast<int>(AnimationTrack::Movement);
    return controller.get();
}

// Defined here because the header only forward-declares SpineAnimationsController, and deleting it
// through the unique_ptr needs the full type.
ToyChangingStation::~ToyChangingStation() = default;

void ToyChangingStation::Init() {
    UnlockableItem::Init();
    state = ToyState::Empty;
    jumpState = AnimalJumpState::InAir;
    animList.Init();
    StopToyAnimation();
}

// Chains steps through the track entry's completion event. If the controller, the animation or the
// entry is missing, `onComplete` runs at once inside this call, so callers must be ready for it to
// run before PlayStep returns.
void ToyChangingStation::PlayStep(const AnimationReference& animation, bool loop, std::function<void()> onComplete) {
    SpineAnimationsController* station = animList.controller.get();
    auto entry = station && animation ? station->PlayAnimation(animation, animList.TrackMovement, loop) : nullptr;
    if (!entry) {
        if (onComplete) onComplete();
        return;
    }
    if (!onComplete) return;
    // The callback fires later, so it holds a Ref and tests it before touching the toy.
    engine::Ref<ToyChangingStation> self = this;
    entry->OnComplete().Subscribe(this, [self, onComplete = std::move(onComplete)](engine::TrackEntry& done) {
        // Unsubscribing before the step runs keeps a further completion of this entry from running
        // it a second time.
        done.OnComplete().UnsubscribeAll(self.Get());
        if (self) onComplete();
    });
}

void ToyChangingStation::StopToyAnimation() { PlayStep(animList.Idle, true, nullptr); }

// The change: its start, its action and its end one after the other; the creature may go
// when the end has played.
void ToyChangingStation::BeginToyAnimation() {
    PlayToy(MainRoomToysSounds::ChangingStationStart, {});
    // This sound is timed from the start of the change by its delay, not by the moment the action
    // animation begins. The end sound, in contrast, waits for the action to complete.
    PlayToy(MainRoomToysSounds::ChangingStationAction, {.delay = 0.5f});
    engine::Ref<ToyChangingStation> self = this;
    PlayStep(animList.ActionStart, false, [self] {
        if (!self) return;
        self->PlayStep(self->animList.Action, false, [self] {
            if (!self) return;
            PlayToy(MainRoomToysSounds::ChangingStationEnd, {.positionX = self->GetTransform().Position().x});
            self->PlayStep(self->animList.ActionEnd, false, [self] {
                // After a forced removal `canRemove` is already true, so an end step that still
                // completes does not begin another removal.
                if (!self || self->canRemove) return;
                self->canRemove = true;
                LogPlay(*self, "is changed");
                self->BeginRemove(self->animal.Get());
            });
        });
    });
}

void ToyChangingStation::BeginEquip(AnimalBehaviour* creature, bool /*instant*/) { ToyBase::BeginEquip(creature, false); }

void ToyChangingStation::EndEquip() {
    ToyBase::EndEquip();
    BeginToyAnimation();
    canRemove = false;
    if (AnimalBehaviour* creature = animal.Get()) creature->PlayAnimation(babyAnim, true);
}

void ToyChangingStation::BeginRemove(AnimalBehaviour* creature) {
    // The stay time cannot cut the change short.
    if (!canRemove) return;
    ToyBase::BeginRemove(creature);
    StopToyAnimation();
    // Clears the stay time that built up during the change, so the next creature does not inherit
    // it.
    equipedTimer = 0.0f;
}

void ToyChangingStation::EndRemove() {
    ToyBase::EndRemove();
    StopToyAnimation();
}

void ToyChangingStation::TryForceRemove() {
    // Opens the gate that BeginRemove checks and tells a late end step that the removal has been
    // dealt with.
    canRemove = true;
    EndRemove();
}

// --- the sand pit ---------------------------------------------------------------------------------

void ToySandPit::Init() {
    UnlockableItem::Init();
    state = ToyState::Empty;
    jumpState = AnimalJumpState::InAir;
    // Turns the offset into a world position in place: a pit at x = 4 with an offset of 1.5 gives
    // 5.5. It must run once, since a second pass would add the pit's position again.
    jumpTargetX = GetTransform().Position().x + jumpTargetX;
    SetDust(false);
}

void ToySandPit::SetDust(bool on) {
    if (dust) dust->SetActive(on);
}

void ToySandPit::BeginEquip(AnimalBehaviour* creature, bool /*instant*/) { ToyBase::BeginEquip(creature, false); }

void ToySandPit::EndEquip() {
    ToyBase::EndEquip();
    // Replaces the x the creature came from, so that it leaves the pit at the jump target.
    beginPos.x = jumpTargetX;
    // Ends a routine and sounds from an earlier stay before new ones take over the same members.
    StopPlay();
    actionRoutine = StartCoroutine(Play());
    state = ToyState::Equipped;
    LogPlay(*this, "plays in the sand");
}

// Timeline in seconds: 0 to 3 dust and play loop, 3 to 5 the rising sand, 5 to 8 dust again with
// the sinking sand, then the play loop alone until StopPlay. The creature is looked up again after
// the waits, because it may be gone by then.
engine::Routine ToySandPit::Play() {
    const SoundParams at{.isSpatial = true, .positionX = GetTransform().Position().x};
    SoundParams loop = at;
    loop.isLooping = true;
    PlayToy(MainRoomToysSounds::SandboxBabyDropped, at);
    sandPlay = PlayToy(MainRoomToysSounds::SandboxSitPlay, loop);
    PlayOneOf(animal.Get(), idle, true);
    sandAppearSound = PlayToy(MainRoomToysSounds::SandboxSandAppear, at);
    SetDust(true);
    co_await engine::WaitForSeconds(3.0);
    SetDust(false);
    StopAndRelease(sandPlay);
    if (AnimalBehaviour* creature = animal.Get()) creature->PlayAnimation(sandAppear, false);
    PlayToy(MainRoomToysSounds::SandboxBlink, at);
    co_await engine::WaitForSeconds(2.0);
    SoundParams later = at;
    later.delay = 5.0f;
    sandDissapearSound = PlayToy(MainRoomToysSounds::SandboxSandDisappear, later);
    if (AnimalBehaviour* creature = animal.Get(); creature && creature->animController && !idle.empty()) {
        creature->PlayAnimation(sandDissapear, false);
        // Queued behind the sinking animation instead of replacing it, so the creature falls back
        // into a looping idle play when that ends.
        creature->animController->AddToPlaySequence(
            idle[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(idle.size())))], true, 0.0f);
    }
    SetDust(true);
    co_await engine::WaitForSeconds(3.0);
    SetDust(false);
    sandPlay = PlayToy(MainRoomToysSounds::SandboxSitPlay, loop);
}

// The routine is stopped first; otherwise it could wake from a wait and start new sounds or dust
// after the cleanup below.
void ToySandPit::StopPlay() {
    if (actionRoutine) StopCoroutine(actionRoutine);
    actionRoutine = {};
    StopAndRelease(sandPlay);
    StopAndRelease(sandAppearSound);
    StopAndRelease(sandDissapearSound);
    SetDust(false);
}

// Keeps its own stay clock and does not call ToyBase::EquipedUpdate. BeginRemove sets the clock to
// zero, so the next update does not ask for removal again straight away.
void ToySandPit::EquipedUpdate() {
    if (!animal) return;
    equipedTimer += engine::Time::DeltaTime();
    if (equipedTimer >= timeInToy) BeginRemove(animal.Get());
}

void ToySandPit::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    ToyBase::OnTouch(touch);
    if (animal) equipedTimer = 0.0f;
}

void ToySandPit::BeginRemove(AnimalBehaviour* creature) {
    ToyBase::BeginRemove(creature);
    equipedTimer = 0.0f;
}

void ToySandPit::EndRemove() {
    // BeginRemove leaves the routine running, so dust and sounds may continue on the way out until
    // this call.
    StopPlay();
    ToyBase::EndRemove();
}

void ToySandPit::TryForceRemove() {
    equipedTimer = 0.0f;
    EndRemove();
}

// --- the easel -----------------------------------------------------------------------------------

void ToyEasel::Init() {
    UnlockableItem::Init();
    if (seat) seat->Init();
}

void ToyEaselSeat::EndEquip() {
    ToyBase::EndEquip();
    if (seatPicture) {
        engine::Tweens::Kill(*seatPicture);
        // Presses the seat to 94 percent of its height in 0.19 / 1.5, about 0.13 seconds, faster
        // than it rises again.
        engine::Tweens::ScaleY(*seatPicture, SEAT_EQUIPPED_SCALE, SEAT_SCALE_ANIM_DURATION / 1.5f).SetEase(engine::Ease::OutQuad);
    }
    AnimalBehaviour* creature = animal.Get();
    if (creature == nullptr) return;
    if (creature->animController) {
        // Puts both tracks back to normal speed, whatever time scale they had on arrival.
        creature->animController->GetTrackByIndex(static_cast<int>(AnimationTrack::Emotion)).setTimeScale(1.0f);
        creature->animController->GetTrackByIndex(static_cast<int>(AnimationTrack::Movement)).setTimeScale(1.0f);
    }
    const AnimalAnimationsData* animations = AnimationsOf(creature);
    const RoomBase* room = RoomBase::instance();
    if (room && room->IsAnyPaintingUnlocked()) {
        if (AnimalAnimationsList* lists = creature->animList.Get(); lists && !lists->ScalesReactionEmotions().empty()) {
            const auto& reactions = lists->ScalesReactionEmotions();
            creature->PlayAnimation(reactions[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(reactions.size())))], false);
        }
        if (MindBubble* bubble = creature->mindBubble.Get()) bubble->Show(MindBubbleState::AdmiringDrawing, 0.0f);
        // Starts the wait in EquipedUpdate. Without paintings the flag stays false and no bubble
        // needs to be taken down.
        isAdmiringDrawings = true;
        LogPlay(*this, "admires the paintings");
    } else {
        if (animations) creature->PlayAnimation(animations->sad, true);
        LogPlay(*this, "looks sad: no paintings");
    }
    if (animations) creature->PlayAnimation(animations->interested.Left(), true);
}

void ToyEaselSeat::EquipedUpdate() {
    ToyBase::EquipedUpdate();
    // The admiring lasts until `equipedTimer` reaches 4 seconds. Clearing the flag below makes
    // this happen once per stay.
    if (!isAdmiringDrawings || equipedTimer < VIEW_ANIM_TIMER_THRESHOLD) return;
    AnimalBehaviour* creature = animal.Get();
    if (const AnimalAnimationsData* animations = AnimationsOf(creature)) creature->PlayAnimation(animations->neutral, true);
    HideBubble();
    isAdmiringDrawings = false;
}

// Finds the bubble through `animal`, so it has to run while the toy still holds its creature.
void ToyEaselSeat::HideBubble() {
    AnimalBehaviour* creature = animal.Get();
    MindBubble* bubble = creature ? creature->mindBubble.Get() : nullptr;
    if (bubble && bubble->IsShowing()) bubble->Hide();
}

void ToyEaselSeat::BeginRemove(AnimalBehaviour* creature) {
    ToyBase::BeginRemove(creature);
    HideBubble();
    if (seatPicture == nullptr) return;
    engine::Tweens::Kill(*seatPicture);
    // Before a jump the seat waits out the squat: 0.34 of delay plus 0.19 of movement brings it to
    // full height after 0.53 seconds. Without a jump it rises at once.
    engine::Tweens::ScaleY(*seatPicture, 1.0f, SEAT_SCALE_ANIM_DURATION)
        .SetDelay(jump ? JUMP_OUT_DELAY : 0.0f)
        .SetEase(engine::Ease::OutQuad);
}

void ToyEaselSeat::EndRemove() {
    ToyBase::EndRemove();
    isAdmiringDrawings = false;
    if (seatPicture) {
        // The delayed rise may not have finished, so it is cut off and the full size is set
        // directly.
        engine::Tweens::Kill(*seatPicture);
        seatPicture->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
}

void ToyEaselSeat::OnTouchEnd(bool /*forced*/) { activeTouch.reset(); }
