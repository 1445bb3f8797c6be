// The creature kinds unlocked through egg rewards, in the order of the egg-rewards data
// asset ("EggRewardsData/EggRewardsData": {"lockedAnimals":[{"animalType":23,...},...]},
// animalType a number or a kind name). No asset, or one that does not read, gives none.
#pragma once

#include <vector>

#include "game/framework/BabyTypes.h"

std::vector<BabyTypes> LoadEggRewardKinds();
