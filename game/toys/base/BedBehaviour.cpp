/*
 * Runs each sleeping place of a bed as a small state machine held mostly in the creature: its
 * bedData, bedSeat, animalBedState and jumpState say how far it has got, while the bed lists the
 * sleepers by place. Walking in and being dropped both pick the first free place, fill the seat
 * data and call BeginEquip; Update then drives the jump in, the sleep, the waking and the jump
 * off. Saved sleeps take a shorter way through TryLoadBabyIntoToy and LayDown. The number of
 * places is the number of timers.
 */
#include "game/toys/base/BedBehaviour.h"

#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics3d/Physics.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/SavedDataHelper.h"
#include "game/framework/helpers/MathHelper.h"
#include "game/framework/sound/SoundController.h"
#include "game/world/creatures/AnimalsManager.h"
#include "game/world/birthday/BirthdayController.h"
#include "game/world/hub/ShopController.h"
#include "game/world/rooms/RoomBase.h"

namespace {

// At 1.5 per second a full jump from 0 to 1 takes about 0.67 seconds.
constexpr float JUMP_SPEED = 1.5f;        // jump progress per second
constexpr float LANDING_SQUAT_AT = 0.85f;  // jump progress when the landing squat starts

std::string BedName(BedType type) { return std::string(EnumName(type)); }

// The global manager is used only when there is no room at all; a room without a manager gives
// null, which callers must handle.
AnimalsManager* RoomAnimals() {
    if (RoomBase* room = RoomBase::instance()) return room->animalsManager.Get();
    return AnimalsManager::Instance();
}

bool PartyInProgress() {
    RoomBase* room = RoomBase::instance();
    BirthdayController* party = room ? room->bdayController.Get() : engine::FindObjectOfType<BirthdayController>();
    return party != nullptr && party->IsInProgress();
}

void PlaySound(AnimalSounds sound, const SoundParams& params) {
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayAnimalSound(sound, params);
}

const AnimalAnimationsData* AnimationsOf(const AnimalBehaviour& creature) { return creature.animationsData.get(); }

}  // namespace

// --- set-up and touches ------------------------------------------------------------------------

void BedBehaviour::Init() {
    UnlockableItem::Init();
    isInitialized = true;
    for (const auto& timer : timers) {
        if (Timer* t = timer.Get()) t->Hide();
    }
    // Places are counted by timers, so the sleeper list is grown to match before a sleeper is
    // stored in it.
    if (animals.size() < timers.size()) animals.resize(timers.size());
    TryEnableHoverFeedback();
}

void BedBehaviour::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    if (!BedIsEmpty() || hoverFeedback == nullptr) return;
    hoverFeedback->hoverTouch = touch;
    hoverFeedback->SetHovering(true);
    hoverFeedback->hoveringTouch = true;
}

void BedBehaviour::TryEnableHoverFeedback() {
    if (hoverFeedback) hoverFeedback->SetCanHover(BedIsEmpty());
}

Timer* BedBehaviour::SeatTimer(int seat) const {
    if (seat < 0 || seat >= static_cast<int>(timers.size())) return nullptr;
    return timers[static_cast<std::size_t>(seat)].Get();
}

engine::Vector3 BedBehaviour::LyingPoint(int seat) const {
    if (seat >= 0 && seat < static_cast<int>(animalPositions.size()) && animalPositions[static_cast<std::size_t>(seat)]) {
        return animalPositions[static_cast<std::size_t>(seat)]->Position();
    }
    return GetTransform().Position();
}

// A place inside the timer count but beyond the sleeper list counts as empty, as can happen before
// the list has been grown. With two timers and no sleepers listed, seat 1 is empty, while seat 2
// and seat -1 are not.
bool BedBehaviour::IsSeatEmpty(int seat) const {
    if (seat < 0 || seat >= static_cast<int>(animals.size())) return seat >= 0 && seat < SeatCount();
    return !animals[static_cast<std::size_t>(seat)];
}

bool BedBehaviour::BedIsEmpty() const {
    for (int seat = 0; seat < SeatCount(); ++seat) {
        if (!IsSeatEmpty(seat)) return false;
    }
    return true;
}

