/*
 * Runs a creature's visit to the kitchen: it prepares the menu and camera, lets the creature ask
 * for foods and react to them, works the oven, cabinets and pot, and puts the room back
 * afterwards. A visit goes through BeginEquip, EndEquip, Update while equipped, BeginRemove and
 * EndRemove, and what the first steps switch on the last ones switch off. Reactions are built by
 * playing one animation at once and queueing the rest behind it. `wantedFood` points into the
 * loaded `foods`, so the two are cleared together. Delayed steps run as coroutines, which the next
 * BeginEquip cancels.
 */
#include "game/toys/kitchen/ToyKitchen.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics3d/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/framework/CurrentRoom.h"
#include "game/framework/SavedDataHelper.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/ads/AdViewer.h"
#include "game/framework/camera/AspectRatioListener.h"
#include "game/framework/camera/CameraMovement.h"
#include "game/framework/helpers/MathHelper.h"
#include "game/framework/input/TouchableEvent.h"
#include "game/framework/pooling/ParticlesController.h"
#include "game/framework/sound/SoundController.h"
#include "game/toys/kitchen/KitchenAreaTrigger.h"
#include "game/toys/kitchen/KitchenToyUiManager.h"
#include "game/framework/loading/SceneTransitionController.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/creatures/AnimalsManager.h"
#include "game/world/creatures/MindBubble.h"
#include "game/world/rooms/RoomBase.h"
#include "game/world/rooms/second/SecondRoom.h"
#include "game/world/rooms/second/TeleportTutorial.h"
#include "sdk/ads/AdServices.h"

namespace {

// Null for a missing creature as well as for one without animation data, so callers can pass
// `animal.Get()` straight in and test the result alone.
const AnimalAnimationsData* AnimationsOf(const AnimalBehaviour* creature) {
    return creature ? creature->animationsData.get() : nullptr;
}

// Long side over short side, preferring the listener's value once it is above zero. A 1080 x 2160
// screen gives 2.0, which is also the answer when the screen has no size yet: at 2.0 the zoom and
// the sideways shift below stay unscaled.
float ScreenAspect() {
    const float listened = AspectRatio::AspectRatioListener::CurrentAspectRatio();
    if (listened > 0.0f) return listened;
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    if (width <= 0 || height <= 0) return 2.0f;
    // The game is held upright: the aspect is the long side over the short one.
    return static_cast<float>(std::max(width, height)) / static_cast<float>(std::min(width, height));
}

// Has no effect unless the current room is the second room and has a kitchen area.
void SetKitchenAreaActive(bool active) {
    if (auto* room = dynamic_cast<SecondRoom*>(RoomBase::instance())) {
        if (RestricedArea* area = room->KitchenArea()) area->SetIsActive(active);
    }
}

// While the transition's image catches touches, they don't reach what lies behind it. It is on
// from BeginEquip until half a second after EndEquip, and again from BeginRemove to EndRemove.
void SetRaycastBlock(bool catches) {
    if (SceneTransitionController* transition = SceneTransitionController::Instance()) {
        if (engine::ui::Image* block = transition->RaycastBlock()) block->SetRaycastTarget(catches);
    }
}

}  // namespace

// --- the camera target ------------------------------------------------------------------

float ToyKitchen::CameraRaise(float aspect) {
    // Screens of 1.78 and longer need no raise. Below that the raise grows as the screen gets
    // squarer, from the minimum near 1.78 to the maximum at 1.33; 1.555 lies halfway. The clamp
    // holds the maximum for aspects under 1.33.
    if (aspect >= 1.78f) return 0.0f;
    const float raise = MathHelper::Remap(aspect, 1.33f, 1.78f, MAX_CAM_RAISE_AMOUNT, MIN_CAM_RAISE_AMOUNT);
    return std::clamp(raise, MIN_CAM_RAISE_AMOUNT, MAX_CAM_RAISE_AMOUNT);
}

// An aspect of 2 (18:9) is the reference and leaves the size as it is. A squarer screen gets a
// larger size: at 1.6 the factor is 0.8, so 4 becomes 5 before the clamp. A factor of zero or less
// skips the division.
float ToyKitchen::ZoomSize(float zoomSize, float aspect) {
    const float cof = aspect / 18.0f * 9.0f;
    return std::clamp(cof > 0.0f ? zoomSize / cof : zoomSize, MIN_ZOOM_SIZE, MAX_ZOOM_SIZE);
}

void ToyKitchen::ComputeCameraTarget(float aspect) {
    scaleCof = aspect / 18.0f * 9.0f;
    const engine::Vector3 at = GetTransform().Position();
    cameraZoomPositionFixed = {cameraZoomOffset.x + (scaleCof - 1.0f) * -0.4f + at.x,
                               CameraRaise(aspect) + cameraZoomOffset.y + at.y, at.z};
    cameraZoomSizeFixed = ZoomSize(cameraZoomSize, aspect);
}

// --- enable and disable -------------------------------------------------------------------

