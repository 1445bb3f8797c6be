/*
 * Runs the second room's start sequence and its two special cases, the kitchen gift and the items
 * that need room data when they load. RoomStart is order-sensitive: dirt, base setup, items,
 * tutorial and creatures each rely on what ran before. The saved tutorial flag steers both the
 * moment of the balancer's room change and whether the kitchen may be offered. TryInitKitchenGift
 * is called at start and again when the tutorial ends.
 */
#include "game/world/rooms/second/SecondRoom.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/SavedDataHelper.h"
#include "game/framework/sound/SoundController.h"
#include "game/world/rooms/second/DirtSpawner.h"
#include "game/world/rooms/second/IVacuumCleaner.h"
#include "game/framework/loading/SceneTransitionController.h"
#include "game/world/creatures/AnimalBalancer.h"
#include "game/world/eggrewards/EggRewardsController.h"
#include "game/world/hub/GiftsManager.h"
#include "game/world/items/ItemsDisplayBase.h"
#include "game/world/items/IRoomDoor.h"
#include "game/world/items/UnlockableItem.h"
#include "game/world/rooms/Painting.h"
#include "game/framework/RoomCallLog.h"
#include "game/world/rooms/second/TeleportTutorial.h"

namespace {

bool TutorialCompleted() { return PlayerDataManager::Instance().CompletedTeleportingTutorial(); }

}  // namespace

// Null when the index is unset (-1) or past the end. The result points into restricedAreas, so it
// must not be kept across a change to that vector.
RestricedArea* SecondRoom::KitchenArea() {
    if (kitchenAreaIndex < 0 || kitchenAreaIndex >= static_cast<int>(restricedAreas.size())) return nullptr;
    return &restricedAreas[static_cast<std::size_t>(kitchenAreaIndex)];
}

void SecondRoom::RoomStart() {
    // The dirt comes first: loading the creatures later sets the time it is counted from.
    if (DirtSpawner* dirt = dirtSpawner.Get()) dirt->Init();
    BaseStart();
    if (IRoomDoor* door = IRoomDoor::OfCurrentRoom()) door->Init();
    for (const auto& painting : paintings) {
        if (painting) painting->Init();
    }
    StartBeforeAnimalSpawn();
    if (!TutorialCompleted()) MoveAnimalsIn();
    if (SoundController* sounds = SoundController::Instance()) sounds->FadeInSFX();
    LoadItems();
    SetMaxAnimalCount();
    // Runs before LoadAnimals because it empties the balancer's room list and puts only the asking
    // creature in it.
    if (TeleportTutorial* tutorial = teleportTutorial.Get()) tutorial->TryStartTeleportingTutorial(1.0f);
    // Read again: the tutorial completes later, so exactly one of the two room changes runs.
    if (TutorialCompleted()) MoveAnimalsIn();
    LoadAnimals();
    if (auto* rewards = eggRewardsController.Get()) rewards->Init();
    StartAfterAnimalSpawn();
    // On a first visit this returns at its guard, as the tutorial is still running; EndTutorial
    // makes the call that counts.
    TryInitKitchenGift();
    TryScrollToPaintings();
    if (SceneTransitionController* transition = SceneTransitionController::Instance()) {
        transition->HideLoadingScreen(0.5f, false);
    }
}

void SecondRoom::MoveAnimalsIn() {
    RoomCallLog::Record("AnimalBalancer.OnMovedToNewRoom");
    AnimalBalancer::Instance().OnMovedToNewRoom();
}

void SecondRoom::TryInitKitchenGift() {
    if (SavedDataHelper::GetBool(KITCHEN_CLAIMED, false) || !TutorialCompleted() ||
        SavedDataHelper::GetBool(KITCHEN_AVAILABLE, false)) {
        return;
    }
    // Saved as soon as the guard is passed, so the later calls, at the next start for instance,
    // return early and the gift is not created twice.
    SavedDataHelper::SetBool(KITCHEN_AVAILABLE, true);
    ItemsDisplayBase* display = itemsDisplay.Get();
    auto record = display ? display->GetSpecialItemData(SpecialUnlockableItems::Kitchen) : nullptr;
    GiftsManager* gifts = giftsManager.Get();
    if (!record || gifts == nullptr) {
        engine::Log::Error("SecondRoom: no kitchen record or gifts manager for the kitchen's gift box");
        return;
    }
    gifts->CreateGift(GiftboxType::Kitchen, *record, true);
}

void SecondRoom::OnItemLoaded(UnlockableItem& item) {
    // Only an item that implements IVacuumCleaner gets the path, and it gets it before the base
    // handler runs, since InitPath has to come before the cleaner's Init.
    if (auto* vacuum = dynamic_cast<IVacuumCleaner*>(&item)) vacuum->InitPath(vacuumPath);
    // The easel is recognised by its object name, so renaming that object would stop the room from
    // being extended to the left.
    if (item.GetGameObject().Name() == EASEL_ITEM) CreatePermanentExtension(VISIBLE_ROOM_BOUND_LEFT);
    RoomBase::OnItemLoaded(item);
}
