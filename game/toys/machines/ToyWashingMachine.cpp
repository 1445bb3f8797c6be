/*
 * Carries one wash from the creature's arrival to its release, as a state machine driven by
 * coroutines, touches and timeouts. EndEquip hides the clothes and starts the loading; a touch or
 * a timeout then starts the wash, and StartTimer saves its start and end through
 * PlayerDataManager. EndWatch or a watched ad leads to CompleteWashing, EndOfWash brings the
 * creature down, and hidden clothes wait for one more touch or timeout before Release. InitTimer
 * picks a saved wash up again. The routines test machineState and animal as they run, so both must
 * be set before the routines that depend on them start.
 */
#include "game/toys/machines/ToyWashingMachine.h"

#include <array>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/tween/Tweens.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/helpers/MathHelper.h"
#include "game/framework/lerp/SimpleAnimations.h"
#include "game/framework/pooling/ParticlesController.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/timers/Timer.h"
#include "game/toys/base/ToySkeleton.h"
#include "game/toys/machines/SkipWashingPopup.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/creatures/AnimalClothingWrapper.h"
#include "game/world/creatures/AnimalsManager.h"
#include "game/world/rooms/RoomBase.h"

namespace {

// Hiding and showing share this one list, so whatever HideWashable takes off, ShowWashable asks
// for again. A cloth type missing here stays on the creature during the wash.
constexpr std::array<ClothType, 6> WASHABLE{ClothType::Dress, ClothType::Hat,  ClothType::Pants,
                                             ClothType::Shirt, ClothType::Shoes, ClothType::Skirt};

// A creature without a clothing wrapper is left as it is, so callers need no test of their own.
void HideWashable(AnimalBehaviour& creature) {
    if (!creature.animalClothingWrapper) return;
    for (ClothType type : WASHABLE) creature.animalClothingWrapper->HideClothType(type);
}

// Counterpart of HideWashable, used when GiveClothesBack ends the wash.
void ShowWashable(AnimalBehaviour& creature) {
    if (!creature.animalClothingWrapper) return;
    for (ClothType type : WASHABLE) creature.animalClothingWrapper->ShowHiddenClothType(type);
}

// Gives null both for a missing creature and for one without animation data, so a single test at
// the call site covers the two cases.
const AnimalAnimationsData* AnimationsOf(const AnimalBehaviour* creature) {
    return creature ? creature->animationsData.get() : nullptr;
}

// Reuses the creature's follower when it has one, so repeated jumps onto the machine don't pile up
// components. EndOfWash leaves the component in place, disabled and without a target, ready for
// the next wash.
FollowObject& FollowerOf(AnimalBehaviour& creature) {
    if (auto* follow = creature.GetGameObject().GetComponent<FollowObject>()) return *follow;
    return *creature.GetGameObject().AddComponent<FollowObject>();
}

// Parameters for a spatial sound at a horizontal position; the volume is full unless the caller
// gives another.
SoundParams At(float x, float volume = 1.0f) { return {.volume = volume, .isSpatial = true, .positionX = x}; }

// Moves the effect before playing it, so that it starts at the given point and not where it was
// last used. An unset effect is skipped.
void PlayAt(ParticlesController* effect, const engine::Vector3& at) {
    if (effect == nullptr) return;
    effect->GetTransform().SetPosition(at);
    effect->Play();
}

}  // namespace

// The base time plus a fixed step per hidden item, capped at MAX_WASHING_DURATION. Two items give
// the base plus two steps; zero or a negative count gives the plain base, which is also what
// StartTimer gets when there is no creature.
int ToyWashingMachine::GetWashingDuration(int hiddenItems) {
    const int duration = WASHING_DURATION_BASE + WASHING_DURATION_PER_ITEM * std::max(hiddenItems, 0);
    return std::clamp(duration, WASHING_DURATION_BASE, MAX_WASHING_DURATION);
}

// The shorter of the two lists decides: with four basket animations and three drum sprites there
// are three loads. Filling relies on this to index both lists with the same clothesIndex.
int ToyWashingMachine::ClothesLoads() const {
    return static_cast<int>(std::min(basketEmptyingAnims.size(), clothes.size()));
}

// --- set-up ---------------------------------------------------------------------------------

void ToyWashingMachine::Init() {
    ToyBase::Init();
    // The basket stays undrawn until WashingSequence has started its appear animation.
    if (basketRenderer) basketRenderer->SetEnabled(false);
    if (skeletonAnimationBasket) {
        if (engine::AnimationState* state = skeletonAnimationBasket->GetAnimationState()) state->SetEmptyAnimation(0, 0.0f);
    }
    // The restore runs as a coroutine because it waits before it looks for the creature.
    StartCoroutine(InitTimer());
}

void ToyWashingMachine::OnEnable() {
    ToyBase::OnEnable();
    if (!washingTimer) return;
    // Remembers the very timer that receives the callback, so OnDisable clears that one even if
    // washingTimer has been set to another in between. ShowTimerState works on the same reference.
    listenedTimer_ = washingTimer;
    engine::Ref<ToyWashingMachine> self(this);
    // The callback captures a Ref and tests it on each tap instead of holding a bare this, since
    // the timer could outlive the machine.
    washingTimer->OnTouched = [self] {
        if (ToyWashingMachine* machine = self.Get()) SkipWashingPopup::OpenFor(*machine);
    };
}

void ToyWashingMachine::OnDisable() {
    if (Timer* timer = listenedTimer_.Get()) timer->OnTouched = nullptr;
    ToyBase::OnDisable();
}

