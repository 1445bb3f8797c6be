/*
 * Runs the main room's start and the one-off events that go with it, such as showing a new trophy,
 * unlocking the second room's door and giving the clothes rack gift. RoomStart does the base
 * set-up and the scene hooks before GameStarted, which prepares the displays, scrolls to news,
 * initialises the door and waits for the loading screen to go before checking the unlock. Items
 * arrive separately through OnItemLoaded, which connects them to the managers that use them. Saved
 * flags keep the one-off events from repeating, and gameStarted_ decides who initialises the door.
 */
#include "game/world/rooms/MainRoom.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/io/Preferences.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/SavedDataHelper.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/camera/CameraMovement.h"
#include "game/framework/gardening/GardeningDataManager.h"
#include "game/framework/popups/PopupsManager.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/framework/prefabs/SceneHooks.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/loading/SceneTransitionController.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/creatures/AnimalsManager.h"
#include "game/world/hub/GamesManager.h"
#include "game/world/hub/GiftsManager.h"
#include "game/world/hub/MatchingMachine.h"
#include "game/world/badges/NewItemNotification.h"
#include "game/world/creatures/IBallToy.h"
#include "game/world/items/IRoomDoor.h"
#include "game/world/items/MachineToy.h"
#include "game/world/items/ItemsDisplayBase.h"
#include "game/world/items/UnlockableItem.h"
#include "game/world/rooms/Painting.h"
#include "game/framework/RoomCallLog.h"
#include "game/world/rooms/RoomUIManager.h"
#include "game/world/rooms/TrophyShelf.h"
#include "game/world/rooms/second/SecondRoom.h"
#include "game/world/rooms/second/TeleportTutorial.h"
#include "game/world/portal/PortalController.h"
#include "game/world/stars/CollectableStarsController.h"
#include "sdk/core/SavedData.h"

using Wrenfield::SavedData;

const nlohmann::json& MainRoomLayout() { return PrefabLayout::LoadOnce("data/rooms/MainRoom"); }

void MainRoom::RoomStart() {
    BaseStart();
    SceneHooks::Run(START_HOOK);
    GameStarted();
}

void MainRoom::GameStarted() {
    if (engine::Preferences::GetInt(GAME_LAUNCHED, 0) != 1) engine::Preferences::SetInt(GAME_LAUNCHED, 1);
    // The shelf is set up before TryScrollToTrophies asks it for a trophy.
    if (TrophyShelf* shelf = trophies.Get()) shelf->InitPopits();
    ShowPaintings();
    if (SoundController* sounds = SoundController::Instance()) sounds->FadeInSFX();
    RoomBase::GameStarted();
    TryScrollToPaintings();
    // This step and the next can each set the camera's x, so when a new trophy and a new shaker
    // are both waiting, the view ends at the shaker shelf.
    TryScrollToTrophies();
    TryToScrollToShakers();
    // Set before the door's Init below: a door loaded earlier was held back by OnItemLoaded and is
    // initialised here, while one loaded later goes the normal way.
    gameStarted_ = true;
    if (IRoomDoor* door = IRoomDoor::OfCurrentRoom()) door->Init();
    if (SceneTransitionController* transition = SceneTransitionController::Instance()) {
        engine::Ref<MainRoom> self = this;
        // Subscribed before HideLoadingScreen is called, so the event can't be missed. The id is
        // kept so that CheckForDoorUnlock can remove the listener.
        screenHiddenSubscription_ = transition->onScreenHidden += [self] {
            if (MainRoom* room = self.Get()) room->CheckForDoorUnlock();
        };
        transition->HideLoadingScreen(0.5f, false);
    } else {
        CheckForDoorUnlock();
    }
    DelayAction(FEEDING_ACTIVITY_DELAY, [this] {
        if (!Gardening::GardeningDataManager::GetGoToFeedingActivity()) return;
        // Cleared before the move, so one request leads to one visit and the next start doesn't
        // repeat it.
        Gardening::GardeningDataManager::SetGoToFeedingActivity(false);
        if (GamesManager* games = gamesManager.Get()) games->GoToEatingActivity();
    });
}

