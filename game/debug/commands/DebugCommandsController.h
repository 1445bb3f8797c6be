// DebugCommandsController: the game's own commands on the developer console: coins and
// foods, ready eggs and awake creatures, unlocks, winning the current mini-game level,
// dressing or painting every creature, resets, the interface and lock-badge toggles, the
// frame-rate overlay, an A/B test and wiping all saved data. The typed words and help
// lines come from DebugCommandData; the controller lives for the whole run (one of the
// scene-surviving services), so the commands work in every scene.
//
// The console hands a handler the whole typed line; words are split at every single
// space and the second one is the argument. A command tied to scenes does nothing
// elsewhere; a bad argument, or an object the scene lacks, is logged as an error and
// changes nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/debug/commands/DebugCommandData.h"

class DebugCommandsController : public engine::Behaviour {
public:
    static constexpr int MAX_COINS = 100000;
    static constexpr int DEFAULT_COINS = 10000;
    static constexpr int DEFAULT_JUMPER_ROWS = 240;
    static constexpr int DEFAULT_FOOD = 5;
    static constexpr int UI_LAYER = 5;

    DebugCommandData debugCommandData = DebugCommandData::Load();
    bool requireConsoleUnlock = true;
    std::vector<std::string> foodNames = {"bananaGrapeShake", "bigCake",   "blueberryCake",   "broccoli",
                                          "carrotCake",       "fries",     "multifruitShake", "nuggets",
                                          "popcorn",          "quesadilla", "strawberryShake", "watermelonDessert"};

    void Start() override;

    // The handlers, each given the whole typed line.
    void AddCoins(const std::string& line);
    void CompleteHatching(const std::string& line);
    void WakeUp(const std::string& line);
    void DeleteAllSavedData(const std::string& line);
    void WinJumperLevel(const std::string& line);
    void SkipJumperRows(const std::string& line);
    static void UnlockAllJumperItems(const std::string& line);
    void ToggleUI(const std::string& line);
    void ToggleAdLocks(const std::string& line);
    void AddBirthdayCake(const std::string& line);
    void WinFoodGame(const std::string& line);
    void EnableFPSOverlay(const std::string& line);
    void UnlockAllFoodMap(const std::string& line);
    void CompleteFoodRecipe(const std::string& line);
    void ResetFoodMapProgress(const std::string& line);
    void DressUpAll(const std::string& line);
    void ApplyMakeupToAll(const std::string& line);
    void ClearDressup(const std::string& line);
    void ClearMakeUp(const std::string& line);
    void UnlockAllMergeItems(const std::string& line);
    void WinMergeLevel(const std::string& line);
    void ForceInitNotifications(const std::string& line);
    void UnlockAnimalCommand(const std::string& line);
    void GiveAllGiftsCommand(const std::string& line);
    void GiveAllShakersCommand(const std::string& line);
    void SetABTestID(const std::string& line);
    void AddFood(const std::string& line);

    // The line's words, split at every single space (two spaces give an empty word).
    static std::vector<std::string> Words(const std::string& line);
};
