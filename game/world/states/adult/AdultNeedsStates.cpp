// Needs: meals (a Baby's counted and saved at once), hunger, waiting for food, stopping for
// food held over the creature, and droppings.
#include <string>

#include "engine/core/Time.h"
#include "game/world/states/AdultStates.h"
#include "game/world/states/adult/AdultStateHelpers.h"
#include "sdk/core/SavedData.h"

namespace StateMachine::AnimalStateBehaviours {

using namespace adult;

namespace {

// The three animations of a meal or a drink, each followed by its sound; the last one is
// the controller's trackable entry.
void PlayMeal(AnimalBehaviour& host, const SpineAni& start, const SpineAni& middle, const SpineAni& end,
              AnimalSounds startSound, AnimalSounds middleSound, AnimalSounds endSound) {
    // Clears the face and the movement so that neither plays over the meal, and the creature is
    // held still until EndMeal.
    ResetTrack(host, AnimationTrack::Emotion);
    ResetTrack(host, AnimationTrack::Movement);
    PlaySound(host, startSound);
    SetKinematic(host, true);
    SpineAnimationsController* controller = host.animController.get();
    if (controller == nullptr) return;
    // The callbacks run later, when the creature may be gone, so they hold a Ref and look it up
    // again instead of keeping a raw pointer.
    engine::Ref<AnimalBehaviour> creature(&host);
    auto soundAfter = [creature](AnimalSounds sound) {
        return [creature, sound](engine::TrackEntry&) {
            if (AnimalBehaviour* alive = creature.Get()) PlaySound(*alive, sound);
        };
    };
    SpineAnimationsController::Entry first = controller->PlayAnimation(start, false);
    // The middle sound starts when the first animation completes, and the end sound when the
    // middle one does. The last animation has no callback; its entry is what WalkOnAfterMeal waits
    // for.
    if (first) first->OnComplete() += soundAfter(middleSound);
    controller->AddToPlaySequence(middle, soundAfter(endSound), nullptr, 0.0f, false);
    controller->trackableEntry = controller->AddToPlaySequence(end, false, 0.0f);
}

void EndMeal(AnimalBehaviour& host) {
    ResetTrack(host, AnimationTrack::Eat);
    // Both meal states call this on exit, even when a meal is cut short. Clearing the entry keeps
    // a later state from taking the finished meal for its own animation.
    if (host.animController) host.animController->trackableEntry = nullptr;
    SetKinematic(host, false);
}

void WalkOnAfterMeal(AnimalBehaviour& host) {
    if (!host.animController || !Completed(host.animController->trackableEntry)) return;
    // A creature that crawled before the meal goes on upright.
    host.walkingType = WalkTypes::Walk;
    host.SetState(AnimalState::Walking);
}

}  // namespace

// --- meals -----------------------------------------------------------------------------------

void AnimalEatingState::OnStateEnter(AnimalBehaviour& host) {
    StateBehaviour::OnStateEnter(host);
    if (host.LifeType() == BabyLifeTypes::Baby) {
        host.babyHungerTimer = 0.0f;
        // Counted and saved on entry, so a meal that is interrupted or followed by closing the
        // game still counts.
        host.babyFeedCounter += 1;
        Wrenfield::SavedData::SetInt("babyFeedCounter" + std::to_string(host.spawnId), host.babyFeedCounter);
    }
    host.adultHungerTimer = 0.0f;
    ShowBubble(host, MindBubbleState::Happy, 0.0f);
    const AnimalAnimationsData& anims = Anims(host);
    PlayMeal(host, anims.eatStart, anims.eat, anims.eatEnd, AnimalSounds::BabyEatStart, AnimalSounds::BabyEat,
             AnimalSounds::BabyEatEnd);
}

void AnimalEatingState::UpdateState() { WalkOnAfterMeal(*behaviour); }

void AnimalEatingState::OnStateExit() {
    AnimalBehaviour& host = *behaviour;
    EndMeal(host);
    // With a babyFeedCount of 3 the bubble first shows as the third meal ends, and again after
    // each later one while the creature is still a Baby.
    if (host.LifeType() == BabyLifeTypes::Baby && host.babyFeedCounter >= host.babyFeedCount) {
        ShowBubble(host, MindBubbleState::Growup, 0.0f);
    }
    host.trashFeedTimes += 1;
}

void AnimalEatingBottleState::OnStateEnter(AnimalBehaviour& host) {
    StateBehaviour::OnStateEnter(host);
    // A drink stills adult hunger but leaves the Baby's meal counter alone, so bottles do not
    // bring growing up closer.
    host.adultHungerTimer = 0.0f;
    ShowBubble(host, MindBubbleState::Happy, 0.0f);
    const AnimalAnimationsData& anims = Anims(host);
    PlayMeal(host, anims.eatBottleStart, anims.eatBottle, anims.eatBottleEnd, AnimalSounds::BabyDrinkStart,
             AnimalSounds::BabyDrink, AnimalSounds::BabyDrinkEnd);
}

void AnimalEatingBottleState::UpdateState() { WalkOnAfterMeal(*behaviour); }

void AnimalEatingBottleState::OnStateExit() {
    EndMeal(*behaviour);
    behaviour->trashFeedTimes += 1;
}

// --- hunger --------------------------------------------------------------------------------------

void AnimalHungryState::OnStateEnter(AnimalBehaviour& host) {
    StateBehaviour::OnStateEnter(host);
    host.timer = 0.0f;
    // The idle loops underneath while the hungry face plays once over it.
    host.PlayAnimation(Anims(host).idle0, true);
    host.PlayAnimation(Pacified(host, Anims(host).hungryPacifier, Anims(host).hungry), false);
    SetKinematic(host, true);
}

void AnimalHungryState::UpdateState() {
    behaviour->timer += engine::Time::DeltaTime();
    if (behaviour->timer >= HUNGRY_TIME) behaviour->SetWalkstate();
}

void AnimalHungryState::OnStateExit() {
    HideBubble(*behaviour);
    behaviour->waitTime = 0.0f;
    SetKinematic(*behaviour, false);
}

void AnimalWaitingForFoodState::OnStateEnter(AnimalBehaviour& host) {
    StateBehaviour::OnStateEnter(host);
    if (AnimalAnimationsList* lists = host.animList.Get(); lists && host.animController &&
                                                           !lists->DefaultIdleAnimations().empty()) {
        host.animController->LoopPlayAnimationList(lists->DefaultIdleAnimations());
    }
    host.PlayAnimation(Pacified(host, Anims(host).neutralPacifier, Anims(host).neutral), true);
    // The two times add up: 5 and 3 seconds would give 8. The timer then counts down, unlike the
    // host timers in the neighbouring states.
    hungryWaitTimer = hungryWaitTime + host.hungerDisplayTime;
    SetKinematic(host, true);
}

void AnimalWaitingForFoodState::UpdateState() {
    hungryWaitTimer -= engine::Time::DeltaTime();
    if (hungryWaitTimer <= 0.0f) behaviour->SetWalkstate();
}

void AnimalWaitingForFoodState::OnStateExit() {
    HideBubble(*behaviour);
    hungryWaitTimer = 0.0f;
    // Undoes the hold from entry, so the body can be pushed again in the next state.
    SetKinematic(*behaviour, false);
}

void AnimalStopForFoodState::OnStateEnter(AnimalBehaviour& host) {
    StateBehaviour::OnStateEnter(host);
    host.timer = 0.0f;
    host.PlayAnimation(host.IsCrawling() ? Anims(host).sit : Anims(host).idle0, true);
    host.PlayAnimation(Pacified(host, Anims(host).neutralPacifier, Anims(host).neutral), true);
    SetKinematic(host, true);
}

void AnimalStopForFoodState::UpdateState() {
    AnimalBehaviour& host = *behaviour;
    host.timer += engine::Time::DeltaTime();
    // This state does not set waitTime itself but uses what the host holds: AnimalWaitingState
    // leaves the length of its idle there, and AnimalHungryState leaves 0, which would end this
    // stop at the first update.
    if (host.timer >= host.waitTime) {
        host.timer = 0.0f;
        host.SetState(AnimalState::Waiting);
    }
}

// --- droppings -------------------------------------------------------------------------------------

void AnimalPoopingState::OnStateEnter(AnimalBehaviour& host) {
    StateBehaviour::OnStateEnter(host);
    host.poopTimer = 0.0f;
    // All three tracks are emptied, so no walk, face or unfinished meal mixes with the surprise.
    ResetTrack(host, AnimationTrack::Movement);
    ResetTrack(host, AnimationTrack::Emotion);
    ResetTrack(host, AnimationTrack::Eat);
    host.PlayAnimation(Anims(host).idle0, false);
    host.PlayAnimation(Pacified(host, Anims(host).surprisePacifier, Anims(host).surprise), false);
}

void AnimalPoopingState::UpdateState() {
    AnimalBehaviour& host = *behaviour;
    host.poopTimer += engine::Time::DeltaTime();
    if (host.poopTimer >= host.poopTime) {
        host.SetWalkstate();
        // The timer lives on the host and not in this state, so it outlasts the switch and is put
        // back to zero for whoever reads it next.
        host.poopTimer = 0.0f;
    }
}

}  // namespace StateMachine::AnimalStateBehaviours