void ToyKitchen::OnEnable() {
    ToyBase::OnEnable();
    SavedDataHelper::SetBool(KITCHEN_CLAIMED_KEY, true);
    if (KitchenToyUiManager* menu = ui.Get()) {
        menu->SetInitialPagePositions();
        // The id is kept because OnDisable needs it to take this handler off again.
        doneSubscription_ = menu->OnDoneClick() += [this] { OnDoneClick(); };
    }
    // The zone's resting depth has to be read before a visit slides it to 0; BeginRemove parks it
    // at this depth again.
    if (activityCollider) initialActivityColliderZ = activityCollider->GetTransform().LocalPosition().z;
    ComputeCameraTarget(ScreenAspect());
    SubscribeParts();
    askForFoodTimer = ASK_FOR_FOOD_INTERVAL;
}

// Ties a touch on each appliance to its handler. The flag keeps a repeated call from subscribing
// twice, which would make one tap run a handler two times; OnDisable clears it so that the next
// enable subscribes afresh.
void ToyKitchen::SubscribeParts() {
    kitchenParts = {&oven, &cabinetLeft, &cabinetRight, &pot};
    if (partsSubscribed_) return;
    partsSubscribed_ = true;
    const std::pair<InteractableKitchenPart*, void (ToyKitchen::*)()> handlers[] = {
        {&oven, &ToyKitchen::ToggleOven},
        {&cabinetLeft, &ToyKitchen::ToggleCabinetLeft},
        {&cabinetRight, &ToyKitchen::ToggleCabinetRight},
        {&pot, &ToyKitchen::StartPotCooking},
    };
    for (const auto& [part, handler] : handlers) {
        // The handler is captured by value because the table it comes from is gone when this
        // method returns. `this` as the owner lets OnDisable remove the subscriptions without
        // storing ids.
        if (part->touchable) part->touchable->TouchStartEvent.Subscribe(this, [this, handler] { (this->*handler)(); });
    }
}

// Undoes the subscriptions of OnEnable. Zeroing the id and the flag leaves the object ready to be
// enabled again.
void ToyKitchen::OnDisable() {
    if (KitchenToyUiManager* menu = ui.Get()) menu->OnDoneClick() -= doneSubscription_;
    doneSubscription_ = 0;
    for (InteractableKitchenPart* part : {&oven, &cabinetLeft, &cabinetRight, &pot}) {
        if (part->touchable) part->touchable->TouchStartEvent.UnsubscribeAll(this);
    }
    partsSubscribed_ = false;
    ToyBase::OnDisable();
}

// --- a visit --------------------------------------------------------------------------------

void ToyKitchen::BeginEquip(AnimalBehaviour* creature, bool /*instant*/) {
    KitchenToyUiManager* menu = ui.Get();
    if (menu) {
        // The special foods are watched for the length of a visit: EndRemove takes these handlers
        // off with the stored ids.
        if (KitchenFoodItem* item = menu->SpecialItemOven()) ovenItemUsed_ = item->OnFoodUsed += [this] { OnOvenItemUsed(); };
        if (KitchenFoodItem* item = menu->SpecialItemCabinet()) {
            cabinetItemUsed_ = item->OnFoodUsed += [this] { OnCabinetItemUsed(); };
        }
        menu->SetUpPages();
    }
    if (toyCollider) toyCollider->SetEnabled(false);
    // Delayed steps of the last visit may still be waiting, such as the one that turns the toy's
    // collider on again. They have to go before this visit starts coroutines of its own, or that
    // collider would come back on in the middle of it.
    StopAllCoroutines();
    StartCoroutine([]() -> engine::Routine {
        co_await engine::WaitForSeconds(0.1f);
        // The manager is looked up after the wait, not before it, so the coroutine holds nothing
        // that could go in the meantime.
        if (AnimalsManager* animals = AnimalsManager::Instance()) animals->ToggleBabyColliders(false);
    }());
    if (activityTrigger) activityTrigger->SetEnabled(true);
    SetKitchenAreaActive(true);
    SetRaycastBlock(true);
    if (menu) menu->ToggleGameUI(true);
    // Rolled once per visit, so opening and closing a door again doesn't change whether a special
    // food is inside.
    SetSpecialItemVisibility();
    LoadFoods();
    ToyBase::BeginEquip(creature, false);
    if (CameraMovement* camera = CameraMovement::Instance()) camera->SetAllowMovement(false);
    TogglePartColliders(true);
    if (activityCollider) {
        engine::Transform& zone = activityCollider->GetTransform();
        // A slide that is still running would fight with the new one over the same z.
        engine::Tweens::Kill(zone);
        engine::Tweens::LocalMoveZ(zone, 0.0f, 1.0f);
    }
}

// Reads the foods for this visit and fills the menu. The old set and the pointer into it are
// dropped first, so a failed load leaves both null, and TryShowSuggestion then asks for nothing.
void ToyKitchen::LoadFoods() {
    foods.reset();
    wantedFood = nullptr;
    const auto json = engine::Resources::LoadJson(foodPath);
    if (!json) {
        engine::Log::Error("ToyKitchen: no food data at '" + foodPath + "'; the menu stays empty");
        return;
    }
    foods = std::make_shared<const KitchenFoodsData>(KitchenFoodsData::FromJson(*json, foodPath));
    if (KitchenToyUiManager* menu = ui.Get()) {
        menu->SetFoodTypesData(foods->Foods());
        menu->SetSpecialFoodData(foods->SpecialFoods());
    }
}

