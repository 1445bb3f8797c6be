/*
 * Draws the cheat buttons and runs the clicked one. Console events set whether the column shows,
 * the toggle sets whether it is unfolded, and OnGUI() reads both on each pass.
 * InitializeCheatsDictionary() must run before cheats are added, and isInitialized must be set
 * before anything is drawn.
 */
#include "game/debug/AbstractCheatsController.h"

#include <algorithm>

#include "engine/render/Screen.h"
#include "sdk/console/core/DebugConsole.h"

using Console = Wrenfield::Utils::Debug::Console::DebugConsole;

// The events report only changes, so a console that is already open has to be noticed here.
void AbstractCheatsController::Awake() { isDebugConsoleOpened = Console::console_open(); }

void AbstractCheatsController::OnEnable() {
    engine::GuiBehaviour::OnEnable();
    Console::OnShow.Subscribe(this, [this] {
        if (Console::instance() != nullptr) isDebugConsoleOpened = true;
    });
    Console::OnHide.Subscribe(this, [this] {
        if (Console::instance() != nullptr) isDebugConsoleOpened = false;
    });
}

void AbstractCheatsController::OnDisable() {
    // The handlers capture this, so they must be gone before the controller is.
    Console::OnShow.UnsubscribeAll(this);
    Console::OnHide.UnsubscribeAll(this);
    engine::GuiBehaviour::OnDisable();
}

// The pointer leads into the map and dies when InitializeCheatsDictionary() replaces it.
Cheat* AbstractCheatsController::TryGetCheatByType(CheatType type) {
    if (!cheatsDictionary) return nullptr;
    auto it = cheatsDictionary->find(type);
    return it != cheatsDictionary->end() ? &it->second : nullptr;
}

void AbstractCheatsController::InitializeCheatsDictionary() {
    cheatsDictionary.emplace();
    cheatsDictionary->try_emplace(CheatType::ChangeCheatsState, SHOW_CHEATS_DISPLAY_NAME, [this] { ChangeCheatsState(); });
}

// Ignored before InitializeCheatsDictionary(); for a type already present, the first cheat stays.
void AbstractCheatsController::AddCheatToCheatsDictionary(CheatType type, std::string label, std::function<void()> action) {
    if (!cheatsDictionary) return;
    cheatsDictionary->try_emplace(type, std::move(label), std::move(action));
}

void AbstractCheatsController::ChangeCheatsState() {
    areCheatsEnabled = !areCheatsEnabled;
    if (Cheat* toggle = TryGetCheatByType(CheatType::ChangeCheatsState)) {
        toggle->SetState(areCheatsEnabled ? CheatState::On : CheatState::Off);
    }
}

// For 4 cheats on a 2000 x 1000 screen, 900 / 4 = 225 is capped to 200; rank 0 starts at y = 100,
// rank 3 at 700 and ends at 900, all at x = 1660.
engine::Rect AbstractCheatsController::SlotRect(int rank, int count, float width, float height) {
    const float slot = std::min((height - BOTTOM_PADDING * height) / static_cast<float>(count), HEIGHT_PADDING * height);
    const float w = BUTTON_LEFT_RIGHT_PADDING * width;
    return {width - w, height - (slot * static_cast<float>(count - rank) + BOTTOM_PADDING * height), w, slot};
}

void AbstractCheatsController::OnGUI() {
    if (!isDebugConsoleOpened || !isInitialized || CheatsCount() == 0) return;
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    // Counts the hidden cheats too, so the toggle keeps its place when the list unfolds.
    const int n = CheatsCount();
    const float slot = std::min((height - BOTTOM_PADDING * height) / static_cast<float>(n), HEIGHT_PADDING * height);
    buttonStyle = engine::Gui::Style(GUI_STYLE_NAME);
    buttonStyle.fixedWidth = BUTTON_LEFT_RIGHT_PADDING * width;
    buttonStyle.fixedHeight = BUTTON_TOP_BOTTOM_PADDING * slot;
    buttonStyle.wordWrap = true;
    buttonStyle.fontSize = 20.0f;
    buttonStyle.clipping = true;
    defaultRect = {width - BUTTON_LEFT_RIGHT_PADDING * width, height, BUTTON_LEFT_RIGHT_PADDING * width, slot};
    // The dictionary may change under a click (a cheat that reloads the scene): walk a copy of the keys.
    std::vector<CheatType> order;
    for (const auto& [type, cheat] : *cheatsDictionary) order.push_back(type);
    // Keeps the lowest key, so ChangeCheatsState must sort before the other types.
    if (!areCheatsEnabled) order.resize(1);
    for (std::size_t rank = 0; rank < order.size(); ++rank) {
        Cheat* cheat = TryGetCheatByType(order[rank]);
        if (cheat == nullptr) continue;
        if (engine::Gui::Button(SlotRect(static_cast<int>(rank), n, width, height), cheat->Name(), buttonStyle)) {
            cheat->InvokeOnButtonClickEvent();
            // The action may have replaced the dictionary, so neither it nor the cheat is touched
            // again.
            return;
        }
    }
}