// Resumes a wash saved by StartTimer, or puts the machine into its idle look. The time left is the
// saved end minus the present clock, so the time that passed while the game was closed counts as
// washing time.
engine::Routine ToyWashingMachine::InitTimer() {
    co_await engine::WaitForSeconds(0.1f);
    PlayerDataManager& player = PlayerDataManager::Instance();
    // Must come before the end and start times are read below, since it loads them and may correct
    // them.
    player.LoadAndTryFixWashingMachineTimes(player.WashingDuration());
    const engine::DateTime now = engine::Clock::Now();
    const engine::DateTime end = player.WashingMachineEndTime();
    const double left = (end - now).TotalSeconds();
    AnimalsManager* animals = AnimalsManager::Instance();
    // The creature is looked up only when at least RESTORE_MIN_SECONDS remain. Too little time, no
    // animals manager or no such creature all give null and lead to the same idle branch.
    AnimalBehaviour* creature =
        left >= RESTORE_MIN_SECONDS && animals ? animals->FindAnimalByType(player.WashingAnimal()) : nullptr;
    if (creature == nullptr) {
        // An idle machine shows no countdown, nor its empty box (it would count past a wash
        // long over); the next wash shows it again.
        HideDrumClothes();
        if (washingTimer) washingTimer->Hide();
        machineState = WashingMachineState::Idle;
        co_return;
    }
    // The same creature back in the machine, without a jump.
    state = ToyState::Equipped;
    engine::Log::Info("washing machine expecting: " + EnumName(player.WashingAnimal()));
    HideWashable(*creature);
    creature->UseToy(this);
    creature->GetTransform().SetRotation(engine::Quaternion::Identity());
    if (creature->rb) {
        // The creature is placed by writing its transform from here on, so its body is made
        // kinematic to keep physics forces from moving it.
        creature->rb->SetIsKinematic(true);
        creature->rb->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    }
    // Sets by hand the links between creature and toy that the later steps read: animal is used
    // throughout the wash, animalObject by EndRemove.
    creature->toy = this;
    animal = creature;
    animalObject = creature;
    beginPos = creature->GetTransform().Position();
    if (const AnimalAnimationsData* animations = AnimationsOf(creature)) creature->PlayAnimation(animations->idle0, true);
    // About half of the restores put the creature on top, the rest beside the machine. Without a
    // jumpTarget it waits beside it whatever the draw.
    restoredOnTop_ = engine::Random::Value() > 0.5f && jumpTarget;
    if (restoredOnTop_) {
        creature->GetTransform().SetPosition(jumpTarget->Position());
        FollowObject& follow = FollowerOf(*creature);
        follow.SetObjectToFollow(jumpTarget);
        follow.SetEnabled(true);
        co_await engine::WaitForSeconds(0.05f);
        // The creature is tested again because it may have gone during the wait.
        if (animal && animal->animController) animal->animController->ResetTrack(static_cast<int>(AnimationTrack::Movement));
    } else {
        WaitBesideMachine();
    }
    // Has to precede AnimationRoutine below, whose loop ends as soon as the state is not Washing.
    machineState = WashingMachineState::Washing;
    if (const AnimationReference* regular = Pick(workingRegularAnims)) PlayToy(0, *regular, true);
    // The loading is not replayed after a restore; the first load alone stands for the laundry in
    // the drum.
    if (!clothes.empty() && clothes.front()) clothes.front()->SetEnabled(true);
    // Passes the saved start along with the end, so the countdown covers the whole wash and not
    // just the part that is left.
    if (washingTimer) washingTimer->SetTime(end, player.WashingMachineStartTime());
    StartCoroutine(EndWatch());
    StartCoroutine(AnimationRoutine());
    SetTimerShown(true);
    ChangeWashingSound(SecondRoomToysSounds::WashingMachineWorking, -1);
}

// --- touches and the frame ------------------------------------------------------------------

void ToyWashingMachine::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    // Touches count in the two waiting states alone. In the others they are dropped before ToyBase
    // sees them, so a tap can't disturb loading or a running wash.
    if (machineState == WashingMachineState::WaitingForWashingStart) {
        ToyBase::OnTouch(touch);
        StartWashing();
    } else if (machineState == WashingMachineState::WaitingForClothing) {
        ToyBase::OnTouch(touch);
        GiveClothesBack();
        // GiveClothesBack leaves the collider alone, so its callers switch it off; Release turns
        // it on again at the end.
        if (collideableCollider) collideableCollider->SetEnabled(false);
    }
}

void ToyWashingMachine::Update() {
    ToyBase::Update();
    // Holds the equipped time at zero for as long as the creature is bound to the machine, however
    // long the wash takes.
    if (state == ToyState::Equipped) equipedTimer = 0.0f;
    if (machineState != WashingMachineState::WaitingForWashingStart &&
        machineState != WashingMachineState::WaitingForClothing) {
        return;
    }
    // Counts in the two waiting states alone. Filling and EndOfWash set it to zero as they enter
    // them, so the player gets the full AUTO_ACTION_TIME before the machine goes on by itself.
    autoActionTimer += engine::Time::DeltaTime();
    if (autoActionTimer < AUTO_ACTION_TIME) return;
    if (machineState == WashingMachineState::WaitingForWashingStart) {
        StartWashing();
    } else {
        GiveClothesBack();
        if (collideableCollider) collideableCollider->SetEnabled(false);
    }
}

// --- entering and loading -------------------------------------------------------------------

