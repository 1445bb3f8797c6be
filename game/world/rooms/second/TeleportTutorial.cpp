/*
 * Walks the player through fetching creatures by way of the shop, as a chain of coroutines.
 * TryStartTeleportingTutorial locks the room, picks who asks and who is asked for, and starts
 * FirstWait; SecondWait, an optional ThirdWait and Finish follow. FetchAnimal adds a creature, and
 * the waiting coroutine notices it only by the spawned count, so the room has to start with the
 * asking creature alone. EndTutorial undoes the lock and the freezes, saves completion and offers
 * the kitchen. With nothing to fetch, FinishWithoutFetching takes the short way there.
 */
#include "game/world/rooms/second/TeleportTutorial.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/tween/Tweens.h"
#include "game/appearance/ItemSkinsManagers.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/BedDataManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/SavedDataHelper.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/camera/CameraMovement.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/sound/SoundController.h"
#include "game/world/creatures/AnimalBalancer.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/creatures/AnimalsManager.h"
#include "game/world/creatures/MindBubble.h"
#include "game/world/hub/FoodItemsManager.h"
#include "game/world/hub/ShopController.h"
#include "game/world/rooms/RoomUIManager.h"
#include "game/world/rooms/second/SecondRoom.h"
#include "game/world/rooms/second/TutorialShop.h"

namespace {

// This and the helpers below look the room up on every call instead of keeping pointers, and give
// null when the room or its part is missing, so callers have to test the result.
RoomBase* Room() { return RoomBase::instance(); }

AnimalsManager* Animals() {
    RoomBase* room = Room();
    return room ? room->animalsManager.Get() : nullptr;
}

RoomUIManager* Ui() {
    RoomBase* room = Room();
    return room ? room->uiManager.Get() : nullptr;
}

CameraMovement* Camera() {
    RoomBase* room = Room();
    return room ? room->camMovement.Get() : nullptr;
}

// Switches only the door's collider, so the door stays visible while it cannot be touched.
void SetDoorTouchable(bool on) {
    RoomBase* room = Room();
    engine::Transform* door = room ? room->roomDoor.Get() : nullptr;
    if (door == nullptr) return;
    if (auto* area = door->GetGameObject().GetComponent<engine::Collider2D>()) area->SetEnabled(on);
}

void SetCoinsBarShown(bool on) {
    RoomUIManager* ui = Ui();
    if (CoinsBar* bar = ui ? ui->GetCoinsBar() : nullptr) bar->GetGameObject().SetActive(on);
}

void PlayAnimalSound(AnimalSounds sound, const AnimalBehaviour& adult, float delay = 0.0f) {
    SoundController* sounds = SoundController::Instance();
    if (sounds == nullptr) return;
    SoundParams params;
    params.isSpatial = true;
    params.positionX = adult.GetTransform().Position().x;
    params.delay = delay;
    sounds->PlayAnimalSound(sound, params);
}

// The pointer to member names an animation slot, and the creature's own data supplies the
// animation in it, so one call fits every kind. Without animation data nothing plays.
void Play(AnimalBehaviour& adult, const SpineAni AnimalAnimationsData::*which, bool loop) {
    if (adult.animationsData) adult.PlayAnimation((*adult.animationsData).*which, loop);
}

void ResetTrack(AnimalBehaviour& adult, AnimationTrack track) {
    if (adult.animController) adult.animController->ResetTrack(static_cast<int>(track));
}

// A missing manager counts as 0, which keeps FirstWait waiting.
int AdultCount() {
    AnimalsManager* animals = Animals();
    return animals ? animals->SpawnedAnimalCount() : 0;
}

}  // namespace

float TeleportTutorial::DoorX() {
    RoomBase* room = Room();
    return room && room->roomDoor ? room->roomDoor->Position().x : 0.0f;
}

// The first fetched creature gets the second place; once SecondWait has stored it in
// secondaryTutorialAnimal, the next one gets the third place.
engine::Vector3 TeleportTutorial::GetSpawnPosition() const {
    const float offset = secondaryTutorialAnimal ? THIRD_ANIMAL_X_OFFSET : SECOND_ANIMAL_X_OFFSET;
    return {DoorX() + offset, RoomBase::GetYFromZ(TUTORIAL_Z_POS), TUTORIAL_Z_POS};
}