void ToyKitchen::EndEquip() {
    ToyBase::EndEquip();
    engine::Ref<ToyKitchen> self(this);
    // The reference is a parameter and not a capture: parameters are copied into the coroutine's
    // frame, while captures would die with this temporary lambda before the wait is over.
    StartCoroutine([](engine::Ref<ToyKitchen> kitchen) -> engine::Routine {
        co_await engine::WaitForSeconds(0.5f);
        // The kitchen may have been destroyed during the wait, so this test has to come before the
        // first use.
        if (!kitchen) co_return;
        if (KitchenToyUiManager* menu = kitchen->ui.Get()) menu->Active(true);
        if (AnimalsManager* animals = AnimalsManager::Instance()) animals->ToggleBabyAnimals(false);
        SetRaycastBlock(false);
    }(self));
    if (animationController) animationController->PlayEquip();
    if (SoundController* sounds = SoundController::Instance()) {
        sounds->PlaySecondRoomToySound(SecondRoomToysSounds::KitchenTurnActive);
    }
    if (CameraMovement* camera = CameraMovement::Instance()) {
        const float initial = camera->InitialCamSize();
        // The zoom is passed as a share of the camera's initial size: a target of 4.5 with an
        // initial 6 gives 0.75. An initial size of zero can't be divided by, so the factor is 1
        // then.
        camera->ZoomAndMoveIn(cameraZoomPositionFixed.x, cameraZoomPositionFixed.y,
                              initial > 0.0f ? cameraZoomSizeFixed / initial : 1.0f, cameraZoomTime);
        camera->SetAllowMovement(false);
    }
    AnimalBehaviour* creature = animal.Get();
    if (creature) {
        if (const AnimalAnimationsData* animations = AnimationsOf(creature)) {
            creature->PlayAnimation(animations->idleDirectional.Left(), true);
        }
        if (creature->animController) {
            // Sets both tracks back to normal speed, so the animations of the visit don't inherit
            // another time scale.
            creature->animController->GetTrackByIndex(static_cast<int>(AnimationTrack::Emotion)).setTimeScale(1.0f);
            creature->animController->GetTrackByIndex(static_cast<int>(AnimationTrack::Movement)).setTimeScale(1.0f);
        }
    }
    // The first request comes right away; Update handles the later ones.
    TryShowSuggestion();
    if (creature && creature->collideableCollider) creature->collideableCollider->SetEnabled(true);
    ActiveDraggableItem = nullptr;
    canReactToPot = true;
}

// Counts down to the next request, and only while the creature is equipped. Adding the interval
// instead of assigning it carries the overshoot along: a timer at -0.02 restarts 0.02 short, so
// long frames don't make the requests drift.
void ToyKitchen::Update() {
    ToyBase::Update();
    if (state != ToyState::Equipped) return;
    if (askForFoodTimer <= 0.0f) {
        askForFoodTimer += ASK_FOR_FOOD_INTERVAL;
        TryShowSuggestion();
    }
    askForFoodTimer -= engine::Time::DeltaTime();
}

// Picks a random food and shows it in the creature's bubble. It stays quiet while an item is being
// dragged or no foods are loaded. The choice is free of history, so the same food may be asked for
// twice running.
void ToyKitchen::TryShowSuggestion() {
    if (ActiveDraggableItem || !foods) return;
    std::vector<const KitchenFoodTypeData*> askable;
    for (const KitchenFoodTypeData& food : foods->Foods()) {
        // A food without a bubble sprite can be served but is never asked for.
        if (!food.mindBubbleSprite.empty()) askable.push_back(&food);
    }
    if (askable.empty()) return;
    // The pointer leads into `foods`, not into the local list, so it outlives this call. Range
    // leaves out its upper end, which keeps the index inside the list.
    wantedFood = askable[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(askable.size())))];
    AnimalBehaviour* creature = animal.Get();
    if (creature == nullptr) return;
    // The bubble is built at the first request and belongs to the creature, so later requests use
    // it again. The offset is set just for a bubble built here.
    if (!creature->mindBubble) {
        creature->mindBubble = BuildMindBubble(creature->GetTransform());
        creature->mindBubble->GetTransform().SetLocalPosition(bubbleOffset);
    }
    creature->mindBubble->ShowCustomIcon(KitchenFoodLook(*wantedFood, 0.7f), 70.0f, 4.0f);
    PlayKitchenAnimalSound(AnimalSounds::AnimalConversation, false);
    if (const AnimalAnimationsData* animations = AnimationsOf(creature)) {
        creature->PlayAnimation(animations->talk, false);
        // Queued behind the talk animation, which plays once; the neutral loop then holds until
        // something else is played.
        QueueCreature(animations->neutral, true);
    }
}

// Puts the creature into its waiting state: the request timer starts over, a waiting loop plays,
// and the pot no longer draws a laugh until StopWaitingAnims or the end of a meal allows it again.
void ToyKitchen::OnFoodPickUp() {
    if (foodParticles && foodParticles->IsAnyPlaying()) foodParticles->Stop();
    askForFoodTimer = ASK_FOR_FOOD_INTERVAL;
    if (AnimalBehaviour* creature = animal.Get()) {
        if (const AnimalAnimationsData* animations = AnimationsOf(creature)) creature->PlayAnimation(animations->foodWait01, true);
    }
    // Two waiting routines at once would keep overriding each other's animations, so the old one
    // goes first.
    if (foodWaitRoutine) StopCoroutine(foodWaitRoutine);
    foodWaitRoutine = StartCoroutine(FoodWait());
    canReactToPot = false;
    CutOffReactionSounds();
}

