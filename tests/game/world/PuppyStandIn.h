// The pet puppy's host for tests: the game's PuppyBehaviour (its table, its shorter list of
// states in which a touch picks it up, no hover feedback under it).
#pragma once

#include "game/world/creatures/PuppyBehaviour.h"