AnimalBehaviour* TeleportTutorial::AdultOf(BabyTypes kind) const {
    AnimalsManager* animals = Animals();
    return animals && kind != BabyTypes::None ? animals->FindAnimalByType(kind) : nullptr;
}

// Disabling the behaviour and its collider stops the creature from acting by itself or being
// touched, while the tutorial still moves and animates it from outside. EndTutorial reverses this
// for each creature it holds.
void TeleportTutorial::Freeze(AnimalBehaviour& adult, bool frozen) {
    adult.SetEnabled(!frozen);
    if (adult.collideableCollider) adult.collideableCollider->SetEnabled(!frozen);
}

// Ends a creature's sleep in the saved bed data: the end time becomes now and its seat is freed.
// The save uses the bed type that the search filled in. A creature that is not asleep leaves the
// beds untouched.
void TeleportTutorial::WakeUp(BabyTypes kind) {
    BedData* bed = nullptr;
    BedType type = BedType::CrownBed;
    BedDataManager& beds = BedDataManager::Instance();
    if (!beds.IsAnimalSleepingAnywhere(kind, &bed, &type) || bed == nullptr) return;
    for (BedSeatSaveData& seat : bed->Seats) {
        if (!seat.IsActive || seat.AnimalType != kind) continue;
        seat.SleepEndTime = SavedDataHelper::DateToString(engine::Clock::Now());
        seat.IsActive = false;
        break;
    }
    beds.SaveBedData(type);
}

void TeleportTutorial::LockRoom() {
    SetDoorTouchable(false);
    if (RoomUIManager* ui = Ui()) {
        // Clearing first removes the normal shop opener, so a click opens only the tutorial's shop
        // until EndTutorial puts a normal opener back.
        ui->OnShopButtonClick().Clear();
        ui->OnShopButtonClick() += [this] {
            if (TutorialShop* shop = tutorialShop.Get()) {
                shop->ShowShop();
                shop->HideShopHint();
            }
        };
        // This covers the shop button too; OfferShop shows it again when there is something to
        // fetch.
        ui->ToggleAllButtons(false);
    }
    SetCoinsBarShown(false);
    if (CameraMovement* camera = Camera()) camera->SetAllowMovement(false);
}