// Varies the waiting animation every 1.5 to 3 seconds until it is stopped or the creature is gone.
// After foodWait02 the next pick is always foodWait01. Otherwise foodWait02 comes up about one
// time in five, and the two named clips share the rest evenly, about 40% each.
engine::Routine ToyKitchen::FoodWait() {
    bool afterSecondWait = false;
    while (true) {
        co_await engine::WaitForSeconds(engine::Random::Range(1.5f, 3.0f));
        // Fetched anew after each wait, since the creature may have left in the meantime.
        AnimalBehaviour* creature = animal.Get();
        const AnimalAnimationsData* animations = AnimationsOf(creature);
        if (creature == nullptr || animations == nullptr || !creature->animController) co_return;
        SpineAni next;
        if (afterSecondWait) {
            next = animations->foodWait01;
            afterSecondWait = false;
        } else if (engine::Random::Value() > 0.8f) {
            next = animations->foodWait02;
            afterSecondWait = true;
        } else {
            const std::string& name = engine::Random::Range(0, 2) == 0
                                          ? (animationController ? animationController->waitForFood01 : std::string("foodWait01"))
                                          : (animationController ? animationController->waitForFood02 : std::string("foodWait02"));
            next = SpineAni(AnimationReferenceAsset::Named(name), 0);
        }
        // The half-second mix blends from the running loop into the new one instead of jumping.
        if (auto entry = creature->animController->PlayAnimation(next.RefAni(), 0, true)) entry->SetMixDuration(0.5f);
    }
}

// Ends the changes of FoodWait but leaves the animation that is playing; ResetToWaiting brings the
// idle loop back.
void ToyKitchen::StopWaitingAnims() {
    canReactToPot = true;
    if (foodWaitRoutine) StopCoroutine(foodWaitRoutine);
    foodWaitRoutine = {};
}

void ToyKitchen::ResetToWaiting() {
    if (AnimalBehaviour* creature = animal.Get()) {
        if (const AnimalAnimationsData* animations = AnimationsOf(creature)) {
            creature->PlayAnimation(animations->idleDirectional.Left(), true);
        }
    }
}

// Both type and tier have to match: a tier 2 pizza doesn't satisfy a request for tier 1. The
// fields are compared instead of addresses because `food` needn't be the object inside `foods`.
// Without an open request the answer is false.
bool ToyKitchen::CanQueueCorrectFoodReaction(const KitchenFoodTypeData& food) const {
    return wantedFood != nullptr && wantedFood->tier == food.tier && wantedFood->type == food.type;
}

// Plays the whole meal. The eating animation starts at once; behind it come the reaction to the
// food's kind, the cleaning, perhaps an extra reaction, and the idle loop. What follows the eating
// depends on whether this was the food asked for.
void ToyKitchen::EatSequence(const engine::Color& main, const engine::Color& secondary, const KitchenFoodTypeData& food) {
    canReactToPot = false;
    if (foodParticles) {
        const auto& systems = foodParticles->Particles();
        // The first particle system takes the main colour and the second the secondary one; an
        // effect with fewer systems shows what it can.
        if (systems.size() > 0 && systems[0]) systems[0]->Main().startColor = main;
        if (systems.size() > 1 && systems[1]) systems[1]->Main().startColor = secondary;
        foodParticles->Play();
    }
    // Leaves 11 seconds before the next request, so that it doesn't cut into the queued reactions.
    askForFoodTimer = 11.0f;
    AnimalBehaviour* creature = animal.Get();
    if (creature && creature->mindBubble) creature->mindBubble->Hide();
    const AnimalAnimationsData* animations = AnimationsOf(creature);
    if (creature == nullptr || animations == nullptr) return;
    const bool first = engine::Random::Value() > 0.5f;
    // One toss picks both the clip and its sound, so the two stay paired.
    creature->PlayAnimation(first ? animations->foodEat01 : animations->foodEat02, false);
    PlayKitchenAnimalSound(first ? AnimalSounds::AnimalFoodEat01 : AnimalSounds::AnimalFoodEat02, true);
    // This has to stand before the cleaning is queued, because the queue plays in the order of
    // these calls.
    TryQueueReactionAnim(food);
    engine::Ref<ToyKitchen> self(this);
    if (CanQueueCorrectFoodReaction(food)) {
        // The sound goes with the start of the clip and the hearts with its end. Both run later,
        // so they hold a reference and test it in case the kitchen is gone by then.
        QueueCreature(animations->foodCleaning, false, [self] {
            if (self) self->PlayKitchenAnimalSound(AnimalSounds::AnimalFoodCleaning, true);
        }, [self] {
            if (self && self->heartParticles) self->heartParticles->Play();
        });
        if (!wantedFoodReactions.empty()) {
            const AnimalFoodReaction& reaction =
                wantedFoodReactions[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(wantedFoodReactions.size())))];
            // The same reaction is queued twice in a row, with its sound the first time only.
            QueueReaction(reaction, true);
            QueueReaction(reaction, false);
        }
        // The request is settled, so serving the same food again counts as an ordinary meal until
        // the next request.
        wantedFood = nullptr;
    } else {
        // Food that wasn't asked for gets a burp about half of the time, and further down a
        // silent-or-sounded extra reaction about 60% of the time, if there are any to choose from.
        if (engine::Random::Value() > 0.5f) {
            QueueCreature(animations->foodBurp, false, [self] {
                if (!self) return;
                self->PlayKitchenAnimalSound(AnimalSounds::AnimalFoodBurp, false);
                self->PlayKitchenAnimalSound(AnimalSounds::AnimalLaugh, true, 1.5f);
            });
        }
        QueueCreature(animations->foodCleaning, false, [self] {
            if (self) self->PlayKitchenAnimalSound(AnimalSounds::AnimalFoodCleaning, true);
        });
        if (engine::Random::Value() > 0.4f && !animalFoodReactions.empty()) {
            const AnimalFoodReaction& reaction =
                animalFoodReactions[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(animalFoodReactions.size())))];
            QueueReaction(reaction, true);
        }
    }
    // The idle loop closes the sequence, and its completion is what lets the pot draw a laugh
    // again.
    QueueCreature(animations->idleDirectional.Left(), true, nullptr, [self] {
        if (self) self->canReactToPot = true;
    });
}

