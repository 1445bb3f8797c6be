// AnalyticsTracker: the game's analytics events. This holds the per-scene coin counter that
// the player's progress feeds; the events that read it come with the rest of the tracker.
#pragma once

#include "game/framework/Scenes.h"

class AnalyticsTracker {
public:
    static constexpr const char* COINS_COUNT_PREFIX = "CoinsCount_";

    // Adds the coins to the saved int under "CoinsCount_" + the scene's name.
    static void RegisterCpm(Scenes scene, int coins);
};