void MainRoom::ShowPaintings() {
    Painting* first = nullptr;
    for (const auto& painting : paintings) {
        // Init stands ahead of the test on first so that it runs for every painting; swapping the
        // two would leave those after the first success uninitialised.
        if (painting && painting->Init() && first == nullptr) first = painting.Get();
    }
    // Only the first painting whose Init succeeded can show its hint. If that hint was already
    // shown, the later paintings don't get a turn.
    if (first != nullptr && !SavedDataHelper::GetBool(first->GetHintShowedString(), false)) {
        RoomCallLog::Record("Painting.ShowHint " + std::to_string(first->pictureIndex));
        first->ShowHint();
    }
}

void MainRoom::TryScrollToTrophies() {
    const int popIt = SavedData::GetInt(NEW_POP_IT, -1);
    if (popIt == -1) return;
    TrophyShelf* shelf = trophies.Get();
    // With 4 slots, level 5 passes (4 is not above 4) and level 6 returns. Returning here leaves
    // the saved trophy number in place for a later start.
    if (shelf == nullptr || shelf->trophieLevel - 1 > shelf->trophySlots) return;
    engine::Behaviour* trophy = shelf->GetPopit(popIt);
    // Cleared before the null check, so a number for which the shelf has no trophy is dropped as
    // well.
    SavedData::SetInt(NEW_POP_IT, -1);
    if (trophy == nullptr) return;
    SetCameraX(trophy->GetTransform().Position().x, true);
    engine::Ref<engine::Behaviour> shown = trophy;
    engine::Ref<TrophyShelf> shelfRef = shelf;
    // The trophy or the shelf may be destroyed during the delay, so both are followed by Refs.
    // Without the shelf the stars still appear and only the hint is left out.
    DelayAction(TROPHY_STARS_DELAY, [this, shown, shelfRef] {
        if (!shown) return;
        SpawnStarParticles(shown->GetTransform().Position());
        if (shelfRef) shelfRef->ShowHint(*shown);
    });
}

void MainRoom::TryToScrollToShakers() {
    // The shaker shelf is one of the room's items: until it stands in the room the kind waits.
    auto& player = PlayerDataManager::Instance();
    if (player.GetRunnerShowShaker() == BabyTypes::None) return;
    engine::Behaviour* shelf = ShakerShelf.Get();
    if (shelf == nullptr) return;
    SetCameraX(shelf->GetTransform().Position().x, true);
    player.SetRunnerShowShaker(BabyTypes::None);
}

void MainRoom::StartAfterAnimalSpawn() {
    if (RoomUIManager* ui = uiManager.Get()) ui->ToggleGamesButton(SavedDataHelper::GetBool(GAMES_UNLOCKED, false));
    RoomBase::StartAfterAnimalSpawn();
    // Comes after the creatures have spawned, since it searches them for a mask.
    TryInitClothesRackGift();
}

void MainRoom::OnMiniGamePlay() {
    RoomBase::OnMiniGamePlay();
    // The first mini game played ends the tutorial, both in memory and in the save; later plays
    // find 1 and change nothing.
    if (SavedData::GetInt(TUTORIAL_MODE, 0) == 0) {
        TempDataManager::instance().TutorialMode = false;
        SavedData::SetInt(TUTORIAL_MODE, 1);
    }
}

std::pair<float, float> MainRoom::GetRoomWidth(bool includeRoomExtensions) {
    auto [left, right] = RoomBase::GetRoomWidth(includeRoomExtensions);
    if (TrophyShelf* shelf = trophies.Get()) {
        // The shelf can only widen the range: a room from -10 to 10 with a shelf from -12 to -8
        // gives -12 to 10.
        const auto [min, max] = shelf->GetMinMax();
        left = std::min(left, min);
        right = std::max(right, max);
    }
    return {left, right};
}