// Queues the animation for the food's kind; a kind without a case adds nothing. For hot and cold
// food the laugh follows the first sound by a fixed delay. It is played as spatial, so
// CutOffReactionSounds can reach it, while the first sound is not.
void ToyKitchen::TryQueueReactionAnim(const KitchenFoodTypeData& food) {
    const AnimalAnimationsData* animations = AnimationsOf(animal.Get());
    if (animations == nullptr) return;
    engine::Ref<ToyKitchen> self(this);
    switch (food.reactionType) {
        case KitchenFoodReactionType::Hot:
            QueueCreature(animations->foodHot, false, [self] {
                if (!self) return;
                self->PlayKitchenAnimalSound(AnimalSounds::AnimalFoodHot, false);
                self->PlayKitchenAnimalSound(AnimalSounds::AnimalLaugh, true, 1.3f);
            });
            break;
        case KitchenFoodReactionType::Cold:
            QueueCreature(animations->foodCold, false, [self] {
                if (!self) return;
                self->PlayKitchenAnimalSound(AnimalSounds::AnimalFoodCold, false);
                self->PlayKitchenAnimalSound(AnimalSounds::AnimalLaugh, true, 1.1f);
            });
            break;
        case KitchenFoodReactionType::Sour:
            QueueCreature(animations->foodSour, false, [self] {
                if (self) self->PlayKitchenAnimalSound(AnimalSounds::AnimalFoodSour, true);
            });
            break;
        case KitchenFoodReactionType::Tasty: {
            const bool second = engine::Random::Value() > 0.5f;
            // `second` is captured so that the sound started later belongs to the clip chosen now.
            QueueCreature(second ? animations->foodTasty02 : animations->foodTasty01, false, [self, second] {
                if (self) self->PlayKitchenAnimalSound(second ? AnimalSounds::AnimalFoodTasty02 : AnimalSounds::AnimalFoodTasty01, true);
            });
            break;
        }
        default: break;
    }
}

// Appends to the creature's play sequence, dropping the track entry from the callbacks as the
// callers don't need it. With no creature, no controller or an unset animation nothing is queued
// and neither callback runs, so don't hang a necessary step on a clip that may be missing.
void ToyKitchen::QueueCreature(const SpineAni& animation, bool loop, std::function<void()> onStart,
                               std::function<void()> onComplete) {
    AnimalBehaviour* creature = animal.Get();
    if (creature == nullptr || !creature->animController || !animation.IsSet()) return;
    SpineAnimationsController::Callback complete;
    SpineAnimationsController::Callback start;
    if (onComplete) complete = [onComplete](engine::TrackEntry&) { onComplete(); };
    if (onStart) start = [onStart](engine::TrackEntry&) { onStart(); };
    creature->animController->AddToPlaySequence(animation, complete, start, 0.0f, loop);
}

// Queues a reaction once. The callback copies `reaction`, because the sound starts long after the
// caller's reference is gone. A reaction without a clip still plays its animation.
void ToyKitchen::QueueReaction(const AnimalFoodReaction& reaction, bool withSound, std::function<void()> onComplete) {
    std::function<void()> onStart;
    if (withSound && reaction.Sound()) {
        engine::Ref<ToyKitchen> self(this);
        onStart = [self, reaction] {
            if (self) self->PlayReactionClip(reaction);
        };
    }
    QueueCreature(reaction.Animation(), false, std::move(onStart), std::move(onComplete));
}

// Starts the clip after the reaction's own delay and keeps its handle, so a new pick-up or the end
// of the visit can silence it.
void ToyKitchen::PlayReactionClip(const AnimalFoodReaction& reaction) {
    SoundController* sounds = SoundController::Instance();
    if (sounds == nullptr || !reaction.Sound()) return;
    const SoundParams params{.isSpatial = true, .positionX = GetTransform().Position().x, .delay = reaction.SoundDelay()};
    auto source = sounds->PlayAudioClip(reaction.Sound(), params);
    if (source) queuedReactionSounds.push_back(source);
}

