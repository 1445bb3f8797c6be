// Cheat: one button of a developer cheat column: its label, the state text shown after it
// ("TRUE", "FALSE", "DONE!") and what a click does.
//
//   Cheat coins("Add coins", [] { AddCoins(20); });
//   coins.InvokeOnButtonClickEvent();
//   coins.SetState(CheatState::Applied);      // coins.Name() == "Add coins DONE!"
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Event.h"
#include "game/framework/EnumNames.h"

// The key of a cheat in its controller and its place in the column. The garden reuses the
// numbers of main-room cheats it has no use for.
enum class CheatType : int {
    ChangeCheatsState = 0, ToggleUI = 1, AddCoins = 2, SkipEggsTimers = 3, FreeBabies = 6,
    UnlockAllJumperToys = 8, SpawnSpecialBaby = 9,
    SkipPlantsGrowingTime = 1, AddEachFruit = 2, SpawnPests = 3,
};

enum class CheatState : int { None = 0, On = 1, Off = 2, Applied = 3 };

class Cheat {
public:
    static constexpr const char* ON_STATE = "TRUE";
    static constexpr const char* OFF_STATE = "FALSE";
    static constexpr const char* APPLIED_STATE = "DONE!";

    Cheat(std::string label, std::function<void()> action) : name(std::move(label)) {
        if (action) OnButtonClick += std::move(action);
    }

    engine::Event<> OnButtonClick;

    // The label, one space and the state text.
    std::string Name() const { return name + " " + state; }
    void SetState(CheatState value) {
        switch (value) {
            case CheatState::None: state.clear(); break;
            case CheatState::On: state = ON_STATE; break;
            case CheatState::Off: state = OFF_STATE; break;
            case CheatState::Applied: state = APPLIED_STATE; break;
            default: break;
        }
    }
    void InvokeOnButtonClickEvent() { OnButtonClick.Invoke(); }

private:
    std::string name;
    std::string state;
};
