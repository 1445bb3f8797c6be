// PopupAnimation: the animated figures of a mini-game's result popups (the jumper's and the
// runner's). A popup camera shows copies of the player's creature beside the popup; each
// popup mood lists one animation per copy.
//
//   std::map<PopupAnimState, std::vector<std::string>> byState = PopupAnimation::ByState(list);
//   figure i plays byState[PopupAnimState::Win][i] looping.
//
// The records are read from a scene's data: [{"state": "Win", "animations": ["youWon"]}].
// An unknown state name is logged and the record left out.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/framework/EnumNames.h"

enum class PopupAnimState : int { Empty = 0, WatchAd = 1, Lose = 2, Win = 3 };

template <>
struct EnumNames<PopupAnimState> {
    static constexpr std::array<std::pair<PopupAnimState, std::string_view>, 4> entries{{
        {PopupAnimState::Empty, "Empty"}, {PopupAnimState::WatchAd, "WatchAd"},
        {PopupAnimState::Lose, "Lose"}, {PopupAnimState::Win, "Win"}}};
};

struct PopupAnimation {
    PopupAnimState state = PopupAnimState::Empty;
    // One animation name per creature copy, in copy order.
    std::vector<std::string> animationReferenceAssets;

    PopupAnimState State() const { return state; }
    const std::vector<std::string>& AnimationReferences() const { return animationReferenceAssets; }

    static std::vector<PopupAnimation> ListFromJson(const nlohmann::json& list, std::string_view owner);
    // The records keyed by state; a state listed twice keeps its first record.
    static std::map<PopupAnimState, std::vector<std::string>> ByState(const std::vector<PopupAnimation>& list);
};