// `spatial` decides two things: how the sound is played, and whether its handle is kept for
// CutOffReactionSounds. A sound started with false runs to its end.
void ToyKitchen::PlayKitchenAnimalSound(AnimalSounds sound, bool spatial, float delay) {
    SoundController* sounds = SoundController::Instance();
    if (sounds == nullptr) return;
    SoundParams params{.isSpatial = spatial, .positionX = GetTransform().Position().x, .delay = delay};
    SoundHandle source = sounds->PlayAnimalSound(sound, params);
    if (spatial && source) queuedReactionSounds.push_back(source);
}

// Silences the remembered reaction sounds, those still waiting for their delay included. The
// volume goes to zero first, so they are muted even when there is no controller to stop them.
void ToyKitchen::CutOffReactionSounds() {
    SoundController* sounds = SoundController::Instance();
    for (const SoundHandle& source : queuedReactionSounds) {
        source.SetVolume(0.0f);
        if (sounds) sounds->StopAudioSource(source);
    }
    queuedReactionSounds.clear();
}

// The flag in the temporary data makes both special foods appear the first time. It is a
// reference, so clearing it here lasts beyond this call. Later visits roll for each food by itself
// and may offer both, one or none.
void ToyKitchen::SetSpecialItemVisibility() {
    bool& first = TempDataManager::instance().ShowSpecialKitchenItems;
    showOvenItem = first || engine::Random::Value() <= SPECIAL_ITEM_SHOW_CHANCE;
    showCabinetItem = first || engine::Random::Value() <= SPECIAL_ITEM_SHOW_CHANCE;
    first = false;
}

// --- leaving --------------------------------------------------------------------------------

void ToyKitchen::OnDoneClick() {
    // Clicks in any other state are dropped, so a visit can't be ended before it has fully begun.
    if (state != ToyState::Equipped) return;
    BeginRemove(animal.Get());
}

// Starts the way out: it stops what the visit was doing, closes the menu, frees the camera and
// parks the activity zone. The steps that need time, the doors and the toy's collider, are left to
// coroutines.
void ToyKitchen::BeginRemove(AnimalBehaviour* creature) {
    ActiveDraggableItem = nullptr;
    if (foodParticles) foodParticles->Stop();
    if (creature && creature->mindBubble) creature->mindBubble->Hide();
    if (KitchenAreaTrigger* area = kitchenArea.Get()) area->TryMoveAnimalsOutOfArea();
    if (AnimalsManager* animals = AnimalsManager::Instance()) {
        animals->ToggleBabyAnimals(true);
        animals->ToggleBabyColliders(true);
    }
    SetRaycastBlock(true);
    engine::Ref<ToyKitchen> self(this);
    // The doors close a little over half a second after the menu starts to go.
    StartCoroutine([](engine::Ref<ToyKitchen> kitchen) -> engine::Routine {
        co_await engine::WaitForSeconds(0.55f);
        if (kitchen) kitchen->CloseOpenDoors();
    }(self));
    TogglePartColliders(false);
    StopWaitingAnims();
    KitchenToyUiManager* menu = ui.Get();
    if (menu) menu->Active(false);
    if (animationController) animationController->PlayUnEquip();
    if (SoundController* sounds = SoundController::Instance()) {
        sounds->PlaySecondRoomToySound(SecondRoomToysSounds::KitchenTurnInactive);
    }
    // The place to step off keeps the snap point's x, or the toy's own without one.
    const float x = toySnapPosition ? toySnapPosition->Position().x : GetTransform().Position().x;
    ToyBase::BeginRemove(creature);
    // Written after the base class has run, so this is the value that stands. The height comes
    // from the depth by the room's own rule.
    beginPos = {x, RoomBase::GetYFromZ(DISEMBARK_Z), DISEMBARK_Z};
    if (CameraMovement* camera = CameraMovement::Instance()) {
        camera->ZoomOut(cameraZoomTime);
        camera->SetAllowMovement(true);
    }
    if (activityCollider) {
        engine::Transform& zone = activityCollider->GetTransform();
        // The one-second slide from BeginEquip may still be running and would pull the zone away
        // from where it is parked.
        engine::Tweens::Kill(zone);
        engine::Vector3 parked = zone.LocalPosition();
        parked.z = initialActivityColliderZ;
        zone.SetLocalPosition(parked);
    }
    StartCoroutine(ReenableToyCollider());
    CutOffReactionSounds();
    TryShowInterstitial();
}

engine::Routine ToyKitchen::ReenableToyCollider() {
    co_await engine::WaitForSeconds(TOY_COLLIDER_ENABLE_DELAY);
    if (toyCollider) toyCollider->SetEnabled(true);
}

