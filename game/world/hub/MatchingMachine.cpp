/*
 * Runs the breeding machine from drop to egg. Creatures enter through TryPutAnimalInPod,
 * DisplayResult judges the pair, BeginMatching starts a run, and Update watches the pods, counts
 * the time and hands over to FinishMatchingSequence, which empties the pods and adds the egg. Both
 * pods, result, matchingResult and matchingInProgress_ are shared by these steps, so a pod is
 * emptied first and the result judged afterwards. Init has to run before any drop, because it
 * gives the pods their pointer back to the machine and restores a saved run. The start button at
 * the end only turns a short touch into a BeginMatching call.
 */
#include "game/world/hub/MatchingMachine.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/analytics/AnalyticsTracker.h"
#include "game/framework/sound/SoundController.h"
#include "game/world/creatures/AnimalAnimationsList.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/creatures/AnimalsManager.h"
#include "game/world/hub/HubSounds.h"
#include "game/world/hub/PopupMatchingHint.h"
#include "game/world/hub/ShopController.h"
#include "game/world/rooms/RoomBase.h"
#include "sdk/core/SavedData.h"

using Wrenfield::SavedData;

namespace {

// Set to 1 by StartTimer and back to 0 when a run finishes or is cancelled; Init reads it to
// decide whether there is a run to resume.
constexpr const char* ACTIVE_KEY = "MatchingMachineActive";

// Pods count from 1 here, so pod 1 gives "MatchingAnimalType1", while podId in TryPutAnimalInPod
// and the index of runParents_ start at 0.
std::string ParentKey(int pod) { return "MatchingAnimalType" + std::to_string(pod); }

// Null when there is no room or the room has no shop, so callers test the pointer before each use.
ShopController* Shop() {
    RoomBase* room = RoomBase::instance();
    return room ? room->shopController.Get() : nullptr;
}

void RefreshShopButton(BabyTypes kind) {
    if (ShopController* shop = Shop()) shop->UpdateTeleportStatus(kind);
}

void PlayToySound(MainRoomToysSounds sound, float x) { HubSounds::PlayToy(sound, x); }

// The creature's touch colliders, off while the machine works on it.
void SetTouchCollidersEnabled(AnimalBehaviour& creature, bool enabled) {
    if (creature.collideableCollider) creature.collideableCollider->SetEnabled(enabled);
}

}  // namespace

AnimalBehaviour* MatchingPod::Animal() const { return animal.Get(); }

// The reference and the flag change together here; assigning animal directly would leave Full()
// answering for the previous creature.
void MatchingPod::Put(AnimalBehaviour* creature) {
    animal = creature;
    occupied = creature != nullptr;
}

// Falls back to the machine's own position when no snap point is set, and to the origin when there
// is no machine either.
engine::Vector3 MatchingPod::SnapPoint() const {
    if (podSnap) return podSnap->Position();
    return machine ? machine->GetTransform().Position() : engine::Vector3{};
}

// A pod without a machine has no run that could hold the creature, so the answer is yes.
bool MatchingPod::AnimalCanBeTeleportedOut() const { return machine == nullptr || machine->AnimalCanBeTeleportedOut(); }

// The machine does the work, because removing a creature also has to cancel the run and judge the
// pods again.
void MatchingPod::TryForceRemove(AnimalBehaviour& creature) {
    if (machine) machine->TryForceRemove(creature);
}

bool MatchingPod::IsMatching() const { return machine != nullptr && machine->MatchingInProgress(); }

void MatchingPod::EnablePodTouchCollider(bool enabled) {
    if (boxCol) boxCol->SetEnabled(enabled);
}

// --- set-up ----------------------------------------------------------------------------------