void ToyWashingMachine::EndEquip() {
    if (AnimalBehaviour* creature = animal.Get(); creature && creature->animController) {
        // Puts both tracks back to normal speed before the base class finishes the equip.
        creature->animController->GetTrackByIndex(static_cast<int>(AnimationTrack::Emotion)).setTimeScale(1.0f);
        creature->animController->GetTrackByIndex(static_cast<int>(AnimationTrack::Movement)).setTimeScale(1.0f);
    }
    ToyBase::EndEquip();
    AnimalBehaviour* creature = animal.Get();
    if (creature && creature->HasClothes()) {
        PlayClothingParticles();
        engine::Ref<AnimalBehaviour> ref(creature);
        // The clothes disappear 0.1 s after the particles start, so the burst is already on
        // screen. The Ref is a parameter and not a capture because a coroutine lambda's captures
        // live in the lambda object, which is a temporary here and gone by the time the wait ends;
        // parameters are kept in the coroutine's own frame.
        StartCoroutine([](engine::Ref<AnimalBehaviour> who) -> engine::Routine {
            co_await engine::WaitForSeconds(0.1f);
            if (AnimalBehaviour* c = who.Get()) HideWashable(*c);
        }(ref));
    }
    StartCoroutine(WashingSequence());
}

// Sets the scene for loading while Filling runs beside it. Filling begins with a 2 s wait and the
// basket needs only 0.27 s from that point, so the basket is visible before its first load is
// taken out.
engine::Routine ToyWashingMachine::WashingSequence() {
    co_await engine::WaitForSeconds(0.3f);
    // No touches while the drum is being filled; Filling turns the collider on again when the
    // machine is ready to start.
    if (collideableCollider) collideableCollider->SetEnabled(false);
    machineState = WashingMachineState::Loading;
    if (AnimalBehaviour* creature = animal.Get(); creature && creature->animController) {
        if (const AnimalAnimationsData* animations = AnimationsOf(creature)) {
            creature->animController->AddToPlaySequence(animations->idle0, true, 0.0f);
        }
    }
    OpenDoor(1.5f, false);
    StartCoroutine(Filling());
    co_await engine::WaitForSeconds(0.25f);
    PlayBasket(basketAppearAnim);
    if (SoundController* sounds = SoundController::Instance()) {
        sounds->PlaySecondRoomToySound(SecondRoomToysSounds::ClothesBasketAppear);
    }
    co_await engine::WaitForSeconds(0.02f);
    // The renderer comes on just after the appear animation has begun, so the basket isn't drawn
    // in the pose it had before.
    if (basketRenderer) basketRenderer->SetEnabled(true);
}

// Moves the laundry from the basket to the drum, 0.5 s per load (0.1 + 0.3 + 0.1). With three
// loads the machine is ready after 2.0 + 1.5 + 0.55 = 4.05 s. With no loads the loop is skipped
// and the machine still becomes ready.
engine::Routine ToyWashingMachine::Filling() {
    co_await engine::WaitForSeconds(2.0f);
    SoundController* sounds = SoundController::Instance();
    const int loads = ClothesLoads();
    // clothesIndex is a member and not reset here: EndRemove sets it back to zero, so that the
    // next wash starts again from the first load.
    while (clothesIndex < loads) {
        co_await engine::WaitForSeconds(0.1f);
        PlayBasket(basketEmptyingAnims[static_cast<std::size_t>(clothesIndex)]);
        if (sounds) sounds->PlaySecondRoomToySound(SecondRoomToysSounds::ClothesBasketEmptying);
        co_await engine::WaitForSeconds(0.3f);
        PlayToy(1, addClothesAnim, false);
        if (engine::SpriteRenderer* load = clothes[static_cast<std::size_t>(clothesIndex)]) load->SetEnabled(true);
        if (sounds) sounds->PlaySecondRoomToySound(SecondRoomToysSounds::WashingMachineAddClothes);
        ++clothesIndex;
        co_await engine::WaitForSeconds(0.1f);
    }
    if (AnimalBehaviour* creature = animal.Get(); creature && creature->animController) {
        if (const AnimalAnimationsData* animations = AnimationsOf(creature)) {
            creature->animController->AddToPlaySequence(animations->idle0, true, 0.0f);
        }
    }
    co_await engine::WaitForSeconds(0.55f);
    PlayBasket(basketDisappearAnim);
    if (sounds) sounds->PlaySecondRoomToySound(SecondRoomToysSounds::ClothesBasketDisappear);
    // Runs apart so that the basket can finish its disappear animation while the machine already
    // accepts the start. The Ref is passed as a parameter for the same lifetime reason as in
    // EndEquip.
    StartCoroutine([](engine::Ref<ToyWashingMachine> self) -> engine::Routine {
        co_await engine::WaitForSeconds(1.0f);
        if (self && self->basketRenderer) self->basketRenderer->SetEnabled(false);
    }(engine::Ref<ToyWashingMachine>(this)));
    machineState = WashingMachineState::WaitingForWashingStart;
    // Starts the waiting time afresh; time left over from an earlier wait would start the wash too
    // soon.
    autoActionTimer = 0.0f;
    if (collideableCollider) collideableCollider->SetEnabled(true);
}

// --- the wash -------------------------------------------------------------------------------