// Integer division makes the time grow in steps: 3 creatures give 9 / 10 = 0 and so 10 seconds, 4
// give 16 / 10 = 1 and 20 seconds, 7 give 49 / 10 = 4 and 50 seconds. The square has to be divided
// before multiplying by 10.
int BedBehaviour::SleepTimeFor(int creatures) { return 10 + 10 * (creatures * creatures / 10); }

int BedBehaviour::GetSleepTime() const {
    const AnimalsManager* manager = RoomAnimals();
    return SleepTimeFor(manager ? manager->SpawnedAnimalCount() : 0);
}

// --- a creature comes in -------------------------------------------------------------------------

void BedBehaviour::OnTriggerEnter(engine::Collider& other) { OnBedTriggerEnter(other); }

// Nothing is seated before Init or TryLoadBabyIntoToy has set isInitialized. Creatures being
// dragged, in a toy, waiting for food or at a birthday are ignored, so brushing against the bed
// doesn't pull them out of what they are doing.
void BedBehaviour::OnBedTriggerEnter(engine::Collider& other) {
    if (!isInitialized) return;
    auto* creature = other.GetGameObject().GetComponent<AnimalBehaviour>();
    if (creature == nullptr) return;
    const AnimalState state = creature->State();
    if (state == AnimalState::Dragging || state == AnimalState::InToy || state == AnimalState::WaitingForFood ||
        state == AnimalState::Birthday) {
        return;
    }
    if (!creature->CanUseObject(*this)) return;
    for (int seat = 0; seat < SeatCount(); ++seat) {
        if (!IsSeatEmpty(seat)) continue;
        // Seat data has to be set first, because BeginEquip refuses a creature without it and
        // reads the place number from it.
        creature->InitBedSeatData(seat, true, true);
        BeginEquip(creature, false);
        return;
    }
}

bool BedBehaviour::TakeDroppedAnimal(AnimalBehaviour& creature) {
    for (int seat = 0; seat < SeatCount(); ++seat) {
        if (!IsSeatEmpty(seat)) continue;
        creature.InitBedSeatData(seat, true, false);
        BeginEquip(&creature, false);
        break;
    }
    return true;
}

// The refusals come before the first change to the creature, so a refused one keeps its state,
// parent and physics settings. equipLoad lifts only the CanInteract check; the other conditions
// hold for restored sleepers too. The caller has to choose an empty place, since the place's
// current sleeper isn't checked here.
void BedBehaviour::BeginEquip(AnimalBehaviour* creature, bool equipLoad) {
    if (creature == nullptr || !creature->bedData) return;
    if (!creature->CanInteract() && !equipLoad) return;
    if (!creature->CanUseObject(*this)) return;
    if (creature->State() == AnimalState::InToy || creature->State() == AnimalState::InBed) return;
    if (creature->animalBedState != AnimalBedState::Empty) return;
    const BedSeatData seatData = *creature->bedData;
    if (seatData.seat < 0 || seatData.seat >= SeatCount()) return;
    if (animals.size() < timers.size()) animals.resize(timers.size());

    creature->SetState(AnimalState::InBed);
    animals[static_cast<std::size_t>(seatData.seat)] = creature;
    creature->bedSeat = seatData.seat;
    // Collider and body are taken out of normal physics for the whole stay, since the jump and the
    // lying pose set the transform directly; FinalizeRemove undoes both settings.
    if (creature->sphereCollider) creature->sphereCollider->SetIsTrigger(true);
    if (creature->rb) creature->rb->SetIsKinematic(true);

    creature->jumpState = AnimalJumpState::InAir;
    // Take-off point, read before the jump moves the creature. BeginRemove later reuses the field
    // for the landing point in front of the bed.
    startPos = creature->GetTransform().Position();
    creature->GetTransform().SetParent(&GetTransform(), true);
    creature->jumpTime = 0.0f;
    // An empty trackEntry tells the InAir stage that the landing squat hasn't been started.
    creature->trackEntry.reset();
    if (seatData.enterOnCollision) {
        // A creature that walked in winds up first; a dropped one flies at once.
        creature->jumpState = AnimalJumpState::Start;
        if (const AnimalAnimationsData* anims = AnimationsOf(*creature)) {
            creature->trackEntry = creature->PlayAnimation(anims->squat, false);
        }
    }
    // A restored sleeper skips Equipping, so Update doesn't run the jump in; LayDown puts it in
    // place instead.
    creature->animalBedState = equipLoad ? AnimalBedState::Equipped : AnimalBedState::Equipping;
    if (shouldRemoveHat && creature->animalClothingWrapper) creature->animalClothingWrapper->HideClothType(ClothType::Hat);
}