// Shows an ad between scenes when the stay in the room was long enough and the location allows
// one. The loading screen comes up first, the ad plays once that covers the room, and the screen
// is hidden when the ad reports back.
void ToyKitchen::TryShowInterstitial() {
    RoomBase* room = RoomBase::instance();
    if (room == nullptr || room->TimeInRoom() <= SHOW_AD_AFTER_TIME_IN_SCENE) return;
    if (!Wrenfield::AdServices::CanShowAd(Wrenfield::AdLocationKeyword("between_scenes"))) return;
    SceneTransitionController* transition = SceneTransitionController::Instance();
    if (transition == nullptr) return;
    // The handler has to remove itself, but its id exists only after the subscription is made. The
    // shared value is created first, captured, and filled in by the same statement. Without the
    // removal the ad would play again each time the loading screen appears.
    auto subscription = std::make_shared<engine::SubscriptionId>(0);
    *subscription = transition->onScreenShown += [subscription] {
        SceneTransitionController* shown = SceneTransitionController::Instance();
        if (shown) shown->onScreenShown -= *subscription;
        Utility::AdViewer::PlayAdInterstitial([] {
            if (SceneTransitionController* cover = SceneTransitionController::Instance()) cover->HideLoadingScreen(0.0f, true);
        }, "SecondRoom", "SecondRoom", true);
    };
    // Comes after the subscription, so the handler is in place however soon the screen is shown.
    transition->ShowLoadingScreen(true, 0.0f);
}

// Finishes the visit by undoing what BeginEquip set up: the subscriptions to the special foods,
// the food data, the touch block, the kitchen area and its trigger.
void ToyKitchen::EndRemove() {
    if (KitchenToyUiManager* menu = ui.Get()) {
        menu->ToggleGameUI(false);
        if (KitchenFoodItem* item = menu->SpecialItemOven()) item->OnFoodUsed -= ovenItemUsed_;
        if (KitchenFoodItem* item = menu->SpecialItemCabinet()) item->OnFoodUsed -= cabinetItemUsed_;
    }
    ovenItemUsed_ = cabinetItemUsed_ = 0;
    ToyBase::EndRemove();
    // `wantedFood` points into this data and must not outlive it.
    foods.reset();
    wantedFood = nullptr;
    if (CameraMovement* camera = CameraMovement::Instance()) camera->SetAllowMovement(true);
    SetRaycastBlock(false);
    SetKitchenAreaActive(false);
    if (activityTrigger) activityTrigger->SetEnabled(false);
    if (KitchenAreaTrigger* area = kitchenArea.Get()) area->TryEnableDisabledColliders();
}

// Makes a creature that reaches an empty kitchen hungry, unless it is already eating. The toy's
// collider goes off meanwhile and comes back after the usual delay. Colliders without a creature
// are ignored.
void ToyKitchen::OnTriggerEnter(engine::Collider& other) {
    auto* creature = other.GetGameObject().GetComponent<AnimalBehaviour>();
    if (creature == nullptr || state != ToyState::Empty) return;
    if (toyCollider) toyCollider->SetEnabled(false);
    if (creature->State() != AnimalState::Eating) creature->SetHungryState();
    StartCoroutine(ReenableToyCollider());
}

// --- the appliances -------------------------------------------------------------------------

void ToyKitchen::TogglePartColliders(bool enabled) {
    for (InteractableKitchenPart* part : {&oven, &cabinetLeft, &cabinetRight, &pot}) {
        if (part->partCollider) part->partCollider->SetEnabled(enabled);
    }
}

// Blocks an appliance while it moves: its collider is off for `duration` seconds, so it takes no
// second tap. `IsOpen` flips at the end, not at the start, so during the move it still tells the
// old state.
void ToyKitchen::PartInteraction(InteractableKitchenPart& part, float duration) {
    if (part.partCollider) part.partCollider->SetEnabled(false);
    InteractableKitchenPart* target = &part;
    engine::Ref<ToyKitchen> self(this);
    // `moved` is a plain pointer to a member of the kitchen, valid as long as the kitchen is. That
    // is why the reference is passed along and tested before the pointer is used.
    StartCoroutine([](engine::Ref<ToyKitchen> kitchen, InteractableKitchenPart* moved, float seconds) -> engine::Routine {
        co_await engine::WaitForSeconds(seconds);
        if (!kitchen) co_return;
        if (moved->partCollider) moved->partCollider->SetEnabled(true);
        moved->IsOpen = !moved->IsOpen;
    }(self, target, duration));
}

// The oven is blocked for as long as its clip lasts, or 0.5 seconds without an animation
// controller. Closing hides the special food in any case; opening shows it only if this visit's
// roll allowed it.
void ToyKitchen::ToggleOven() {
    SoundController* sounds = SoundController::Instance();
    KitchenToyUiManager* menu = ui.Get();
    if (oven.IsOpen) {
        if (sounds) sounds->PlaySecondRoomToySound(SecondRoomToysSounds::OvenClose);
        PartInteraction(oven, animationController ? animationController->Length(animationController->closeOven) : 0.5f);
        if (animationController) animationController->PlayOvenClose();
        if (menu) menu->HideOvenItem();
    } else {
        if (sounds) sounds->PlaySecondRoomToySound(SecondRoomToysSounds::OvenOpen);
        PartInteraction(oven, animationController ? animationController->Length(animationController->openOven) : 0.5f);
        if (animationController) animationController->PlayOvenOpen();
        if (showOvenItem && menu) menu->ShowOvenItem(0.17f);
    }
}