void ToyWashingMachine::StartWashing() {
    // Reached from a touch or from the timeout in Update. The collider goes off and the state
    // changes within this call, so the other path can't start the same wash again.
    autoActionTimer = 0.0f;
    if (AnimalBehaviour* creature = animal.Get(); creature && creature->mindBubble) creature->mindBubble->Hide();
    if (collideableCollider) collideableCollider->SetEnabled(false);
    PlayToy(0, closeAnim, false);
    // Queued behind the closing animation on the same track, so the drum starts to work once the
    // door is shut.
    if (const AnimationReference* regular = Pick(workingRegularAnims)) AddToy(0, *regular, true, 0.0f);
    if (SoundController* sounds = SoundController::Instance()) {
        sounds->PlaySecondRoomToySound(SecondRoomToysSounds::WashingMachineClose);
    }
    // Set before AnimationRoutine starts, because that loop runs only while the state is Washing.
    machineState = WashingMachineState::Washing;
    ChangeWashingSound(SecondRoomToysSounds::WashingMachineWorking, -1);
    StartCoroutine(AnimationRoutine());
    StartCoroutine(StartWashingAfter());
}

engine::Routine ToyWashingMachine::StartWashingAfter() {
    co_await engine::WaitForSeconds(0.5f);
    if (SoundController* sounds = SoundController::Instance()) {
        sounds->PlaySecondRoomToySound(SecondRoomToysSounds::WashingMachineStart);
    }
    // Both branches end in StartTimer, the jumping one only after the landing. The countdown and
    // the saved times thus begin when the creature has settled.
    if (engine::Random::Value() > 0.5f && jumpTarget) {
        StartCoroutine(JumpOnMachine());
    } else {
        WaitBesideMachine();
        StartTimer();
    }
}

engine::Routine ToyWashingMachine::JumpOnMachine() {
    AnimalBehaviour* creature = animal.Get();
    if (creature == nullptr) co_return;
    if (const AnimalAnimationsData* animations = AnimationsOf(creature)) {
        creature->PlayAnimation(animations->squat, false);
        if (creature->animController) creature->animController->AddToPlaySequence(animations->inTheAir, true, 0.0f);
    }
    if (SoundController* sounds = SoundController::Instance()) {
        sounds->PlayAnimalSound(AnimalSounds::AnimalJump, At(GetTransform().Position().x));
    }
    // Leaves time for the squat to play before the creature takes off; the start of the arc is
    // read after it.
    co_await engine::WaitForSeconds(0.45f);
    const engine::Vector3 from = animal ? animal->GetTransform().Position() : engine::Vector3{};
    float remaining = JUMP_ON_MACHINE_TIME;
    while (remaining > 0.0f && animal && jumpTarget) {
        remaining -= engine::Time::DeltaTime();
        // Progress from 0 to 1: with a quarter of JUMP_ON_MACHINE_TIME remaining, t is 0.75. The
        // last frame usually takes remaining below zero, and the clamp then ends the arc exactly
        // on the target.
        const float t = std::clamp(1.0f - remaining / JUMP_ON_MACHINE_TIME, 0.0f, 1.0f);
        animal->GetTransform().SetPosition(MathHelper::Parabola(from, jumpTarget->Position(), 1.5f, t));
        co_await engine::NextFrame();
    }
    if (animal && jumpTarget) {
        // From here the follower keeps the creature on the machine; EndOfWash has to switch it off
        // before the creature can leave.
        FollowObject& follow = FollowerOf(*animal);
        follow.SetObjectToFollow(jumpTarget);
        follow.SetEnabled(true);
    }
    StartTimer();
}

void ToyWashingMachine::WaitBesideMachine() {
    AnimalBehaviour* creature = animal.Get();
    if (creature == nullptr) return;
    if (toySnapPosition) creature->GetTransform().SetPosition(toySnapPosition->Position());
    // Stops an earlier loop first, since two of them would keep replacing each other's animation.
    if (waiting_) StopCoroutine(waiting_);
    waiting_ = StartCoroutine(WaitingAnimations());
}

// Alternates two sitting animations, playing each for its own length, until the clothes are ready
// or the creature or its data is gone.
engine::Routine ToyWashingMachine::WaitingAnimations() {
    bool second = false;
    while (machineState != WashingMachineState::WaitingForClothing) {
        AnimalBehaviour* creature = animal.Get();
        const AnimalAnimationsData* animations = AnimationsOf(creature);
        if (creature == nullptr || animations == nullptr) co_return;
        auto entry = creature->PlayAnimation(second ? animations->sittingIdle02.Left() : animations->sittingIdle01.Left(), true);
        // A missing entry or a zero length falls back to 2 s; without it the loop would switch
        // animations with no real pause.
        const float length = entry && entry->Duration() > 0.0f ? entry->Duration() : 2.0f;
        co_await engine::WaitForSeconds(length);
        second = !second;
    }
}

// Fixes the length of the wash and saves the creature, duration, start and end, which is what
// InitTimer needs to resume it.
void ToyWashingMachine::StartTimer() {
    AnimalBehaviour* creature = animal.Get();
    PlayerDataManager& player = PlayerDataManager::Instance();
    const int duration = GetWashingDuration(creature ? creature->HiddenAnimalClothes() : 0);
    if (creature) player.SetWashingAnimal(creature->AnimalType());
    player.SetWashingDuration(duration);
    const engine::DateTime now = engine::Clock::Now();
    const engine::DateTime end = now + engine::TimeSpan::FromSeconds(duration);
    if (washingTimer) {
        // Clears the skip that OnAdWatched may have added during an earlier wash, which would
        // otherwise shorten this one.
        washingTimer->SetSkipMinutes(0);
        washingTimer->SetTime(end, now);
    }
    player.SetWashingMachineStartTime(now);
    player.SetWashingMachineEndTime(end);
    engine::Log::Info("WashingMachine: washing the " + (creature ? EnumName(creature->AnimalType()) : std::string("empty drum")) +
                      " for " + std::to_string(duration) + " s");
    // The timer must be shown before EndWatch starts, because EndWatch gives up at once when the
    // timer's object is inactive.
    SetTimerShown(true);
    StartCoroutine(EndWatch());
}