// --- every frame ------------------------------------------------------------------------------------

void BedBehaviour::Update() {
    CheckForTouchEnd();
    for (int seat = 0; seat < static_cast<int>(animals.size()); ++seat) {
        AnimalBehaviour* creature = animals[static_cast<std::size_t>(seat)].Get();
        if (creature == nullptr) continue;
        switch (creature->animalBedState) {
            case AnimalBedState::Equipping:
                PerformJump(*creature, startPos, LyingPoint(seat), AnimalBedState::Equipped);
                break;
            case AnimalBedState::Equipped: UpdateEquiped(*creature); break;
            case AnimalBedState::Removing:
                PerformJump(*creature, LyingPoint(seat), startPos, AnimalBedState::Removed);
                break;
            default: break;
        }
    }
}

// Steps one creature through take-off squat, flight and landing squat, at most one stage per
// frame, then hands over to FinalizeEquip or FinalizeRemove according to finalState. The direction
// lies entirely in from and to, which Update swaps for the jump off.
void BedBehaviour::PerformJump(AnimalBehaviour& creature, const engine::Vector3& from, const engine::Vector3& to,
                               AnimalBedState finalState) {
    const float dt = engine::Time::DeltaTime();
    const AnimalAnimationsData* anims = AnimationsOf(creature);
    const auto finish = [&] {
        PlaySleepAnimations(creature);
        creature.animalBedState = finalState;
        if (finalState == AnimalBedState::Removed) {
            FinalizeRemove(creature);
        } else {
            FinalizeEquip(creature);
        }
    };
    switch (creature.jumpState) {
        case AnimalJumpState::Start:
            if (creature.trackEntry) {
                // The time is tested before the frame is added, so the squat ends on the first
                // frame after its full duration has been counted. The timer goes back to zero
                // because the landing squat uses it too.
                if (sqatTimer >= AnimalBehaviour::SQUAT_DURATION) {
                    sqatTimer = 0.0f;
                    creature.jumpState = AnimalJumpState::InAir;
                    creature.trackEntry.reset();
                    if (anims) creature.PlayAnimation(anims->inTheAir, false);
                }
                sqatTimer += dt;
            }
            break;
        case AnimalJumpState::InAir:
            // Tested before the position step, so a long frame can skip it: 0.2 seconds add 0.3,
            // taking progress from 0.8 to 1.1, and the End stage then finishes without waiting for
            // a squat.
            if (!creature.trackEntry && creature.jumpTime >= LANDING_SQUAT_AT && anims) {
                creature.trackEntry = creature.PlayAnimation(anims->squat, false);
            }
            if (AnimateFromTo(creature, from, to)) {
                creature.jumpState = AnimalJumpState::End;
                // The last step can overshoot 1, so the creature is put exactly on the target and
                // physics is brought up to date at once.
                creature.GetTransform().SetPosition(to);
                engine::Physics::SyncTransforms();
            }
            break;
        case AnimalJumpState::End:
            if (!creature.trackEntry) {
                finish();
                break;
            }
            if (sqatTimer >= AnimalBehaviour::SQUAT_DURATION) {
                sqatTimer = 0.0f;
                creature.trackEntry.reset();
                finish();
                break;
            }
            sqatTimer += dt;
            break;
        case AnimalJumpState::Neutral: break;
    }
}

// Moves the creature one frame along the arc and returns true once progress reaches 1. At 60
// frames per second each step adds 1.5 / 60 = 0.025, so the arc takes about 40 frames. jumpTime
// must be zero at the start, or the jump sound is left out.
bool BedBehaviour::AnimateFromTo(AnimalBehaviour& creature, const engine::Vector3& from, const engine::Vector3& to) {
    const float x = GetTransform().Position().x;
    if (creature.jumpTime <= 0.0f) PlaySound(AnimalSounds::AnimalJump, {2.0f, true, x});
    creature.jumpTime += engine::Time::DeltaTime() * JUMP_SPEED;
    engine::Transform& body = creature.GetTransform();
    body.SetPosition(MathHelper::Parabola(from, to, jumpHeight, creature.jumpTime));
    engine::Vector3 angles = body.EulerAngles();
    angles.z = engine::Mathf::SmoothDampAngle(angles.z, 0.0f, smoothAngleVelocity, smoothTime, engine::Mathf::Infinity,
                                              engine::Time::DeltaTime());
    body.SetEulerAngles(angles);
    if (creature.jumpTime < 1.0f) return false;
    PlaySound(AnimalSounds::AnimalDropOnBed, {1.0f, true, x});
    return true;
}