void MainRoom::OnItemLoaded(UnlockableItem& item) {
    ItemsDisplayBase* display = itemsDisplay.Get();
    // The first matching type decides the special handling. Apart from a door loaded before the
    // start, every item then goes on to the base class, matched or not.
    if (auto* ball = dynamic_cast<IBallToy*>(&item)) {
        if (animalsManager) animalsManager->AddBallReferences(ball);
    } else if (auto* machine = dynamic_cast<Machine*>(&item)) {
        if (display) display->MatchingMachine = machine;
    } else if (auto* demasking = dynamic_cast<MachineToy*>(&item)) {
        if (display) display->DemaskingMachine = demasking;
    } else if (auto* portal = dynamic_cast<PortalController*>(&item)) {
        if (display) display->portalController = portal;
        // The references are given before the base class handles the item, because the portal
        // needs them before its Init. A time object that isn't a Text is passed as null.
        portal->SetWorldObjectReferences(popupsManager.Get(), starsController.Get(),
                                         dynamic_cast<engine::ui::Text*>(portalPopupTime.Get()));
    } else if (auto* door = dynamic_cast<IRoomDoor*>(&item)) {
        // The door item is the room's door: scenes and the camera find it by that name.
        item.GetGameObject().SetName(IRoomDoor::OBJECT_NAME);
        roomDoor = &item.GetTransform();
        door->SetNotificationReference(dynamic_cast<NewItemNotification*>(shopNotification.Get()));
        // Loaded with the room's items, the door settles into its saved state (and starts
        // its idle sound) once the creatures are in, where the room's start initialises it.
        if (!gameStarted_) return;
    }
    RoomBase::OnItemLoaded(item);
}

void MainRoom::CheckForDoorUnlock() {
    // Zero means no subscription, as when there was no transition controller. Removing the
    // listener makes this a single check per start, not one for each later loading screen.
    if (screenHiddenSubscription_ != 0) {
        if (SceneTransitionController* transition = SceneTransitionController::Instance()) {
            transition->onScreenHidden -= screenHiddenSubscription_;
        }
        screenHiddenSubscription_ = 0;
    }
    TryDoSecondRoomUnlockSequence();
}

void MainRoom::TryDoSecondRoomUnlockSequence() {
    IRoomDoor* door = IRoomDoor::OfCurrentRoom();
    // Only a door still locked starts the sequence, so one already unlocked isn't played again.
    if (door == nullptr || door->State() != RoomDoorState::Locked) return;
    if (AnimalDataManager::Instance().GetAnimalLifeType(SecondRoom::UNLOCKING_ANIMAL) != BabyLifeTypes::Adult) return;
    door->StartUnlockSequence();
}

// With a left width of 8, a door at -7 counts as visible and one at -9 doesn't.
bool MainRoom::RoomDoorVisible() const { return roomDoor && roomDoor->Position().x > -RoomWidthLeft(); }

void MainRoom::TryInitClothesRackGift() {
    if (SavedDataHelper::GetBool(MachineToy::ClothesRackClaimedKey, false) || !animalsManager) return;
    ItemsDisplayBase* display = itemsDisplay.Get();
    // The record is null without a display, but that is reported only once a creature with a mask
    // is found.
    auto record = display ? display->GetSpecialItemData(SpecialUnlockableItems::DemaskingMachine) : nullptr;
    // Looks for the first creature that has a mask and stops there, so several masked creatures
    // still bring one gift box. With no such creature nothing is saved, and the search runs again
    // at the next start.
    for (const auto& adult : animalsManager->Animals) {
        if (SavedDataHelper::GetBool(CLOTHES_RACK_UNLOCKED, false)) return;
        if (!adult || !adult->DoesMaskExist()) continue;
        SavedDataHelper::SetBool(CLOTHES_RACK_UNLOCKED, true);
        RoomCallLog::Record("MainRoom.ClothesRackGift");
        GiftsManager* gifts = giftsManager.Get();
        if (!record || gifts == nullptr) {
            engine::Log::Error("MainRoom: no demasking machine record or gifts manager for its gift box");
            return;
        }
        gifts->CreateGift(GiftboxType::ClothesRack, *record, true);
        // The view moves to the place the machine's record gives for it.
        if (CameraMovement* camera = camMovement.Get()) camera->MoveCameraTo(record->toyPosition.x, 1.5f);
        return;
    }
}