// Polls the timer each frame and ends the wash when it is done. With no timer, or an inactive one,
// it leaves without completing anything.
engine::Routine ToyWashingMachine::EndWatch() {
    if (washingTimer == nullptr || !washingTimer->GetGameObject().ActiveInHierarchy()) co_return;
    while (!washingTimer->IsDone()) co_await engine::NextFrame();
    CompleteWashing();
    SetTimerShown(false);
}

// Changes the machine's animation and sound every 2 to 4 s while it washes, choosing by the time
// left. The loop ends by itself when the state changes, or earlier through StopAllCoroutines.
engine::Routine ToyWashingMachine::AnimationRoutine() {
    float countdown = engine::Random::Range(2.0f, 4.0f);
    while (machineState == WashingMachineState::Washing) {
        countdown -= engine::Time::DeltaTime();
        if (countdown <= 0.0f) {
            // Without a timer the time left counts as zero, which selects the calm closing stage.
            const double left = washingTimer ? (washingTimer->TargetTime - engine::Clock::Now()).TotalSeconds() : 0.0;
            int index = -1;
            // With 10 s left the machine shakes and raises dust; with 3 s left it calms down to
            // the first regular animation; with 20 s left it picks regular ones at random. Exactly
            // 6 or 15 s also falls to the regular branch, as both comparisons are strict.
            if (left > 6.0 && left < 15.0) {
                // The picked index goes on to ChangeWashingSound so that animation and clip match
                // by position. With an empty list it stays -1 and the sound is drawn at random.
                if (const AnimationReference* intense = Pick(workingIntenseAnims, &index)) PlayToy(0, *intense, true, 1.0f);
                PlayToy(1, buttonWorkingAnim, false);
                ChangeWashingSound(SecondRoomToysSounds::WashingMachineWorkingIntense, index);
                PlayDust(true);
            } else if (left < 6.0) {
                if (!workingRegularAnims.empty()) PlayToy(0, workingRegularAnims.front(), true, 2.0f);
                ChangeWashingSound(SecondRoomToysSounds::WashingMachineWorking, -1);
                PlayDust(false);
            } else {
                if (const AnimationReference* regular = Pick(workingRegularAnims, &index)) PlayToy(0, *regular, true);
                if (const AnimationReference* other = Pick(workingRegularAnims)) PlayToy(1, *other, true, 1.0f);
                ChangeWashingSound(SecondRoomToysSounds::WashingMachineWorking, index);
            }
            // Adds to the countdown instead of replacing it, so the overshoot carries over: at
            // -0.02 a draw of 3 s leaves 2.98 s.
            countdown += engine::Random::Range(2.0f, 4.0f);
        }
        co_await engine::NextFrame();
    }
}

// Replaces the rest of the countdown with a 4 s intense finish, then completes the wash in the
// usual way.
void ToyWashingMachine::OnAdWatched() {
    engine::Log::Info("WashingMachine: the wash is skipped");
    // Ends EndWatch and AnimationRoutine first. Otherwise the skipped timer would complete the
    // wash at once, and the next animation change would override the finish.
    StopAllCoroutines();
    if (washingTimer) washingTimer->AddToSkipMinutes(SKIP_MINUTES);
    // Saves the wash as over already, so that leaving the game during the finish doesn't bring it
    // back at the next start.
    PlayerDataManager::Instance().SetWashingMachineEndTime(engine::Clock::Now());
    SetTimerShown(false);
    PlayDust(true);
    if (const AnimationReference* intense = Pick(workingIntenseAnims)) PlayToy(0, *intense, true, 0.5f);
    ChangeWashingSound(SecondRoomToysSounds::WashingMachineWorkingIntense, -1);
    // Clears what AnimationRoutine may have left on track 1, which would play over the intense
    // loop.
    EmptyToyTrack(1, 0.0f);
    StartCoroutine(CompleteAfter(4.0f));
}

engine::Routine ToyWashingMachine::CompleteAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    CompleteWashing();
}

// Common end of the countdown and of the skip. It stops the wash's routines, saves the end time
// and hands over to EndOfWash.
void ToyWashingMachine::CompleteWashing() {
    engine::Log::Info("WashingMachine: the wash is over");
    StopWashingSound(0.5f);
    PlayDust(false);
    // Has to come before EndOfWash is started below, or it would stop that routine too.
    StopAllCoroutines();
    PlayerDataManager::Instance().SetWashingMachineEndTime(engine::Clock::Now());
    PlayToy(1, completeAnim, true, 1.5f);
    EmptyToyTrack(0, 1.0f);
    if (SoundController* sounds = SoundController::Instance()) {
        sounds->PlaySecondRoomToySound(SecondRoomToysSounds::WashingMachineComplete);
    }
    StartCoroutine(EndOfWash());
}