void BedBehaviour::PlaySleepAnimations(AnimalBehaviour& creature) {
    const AnimalAnimationsData* anims = AnimationsOf(creature);
    if (anims == nullptr) return;
    switch (allowedSleepDirection) {
        case AllowedSleepDirection::Left: creature.PlayAnimation(anims->laying.Left(), true); break;
        case AllowedSleepDirection::Right: creature.PlayAnimation(anims->laying.Right(), true); break;
        case AllowedSleepDirection::Any:
            creature.PlayAnimation(creature.drawValue() < 0.5f ? anims->laying.Left() : anims->laying.Right(), true);
            break;
    }
    creature.PlayAnimation(anims->eyesClose, false);
}

void BedBehaviour::StartSleepingSound() {
    SoundController* sounds = SoundController::Instance();
    if (sounds == nullptr) return;
    SoundParams params;
    params.isLooping = true;
    params.ignoreSceneTransitionMuting = true;
    // Loops are kept in starting order, not by place. BeginRemove stops the oldest, whoever wakes,
    // which works because they all play the same sound.
    if (SoundHandle source = sounds->PlayAnimalSound(AnimalSounds::AnimalSleeping, params)) {
        sleepingSources.push_back(source);
    }
}

// Turns a landed creature into a sleeper. The place's record is filled in step by step, and
// SaveBedData comes only after the sleep times are in it.
void BedBehaviour::FinalizeEquip(AnimalBehaviour& creature) {
    OnBedEnter();
    creature.Sleep();
    creature.EnableShadow(false);
    creature.GetTransform().SetEulerAngles({0.0f, 0.0f, animalRotWhileSleeping});
    const BedSeatData seatData = creature.bedData.value_or(BedSeatData{});
    BedData* record = BedDataManager::Instance().GetBedData(bedType);
    BedSeatSaveData* saved = record && creature.bedSeat >= 0 && creature.bedSeat < static_cast<int>(record->Seats.size())
                                 ? &record->Seats[static_cast<std::size_t>(creature.bedSeat)]
                                 : nullptr;
    if (saved) {
        saved->IsActive = true;
        saved->IsSelfEquiped = seatData.enterOnCollision;
        saved->AnimalType = creature.AnimalType();
    }
    if (seatData.showTimer) {
        const engine::DateTime now = engine::Clock::Now();
        // The same end time goes to the countdown and the save, so both agree: asleep at 12:00:00
        // with 7 creatures in the room means waking at 12:00:50.
        const engine::DateTime end = now.AddSeconds(GetSleepTime());
        if (Timer* timer = SeatTimer(creature.bedSeat)) {
            timer->GetGameObject().SetActive(true);
            timer->Show();
            timer->SetTime(end, now);
        }
        if (saved) {
            saved->SleepStartTime = SavedDataHelper::DateToString(now);
            saved->SleepEndTime = SavedDataHelper::DateToString(end);
        }
    }
    const RoomBase* room = RoomBase::instance();
    const RoomID here = room ? room->GetRoomIDValue() : RoomID::Main;
    // Saved here only if the creature is registered in this room; without a room object, Main is
    // assumed.
    if (AnimalDataManager::Instance().GetAnimalRoomID(creature.AnimalType()) == here) {
        BedDataManager::Instance().SaveBedData(bedType);
    }
    TryEnableHoverFeedback();
    StartSleepingSound();
}

