/*
 * Fills the main room's cheat column and carries out its clicks on the room, the coins bar, the
 * shop and the saved data. Initialize ties six cheat keys to private methods. A click method looks
 * up its cheat and the objects it needs first and returns early if one is absent, so a refused
 * click leaves both the game and the button's state text as they were. The two toggles show TRUE
 * or FALSE, the other cheats DONE!.
 */
#include "game/debug/MainRoomCheatsController.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/data/ToyData.h"
#include "game/world/creatures/AnimalsManager.h"
#include "game/world/rooms/RoomBase.h"
#include "game/world/rooms/RoomUIManager.h"
#include "sdk/core/SavedData.h"

void MainRoomCheatsController::Initialize() {
    // Matches a room that starts with its UI shown. No state is set here, so the button shows no
    // TRUE or FALSE until the first click, which hides the UI and gives FALSE.
    isUIOn = true;
    InitializeCheatsDictionary();
    AddCheatToCheatsDictionary(CheatType::ToggleUI, TOGGLE_UI_DISPLAY_NAME, [this] { ToggleUI(); });
    AddCheatToCheatsDictionary(CheatType::AddCoins, ADD_COINS_DISPLAY_NAME, [this] { AddCoins(); });
    AddCheatToCheatsDictionary(CheatType::SkipEggsTimers, SKIP_EGGS_TIMERS_DISPLAY_NAME, [this] { SkipEggsTimers(); });
    AddCheatToCheatsDictionary(CheatType::FreeBabies, FREE_BABIES_DISPLAY_NAME, [this] { ToggleFreeBabies(); });
    AddCheatToCheatsDictionary(CheatType::UnlockAllJumperToys, UNLOCK_ALL_JUMPER_TOYS_DISPLAY_NAME,
                               [this] { UnlockAllJumperToys(); });
    AddCheatToCheatsDictionary(CheatType::SpawnSpecialBaby, SPAWN_SPECIAL_BABY_DISPLAY_NAME, [this] { SpawnSpecialBaby(); });
    isInitialized = true;
}

void MainRoomCheatsController::ToggleUI() {
    Cheat* cheat = TryGetCheatByType(CheatType::ToggleUI);
    RoomBase* room = RoomBase::instance();
    if (cheat == nullptr || room == nullptr) return;
    // Flipped only after the checks above, so a click without a room does not put the flag out of
    // step with the screen.
    isUIOn = !isUIOn;
    if (RoomUIManager* ui = room->uiManager.Get()) ui->ToggleUI(isUIOn, true);
    cheat->SetState(isUIOn ? CheatState::On : CheatState::Off);
}

void MainRoomCheatsController::AddCoins() {
    Cheat* cheat = TryGetCheatByType(CheatType::AddCoins);
    if (cheat == nullptr || coinsBar == nullptr) return;
    coinsBar->AddCoins(COINS_AMOUNT, GetTransform().Position());
    cheat->SetState(CheatState::Applied);
}

void MainRoomCheatsController::SkipEggsTimers() {
    Cheat* cheat = TryGetCheatByType(CheatType::SkipEggsTimers);
    RoomBase* room = RoomBase::instance();
    if (cheat == nullptr || room == nullptr || room->animalsManager.Get() == nullptr) return;
    room->animalsManager->CompleteEggTimers();
    cheat->SetState(CheatState::Applied);
}

void MainRoomCheatsController::ToggleFreeBabies() {
    Cheat* cheat = TryGetCheatByType(CheatType::FreeBabies);
    if (cheat == nullptr) return;
    // The setting lives in the shop, not in this controller, so it is read back after the change:
    // from false, the click stores true and the button shows TRUE.
    ShopController::SetFreeBabies(!ShopController::FreeBabies());
    cheat->SetState(ShopController::FreeBabies() ? CheatState::On : CheatState::Off);
}

void MainRoomCheatsController::UnlockAllJumperToys() {
    Cheat* cheat = TryGetCheatByType(CheatType::UnlockAllJumperToys);
    RoomBase* room = RoomBase::instance();
    if (cheat == nullptr || room == nullptr) return;
    // The bound is inclusive: flags are written from SortedItemUnlocked0 up to the number of
    // Greenhouse. The console's jumper unlock command writes the same key pattern, so the prefix
    // must stay equal in both places.
    for (int n = 0; n <= static_cast<int>(UnlockableItemType::Greenhouse); ++n) {
        Wrenfield::SavedData::SetInt("SortedItemUnlocked" + std::to_string(n), 1);
    }
    PlayerDataManager::Instance().SetMinigameLevel(24);
    room->ExtendRoom(true);
    cheat->SetState(CheatState::Applied);
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    // Loading comes last because it may take down the room, this controller and the cheat used
    // just above. Another active scene is left running.
    if (active != nullptr && active->Name() == "MainRoom") engine::SceneManager::LoadScene("MainRoom");
}

void MainRoomCheatsController::SpawnSpecialBaby() {
    Cheat* cheat = TryGetCheatByType(CheatType::SpawnSpecialBaby);
    RoomBase* room = RoomBase::instance();
    if (cheat == nullptr || room == nullptr || room->animalsManager.Get() == nullptr) return;
    const auto pearl = static_cast<BabyTypes>(SPECIAL_BABY_TYPE);
    room->animalsManager->SpawnNewAnimal(pearl, false, CameraMoveTypesOnSpawn::Instant, BabyLifeTypes::Newborn);
    // The life stage goes both to the spawned creature and to the animal data, so a change of
    // stage has to be made in both calls.
    AnimalDataManager::Instance().SetAnimalLifeType(pearl, BabyLifeTypes::Newborn);
    cheat->SetState(CheatState::Applied);
}