// Brings the creature down and decides how the machine closes: it waits for a touch when clothes
// are hidden, and otherwise closes on its own.
engine::Routine ToyWashingMachine::EndOfWash() {
    co_await engine::WaitForSeconds(1.0f);
    AnimalBehaviour* creature = animal.Get();
    // The landing point lies 3 units to the left of the jump target, or of the machine if there is
    // none: a target at x = 10 gives x = 7. The height follows from the depth, DISEMBARK_Z.
    const float x = (jumpTarget ? jumpTarget->Position().x : GetTransform().Position().x) - 3.0f;
    beginPos = {x, RoomBase::GetYFromZ(DISEMBARK_Z), DISEMBARK_Z};
    if (creature) {
        if (auto* follow = creature->GetGameObject().GetComponent<FollowObject>()) {
            // Releases the creature from the jump target; an active follower would hold it there
            // while it is being moved away.
            follow->SetEnabled(false);
            follow->SetObjectToFollow(nullptr);
        }
    }
    OpenDoor(1.0f, true);
    // An empty machine still opens, closes and goes back to idle, so it can't get stuck after a
    // wash without a creature.
    if (creature == nullptr) {
        CloseWithoutClothes();
        co_return;
    }
    const float targetY = jumpTarget ? jumpTarget->Position().y : creature->GetTransform().Position().y;
    // Tells from the height where the creature waited. With the target at y = 2, a creature at 0.5
    // is beside the machine and hops 0.75, while one at 2 is on top and gets an arc of 2. The 0.1
    // margin absorbs small differences.
    jumpHeight = creature->GetTransform().Position().y < targetY - 0.1f ? 0.75f : 2.0f;
    // Comes after beginPos and jumpHeight are set, so that the base class finds the new landing
    // point and arc.
    ToyBase::BeginRemove(creature);
    const bool hasClothes = creature->HiddenAnimalClothes() > 0;
    if (hasClothes) {
        if (waiting_) StopCoroutine(waiting_);
        if (const AnimalAnimationsData* animations = AnimationsOf(creature)) {
            creature->PlayAnimation(animations->happy, false);
            if (creature->animController) {
                creature->animController->AddToPlaySequence(animations->neutral, true, 0.0f);
                creature->animController->AddToPlaySequence(animations->idle0, true, 0.0f);
            }
        }
    }
    co_await engine::WaitForSeconds(2.0f);
    if (hasClothes) {
        if (collideableCollider) collideableCollider->SetEnabled(true);
        // Zeroed before the state changes, so that Update doesn't hand the clothes back at once on
        // time left from before.
        autoActionTimer = 0.0f;
        machineState = WashingMachineState::WaitingForClothing;
    } else {
        CloseWithoutClothes();
    }
}

// Doesn't pass the call on to ToyBase: the creature has landed but its clothes may still be in the
// machine. Release makes the base call once that is settled.
void ToyWashingMachine::EndRemove() {
    // The creature stays bound to the machine until it is released.
    clothesIndex = 0;
    // Back to Equipped, which also makes Update hold equipedTimer at zero during the wait for the
    // clothes.
    state = ToyState::Equipped;
    equipedTimer = 0.0f;
    if (AnimalBehaviour* creature = animalObject.Get(); creature && creature->animController) {
        if (const AnimalAnimationsData* animations = AnimationsOf(creature)) {
            creature->animController->AddToPlaySequence(animations->idle0, true, 0.0f);
        }
    }
}

// Shows the clothes again under a burst of particles, empties the drum and shuts the door. Reached
// by a touch or by the timeout in Update.
void ToyWashingMachine::GiveClothesBack() {
    autoActionTimer = 0.0f;
    PlayClothingParticles();
    if (AnimalBehaviour* creature = animal.Get()) {
        engine::Log::Info("WashingMachine: the " + EnumName(creature->AnimalType()) + " has its clothes back");
        ShowWashable(*creature);
        if (creature->mindBubble) creature->mindBubble->Hide();
    }
    HideDrumClothes();
    PlayLaundryParticles();
    if (SoundController* sounds = SoundController::Instance()) {
        sounds->PlayInteractionSound(InteractionSounds::BoxOpen);
        sounds->PlaySecondRoomToySound(SecondRoomToysSounds::WashingMachineClose);
    }
    PlayToy(0, closeAnim, false);
    PlayToy(1, buttonOffAnim, true);
    // Leaves the waiting state before Release has run, so neither a second touch nor the timeout
    // can give the clothes back twice.
    machineState = WashingMachineState::Idle;
    StartCoroutine(Release(0.5f));
}

// The same closing for a wash with nothing to hand back, whether the creature had no hidden
// clothes or there is no creature. It needs no touch.
void ToyWashingMachine::CloseWithoutClothes() {
    if (AnimalBehaviour* creature = animal.Get()) {
        if (const AnimalAnimationsData* animations = AnimationsOf(creature)) creature->PlayAnimation(animations->idle0, true);
    }
    if (SoundController* sounds = SoundController::Instance()) {
        sounds->PlaySecondRoomToySound(SecondRoomToysSounds::WashingMachineClose);
        sounds->PlayInteractionSound(InteractionSounds::BoxOpen);
    }
    PlayToy(0, closeAnim, false);
    PlayToy(1, buttonOffAnim, true);
    machineState = WashingMachineState::Idle;
    HideDrumClothes();
    PlayLaundryParticles();
    StartCoroutine(Release(0.5f));
}

engine::Routine ToyWashingMachine::Release(float delay) {
    co_await engine::WaitForSeconds(delay);
    if (AnimalBehaviour* creature = animal.Get()) {
        if (const AnimalAnimationsData* animations = AnimationsOf(creature)) creature->PlayAnimation(animations->happy, true);
        if (SoundController* sounds = SoundController::Instance()) {
            sounds->PlayAnimalSound(AnimalSounds::AnimalHappy, At(GetTransform().Position().x));
        }
    }
    co_await engine::WaitForSeconds(2.0f);
    if (collideableCollider) collideableCollider->SetEnabled(true);
    // Restores animalObject from animal just before the base class ends the removal.
    animalObject = animal;
    // The qualified call is essential: the machine's own EndRemove would set the state back to
    // Equipped and keep the creature bound.
    ToyBase::EndRemove();
}

