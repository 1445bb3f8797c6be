// Which state object each host makes for each AnimalState value. Null means the value has
// no object of its own for that host: the current object is exited and entered again
// (None and Running for both; most values for the puppy).
//
//   SwitchStateObject(CreateAdultState(next));
#pragma once

#include <memory>

#include "game/world/states/AdultStates.h"
#include "game/world/states/AnimalState.h"
#include "game/world/states/PuppyStates.h"

std::unique_ptr<StateBehaviour<AnimalBehaviour>> CreateAdultState(AnimalState state);
std::unique_ptr<StateBehaviour<PuppyBehaviour>> CreatePuppyState(AnimalState state);