void TeleportTutorial::TryStartTeleportingTutorial(float delay) {
    if (PlayerDataManager::Instance().CompletedTeleportingTutorial()) return;
    LockRoom();
    AnimalBalancer& balancer = AnimalBalancer::Instance();
    // The room change has already run on a first visit, so its list is dropped here. SecondWait
    // tests for a count of exactly 1, which holds only if the asking creature is loaded alone.
    balancer.ClearAnimalsInRoom();

    TempDataManager& handed = TempDataManager::instance();
    // Both the flag and a real kind are needed; a flag with kind None is handled as an arrival
    // without a creature.
    arrivedThroughDoor_ = handed.UsedAnimalToMoveBetweenRooms && handed.SelectedAnimalForMovingBetweenRooms != BabyTypes::None;
    auto& records = AnimalDataManager::Instance();
    if (arrivedThroughDoor_) {
        defaultTutorialAnimalType = handed.SelectedAnimalForMovingBetweenRooms;
        balancer.TryToAddToRoomAnimals(defaultTutorialAnimalType);
    } else {
        // Falls back from the preset kind, if it has no adult record, to the first unlocked kind,
        // and to None when nothing is unlocked.
        if (!records.AnimalExistsWithLifeType(defaultTutorialAnimalType, BabyLifeTypes::Adult)) {
            const std::vector<BabyTypes> unlocked = records.GetUnlockedAnimals();
            defaultTutorialAnimalType = unlocked.empty() ? BabyTypes::None : unlocked.front();
        }
        if (defaultTutorialAnimalType != BabyTypes::None) {
            balancer.TryToAddToRoomAnimals(defaultTutorialAnimalType);
            WakeUp(defaultTutorialAnimalType);
            // The saved position is moved to the door, since this creature was not brought through
            // it and may have been saved elsewhere.
            records.SaveAnimalPosition(defaultTutorialAnimalType, {DoorX(), RoomBase::GetYFromZ(0.0f), 0.0f});
        }
    }
    askingType_ = defaultTutorialAnimalType;

    neededAnimalType = optionalAnimalType = BabyTypes::None;
    // Sorts a copy, so the balancer's own order is kept. The lowest two kinds other than the
    // asking one are taken: with 4 asking and 7, 2, 4, 5 available, 2 is needed and 5 is optional.
    // The optional kind stays None when there is no second candidate.
    std::vector<BabyTypes> available = balancer.AvailableAnimals;
    std::sort(available.begin(), available.end());
    for (BabyTypes kind : available) {
        if (kind == askingType_ || kind == BabyTypes::None) continue;
        if (neededAnimalType == BabyTypes::None) {
            neededAnimalType = kind;
        } else if (kind != neededAnimalType) {
            optionalAnimalType = kind;
            break;
        }
    }
    for (BabyTypes kind : {neededAnimalType, optionalAnimalType}) {
        // A creature that is to be fetched must not still hold a bed seat in the saved data.
        if (kind != BabyTypes::None) WakeUp(kind);
    }
    if (TutorialShop* shop = tutorialShop.Get()) shop->SetAvailableAnimal(neededAnimalType);

    if (askingType_ == BabyTypes::None || neededAnimalType == BabyTypes::None) {
        // Nobody to ask, or nobody to ask for: nothing can be fetched, so the room is not
        // kept locked for a fetch that cannot come.
        engine::Log::Info("TeleportTutorial: nothing to fetch; the tutorial ends at once");
        step_ = Step::Ending;
        StartCoroutine(FinishWithoutFetching());
        return;
    }
    step_ = Step::FirstWait;
    StartCoroutine(FirstWait(delay));
}

engine::Routine TeleportTutorial::FinishWithoutFetching() {
    // One frame on, so that the room's own start order has run as on any visit.
    co_await engine::NextFrame();
    SpawnRemainingAndStarEgg();
    EndTutorial();
}

// Shows the request: the creature talks, then turns sad, with the wanted kind's egg in its bubble.
// It does nothing if the asking creature is gone, so the caller can go on to OfferShop regardless.
void TeleportTutorial::AskFor(BabyTypes kind) {
    AnimalBehaviour* asking = mainTutorialAnimal.Get();
    if (asking == nullptr) return;
    if (SoundController* sounds = SoundController::Instance()) {
        SoundParams params;
        params.customClipDuration = 2.0f;
        sounds->PlayAnimalSound(AnimalSounds::AnimalConversation, params);
    }
    Play(*asking, &AnimalAnimationsData::talk, true);
    // Queued behind the talk animation rather than played at once, which would cut the talking
    // short.
    if (asking->animationsData && asking->animController) {
        asking->animController->AddToPlaySequence(asking->animationsData->sad, true, 0.0f);
    }
    // A creature without a bubble gets one from the bubbleFor callback, if that is set, and keeps
    // it for the second request.
    if (!asking->mindBubble && bubbleFor) asking->mindBubble = bubbleFor(*asking);
    if (MindBubble* bubble = asking->mindBubble.Get()) {
        RoomBase* room = Room();
        ShopController* shop = room ? room->shopController.Get() : nullptr;
        // Without a shop or an egg picture the bubble falls back to a default look, still shaped
        // as an ellipse below.
        const engine::PlaceholderLook* egg = shop ? shop->GetAnimalEggSprite(kind) : nullptr;
        // The kind's egg (its own drawing) at the bubble's size.
        engine::PlaceholderLook picture = egg ? *egg : engine::PlaceholderLook{};
        picture.shape = engine::Shape::Ellipse;
        picture.size = {0.5f, 0.6f};
        picture.outlineWidth = 0.0f;
        picture.pivot = {0.5f, 0.5f};
        bubble->ShowCustomIcon(picture, 0.0f, ASK_SECONDS);
    }
}