// --- looks and sounds -----------------------------------------------------------------------

void ToyWashingMachine::PlayClothingParticles() {
    // Serves both directions, undressing and dressing. The hat is looked up in the player's data
    // and not on the creature, where it may be hidden at this moment.
    AnimalBehaviour* creature = animal.Get();
    if (creature == nullptr) return;
    if (SoundController* sounds = SoundController::Instance()) {
        sounds->PlayInteractionSound(InteractionSounds::BoxOpen, At(GetTransform().Position().x));
    }
    const engine::Vector3 at = creature->GetTransform().Position();
    PlayAt(clothingParticles, at + engine::Vector3{0.0f, 0.25f, 0.0f});
    // A hat comes off (or goes back on) with sparkles over the head.
    if (PlayerDataManager::Instance().GetBabyClothing(creature->AnimalType()).contains(ClothType::Hat)) {
        PlayAt(headGearParticles, at + engine::Vector3{0.0f, 1.25f, 0.0f});
    }
}

void ToyWashingMachine::PlayLaundryParticles() {
    if (laundryParticles) laundryParticles->Play();
}

void ToyWashingMachine::PlayDust(bool on) {
    if (dustParticles == nullptr) return;
    if (on) {
        // Dust that is already playing is left alone, so repeated calls from AnimationRoutine
        // don't restart it.
        if (!dustParticles->IsAnyPlaying()) dustParticles->Play();
    } else {
        dustParticles->Stop();
    }
}

// Queues the opening after the delay and ties the sound to the animation's start and the bubbles
// to its end, so both keep to the door even when it opens late. The handlers test a Ref, since the
// machine may be gone by then.
void ToyWashingMachine::OpenDoor(float delay, bool bubbles) {
    const auto entry = AddToy(0, openAnim, false, delay);
    if (!entry) return;
    engine::Ref<ToyWashingMachine> self(this);
    entry->OnStart() += [self](engine::TrackEntry&) {
        if (!self) return;
        if (SoundController* sounds = SoundController::Instance()) {
            sounds->PlaySecondRoomToySound(SecondRoomToysSounds::WashingMachineOpen, At(self->GetTransform().Position().x));
        }
    };
    if (!bubbles) return;
    entry->OnComplete() += [self](engine::TrackEntry&) {
        if (self && self->bubbleParticles) self->bubbleParticles->Play();
    };
}

void ToyWashingMachine::HideDrumClothes() {
    for (engine::SpriteRenderer* load : clothes) {
        if (load) load->SetEnabled(false);
    }
}

void ToyWashingMachine::SetTimerShown(bool shown) {
    if (washingTimer == nullptr) return;
    if (shown) {
        // Shown before the trigger is set, so the growing animation plays on a visible timer.
        washingTimer->Show();
        if (timerAnimator) {
            // A trigger stays set until a transition uses it up, so the opposite one is cleared
            // first; a leftover hide would shrink the timer right after it appeared.
            timerAnimator->ResetTrigger(TIMER_HIDE_TRIGGER);
            timerAnimator->SetTrigger(TIMER_SHOW_TRIGGER);
        }
    } else if (timerAnimator) {
        // No more taps; the countdown shrinks away and goes once it is hidden.
        timerAnimator->ResetTrigger(TIMER_SHOW_TRIGGER);
        timerAnimator->SetTrigger(TIMER_HIDE_TRIGGER);
        washingTimer->Hide(true);
    } else {
        // The whole countdown goes, its box too: an empty box would float by the machine
        // until the next wash.
        washingTimer->Hide();
    }
}

// Runs after the frame's updates, so the scale follows the animator state reached in this frame.
void ToyWashingMachine::LateUpdate() { ShowTimerState(); }

// Turns the animator's Showing and Hiding states into a scale of the timer, and puts the original
// scale back once neither is active.
void ToyWashingMachine::ShowTimerState() {
    Timer* timer = listenedTimer_.Get();
    if (timer == nullptr || timerAnimator == nullptr) return;
    const engine::AnimatorStateInfo info = timerAnimator->GetCurrentStateInfo(0);
    const bool growing = info.IsName("Showing");
    if (growing || info.IsName("Hiding")) {
        engine::Transform& at = timer->GetTransform();
        // Taken on the first frame of a scaling run, before the scale is touched. Reading it later
        // would take an already scaled value as the base, and the timer would shrink further each
        // time.
        if (!timerScaling_) timerScale_ = at.LocalScale();
        timerScaling_ = true;
        const float t = std::clamp(info.normalizedTime, 0.0f, 1.0f);
        // Growing overshoots a little before it settles; shrinking goes straight down.
        const float factor = growing ? t + 0.25f * std::sin(t * 3.14159265f) : 1.0f - t;
        // Halfway through Hiding the factor is 0.5; halfway through Showing it is 0.5 + 0.25 =
        // 0.75, since the sine peaks there.
        at.SetLocalScale(timerScale_ * factor);
        return;
    }
    if (!timerScaling_) return;
    // Full size returns even after shrinking, so the next run records the proper scale again.
    timer->GetTransform().SetLocalScale(timerScale_);
    timerScaling_ = false;
    // Shrunk away: the box goes too, an empty one would float by the machine until the next wash.
    if (info.IsName("Hidden") && !timer->IsShowing) timer->Hide();
}

