// AnimalState: what an adult creature or the pet puppy is doing. The numbers are fixed:
// the hosts test values against fixed sets and data assets list states by number.
//
//   creature.SetState(AnimalState::Walking);
//   engine::Log::Info("now " + EnumName(creature.State()));   // "now Walking"
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "game/framework/EnumNames.h"

enum class AnimalState : std::int32_t {
    None = 0,                     // requesting it re-enters the current state object
    Walking = 1,
    Running = 2,                  // has no state object: re-enters the current one
    Waiting = 3,
    Dragging = 4,
    GetBackUp = 5,
    Talking = 6,
    InToy = 7,
    Eating = 8,
    InPod = 9,
    Sleeping = 10,
    PhysicsTakeOver = 11,
    MidAir = 12,
    ShowAffection = 13,
    Pooping = 14,
    InBed = 15,
    WaitingForFood = 16,
    StopForFood = 17,
    Dizzy = 18,
    Teleported = 19,
    Hungry = 20,
    EatingBottle = 21,
    TransitioningWalkState = 22,
    TransitionPacifier = 23,
    Petting = 24,
    Birthday = 25,
};

template <>
struct EnumNames<AnimalState> {
    using S = AnimalState;
    static constexpr std::array<std::pair<S, std::string_view>, 26> entries{{
        {S::None, "None"}, {S::Walking, "Walking"}, {S::Running, "Running"}, {S::Waiting, "Waiting"},
        {S::Dragging, "Dragging"}, {S::GetBackUp, "GetBackUp"}, {S::Talking, "Talking"}, {S::InToy, "InToy"},
        {S::Eating, "Eating"}, {S::InPod, "InPod"}, {S::Sleeping, "Sleeping"},
        {S::PhysicsTakeOver, "PhysicsTakeOver"}, {S::MidAir, "MidAir"}, {S::ShowAffection, "ShowAffection"},
        {S::Pooping, "Pooping"}, {S::InBed, "InBed"}, {S::WaitingForFood, "WaitingForFood"},
        {S::StopForFood, "StopForFood"}, {S::Dizzy, "Dizzy"}, {S::Teleported, "Teleported"},
        {S::Hungry, "Hungry"}, {S::EatingBottle, "EatingBottle"},
        {S::TransitioningWalkState, "TransitioningWalkState"}, {S::TransitionPacifier, "TransitionPacifier"},
        {S::Petting, "Petting"}, {S::Birthday, "Birthday"},
    }};
};
