/*
 * Turns the seconds since the saved last time into a piece count, then places that many prefabs at
 * even x steps with random jitter and depth. Init does the placing and logs the count even when it
 * is zero.
 */
#include "game/world/rooms/second/DirtSpawner.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/core/Clock.h"
#include "game/framework/PlayerDataManager.h"
#include "game/world/rooms/RoomBase.h"

int DirtSpawner::DirtCount(double secondsAway) {
    // Clamping keeps a clock that was set back at 0 pieces and a long absence at 15; 7 s give 7 /
    // 30 * 15 = 3.5, cut to 3.
    const double clamped = std::clamp(secondsAway, 0.0, static_cast<double>(DIRT_FILL_TIME));
    return static_cast<int>(clamped / DIRT_FILL_TIME * MAX_DIRT_COUNT);
}

void DirtSpawner::Init() {
    const double away = (engine::Clock::Now() - PlayerDataManager::Instance().LastTime()).TotalSeconds();
    const int count = DirtCount(away);
    engine::Log::Info("DirtSpawner: " + std::to_string(count) + " pieces of dirt after " + std::to_string(static_cast<int>(away)) + " s away");
    if (count < 1) return;
    for (int i = 0; i < count; ++i) {
        const float z = engine::Random::Range(spawnHeight.x, spawnHeight.y);
        const float jitter = engine::Random::Range(-0.3f, 0.45f);
        // With 15 pieces over -6 to 12 the step is 18 / 15 = 1.2, so the positions run from -6 to
        // 10.8 before jitter.
        const float x = spawnWidth.x + (spawnWidth.y - spawnWidth.x) / static_cast<float>(count) * static_cast<float>(i) + jitter;
        const std::string& kind = engine::Random::Value() > PAW_PRINT_SHARE ? pawPrint : plantLeaf;
        if (!engine::Prefabs::Has(kind)) {
            engine::Log::Error("DirtSpawner: no dirt template '" + kind + "'");
            continue;
        }
        engine::Prefabs::Instantiate(kind, {x, RoomBase::GetYFromZ(z), z}, engine::Quaternion::Identity(), spawnableParent);
    }
}
