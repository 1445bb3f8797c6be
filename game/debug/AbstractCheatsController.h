// AbstractCheatsController: a column of cheat buttons at the right edge of the screen while
// the developer console is open, drawn with the engine's immediate-mode GUI. The top
// button, "Show cheats", opens and closes the list below it; the scene's controller adds
// its cheats in Initialize.
//
//   InitializeCheatsDictionary();                          // the toggle only
//   AddCheatToCheatsDictionary(CheatType::AddCoins, "Add coins", [this] { AddCoins(); });
//   isInitialized = true;
//
// With n cheats and a W x H screen, each slot is min(0.9 H / n, 0.2 H) high and 0.17 W
// wide; the column ends 0.1 H above the bottom, the toggle on top.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/math/Rect.h"
#include "engine/ui/Gui.h"
#include "game/debug/Cheat.h"

class AbstractCheatsController : public engine::GuiBehaviour {
public:
    static constexpr float BOTTOM_PADDING = 0.1f;
    static constexpr float HEIGHT_PADDING = 0.2f;
    static constexpr float BUTTON_TOP_BOTTOM_PADDING = 0.6f;
    static constexpr float BUTTON_LEFT_RIGHT_PADDING = 0.17f;
    static constexpr const char* SHOW_CHEATS_DISPLAY_NAME = "Show cheats";
    static constexpr const char* GUI_STYLE_NAME = "Button";

    int CheatsCount() const { return cheatsDictionary ? static_cast<int>(cheatsDictionary->size()) : 0; }
    bool AreCheatsEnabled() const { return areCheatsEnabled; }
    bool IsDebugConsoleOpened() const { return isDebugConsoleOpened; }
    bool IsInitialized() const { return isInitialized; }
    Cheat* TryGetCheatByType(CheatType type);
    // The rectangle (GUI space) of the cheat of this rank in the column, for a W x H screen.
    static engine::Rect SlotRect(int rank, int count, float width, float height);

    // What the console's show and hide events set, for tests without a console.
    void SetDebugConsoleOpenedForTests(bool opened) { isDebugConsoleOpened = opened; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnGUI() override;

protected:
    void InitializeCheatsDictionary();
    void AddCheatToCheatsDictionary(CheatType type, std::string label, std::function<void()> action);
    void ChangeCheatsState();

    bool isInitialized = false;

private:
    std::optional<std::map<CheatType, Cheat>> cheatsDictionary;
    bool isDebugConsoleOpened = false;
    bool areCheatsEnabled = false;
    engine::GuiStyle buttonStyle;
    engine::Rect defaultRect;
};