// Sets the kind before showing the hint, so the shop already offers the right creature when the
// player opens it.
void TeleportTutorial::OfferShop(BabyTypes kind) {
    if (RoomUIManager* ui = Ui()) ui->ToggleShopButton(true);
    if (engine::GameObject* badge = shopNotification.Get()) badge->SetActive(false);
    if (TutorialShop* shop = tutorialShop.Get()) {
        shop->SetAvailableAnimal(kind);
        shop->ShowShopHint();
    }
}

void TeleportTutorial::CloseShop() {
    if (TutorialShop* shop = tutorialShop.Get()) shop->Close();
}

// Closes the shop, registers the kind with the balancer and spawns it by the door. The spawn
// raises the count that SecondWait and ThirdWait poll, and that alone moves the tutorial on. Kind
// None only closes the shop.
void TeleportTutorial::FetchAnimal(BabyTypes kind) {
    CloseShop();
    AnimalsManager* animals = Animals();
    if (animals == nullptr || kind == BabyTypes::None) return;
    AnimalBalancer::Instance().TryToAddToRoomAnimals(kind);
    const engine::Vector3 at = GetSpawnPosition();
    if (!animals->SpawnExistingAnimal(kind, at)) {
        // Already here (it was not asked for by its record): it is brought beside the door.
        if (animals->FindAnimalByType(kind) != nullptr) animals->MoveAnimalOnscreen(kind, at, true);
        return;
    }
    if (RoomBase* room = Room()) room->SpawnParticles(room->poofParticlesPrefab, at);
}

// Waits until a creature has spawned, then stages the scene: food items and babies are hidden, the
// asking creature walks to its place and the camera zooms in. Only after that does it ask and
// offer the shop.
engine::Routine TeleportTutorial::FirstWait(float delay) {
    while (AdultCount() < 1) co_await engine::NextFrame();
    co_await engine::WaitForSeconds(delay);

    RoomBase* room = Room();
    if (RoomUIManager* ui = Ui()) {
        if (FoodItemsManager* food = ui->FoodItems()) {
            food->HideItem(ItemType::FoodBox);
            food->HideItem(ItemType::MilkBottle);
            food->HideItem(ItemType::BirthdayCake);
        }
    }
    mainTutorialAnimal = AdultOf(askingType_);
    if (mainTutorialAnimal) ResetTrack(*mainTutorialAnimal, AnimationTrack::Movement);
    co_await engine::NextFrame();

    if (AnimalsManager* animals = Animals()) animals->ToggleBabyAnimals(false);
    const float doorX = DoorX();
    if (AnimalBehaviour* asking = mainTutorialAnimal.Get()) {
        // Frozen before it is placed, so its own behaviour does not work against the tween that
        // moves it.
        Freeze(*asking, true);
        asking->GetTransform().SetPosition({doorX + MAIN_ANIMAL_X_OFFSET, RoomBase::GetYFromZ(INITIAL_ANIMAL_Z), INITIAL_ANIMAL_Z});
        Play(*asking, &AnimalAnimationsData::walk, true);
        // The callback runs when the walk ends, and the creature may be gone by then; the Ref lets
        // it check, where a raw pointer could dangle.
        engine::Ref<AnimalBehaviour> ref(asking);
        engine::Tweens::Move(asking->GetTransform(),
                             {doorX + MAIN_ANIMAL_X_OFFSET, RoomBase::GetYFromZ(TUTORIAL_Z_POS), TUTORIAL_Z_POS}, CAM_ZOOM_TIME)
            .OnComplete([ref] {
                if (!ref) return;
                Play(*ref, &AnimalAnimationsData::idle0, true);
                Play(*ref, &AnimalAnimationsData::sad, true);
            });
    }
    if (CameraMovement* camera = room ? room->camMovement.Get() : nullptr) {
        // zoomAmount is the view's half height while the creature asks; the camera scales its own.
        const float initial = camera->InitialCamSize();
        // The factor is relative to the camera's own start size: a zoomAmount of 4 with a start
        // size of 5 would give 0.8. A start size of 0 gives 1, which avoids the division.
        camera->ZoomAndMoveIn(doorX, CAM_ZOOM_Y, initial > 0.0f ? zoomAmount / initial : 1.0f, CAM_ZOOM_TIME);
    }
    co_await engine::WaitForSeconds(CAM_ZOOM_TIME);

    AskFor(neededAnimalType);
    co_await engine::WaitForSeconds(0.5f);
    OfferShop(neededAnimalType);
    step_ = Step::SecondWait;
    StartCoroutine(SecondWait());
}