// Works like the oven, with the second special food behind the door and a second sound laid over
// the door's own.
void ToyKitchen::ToggleCabinetLeft() {
    SoundController* sounds = SoundController::Instance();
    KitchenToyUiManager* menu = ui.Get();
    if (cabinetLeft.IsOpen) {
        if (sounds) {
            sounds->PlaySecondRoomToySound(SecondRoomToysSounds::CabinetLeftClose);
            sounds->PlayMainRoomToySound(MainRoomToysSounds::RockingCrocBack);
        }
        PartInteraction(cabinetLeft, animationController ? animationController->Length(animationController->closeLeftCabinet) : 0.5f);
        if (animationController) animationController->PlayCabinetLeftClose();
        if (menu) menu->HideCabinetItem();
    } else {
        if (sounds) {
            sounds->PlaySecondRoomToySound(SecondRoomToysSounds::CabinetLeftOpen);
            sounds->PlayMainRoomToySound(MainRoomToysSounds::RockingCrocForth);
        }
        PartInteraction(cabinetLeft, animationController ? animationController->Length(animationController->openLeftCabinet) : 0.5f);
        if (animationController) animationController->PlayCabinetLeftOpen();
        if (showCabinetItem && menu) menu->ShowCabinetItem(0.25f);
    }
}

void ToyKitchen::ToggleCabinetRight() {
    SoundController* sounds = SoundController::Instance();
    // Read once at the top, so the sounds and the clip agree on the direction. This cabinet holds
    // no special food, so the menu isn't involved.
    const bool open = cabinetRight.IsOpen;
    if (sounds) {
        sounds->PlaySecondRoomToySound(open ? SecondRoomToysSounds::CabinetRightClose : SecondRoomToysSounds::CabinetRightOpen);
        sounds->PlayMainRoomToySound(open ? MainRoomToysSounds::RockingCrocBack : MainRoomToysSounds::RockingCrocForth);
    }
    if (animationController) {
        const KitchenAnimation& move = open ? animationController->closeRightCabinet : animationController->openRightCabinet;
        PartInteraction(cabinetRight, animationController->Length(move));
        animationController->PlayAnimationOnTrack(move);
    } else {
        PartInteraction(cabinetRight, 0.5f);
    }
}

// The animation controller decides which of the two taps this is and how long the move takes. The
// first opens the lid with steam and a nod. The other closes it and starts the cooking, which ends
// in PotReaction. Without a controller each tap counts as a first one of 0.5 seconds.
void ToyKitchen::StartPotCooking() {
    float duration = 0.5f;
    bool firstTap = true;
    if (animationController) animationController->HandlePotTap(duration, firstTap);
    SoundController* sounds = SoundController::Instance();
    AnimalBehaviour* creature = animal.Get();
    const AnimalAnimationsData* animations = AnimationsOf(creature);
    if (firstTap) {
        if (sounds) sounds->PlaySecondRoomToySound(SecondRoomToysSounds::KitchenLidOpen);
        if (steamParticles) steamParticles->Play();
        if (creature && animations) {
            creature->PlayAnimation(animations->nodDirectional.Left(), false);
            QueueCreature(animations->idleDirectional.Left(), true);
            QueueCreature(animations->neutral, true);
        }
    } else {
        if (sounds) {
            sounds->PlaySecondRoomToySound(SecondRoomToysSounds::KitchenLidClose);
            potSound = sounds->PlaySecondRoomToySound(SecondRoomToysSounds::KitchenCooking,
                                                      {.isSpatial = true, .positionX = 0.0f, .delay = 0.15f, .isLooping = true});
            sounds->PlaySecondRoomToySound(SecondRoomToysSounds::KitchenLidOpenSmoke,
                                           {.isSpatial = true, .positionX = 0.0f, .delay = 0.9f * duration});
        }
        // The reaction comes at nine tenths of the move, together with the smoke sound: for a move
        // of 2 seconds, after 1.8.
        StartCoroutine(PotReaction(0.9f * duration));
    }
    PartInteraction(pot, duration);
}

// Ends the cooking. The looping sound is stopped before the creature is looked at, since it would
// otherwise go on when the creature has left. The steam comes for any creature, the laugh only
// while it isn't busy waiting for food or eating.
engine::Routine ToyKitchen::PotReaction(float delay) {
    co_await engine::WaitForSeconds(delay);
    if (SoundController* sounds = SoundController::Instance(); sounds && potSound) sounds->StopAudioSource(potSound);
    potSound.Reset();
    AnimalBehaviour* creature = animal.Get();
    if (creature == nullptr) co_return;
    if (steamParticles) steamParticles->Play();
    if (!canReactToPot) co_return;
    if (const AnimalAnimationsData* animations = AnimationsOf(creature)) {
        creature->PlayAnimation(animations->laugh, false);
        QueueCreature(animations->idleDirectional.Left(), true);
        QueueCreature(animations->neutral, true);
    }
}

// Shuts whatever is still open after a visit, so that the next one begins with closed doors. The
// flags are cleared at once instead of after the clips, and without a controller that is all that
// happens. The pot isn't touched here.
void ToyKitchen::CloseOpenDoors() {
    if (animationController == nullptr) {
        oven.IsOpen = cabinetLeft.IsOpen = cabinetRight.IsOpen = false;
        return;
    }
    if (oven.IsOpen) animationController->PlayOvenClose();
    oven.IsOpen = false;
    if (cabinetLeft.IsOpen) animationController->PlayCabinetLeftClose();
    cabinetLeft.IsOpen = false;
    if (cabinetRight.IsOpen) animationController->PlayCabinetRightClose();
    cabinetRight.IsOpen = false;
}