// Gets the sleeper up when its countdown has run out, is hidden or doesn't exist. During a party a
// finished countdown is only hidden, and that hidden state is what wakes the sleeper on the first
// update after the party.
void BedBehaviour::UpdateEquiped(AnimalBehaviour& creature) {
    Timer* timer = SeatTimer(creature.bedSeat);
    bool wake = false;
    if (timer != nullptr && timer->IsDone()) {
        timer->Hide();
        wake = true;
    } else if (timer == nullptr || !timer->IsShowing) {
        wake = true;
    }
    if (!wake) return;
    // A party keeps everyone asleep; a timer already done wakes its sleeper once it ends.
    if (PartyInProgress()) {
        if (timer) timer->Hide();
        return;
    }
    BeginRemove(creature);
}

// --- waking up ---------------------------------------------------------------------------------------

void BedBehaviour::BeginRemove(AnimalBehaviour& creature) {
    // Progress is still at 1 or more from the way in and would end the jump off on its first step.
    creature.jumpTime = 0.0f;
    startPos = {GetTransform().Position().x, RoomBase::GetYFromZ(disembarkZPos), disembarkZPos};
    // Started already here so the bed is barred while the creature is still jumping off;
    // FinalizeRemove starts it again, so the wait counts from the landing.
    if (creature.coolDownTimer) creature.coolDownTimer->StartTimer(*this, WAKE_COOL_DOWN);
    const AnimalAnimationsData* anims = AnimationsOf(creature);
    if (!creature.IsVisible() && creature.animController) {
        creature.animController->ResetTrack(static_cast<int>(AnimationTrack::Movement));
    }
    if (anims) {
        creature.trackEntry = creature.PlayAnimation(anims->squat, false);
        creature.PlayAnimation(anims->neutral, false);
    }
    creature.jumpState = AnimalJumpState::Start;
    creature.animalBedState = AnimalBedState::Removing;
    creature.GetTransform().SetRotation(engine::Quaternion::Identity());
    if (!sleepingSources.empty()) {
        if (SoundController* sounds = SoundController::Instance()) sounds->StopAudioSource(sleepingSources.front());
        sleepingSources.erase(sleepingSources.begin());
    }
}

// Undoes what BeginEquip and FinalizeEquip did to the creature and frees its place, both in the
// list and in the bed data. The walk state comes last, when collider, body and parent are back to
// normal.
void BedBehaviour::FinalizeRemove(AnimalBehaviour& creature) {
    OnBedExit();
    creature.jumpTime = 0.0f;
    if (creature.animController) creature.animController->GetTrackByIndex(static_cast<int>(AnimationTrack::Movement)).setTimeScale(1.0f);
    if (creature.coolDownTimer) creature.coolDownTimer->StartTimer(*this, WAKE_COOL_DOWN);
    const int seat = creature.bedSeat;
    creature.animalBedState = AnimalBedState::Empty;
    // Must happen before TryEnableHoverFeedback, which allows the highlight again only if it finds
    // all places empty.
    if (seat >= 0 && seat < static_cast<int>(animals.size())) animals[static_cast<std::size_t>(seat)] = nullptr;
    creature.EnableShadow(true);
    if (creature.sphereCollider) creature.sphereCollider->SetIsTrigger(false);
    if (creature.rb) creature.rb->SetIsKinematic(false);
    RoomBase* room = RoomBase::instance();
    creature.GetTransform().SetParent(room && room->GameParent() ? room->GameParent() : creature.DefaultParent, true);
    creature.GetTransform().SetRotation(engine::Quaternion::Identity());
    if (Timer* timer = SeatTimer(seat)) timer->Hide();
    BedDataManager::Instance().SetIfBedSeatIsActive(bedType, seat, false);
    TryEnableHoverFeedback();
    if (shouldRemoveHat && creature.animalClothingWrapper) creature.animalClothingWrapper->ShowHiddenClothType(ClothType::Hat);
    if (ShopController* shop = room ? room->shopController.Get() : nullptr) shop->UpdateTeleportStatus(creature.AnimalType());
    creature.SetWalkstate();
}

// --- restored at room load ----------------------------------------------------------------------------

void BedBehaviour::LayDown(AnimalBehaviour& creature) {
    PlaySleepAnimations(creature);
    creature.EnableShadow(false);
    StartSleepingSound();
    creature.jumpTime = 1.0f;
    creature.GetTransform().SetPosition(LyingPoint(creature.bedSeat));
    creature.GetTransform().SetEulerAngles({0.0f, 0.0f, animalRotWhileSleeping});
    creature.Sleep();
    // Repeated so the sleeping angle stands whatever Sleep does to the rotation.
    creature.GetTransform().SetEulerAngles({0.0f, 0.0f, animalRotWhileSleeping});
    engine::Physics::SyncTransforms();
}