void Machine::Init() {
    UnlockableItem::Init();
    engine::Vector3 at = GetTransform().Position();
    // The height is derived from the depth, by the same rule that JumpOut uses for its landing
    // spot.
    at.y = RoomBase::GetYFromZ(at.z);
    GetTransform().SetPosition(at);
    result = MachineResults::Waiting;
    InitAnimations();
    if (transformClouds) transformClouds->SetActive(false);
    // Has to come before a saved pair is put back below: the creatures are handed these pods,
    // which answer through the machine.
    pod1.machine = this;
    pod2.machine = this;
    if (SavedData::GetInt(ACTIVE_KEY, 0) == 1) {
        const auto first = static_cast<BabyTypes>(SavedData::GetInt(ParentKey(1), 0));
        const auto second = static_cast<BabyTypes>(SavedData::GetInt(ParentKey(2), 0));
        AnimalsManager* animals = AnimalsManager::Instance();
        AnimalBehaviour* left = animals ? animals->FindAnimalByType(first) : nullptr;
        AnimalBehaviour* right = animals ? animals->FindAnimalByType(second) : nullptr;
        // Two equal saved kinds can lead to the same creature, and one creature cannot fill both
        // pods, so that case is dropped like a missing parent.
        if (left == nullptr || right == nullptr || left == right) {
            engine::Log::Info("Machine: the saved match misses a parent and is cleared");
            SavedData::SetInt(ACTIVE_KEY, 0);
        } else {
            // Set before the pods are filled, so IsMatching() is already true when each creature
            // receives its pod. The elapsed time is not saved: workingTimer starts from 0 and the
            // resumed run takes its full time.
            matchingInProgress_ = true;
            PutAnimalInPod(*left, pod1);
            PutAnimalInPod(*right, pod2);
            // matchingResult is not saved either; it is worked out again from the pair, and the
            // shop update below needs it.
            DisplayResult();
            // StartTimer does not run on this path, so the pair that FinishMatchingSequence
            // compares against is filled in here.
            runParents_[0] = first;
            runParents_[1] = second;
            // A resumed run holds its parents as a started one does.
            SetTouchCollidersEnabled(*left, false);
            SetTouchCollidersEnabled(*right, false);
            if (ShopController* shop = Shop()) shop->UpdateShopAnimal(matchingResult, true);
        }
    }
    SetLook("idle");
}

// All four looks share one track, so starting one replaces the one before. Without a valid
// skeleton animator_ stays null and SetLook merely records the name.
void Machine::InitAnimations() {
    const int special = static_cast<int>(AnimationTrack::Special);
    idleAni_ = SpineAni(machineIdle, special);
    correctAni_ = SpineAni(machineCorrect, special);
    wrongAni_ = SpineAni(machineWrong, special);
    processingAni_ = SpineAni(machineProcessing, special);
    engine::SkeletonAnimation* skeleton = machineSpineObj.Get();
    if (skeleton == nullptr) return;
    skeleton->Initialize(false);
    if (skeleton->IsValid()) animator_ = std::make_unique<SpineAnimationsController>(*skeleton);
}

// Keeps the pointer and not a copy, so pass a string literal. The name is stored before the
// animator test, which keeps Look() right on a machine without a skeleton; a name that is not
// recognised plays the idle animation.
void Machine::SetLook(const char* look) {
    look_ = look;
    if (!animator_) return;
    const std::string_view name(look);
    const SpineAni& ani = name == "correct" ? correctAni_ : name == "wrong" ? wrongAni_ : name == "processing" ? processingAni_ : idleAni_;
    if (ani.IsSet()) animator_->PlayAnimation(ani, true);
}

void Machine::SetMachineIdleAnim() { SetLook("idle"); }

// --- pods ------------------------------------------------------------------------------------------

void Machine::TryPutAnimalInPod(AnimalBehaviour& creature, int podId) {
    MatchingPod& pod = podId == 0 ? pod1 : pod2;
    // Full() reads the flag, so a pod whose creature object has vanished still refuses a drop
    // until Update has freed it.
    if (pod.Full()) return;
    PutAnimalInPod(creature, pod);
}

void Machine::PutAnimalInPod(AnimalBehaviour& creature, MatchingPod& pod) {
    pod.Put(&creature);
    creature.PutInsidePod(pod);
    MatchingPod& other = &pod == &pod1 ? pod2 : pod1;
    if (!other.Full()) {
        // With one creature in, the hint looks for a pair that includes it and gives a kind not
        // owned yet. If there is none, the machine shows "wrong" at once, without waiting for a
        // second creature.
        const bool found = matchingHint && matchingHint->TryShowHintWithAnimal(creature.AnimalType());
        if (!found) SetResultWrong();
    }
    // Changes nothing while just one pod is full, so a "wrong" look set above stays visible.
    DisplayResult();
    // An occupied pod stops taking touches; each place here that empties a pod turns the collider
    // on again.
    if (pod.boxCol) pod.boxCol->SetEnabled(false);
    SoundParams params;
    params.positionX = GetTransform().Position().x;
    if (auto* sounds = SoundController::Instance()) sounds->PlayAnimalSound(AnimalSounds::AnimalDrop, params);
}

