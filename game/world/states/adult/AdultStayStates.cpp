// Stays: taking part in a dialogue, being petted by the puppy, sitting in a toy, lying in a
// bed, riding in a machine pod, sleeping, and the creature's own birthday.
#include "engine/tween/Tweens.h"
#include "game/appearance/AnimalSkinsManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/input/WrenTouch.h"
#include "game/world/hub/ShopController.h"
#include "game/world/rooms/RoomBase.h"
#include "game/world/states/AdultStates.h"
#include "game/world/states/adult/AdultStateHelpers.h"

namespace StateMachine::AnimalStateBehaviours {

using namespace adult;

namespace {

// Passes the creature's kind to the room's shop controller. The toy, bed and sleeping states call
// it on entry; with no room or no shop controller it does nothing.
void UpdateTeleportStatus(AnimalBehaviour& host) {
    RoomBase* room = RoomBase::instance();
    if (ShopController* shop = room ? room->shopController.Get() : nullptr) shop->UpdateTeleportStatus(host.AnimalType());
}

}  // namespace

// --- AnimalTalkingState ----------------------------------------------------------------------

void AnimalTalkingState::OnStateEnter(AnimalBehaviour& host) {
    StateBehaviour::OnStateEnter(host);
    const bool right = FacingRight(host);
    const AnimalAnimationsData& anims = Anims(host);
    SpineAnimationsController* controller = host.animController.get();
    // trackableEntry has to end up as the last animation started here, because UpdateState waits
    // for it before the dialogue goes on. A crawling creature with a pacifier first stores the
    // stand-up entry, then replaces it with the pacifier entry queued behind it, so both have
    // played by then.
    if (host.IsCrawling()) {
        SpineAnimationsController::Entry standUp = host.PlayAnimation(Side(anims.sitEndDirectional, right), false);
        if (controller) controller->trackableEntry = standUp;
        if (host.IsUsingPacifier) {
            if (controller) {
                controller->trackableEntry =
                    controller->AddToPlaySequence(Side(anims.pacifierMouthToBackDirectional, right), false, 0.0f);
            }
            host.IsUsingPacifier = false;
        }
        host.walkingType = WalkTypes::Walk;
    } else if (host.IsUsingPacifier) {
        SpineAnimationsController::Entry out = host.PlayAnimation(Side(anims.pacifierMouthToBackDirectional, right), false);
        if (controller) controller->trackableEntry = out;
        host.IsUsingPacifier = false;
    }
    // Forces can't shift a kinematic body, so the creature holds its place during the dialogue
    // until OnStateExit releases it.
    SetKinematic(host, true);
    // BeginWalk reads this flag: the next walk draws its destination a second time and clears the
    // flag.
    host.checkForObjectsInPath = true;
    host.ignoreCollisionTimer = host.ignoreCollisionTime;
}

void AnimalTalkingState::UpdateState() {
    AnimalBehaviour& host = *behaviour;
    if (!host.animController || !Completed(host.animController->trackableEntry) || !host.onDialogGetUp) return;
    // The callback is moved out and the member emptied before the call, so it runs once per
    // dialogue and may itself store a new one. The call comes last because it may switch the
    // state, and nothing here touches this object afterwards.
    auto getUp = std::move(host.onDialogGetUp);
    host.onDialogGetUp = nullptr;
    getUp();
}

void AnimalTalkingState::OnStateExit() {
    SetKinematic(*behaviour, false);
    behaviour->ignoreCollisionTimer = behaviour->ignoreCollisionTime;
}

void AnimalPettingState::OnStateEnter(AnimalBehaviour& host) {
    StateBehaviour::OnStateEnter(host);
    SetKinematic(host, true);
}

// --- toys, beds, pods ------------------------------------------------------------------------------

void AnimalInToyState::OnStateEnter(AnimalBehaviour& host) {
    StateBehaviour::OnStateEnter(host);
    UpdateTeleportStatus(host);
}

void AnimalInToyState::UpdateState() {
    AnimalBehaviour& host = *behaviour;
    const auto touch = host.touch();
    IAnimalToy* toy = host.toy;
    if (!touch || touch->gesture != TouchGesture::Swipe || toy == nullptr) return;
    // A swipe counts only when the toy allows removal by hand and holds the creature fully; while
    // it is still getting in or out, the swipe is ignored.
    if (!toy->AnimalCanBeRemovedManually() || toy->CurrentToyState() != ToyState::Equipped) return;
    toy->SetSquatBeforeJump(false);
    toy->BeginRemove(&host);
    // Dropping the touch keeps the same swipe from being handled again on the next frame.
    host.setTouch(nullptr);
}

void AnimalInBedState::OnStateEnter(AnimalBehaviour& host) {
    StateBehaviour::OnStateEnter(host);
    UpdateTeleportStatus(host);
}

void AnimalInPodState::OnStateEnter(AnimalBehaviour& host) {
    StateBehaviour::OnStateEnter(host);
    host.EnableShadow(false);
    ResetTrack(host, AnimationTrack::Movement);
    ResetTrack(host, AnimationTrack::Emotion);
    // Direction 1 rides facing right and 0 facing left. Without a pod the value is -1, which
    // matches neither test, so no ride animation starts.
    const int direction = host.machinePod ? host.machinePod->Direction() : -1;
    if (direction == 1) host.PlayAnimation(Anims(host).rideIdleDirectional.Right(), true);
    if (direction == 0) host.PlayAnimation(Anims(host).rideIdleDirectional.Left(), true);
}

void AnimalInPodState::OnStateExit() {
    behaviour->EnableShadow(true);
    // Entry doesn't set the trigger flag; clearing it on exit makes the collider solid again
    // whichever code had set it.
    if (behaviour->sphereCollider) behaviour->sphereCollider->SetIsTrigger(false);
}

void AnimalSleepingState::OnStateEnter(AnimalBehaviour& host) {
    StateBehaviour::OnStateEnter(host);
    UpdateTeleportStatus(host);
    host.PlayAnimation(Anims(host).lay, true);
    host.PlayAnimation(Anims(host).eyesClose, true);
}

// --- the birthday ------------------------------------------------------------------------------------

void AnimalBirthdayState::OnStateEnter(AnimalBehaviour& host) {
    StateBehaviour::OnStateEnter(host);
    // The pacifier goes to the back at once: the animation is started at its end.
    if (SpineAnimationsController::Entry entry = host.PlayAnimation(Anims(host).frontPacifierHandToBack, false)) {
        entry->SetTrackTime(entry->Duration());
    }
    // Cleared outside the block above, so the pacifier counts as put away even when the animation
    // gave no entry.
    host.IsUsingPacifier = false;
    ResetTrack(host, AnimationTrack::Emotion);
    ResetTrack(host, AnimationTrack::Movement);
    // Tweens can be attached to the transform or to the game object, so both are cleared; one left
    // running would go on changing the creature during the party.
    engine::Tweens::Kill(host.GetTransform());
    engine::Tweens::Kill(host.GetGameObject());
    if (host.collideableCollider) host.collideableCollider->SetEnabled(false);
    ResetTrack(host, AnimationTrack::Emotion);
    SetKinematic(host, true);
}

void AnimalBirthdayState::OnStateExit() {
    // The party's hat and look go: the creature's own skin as at its spawn.
    AnimalBehaviour& host = *behaviour;
    const BabyTypes kind = host.AnimalType();
    // The clothes flag is set from the saved clothing before the skin is rebuilt, then read again
    // below. With nothing saved it starts as false, and the default clothes are added if the
    // player data asks for them; saved clothing normally skips that step.
    host.SetHasClothes(!PlayerDataManager::Instance().GetBabyClothing(kind).empty());
    host.TryInitSkin();
    if (!host.HasClothes() && PlayerDataManager::Instance().GetShouldHaveDefaultClothes(kind, true)) {
        if (AnimalClothingWrapper* clothes = host.animalClothingWrapper.Get()) clothes->AddDefaultClothes(true);
    }
}

}  // namespace StateMachine::AnimalStateBehaviours