// Puts saved sleepers back place by place. A free place or an expired sleep moves on to the next
// one, while missing data or a missing creature logs an error and ends the loop, leaving later
// places as they are. The creatures have to be in the room already, since they are looked up by
// type.
void BedBehaviour::TryLoadBabyIntoToy() {
    isInitialized = true;
    if (animals.size() < timers.size()) animals.resize(timers.size());
    BedDataManager& beds = BedDataManager::Instance();
    BedData* record = beds.GetBedData(bedType);
    const std::string name = BedName(bedType);
    if (record == nullptr) {
        engine::Log::Error("Error while getting bed data. Bed type: " + name);
        return;
    }
    for (int index = 0; index < SeatCount(); ++index) {
        if (!record->hasSeatArray) {
            engine::Log::Error("Error while getting bed seat. Bed type: " + name + " no bed seats");
            break;
        }
        if (index >= static_cast<int>(record->Seats.size())) {
            engine::Log::Error("Error while getting bed seat. Bed type: " + name + " seat index " + std::to_string(index));
            break;
        }
        BedSeatSaveData& seat = record->Seats[static_cast<std::size_t>(index)];
        Timer* timer = SeatTimer(index);
        if (!seat.IsActive) {
            if (timer) timer->Hide();
            continue;
        }
        engine::DateTime start;
        engine::DateTime end;
        if (!beds.TryGetBedStartAndEndTimes(bedType, index, start, end)) {
            engine::Log::Error("Error while getting bed seat times. Bed type: " + name);
            break;
        }
        AnimalsManager* manager = RoomAnimals();
        AnimalBehaviour* creature = manager ? manager->FindAnimalByType(seat.AnimalType) : nullptr;
        const std::string missing = "Error while getting animal for bed. Bed type: " + name +
                                    " animal type: " + std::string(EnumName(seat.AnimalType));
        // Compared by wall clock, so time spent outside the game counts: an end of 12:00:50 has
        // passed when the room loads at 12:01:00.
        if (engine::Clock::Now() >= end) {
            // The sleep ended while the player was away: the place is free, the sleeper rested.
            if (timer) timer->Hide();
            // Saved before the creature is checked, so the place is freed even if its sleeper
            // can't be found.
            seat.IsActive = false;
            beds.SaveBedData(bedType);
            if (creature == nullptr) {
                engine::Log::Error(missing);
                break;
            }
            creature->selfSleep = seat.IsSelfEquiped;
            if (creature->coolDownTimer) creature->coolDownTimer->StartTimer(*this, WAKE_COOL_DOWN);
            continue;
        }
        if (creature == nullptr || creature->State() == AnimalState::InToy) {
            engine::Log::Error(missing);
            break;
        }
        OnBedEnter();
        if (timer) {
            timer->GetGameObject().SetActive(true);
            timer->Show();
            timer->SetTime(end, start);
        }
        bool anyEmpty = false;
        for (int place = 0; place < SeatCount() && !anyEmpty; ++place) anyEmpty = IsSeatEmpty(place);
        if (anyEmpty) {
            creature->InitBedSeatData(index, true, false);
            BeginEquip(creature, true);
            // BeginEquip returns no result, so the creature's bed state shows whether it was
            // accepted; a refused one isn't laid down.
            if (creature->animalBedState == AnimalBedState::Equipped) LayDown(*creature);
        } else {
            engine::Log::Error("Didn't find empty seat in Bed type: " + name + " animal type: " +
                               std::string(EnumName(seat.AnimalType)));
        }
    }
    TryEnableHoverFeedback();
}

// --- CollisionDetector ------------------------------------------------------------------------------------

void CollisionDetector::OnTriggerEnter(engine::Collider& other) {
    // A toy takes precedence when both references are set, and with neither the contact is
    // ignored.
    if (ToyBase* target = toy.Get()) {
        target->OnTriggerEnter(other);
    } else if (BedBehaviour* target = bed.Get()) {
        target->OnBedTriggerEnter(other);
    }
}
