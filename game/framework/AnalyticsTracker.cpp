#include "game/framework/AnalyticsTracker.h"

#include <string>

#include "sdk/core/SavedData.h"

void AnalyticsTracker::RegisterCpm(Scenes scene, int coins) {
    const std::string key = COINS_COUNT_PREFIX + EnumName(scene);
    Wrenfield::SavedData::SetInt(key, Wrenfield::SavedData::GetInt(key, 0) + coins);
}