// Judges only a full pair. With one pod full the look stays as it is, and with none it returns to
// idle, while result and matchingResult keep their last values.
void Machine::DisplayResult() {
    if (AreBothPodsEquipped()) {
        matchingResult = matchingSchemeData.TryMatch(pod1.Animal()->AnimalType(), pod2.Animal()->AnimalType());
        // None means the two kinds have no combination; a kind the player already owns counts as
        // wrong too, since the machine gives each kind once.
        if (matchingResult == BabyTypes::None || AnimalDataManager::AnimalExists(matchingResult)) {
            SetResultWrong();
        } else {
            SetResultCorrect();
        }
    } else if (!IsOnePodEquipped()) {
        SetLook("idle");
    }
}

void Machine::SetResultWrong() {
    SetLook("wrong");
    result = MachineResults::Wrong;
    PlayToySound(MainRoomToysSounds::MachineNegative, GetTransform().Position().x);
    // An optional hint may give way here to a pair the player can match right now; a full hint is
    // left standing.
    if (matchingHint && matchingHint->popupType == PopupMatchingHint::PopupType::OptionalHint) matchingHint->TryShowHint();
}

// Correct is the one result that lets BeginMatching start a run.
void Machine::SetResultCorrect() {
    SetLook("correct");
    result = MachineResults::Correct;
    PlayToySound(MainRoomToysSounds::MachineApprove, GetTransform().Position().x);
}

// --- running ----------------------------------------------------------------------------------------

void Machine::BeginMatching() {
    // A second press during a run is ignored, so the timer and the saved pair stay untouched.
    if (matchingInProgress_) return;
    if (AreBothPodsEquipped() && result == MachineResults::Correct) {
        AnimalBehaviour& left = *pod1.Animal();
        AnimalBehaviour& right = *pod2.Animal();
        RefreshShopButton(left.AnimalType());
        RefreshShopButton(right.AnimalType());
        SetTouchCollidersEnabled(left, false);
        SetTouchCollidersEnabled(right, false);
        StartTimer();
        // Update's check for a kind that has become owned looks for Correct, so it no longer
        // applies to a run started here; FinishMatchingSequence makes that check at the end.
        result = MachineResults::Waiting;
        matchingInProgress_ = true;
        // The shop counts the kind as taken from the start of the run, before the egg exists;
        // CancelMatching puts the real state back.
        if (ShopController* shop = Shop()) shop->UpdateShopAnimal(matchingResult, true);
        PlayToySound(MainRoomToysSounds::MachineWorking, GetTransform().Position().x);
        return;
    }
    if (matchingHint) {
        // TryShowHint returns at once during a cool-down, so the cool-down is lifted first and the
        // press gets its hint.
        if (matchingHint->state == PopupState::CoolDown) matchingHint->state = PopupState::Inactive;
        matchingHint->TryShowHint();
    }
}

// Records the pair in memory for the final comparison and in the saved data for Init. It does not
// reset workingTimer, which finishing or cancelling leaves at 0.
void Machine::StartTimer() {
    if (!AreBothPodsEquipped()) return;
    SetLook("processing");
    runParents_[0] = pod1.Animal()->AnimalType();
    runParents_[1] = pod2.Animal()->AnimalType();
    SavedData::SetInt(ACTIVE_KEY, 1);
    SavedData::SetInt(ParentKey(1), static_cast<int>(runParents_[0]));
    SavedData::SetInt(ParentKey(2), static_cast<int>(runParents_[1]));
    if (matchingHint) matchingHint->Hide();
}

// Does nothing without a run, so it can be called on any removal. Emptying the pod is left to the
// caller.
void Machine::CancelMatching() {
    if (!matchingInProgress_) return;
    matchingInProgress_ = false;
    workingTimer = 0.0f;
    SavedData::SetInt(ACTIVE_KEY, 0);
    // matchingResult still names the kind of the cancelled run, so the shop gets that kind's real
    // state in place of the early "true" from BeginMatching.
    if (ShopController* shop = Shop()) shop->UpdateShopAnimal(matchingResult, AnimalDataManager::AnimalExists(matchingResult));
    engine::Log::Info("Machine: the match was cancelled");
}

