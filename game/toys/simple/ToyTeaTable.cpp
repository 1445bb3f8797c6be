/*
 * Seats creatures at a tea table, where they drink and then talk in turns. OnDrinkEnd takes a seat
 * from Drinking to Interacting if it has company, else to Waiting; a Waiting seat moves on when
 * OnAnimalSit tells it that another creature has joined, and EndRemove sets it back to Empty. The
 * seats share the table's TalkingAnimal, which names the seat whose turn it is, and each
 * HandleInteraction loop takes it or gives it up in its own rhythm. The table adds one teapot
 * routine for all its guests.
 */
#include "game/toys/simple/ToyTeaTable.h"

#include <array>

#include "engine/animator/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/framework/sound/SoundController.h"
#include "game/world/creatures/AnimalAnimationsList.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/creatures/MindBubble.h"
#include "game/world/rooms/RoomBase.h"

namespace {

const AnimalAnimationsData* AnimationsOf(const AnimalBehaviour* creature) {
    return creature ? creature->animationsData.get() : nullptr;
}

// The seated reactions, each picked at random from the creature's own lists (a creature
// without them keeps its pose).
const AnimalAnimationsList* ListsOf(const AnimalBehaviour* creature) { return creature ? creature->animList.Get() : nullptr; }

// Null for an empty list, so callers test the result. The pointer leads into the list itself and
// is good only while that list is alive and unchanged.
template <typename T>
const T* RandomOf(const std::vector<T>& list) {
    if (list.empty()) return nullptr;
    return &list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

SoundParams At(float x, float volume = 1.0f) {
    return {.volume = volume, .isSpatial = true, .positionX = x, .ignoreSceneTransitionMuting = true};
}

}  // namespace

// --- a seat -------------------------------------------------------------------------------

void TeaTableSeat::EndEquip() {
    // ToyBase::EndEquip is not called; the state, cooldown and hat are handled here instead, so a
    // step added there has to be added here too.
    AnimalBehaviour* creature = animal.Get();
    const AnimalAnimationsData* animations = AnimationsOf(creature);
    if (creature && creature->animController) {
        creature->animController->GetTrackByIndex(static_cast<int>(AnimationTrack::Emotion)).setTimeScale(1.0f);
        creature->animController->GetTrackByIndex(static_cast<int>(AnimationTrack::Movement)).setTimeScale(1.0f);
    }
    if (shouldDisableCollideableWhileInUse && hoverFeedback) {
        if (engine::Collider2D* collider = hoverFeedback->FeedbackCollider()) collider->SetEnabled(false);
    }
    // The greeting first; the seated pose, then the neutral look, follow it on its track.
    if (const AnimalAnimationsList* lists = ListsOf(creature)) {
        if (const SpineAni* greeting = RandomOf(lists->ActionClickEmotions())) creature->PlayAnimation(*greeting, false);
    }
    state = ToyState::Equipped;
    if (creature && creature->coolDownTimer) creature->coolDownTimer->StartTimer(*this);
    if (shouldHideHatWhileInUse) TryHideHat();
    // Drawn anew for each stay, so creatures that sit down together need not leave together.
    // HandleInteraction uses it as its limit.
    timeInToy = engine::Random::Range(MIN_EQUIP_TIME, MAX_EQUIP_TIME);
    if (creature && creature->animController) creature->animController->ResetTrack(static_cast<int>(AnimationTrack::Movement));
    if (animations) QueueBasedOnDirection(topPosition ? animations->sittingIdle02 : animations->sittingIdle01, false);
    PlayDrinkSoundSequence();
    if (creature && animations && creature->animController) creature->animController->AddToPlaySequence(animations->neutral, true, 0.0f);
    interactionState = TeaTableAnimalState::Drinking;
    engine::Log::Info(GetGameObject().Name() + ": a creature sits down to its tea");
    engine::Ref<TeaTableSeat> self(this);
    drinkEnd_ = engine::Tweens::DelayedCall(DRINK_TIME, [self] {
        if (self) self->OnDrinkEnd();
    }).SetTarget(this);
    // Reaches this seat too, but it is Drinking by now, so OnOtherAnimalJoin passes it over and
    // only seats that are already Waiting react.
    if (teaTable) teaTable->OnAnimalSit();
}

void TeaTableSeat::QueueBasedOnDirection(const AnimalDirectionalAnimationData& animation, bool loop) {
    AnimalBehaviour* creature = animal.Get();
    if (creature == nullptr || creature->animController == nullptr) return;
    creature->animController->AddToPlaySequence(sitDirection == Direction::Left ? animation.Left() : animation.Right(), loop, 0.0f);
}

void TeaTableSeat::PlayAnimBasedOnDirection(const AnimalDirectionalAnimationData& animation, bool loop) {
    if (AnimalBehaviour* creature = animal.Get()) {
        creature->PlayAnimation(sitDirection == Direction::Left ? animation.Left() : animation.Right(), loop);
    }
}

void TeaTableSeat::PlayDrinkSoundSequence() {
    SoundController* sounds = SoundController::Instance();
    if (sounds == nullptr) return;
    const float x = GetTransform().Position().x;
    const std::array<std::pair<SecondRoomToysSounds, float>, 3> steps{{{SecondRoomToysSounds::TeaTablePickUpCup, 0.0f},
                                                                       {SecondRoomToysSounds::TeaTableDrink, 0.6f},
                                                                       {SecondRoomToysSounds::TeaTablePutDownCup, 3.3f}}};
    for (const auto& [sound, delay] : steps) {
        SoundParams params = At(x);
        params.delay = delay;
        // The handles are kept so that sounds still waiting for their delay can be called off: if
        // the creature leaves after 2 s, the put-down sound, due at 3.3 s, is still to come.
        if (SoundHandle source = sounds->PlaySecondRoomToySound(sound, params)) drinkSequenceSounds.push_back(source);
    }
}

void TeaTableSeat::StopDrinkSoundSequence() {
    // Only the table's own sounds: a source of the sequence whose sound already ended may
    // play someone else's sound by now.
    SoundController* sounds = SoundController::Instance();
    for (SoundHandle& sound : drinkSequenceSounds) {
        sound.SetVolume(0.0f);
        if (sounds != nullptr) sounds->StopAudioSource(sound);
    }
    drinkSequenceSounds.clear();
}

void TeaTableSeat::OnDrinkEnd() {
    if (const AnimalAnimationsData* animations = AnimationsOf(animal.Get())) PlayAnimBasedOnDirection(animations->sitDirectional, true);
    // The count includes this seat, so more than 1 means company. A creature alone goes to
    // Waiting, the one state from which OnOtherAnimalJoin can start its interaction.
    if (teaTable && teaTable->OcuppiedSeats() > 1) {
        StartCoroutine(HandleInteraction(0.0f));
    } else {
        interactionState = TeaTableAnimalState::Waiting;
    }
}

bool TeaTableSeat::IsAbleToHandleInteraction() const {
    // HandleInteraction leaves Waiting and does not return to it, so a stay has at most one
    // interaction loop however many creatures join.
    return state != ToyState::Removing && interactionState == TeaTableAnimalState::Waiting && animal;
}

void TeaTableSeat::OnOtherAnimalJoin() {
    if (!IsAbleToHandleInteraction()) return;
    if (const AnimalAnimationsData* animations = AnimationsOf(animal.Get())) animal->PlayAnimation(animations->inLove, false);
    StartCoroutine(HandleInteraction(JOIN_DELAY));
}

// The talk clip loops until a later round of HandleInteraction replaces it; `seconds` goes only to
// the emoji bubble.
void TeaTableSeat::Talk(float seconds) {
    AnimalBehaviour* creature = animal.Get();
    if (creature == nullptr) return;
    ++talkCount_;
    if (const AnimalAnimationsData* animations = AnimationsOf(creature)) creature->PlayAnimation(animations->talk, true);
    if (SoundController* sounds = SoundController::Instance()) {
        sounds->PlayAnimalSound(AnimalSounds::AnimalConversation, {.volume = 1.0f, .isSpatial = true, .positionX = GetTransform().Position().x});
    }
    if (MindBubble* bubble = creature->mindBubble.Get()) bubble->ShowRandomEmoji(seconds);
}

engine::Routine TeaTableSeat::HandleInteraction(float delay) {
    interactionState = TeaTableAnimalState::Interacting;
    co_await engine::WaitForSeconds(delay);
    // The creature, its data and the seat count are read anew in each round, since neighbours may
    // come or go during the wait of 2 to 4 s. A creature left alone stays in the loop with its
    // neutral look.
    while (equipedTimer < timeInToy) {
        const float wait = engine::Random::Range(2.0f, 4.0f);
        AnimalBehaviour* creature = animal.Get();
        const AnimalAnimationsData* animations = AnimationsOf(creature);
        const AnimalAnimationsList* lists = ListsOf(creature);
        const int seated = teaTable ? teaTable->OcuppiedSeats() : 1;
        auto sitEmotion = [creature, lists] {
            if (const SpineAni* emotion = lists ? RandomOf(lists->RegularSitEmotionAnims()) : nullptr) {
                creature->PlayAnimation(*emotion, true);
            }
        };
        if (creature && animations && teaTable && seated != 1) {
            // A turn lasts one round. The holder gives it up when it next wakes, and the first
            // seat to wake after that takes it, which may be the same one again.
            if (teaTable->TalkingAnimal == this) {
                teaTable->TalkingAnimal = nullptr;
                if (MindBubble* bubble = creature->mindBubble.Get()) bubble->Hide();
                sitEmotion();
            } else if (teaTable->TalkingAnimal == nullptr) {
                teaTable->TalkingAnimal = this;
                Talk(TALK_TIME);
            } else if (engine::Random::Value() > 0.8f) {
                // Odds while another seat has the turn: 20% for this emotion; the second draw then
                // gives a reply in 40% of the other 80%, or 32%. The last 48% take a directional
                // pose, or change nothing if that list is empty.
                sitEmotion();
            } else if (engine::Random::Value() > 0.6f) {
                Talk(REPLY_TIME);
            } else if (const auto* pose = lists ? RandomOf(lists->DirectionalSitEmotionAnims()) : nullptr) {
                PlayAnimBasedOnDirection(*pose, true);
            }
        }
        if (creature && animations && seated == 1) creature->PlayAnimation(animations->neutral, true);
        co_await engine::WaitForSeconds(wait);
    }
}

void TeaTableSeat::StopSeatRoutines() {
    StopAllCoroutines();
    // The drink timer is a tween, which has to be killed apart from the coroutines. Left running,
    // it would call OnDrinkEnd during the removal and could start a new interaction.
    drinkEnd_.Kill();
}

void TeaTableSeat::BeginRemove(AnimalBehaviour* creature) {
    StopDrinkSoundSequence();
    const float x = (toySnapPosition ? toySnapPosition->Position().x : GetTransform().Position().x) + unequipXOffset;
    beginPos = {x, RoomBase::GetYFromZ(unequipZPos), unequipZPos};
    StopSeatRoutines();
    ToyBase::BeginRemove(creature);
}

void TeaTableSeat::EndRemove() {
    // Only the holder clears TalkingAnimal, so a creature that leaves during its turn has to give
    // it up here. Otherwise the other seats would find the turn taken and could not begin one of
    // their own.
    if (teaTable && teaTable->TalkingAnimal == this) teaTable->TalkingAnimal = nullptr;
    AnimalBehaviour* creature = animalObject ? animalObject.Get() : animal.Get();
    if (creature) {
        if (MindBubble* bubble = creature->mindBubble.Get()) bubble->Hide();
    }
    ToyBase::EndRemove();
    interactionState = TeaTableAnimalState::Empty;
}

void TeaTableSeat::TryForceRemove() {
    StopSeatRoutines();
    if (!animalObject) animalObject = animal;
    EndRemove();
}

// --- the table ------------------------------------------------------------------------------

void ToyTeaTable::Init() {
    for (TeaTableSeat* seat : Seats()) seat->Init();
}

std::vector<TeaTableSeat*> ToyTeaTable::Seats() const {
    std::vector<TeaTableSeat*> seats;
    for (const auto& seat : tableSeats) {
        if (TeaTableSeat* s = seat.Get()) seats.push_back(s);
    }
    return seats;
}

int ToyTeaTable::OcuppiedSeats() const {
    int taken = 0;
    // Goes by the creature, not by the seat's state: a seat counts as long as `animal` is set.
    for (TeaTableSeat* seat : Seats()) taken += seat->animal ? 1 : 0;
    return taken;
}

void ToyTeaTable::OnAnimalSit() {
    for (TeaTableSeat* seat : Seats()) seat->OnOtherAnimalJoin();
    // The handle doubles as the running flag. A second guest starts no second teapot loop, and
    // TeapotRoutine clears the handle at its end so that a later guest can start a new one.
    if (!teapotAnimRoutine) {
        teapotAnimRoutine = StartCoroutine(TeapotRoutine());
        if (teapotParticlesContinous) teapotParticlesContinous->Play();
    }
}

void ToyTeaTable::ClearTable() {
    if (teapot) teapot->SetActive(false);
    if (glass) glass->SetActive(false);
}

void ToyTeaTable::Hop() {
    if (teapot == nullptr || !teapot->ActiveSelf()) return;
    engine::Transform& pot = teapot->GetTransform();
    // The goal below is taken from the pot's present height, so a hop still running is ended
    // first; one begun in mid-air would take that height as its rest. The two yoyo loops of 0.15 s
    // go up and back in 0.3 s.
    engine::Tweens::Kill(pot, true);
    engine::Tweens::LocalMoveY(pot, pot.LocalPosition().y + TEAPOT_HOP_HEIGHT, 0.15f).SetLoops(2, engine::LoopType::Yoyo);
}

engine::Routine ToyTeaTable::TeapotRoutine() {
    // The seats are counted only once per hop, so the teapot can stay busy for up to 5 s after the
    // last creature has left. One that sits down in that time keeps this same routine going.
    while (OcuppiedSeats() > 0) {
        if (teapotParticlesBurst) teapotParticlesBurst->Play();
        co_await engine::WaitForSeconds(0.15f);
        ++teapotHops_;
        if (teapotAnimator && teapot && teapot->ActiveSelf()) teapotAnimator->SetTrigger(TEAPOT_ACTIVE_ANIM_TRIGGER);
        if (SoundController* sounds = SoundController::Instance()) {
            sounds->PlaySecondRoomToySound(SecondRoomToysSounds::TeaTablePotJump, At(GetTransform().Position().x, 0.5f));
        }
        co_await engine::WaitForSeconds(engine::Random::Range(3.0f, 5.0f));
    }
    if (teapotParticlesContinous) teapotParticlesContinous->Stop();
    teapotAnimRoutine = {};
}