// Holds while exactly one creature is spawned, then takes the shop away, lets both creatures
// celebrate and either asks for the optional kind or finishes.
engine::Routine TeleportTutorial::SecondWait() {
    while (AdultCount() == 1) co_await engine::NextFrame();
    if (RoomUIManager* ui = Ui()) ui->ToggleShopButton(false);
    if (TutorialShop* shop = tutorialShop.Get()) shop->HideShopHint();
    // Has to be set before the next offer, because GetSpawnPosition reads it to choose the place
    // of the third creature.
    secondaryTutorialAnimal = AdultOf(neededAnimalType);
    if (AnimalBehaviour* fetched = secondaryTutorialAnimal.Get()) {
        Freeze(*fetched, true);
        ResetTrack(*fetched, AnimationTrack::Movement);
        ResetTrack(*fetched, AnimationTrack::Emotion);
        Play(*fetched, &AnimalAnimationsData::idle0, true);
        Play(*fetched, &AnimalAnimationsData::happy, true);
        PlayAnimalSound(AnimalSounds::AnimalHappy, *fetched);
    }
    if (AnimalBehaviour* asking = mainTutorialAnimal.Get()) {
        if (MindBubble* bubble = asking->mindBubble.Get()) bubble->Hide();
        Play(*asking, &AnimalAnimationsData::happy, true);
        PlayAnimalSound(AnimalSounds::AnimalHappy, *asking);
    }
    co_await engine::WaitForSeconds(1.0f);

    // The Ref is read again after each wait, since the creature may have been removed in the
    // meantime.
    if (AnimalBehaviour* fetched = secondaryTutorialAnimal.Get()) {
        Play(*fetched, &AnimalAnimationsData::idle0, true);
        // Not looped, unlike the one above, so that the neutral animation queued below can follow
        // it.
        Play(*fetched, &AnimalAnimationsData::happy, false);
        PlayAnimalSound(AnimalSounds::AnimalHappy, *fetched);
    }
    co_await engine::WaitForSeconds(1.0f);

    if (AnimalBehaviour* fetched = secondaryTutorialAnimal.Get(); fetched && fetched->animationsData && fetched->animController) {
        fetched->animController->AddToPlaySequence(fetched->animationsData->neutral, true, 0.0f);
    }
    if (optionalAnimalType != BabyTypes::None) {
        AskFor(optionalAnimalType);
        OfferShop(optionalAnimalType);
        step_ = Step::ThirdWait;
        StartCoroutine(ThirdWait());
        // Leaves here so that Finish is started once, by ThirdWait, instead of alongside the
        // second request.
        co_return;
    }
    StartCoroutine(Finish());
}

// Fills the room while the camera is still zoomed in. EndTutorial comes after the zoom-out time,
// because it gives the player control of the camera back.
engine::Routine TeleportTutorial::Finish() {
    SpawnRemainingAndStarEgg();
    co_await engine::WaitForSeconds(1.0f);
    step_ = Step::Ending;
    if (CameraMovement* camera = Camera()) camera->ZoomOut(CAM_ZOOM_TIME);
    co_await engine::WaitForSeconds(CAM_ZOOM_TIME);
    EndTutorial();
}