void Machine::Update() {
    // While one pod is hovered the other may not react, so a creature dragged near both lights up
    // one; with neither hovered, both are open again.
    if (pod1.hover && pod1.hover->Hovering()) {
        if (pod2.hover) pod2.hover->SetCanHover(false);
    } else if (pod2.hover && pod2.hover->Hovering()) {
        if (pod1.hover) pod1.hover->SetCanHover(false);
    } else {
        if (pod1.hover) pod1.hover->SetCanHover(true);
        if (pod2.hover) pod2.hover->SetCanHover(true);
    }
    const float dt = engine::Time::DeltaTime();
    // Reloading the timer on expiry gives the next cool-down its full two seconds. The flag does
    // not stop a run from starting, it only delays its finish.
    if (onCooldown) {
        cooldownTimer -= dt;
        if (cooldownTimer <= 0.0f) {
            onCooldown = false;
            cooldownTimer = COOLDOWN_TIME;
        }
    }
    for (MatchingPod* pod : {&pod1, &pod2}) {
        if (!pod->Full()) continue;
        // The creature counts as present only while its object lives and its state is InPod. The
        // null test comes first because the reference can go empty while the pod is still marked
        // full.
        if (pod->Animal() != nullptr && pod->Animal()->State() == AnimalState::InPod) continue;
        // Dragged out or taken away: the pod is free and a running match ends without an egg.
        if (pod->boxCol) pod->boxCol->SetEnabled(true);
        // Emptied before the calls below, so DisplayResult sees the pod as free. If both pods lose
        // their creature in one frame, the second cancel finds no run and does nothing.
        pod->Put(nullptr);
        CancelMatching();
        DisplayResult();
    }
    if (!AreBothPodsEquipped()) return;
    // The kind may become owned while its pair sits in the pods. SetResultWrong changes result, so
    // this branch runs once and not on each frame.
    if (result == MachineResults::Correct && AnimalDataManager::AnimalExists(matchingResult)) {
        SetResultWrong();
        matchingInProgress_ = false;
        if (matchingHint) matchingHint->Hide();
        return;
    }
    if (!matchingInProgress_) return;
    workingTimer += dt;
    // With frames of 0.5 s the run ends on the fourth, when the timer reaches 2.0. If a cool-down
    // is still on, the finish waits for it.
    if (workingTimer >= MATCHING_TIME && !onCooldown) {
        FinishMatchingSequence();
        onCooldown = true;
    }
}

void Machine::FinishMatchingSequence() {
    workingTimer = 0.0f;
    if (matchingHint) matchingHint->BeginCoolDown();
    AnimalBehaviour* left = pod1.Animal();
    AnimalBehaviour* right = pod2.Animal();
    // The egg only for the pair that started the run, still a kind nobody has.
    const bool samePair = left && right && left->AnimalType() == runParents_[0] && right->AnimalType() == runParents_[1];
    const BabyTypes egg = samePair ? matchingSchemeData.TryMatch(runParents_[0], runParents_[1]) : BabyTypes::None;
    for (MatchingPod* pod : {&pod1, &pod2}) {
        // The pod is freed now and not at landing, so Update does not take the jump for a removal;
        // the creature itself is released when JumpOut ends.
        if (AnimalBehaviour* creature = pod->Animal()) StartCoroutine(JumpOut(engine::Ref<AnimalBehaviour>(creature)));
        pod->Put(nullptr);
        if (pod->boxCol) pod->boxCol->SetEnabled(true);
    }
    // Ownership is tested again because the kind may have been gained during the run. If any test
    // fails, the run still ends in the normal way, just without an egg.
    if (egg != BabyTypes::None && egg == matchingResult && !AnimalDataManager::AnimalExists(egg)) {
        AnimalsManager* animals = AnimalsManager::Instance();
        const engine::Vector3 at = animals ? animals->GetEggSpawnPosition() : engine::Vector3{};
        auto& player = PlayerDataManager::Instance();
        const int spawnId = player.GlobalAnimalId();
        // The egg takes the current id and the next one is stored, so with 7 saved the egg gets 7
        // and 8 is kept. Skipping this would give two animals the same id.
        player.SetGlobalAnimalId(spawnId + 1);
        // The record has to exist before InstantiateBabyAnimal, which is given the stored copy.
        // Without an AnimalsManager the egg is still recorded, only not placed.
        AnimalDataManager::Instance().AddNewAnimalData(egg, AnimalData(spawnId, egg, BabyLifeTypes::Egg));
        AnalyticsTracker::TrackEggSpawned(egg);
        if (animals) animals->InstantiateBabyAnimal(*AnimalDataManager::Instance().GetAnimalData(egg), at, 0.0f);
        engine::Log::Info("Machine: made the egg of " + EnumName(egg));
    } else {
        engine::Log::Error("Machine: the pair in the pods is not the one that started; no egg");
    }
    matchingInProgress_ = false;
    SetLook("idle");
    SavedData::SetInt(ACTIVE_KEY, 0);
    // Counts finished runs, with or without an egg; cancelled runs are left out.
    PlayerDataManager::Instance().SetMatchingCount(PlayerDataManager::Instance().MatchingCount() + 1);
    if (matchingHint) matchingHint->TryShowHint();
}