// A mix of zero leaves the entry's mix duration as it was set by the play call. A failed play
// gives no entry and is passed over.
void ToyWashingMachine::PlayToy(int track, const AnimationReference& animation, bool loop, float mix) {
    if (auto entry = ToySkeleton::Play(skeletonAnimationToy, track, animation, loop); entry && mix > 0.0f) {
        entry->SetMixDuration(mix);
    }
}

// Queues the animation behind what the track is playing, where PlayToy replaces it. The result can
// be null, which OpenDoor checks before adding its handlers.
std::shared_ptr<engine::TrackEntry> ToyWashingMachine::AddToy(int track, const AnimationReference& animation, bool loop,
                                                              float delay) {
    return ToySkeleton::Play(skeletonAnimationToy, track, animation, loop, true, delay);
}

void ToyWashingMachine::EmptyToyTrack(int track, float mix) {
    if (!skeletonAnimationToy) return;
    if (engine::AnimationState* state = skeletonAnimationToy->GetAnimationState()) state->SetEmptyAnimation(track, mix);
}

void ToyWashingMachine::PlayBasket(const AnimationReference& animation) {
    ToySkeleton::Play(skeletonAnimationBasket, 0, animation, false);
}

// Returns a random element, or null for an empty list, in which case index is left untouched. The
// pointer leads into the list itself and is good only while the list is unchanged.
const AnimationReference* ToyWashingMachine::Pick(const std::vector<AnimationReference>& list, int* index) {
    if (list.empty()) return nullptr;
    const int pick = engine::Random::Range(0, static_cast<int>(list.size()));
    if (index) *index = pick;
    return &list[static_cast<std::size_t>(pick)];
}

// Cross-fades to another washing clip on two looping tracks that take turns: the idle one gets the
// new clip and rises while the other falls. Nothing happens while the sound controller is fading
// out or when the kind has no clips.
void ToyWashingMachine::ChangeWashingSound(SecondRoomToysSounds kind, int index) {
    SoundController* sounds = SoundController::Instance();
    if (sounds == nullptr || sounds->IsFadingOut()) return;
    const auto& map = sounds->SecondRoomToysSoundsMap();
    const auto it = map.find(kind);
    if (it == map.end() || it->second == nullptr || it->second->empty()) return;
    const SoundClips& list = *it->second;
    // Both tracks are started silent on first use. Marking the second as active makes the first
    // one receive the first clip.
    if (!washingTrack01 || !washingTrack02) {
        const SoundParams silent{.volume = 0.0f, .positionX = GetTransform().Position().x, .isLooping = true,
                                 .ignoreSceneTransitionMuting = true};
        washingTrack01 = sounds->PlaySecondRoomToySound(SecondRoomToysSounds::WashingMachineWorking, silent);
        washingTrack02 = sounds->PlaySecondRoomToySound(SecondRoomToysSounds::WashingMachineWorking, silent);
        activeTrack = washingTrack02;
        if (!washingTrack01 || !washingTrack02) return;
    }
    // An index outside the clip list, -1 included, means a random clip. The animation and clip
    // lists may differ in length, so the index can't be used unchecked.
    const int pick = index >= 0 && index < static_cast<int>(list.size()) ? index
                                                                       : engine::Random::Range(0, static_cast<int>(list.size()));
    const std::shared_ptr<engine::AudioClip>& clip = list[static_cast<std::size_t>(pick)];
    // The wanted clip is already running, so it goes on without a restart.
    if (activeTrack && activeTrack.Source()->Clip() == clip && activeTrack.IsPlaying()) return;
    const SoundHandle next = activeTrack == washingTrack01 ? washingTrack02 : washingTrack01;
    const SoundHandle previous = activeTrack;
    engine::AudioSource* nextSource = next.Source();
    if (nextSource == nullptr) return;
    // The running fade is stopped before the volumes are read, so the new one starts from what is
    // heard now. Interrupted halfway at 0.5 and 0.5, the next fade passes 0.75 and 0.25 at its own
    // midpoint.
    engine::Tweens::Kill("WashingSound");
    nextSource->SetClip(clip);
    const float nextFrom = nextSource->Volume();
    const engine::AudioSource* previousSource = previous.Source();
    const float previousFrom = previousSource != nullptr ? previousSource->Volume() : 0.0f;
    engine::Tweens::Value(0.0f, 1.0f, WASHING_SOUND_MIX_TIME, [next, previous, nextFrom, previousFrom](const float& t) {
        SoundController* controller = SoundController::Instance();
        // During the controller's fade-out the volumes are left alone, or this tween would work
        // against it.
        if (controller && controller->IsFadingOut()) return;
        next.SetVolume(nextFrom + (1.0f - nextFrom) * t);
        previous.SetVolume(previousFrom * (1.0f - t));
    }).SetId("WashingSound").SetTarget(this);
    activeTrack = next;
    nextSource->Play();
}

// Ends the washing sound with a fade and gives up both tracks.
void ToyWashingMachine::StopWashingSound(float mix) {
    if (!washingTrack01 || !washingTrack02) return;
    // A cross-fade still running would keep setting the volumes while the tracks fade out.
    engine::Tweens::Kill("WashingSound");
    const SoundHandle first = washingTrack01;
    const SoundHandle second = washingTrack02;
    // The members are cleared before the early return below, so the next wash creates new tracks
    // even if the fade-out is skipped; the local copies keep the handles for the fade.
    washingTrack01.Reset();
    washingTrack02.Reset();
    activeTrack.Reset();
    SoundController* sounds = SoundController::Instance();
    if (sounds == nullptr || sounds->IsFadingOut()) return;
    sounds->StopAudioSourceWithFade(first, mix);
    sounds->StopAudioSourceWithFade(second, mix);
}
