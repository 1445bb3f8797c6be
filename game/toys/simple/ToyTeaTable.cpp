#include "game/toys/simple/ToyTeaTable.h"

#include <array>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/framework/sound/SoundController.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/creatures/MindBubble.h"
#include "game/world/rooms/RoomBase.h"

namespace {

const AnimalAnimationsData* AnimationsOf(const AnimalBehaviour* creature) {
    return creature ? creature->animationsData.get() : nullptr;
}

// The seated reactions, picked at random.
const SpineAni& ClickEmotion(const AnimalAnimationsData& a) {
    const std::array<const SpineAni*, 3> list{&a.happy, &a.laugh, &a.surprise};
    return *list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

const SpineAni& RegularSitEmotion(const AnimalAnimationsData& a) {
    const std::array<const SpineAni*, 3> list{&a.happy, &a.nod, &a.toungeOut};
    return *list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

const AnimalDirectionalAnimationData& DirectionalSitEmotion(const AnimalAnimationsData& a) {
    const std::array<const AnimalDirectionalAnimationData*, 2> list{&a.sittingInterested, &a.interested};
    return *list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

SoundParams At(float x, float volume = 1.0f) {
    return {.volume = volume, .isSpatial = true, .positionX = x, .ignoreSceneTransitionMuting = true};
}

}  // namespace

// --- a seat -------------------------------------------------------------------------------

void TeaTableSeat::EndEquip() {
    AnimalBehaviour* creature = animal.Get();
    const AnimalAnimationsData* animations = AnimationsOf(creature);
    if (creature && creature->animController) {
        creature->animController->GetTrackByIndex(static_cast<int>(AnimationTrack::Emotion)).setTimeScale(1.0f);
        creature->animController->GetTrackByIndex(static_cast<int>(AnimationTrack::Movement)).setTimeScale(1.0f);
    }
    if (shouldDisableCollideableWhileInUse && hoverFeedback) {
        if (engine::Collider2D* collider = hoverFeedback->FeedbackCollider()) collider->SetEnabled(false);
    }
    if (creature && animations) {
        creature->PlayAnimation(ClickEmotion(*animations), false);
        creature->PlayAnimation(animations->neutral, true);
    }
    state = ToyState::Equipped;
    if (creature && creature->coolDownTimer) creature->coolDownTimer->StartTimer(*this);
    if (shouldHideHatWhileInUse) TryHideHat();
    timeInToy = engine::Random::Range(MIN_EQUIP_TIME, MAX_EQUIP_TIME);
    if (creature && creature->animController) creature->animController->ResetTrack(static_cast<int>(AnimationTrack::Movement));
    if (animations) PlayAnimBasedOnDirection(topPosition ? animations->sittingIdle02 : animations->sittingIdle01, false);
    PlayDrinkSoundSequence();
    if (creature && animations) creature->PlayAnimation(animations->neutral, true);
    interactionState = TeaTableAnimalState::Drinking;
    engine::Log::Info(GetGameObject().Name() + ": a creature sits down to its tea");
    engine::Ref<TeaTableSeat> self(this);
    drinkEnd_ = engine::Tweens::DelayedCall(DRINK_TIME, [self] {
        if (self) self->OnDrinkEnd();
    }).SetTarget(this);
    if (teaTable) teaTable->OnAnimalSit();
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
    if (teaTable && teaTable->OcuppiedSeats() > 1) {
        StartCoroutine(HandleInteraction(0.0f));
    } else {
        interactionState = TeaTableAnimalState::Waiting;
    }
}

bool TeaTableSeat::IsAbleToHandleInteraction() const {
    return state != ToyState::Removing && interactionState == TeaTableAnimalState::Waiting && animal;
}

void TeaTableSeat::OnOtherAnimalJoin() {
    if (!IsAbleToHandleInteraction()) return;
    if (const AnimalAnimationsData* animations = AnimationsOf(animal.Get())) animal->PlayAnimation(animations->inLove, false);
    StartCoroutine(HandleInteraction(JOIN_DELAY));
}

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
    while (equipedTimer < timeInToy) {
        const float wait = engine::Random::Range(2.0f, 4.0f);
        AnimalBehaviour* creature = animal.Get();
        const AnimalAnimationsData* animations = AnimationsOf(creature);
        const int seated = teaTable ? teaTable->OcuppiedSeats() : 1;
        if (creature && animations && teaTable && seated != 1) {
            if (teaTable->TalkingAnimal == this) {
                teaTable->TalkingAnimal = nullptr;
                if (MindBubble* bubble = creature->mindBubble.Get()) bubble->Hide();
                creature->PlayAnimation(RegularSitEmotion(*animations), true);
            } else if (teaTable->TalkingAnimal == nullptr) {
                teaTable->TalkingAnimal = this;
                Talk(TALK_TIME);
            } else if (engine::Random::Value() > 0.8f) {
                creature->PlayAnimation(RegularSitEmotion(*animations), true);
            } else if (engine::Random::Value() > 0.6f) {
                Talk(REPLY_TIME);
            } else {
                PlayAnimBasedOnDirection(DirectionalSitEmotion(*animations), true);
            }
        }
        if (creature && animations && seated == 1) creature->PlayAnimation(animations->neutral, true);
        co_await engine::WaitForSeconds(wait);
    }
}

void TeaTableSeat::StopSeatRoutines() {
    StopAllCoroutines();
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
    for (TeaTableSeat* seat : Seats()) taken += seat->animal ? 1 : 0;
    return taken;
}

void ToyTeaTable::OnAnimalSit() {
    for (TeaTableSeat* seat : Seats()) seat->OnOtherAnimalJoin();
    if (!teapotAnimRoutine_) {
        teapotAnimRoutine_ = StartCoroutine(TeapotRoutine());
        if (teapotParticlesContinous) teapotParticlesContinous->Play();
    }
}

void ToyTeaTable::ClearTable() {
    if (teapot) teapot->SetActive(false);
    if (glass) glass->SetActive(false);
}

engine::Routine ToyTeaTable::TeapotRoutine() {
    while (OcuppiedSeats() > 0) {
        if (teapotParticlesBurst) teapotParticlesBurst->Play();
        co_await engine::WaitForSeconds(0.15f);
        ++teapotHops_;
        // The teapot's hop (its animator's "Jump" in a skinned table).
        if (teapot && teapot->ActiveSelf()) {
            engine::Transform& pot = teapot->GetTransform();
            engine::Tweens::LocalMoveY(pot, pot.LocalPosition().y + TEAPOT_HOP_HEIGHT, 0.15f).SetLoops(2, engine::LoopType::Yoyo);
        }
        if (SoundController* sounds = SoundController::Instance()) {
            sounds->PlaySecondRoomToySound(SecondRoomToysSounds::TeaTablePotJump, At(GetTransform().Position().x, 0.5f));
        }
        co_await engine::WaitForSeconds(engine::Random::Range(3.0f, 5.0f));
    }
    if (teapotParticlesContinous) teapotParticlesContinous->Stop();
    teapotAnimRoutine_ = {};
}