void Machine::Release(AnimalBehaviour& creature) {
    creature.RemovedFromPod();
    RefreshShopButton(creature.AnimalType());
}

// Plays an emotion, a squat and a one-second arc, then releases the creature. It may be destroyed
// during any wait, so the reference is tested again after each one.
engine::Routine Machine::JumpOut(engine::Ref<AnimalBehaviour> creature) {
    if (!creature) co_return;
    const engine::Vector3 start = creature->GetTransform().Position();
    // The landing depth is kept between -3 and 0: a start at 1.2 lands at 0 and one at -5 lands at
    // -3.
    const float endZ = std::clamp(start.z, -3.0f, 0.0f);
    const engine::Vector3 end{start.x + engine::Random::Range(-2.0f, 2.0f), RoomBase::GetYFromZ(endZ), endZ};
    const int emotion = static_cast<int>(AnimationTrack::Emotion);
    AnimalAnimationsList* list = creature->animList.Get();
    if (creature->animController) {
        creature->animController->ResetTrack(emotion);
        if (list && !list->ActionClickEmotions().empty()) creature->animController->PlayRandomAnimation(list->ActionClickEmotions(), true);
    }
    co_await engine::WaitForSeconds(engine::Random::Range(0.75f, 1.25f));
    if (!creature) co_return;
    float squat = AnimalBehaviour::SQUAT_DURATION;
    if (creature->animController) creature->animController->ResetTrack(emotion);
    if (creature->animationsData && creature->animationsData->squat.IsSet()) {
        // The animation's own length replaces the default wait, so the leap begins as the squat
        // ends.
        if (auto entry = creature->PlayAnimation(creature->animationsData->squat, false)) squat = entry->Duration();
    }
    co_await engine::WaitForSeconds(squat);
    if (!creature) co_return;
    if (creature->animationsData) creature->PlayAnimation(creature->animationsData->inTheAir, true);
    float t = 0.0f;
    while (t < 1.0f && creature) {
        // Capped at 1 so that the last step lands exactly on end, however long the frame was.
        t = std::min(1.0f, t + engine::Time::DeltaTime());
        engine::Vector3 at = start + (end - start) * t;
        // At t = 0.25 this adds 0.75 and at 0.5 the full 1, while at 0 and 1 it adds nothing, so
        // start and landing are not shifted.
        at.y += 4.0f * 1.0f * t * (1.0f - t);  // a parabola of height 1
        creature->GetTransform().SetPosition(at);
        co_await engine::NextFrame();
    }
    if (creature) Release(*creature.Get());
}

void Machine::TryForceRemove(AnimalBehaviour& creature) {
    for (MatchingPod* pod : {&pod1, &pod2}) {
        if (pod->Animal() == &creature) {
            pod->Put(nullptr);
            if (pod->boxCol) pod->boxCol->SetEnabled(true);
        }
    }
    // Runs even if neither pod holds the creature, which is the case during JumpOut, when its pod
    // is already empty.
    Release(creature);
    CancelMatching();
    // CancelMatching returns early without a run, so the timer is cleared here as well.
    workingTimer = 0.0f;
    DisplayResult();
}

// --- the start button -------------------------------------------------------------------------------

void MachineButton::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    Touchable::OnTouch(touch);
    clickPos = {touch->screenPos.x, touch->screenPos.y};
}

bool MachineButton::HasClicked() {
    const bool clicked = state == ButtonState::Clicked;
    // Only Clicked is taken back, so one press is reported once; Canceled stays until a later
    // touch ends.
    if (clicked) state = ButtonState::Neutral;
    return clicked;
}

void MachineButton::Update() {
    if (!activeTouch || activeTouch->active) return;
    // Read before OnTouchEnd, so nothing below depends on activeTouch once that call has run.
    const engine::Vector2 at{activeTouch->screenPos.x, activeTouch->screenPos.y};
    OnTouchEnd(false);
    // A touch from (100, 100) to (130, 140) moved exactly 50 and is cancelled; one ending at (130,
    // 139) moved about 49.2 and counts as a click.
    state = (at - clickPos).Magnitude() < CLICK_RADIUS ? ButtonState::Clicked : ButtonState::Canceled;
}

void ButtonMachineStart::Update() {
    // The base update runs first, so a touch that ended is acted on in the same frame.
    MachineButton::Update();
    if (!HasClicked()) return;
    HubSounds::PlayUI(UISounds::ButtonClick);
    if (machine) machine->BeginMatching();
}
