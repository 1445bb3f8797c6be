// RewardData: a finished mini-game's result, handed to its result popup.
#pragma once

#include <string>

struct RewardData {
    int score = 0;
    int highscore = 0;
    int coinsCollected = 0;
    std::string skinName;  // the skin of the creature that played
};
