// MainRoomCheatsController: the main room's cheat column (developer console open): toggle
// the room UI, add 20 coins, finish the egg timers, free creatures in the egg shop (kept
// for the run, read by the shop), unlock every jumper toy, spawn the pearl newborn.
//
//   cheats->Initialize();                           // the main room, after its own start
//   if (MainRoomCheatsController::AreFreeBabiesEnabled()) price = 0;
#pragma once

#include "game/debug/AbstractCheatsController.h"
#include "game/world/hub/ShopController.h"

class CoinsBar;

class MainRoomCheatsController : public AbstractCheatsController {
public:
    static constexpr int COINS_AMOUNT = 20;
    static constexpr int SPECIAL_BABY_TYPE = 27;
    static constexpr const char* TOGGLE_UI_DISPLAY_NAME = "Toggle UI";
    static constexpr const char* ADD_COINS_DISPLAY_NAME = "Add coins";
    static constexpr const char* SKIP_EGGS_TIMERS_DISPLAY_NAME = "Skip eggs timers";
    static constexpr const char* FREE_BABIES_DISPLAY_NAME = "Toggle free babies";
    static constexpr const char* UNLOCK_ALL_JUMPER_TOYS_DISPLAY_NAME = "Unlock all jumper toys";
    static constexpr const char* SPAWN_SPECIAL_BABY_DISPLAY_NAME = "Spawn special baby";

    CoinsBar* coinsBar = nullptr;

    // The shop keeps the setting (ShopController::FreeBabies).
    static bool AreFreeBabiesEnabled() { return ShopController::FreeBabies(); }
    // Tests set it directly (false is the program's start).
    static void SetFreeBabiesForTests(bool enabled) { ShopController::SetFreeBabies(enabled); }

    void Initialize();
    bool IsUIOn() const { return isUIOn; }

private:
    void ToggleUI();
    void AddCoins();
    void SkipEggsTimers();
    void ToggleFreeBabies();
    void UnlockAllJumperToys();
    void SpawnSpecialBaby();

    bool isUIOn = true;
};