// The same wait one creature later: it holds while the count is 2, then closes the offer and lets
// the asking and the first fetched creature react before Finish.
engine::Routine TeleportTutorial::ThirdWait() {
    while (AdultCount() == 2) co_await engine::NextFrame();
    if (RoomUIManager* ui = Ui()) ui->ToggleShopButton(false);
    if (TutorialShop* shop = tutorialShop.Get()) shop->HideShopHint();
    tertiaryTutorialAnimal = AdultOf(optionalAnimalType);
    if (AnimalBehaviour* third = tertiaryTutorialAnimal.Get()) Freeze(*third, true);
    if (AnimalBehaviour* asking = mainTutorialAnimal.Get()) {
        if (MindBubble* bubble = asking->mindBubble.Get()) bubble->Hide();
        Play(*asking, &AnimalAnimationsData::happy, true);
        PlayAnimalSound(AnimalSounds::AnimalHappy, *asking);
        PlayAnimalSound(AnimalSounds::AnimalHappy, *asking, 1.0f);
    }
    if (AnimalBehaviour* fetched = secondaryTutorialAnimal.Get()) {
        Play(*fetched, &AnimalAnimationsData::surprise, true);
        PlayAnimalSound(AnimalSounds::AnimalPickup, *fetched, 0.5f);
    }
    co_await engine::WaitForSeconds(1.5f);
    StartCoroutine(Finish());
}

// Brings in the creatures that the tutorial kept out. The balancer's list is set first, because
// the skins are initialised from it, and that happens before the creatures spawn.
void TeleportTutorial::SpawnRemainingAndStarEgg() {
    AnimalBalancer& balancer = AnimalBalancer::Instance();
    balancer.SetAnimalsInRoom();
    if (RoomBase* room = Room()) {
        if (auto* clothes = room->clothSkinsController.Get()) clothes->InitializeSkins(balancer.AnimalsInRoom());
        if (auto* makeUp = room->makeUpSkinsManager.Get()) makeUp->InitializeSkins(balancer.AnimalsInRoom());
    }
    balancer.SpawnRoomAnimals();
    // The egg is spawned only if no such creature exists yet, so the player does not get a second
    // one.
    if (!AnimalDataManager::AnimalExists(spawnedTypeAtFinish)) {
        if (AnimalsManager* animals = Animals()) {
            animals->SpawnNewAnimal(spawnedTypeAtFinish, true, CameraMoveTypesOnSpawn::None, BabyLifeTypes::Egg);
        }
    }
}

// Releases the creatures and gives back what LockRoom and FirstWait took: buttons, coins bar,
// camera, babies, food box and door. Both endings come through here.
void TeleportTutorial::EndTutorial() {
    // Refs that were not filled are skipped; on the short ending no creature has been staged, and
    // without an optional kind the third one is empty.
    for (const auto& adult : {mainTutorialAnimal, secondaryTutorialAnimal, tertiaryTutorialAnimal}) {
        if (AnimalBehaviour* creature = adult.Get()) {
            Freeze(*creature, false);
            creature->SetWalkstate();
        }
    }
    RoomUIManager* ui = Ui();
    if (FoodItemsManager* food = ui ? ui->FoodItems() : nullptr) food->ActivateFoodBoxUI(true);
    if (ui) {
        ui->ToggleAllButtons(true);
        // Removes the tutorial's handler, which holds a pointer to this object. The new one
        // captures nothing and looks up the shop at each click.
        ui->OnShopButtonClick().Clear();
        ui->OnShopButtonClick() += [] {
            RoomBase* room = Room();
            if (ShopController* shop = room ? room->shopController.Get() : nullptr) shop->ShowShop(ShopController::NO_KIND);
        };
    }
    SetCoinsBarShown(true);
    if (CameraMovement* camera = Camera()) camera->SetAllowMovement(true);
    if (AnimalsManager* animals = Animals()) animals->ToggleBabyAnimals(true);
    SetDoorTouchable(true);
    // Must come before the kitchen call at the end, which returns at once while this flag is
    // unset.
    PlayerDataManager::Instance().SetCompletedTeleportingTutorial(true);
    step_ = Step::Completed;
    engine::Log::Info("TeleportTutorial: completed");
    // The cast gives null in any other kind of room, and then no kitchen is offered.
    if (auto* second = dynamic_cast<SecondRoom*>(Room())) second->TryInitKitchenGift();
}
