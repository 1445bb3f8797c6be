#include "game/world/rooms/MainRoom.h"

#include "engine/io/Preferences.h"
#include "game/debug/MainRoomCheatsController.h"
#include "game/framework/SavedDataHelper.h"
#include "game/framework/TempDataManager.h"
#include "game/toys/base/MultipleSeatsToyBase.h"
#include "game/framework/sound/SoundController.h"
#include "game/world/SceneTransitionController.h"
#include "game/world/rooms/RoomUIManager.h"
#include "sdk/core/SavedData.h"

void MainRoom::RoomStart() {
    BaseStart();
    MainRoomCheatsController::Initialize();
    GameStarted();
}

void MainRoom::GameStarted() {
    if (engine::Preferences::GetInt(GAME_LAUNCHED, 0) != 1) engine::Preferences::SetInt(GAME_LAUNCHED, 1);
    if (SoundController* sounds = SoundController::Instance()) sounds->FadeInSFX();
    RoomBase::GameStarted();
    if (SceneTransitionController* transition = SceneTransitionController::Instance()) {
        transition->HideLoadingScreen(0.5f, false);
    }
}

void MainRoom::StartAfterAnimalSpawn() {
    // The scene's fixed items are loaded like placed ones; the bed and the pen take back the
    // creatures their saved seats hold, now that the creatures are in the room.
    for (const auto& item : sceneItems) {
        if (UnlockableItem* loaded = item.Get()) OnItemLoaded(*loaded);
    }
    for (const auto& item : sceneItems) {
        if (auto* persistent = dynamic_cast<IPersistantToy*>(item.Get())) persistent->TryLoadBabyIntoToy();
    }
    if (RoomUIManager* ui = uiManager.Get()) ui->ToggleGamesButton(SavedDataHelper::GetBool("GamesUnlocked", false));
    RoomBase::StartAfterAnimalSpawn();
}

void MainRoom::OnMiniGamePlay() {
    RoomBase::OnMiniGamePlay();
    if (Wrenfield::SavedData::GetInt(TUTORIAL_MODE, 0) == 0) {
        TempDataManager::instance().TutorialMode = false;
        Wrenfield::SavedData::SetInt(TUTORIAL_MODE, 1);
    }
}
