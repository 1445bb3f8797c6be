// PestsController: the garden's pests. A new pest comes every 4 to 8 s (kind drawn from the
// weighted list, capped per kind); a first visit starts with 20 grown pests, a later one
// loads the saved pests and adds grown ones for the time away. Living pests are saved
// every 20 s, after each batch and when one is removed (which may pay coins). While pests
// live, the grass sways through the shared material's "_CustomTime", speeding up now and
// then. The last visit time is stored when the garden is left, on every pause or resume
// and on quit.
//
//   controller->Initialize(GardeningDataManager::IsFirstTimeInGardening());
//   controller->SpawnRandomPests(20, true);      // also the garden cheat's "Spawn pests"
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "game/framework/gardening/GardeningTypes.h"
#include "game/gardening/pests/WeightedPestsList.h"

class CoinsBar;
namespace engine {
class Material;
}

namespace Gardening::Pests {

class PestBase;
class PestFactory;
class PestsMap;

class PestsController : public engine::Behaviour {
public:
    static constexpr float SAVE_INTERVAL = 20.0f;
    static constexpr float FLYING_PEST_Z = -7.0f;
    static constexpr float PEST_SPAWN_INTERVAL_MIN = 4.0f, PEST_SPAWN_INTERVAL_MAX = 8.0f;
    static constexpr float SWAY_ACCELERATOR_COOLDOWN_MIN = 3.0f, SWAY_ACCELERATOR_COOLDOWN_MAX = 10.0f;
    static constexpr float SWAY_ACCELERATOR_UPDATE_DUR_MIN = 3.0f, SWAY_ACCELERATOR_UPDATE_DUR_MAX = 6.0f;
    static constexpr float SWAY_ACCELERATOR_VALUE_MIN = 2.0f, SWAY_ACCELERATOR_VALUE_MAX = 8.0f;
    static constexpr float DEFAULT_SWAY_ACCELERATION = 1.0f;
    static constexpr int FIRST_TIME_VISIT_PESTS = 20;
    // An absence adds grown pests from MIN_AFK_PESTS at MIN_AWAY_TIME minutes rising
    // evenly to MAX_AFK_PESTS at MAX_AWAY_TIME; longer absences go on rising at that rate
    // (the kinds' caps and the free tiles hold the garden back).
    static constexpr double MIN_AWAY_TIME = 10.0, MAX_AWAY_TIME = 1440.0;  // minutes
    static constexpr int MIN_AFK_PESTS = 5, MAX_AFK_PESTS = 50;
    static constexpr const char* SWAY_TIME_PROPERTY = "_CustomTime";
    // How many grown pests an absence of `minutesAway` adds: none up to MIN_AWAY_TIME, then
    // rounded half to even (100 minutes give 8, a day 50, two days 95). Logs
    // "Minutes away: <m>. Pests to spawn: <count>".
    static int PestsForTimeAway(double minutesAway);
    // Asks for pests (count, fully grown): the garden's cheat raises it, the enabled
    // controller spawns them.
    static inline engine::Event<int, bool> OnSpawnPestsRequested;

    PestsMap* pestsMap = nullptr;
    PestFactory* pestFactory = nullptr;
    CoinsBar* coinsBar = nullptr;
    const WeightedPestsList* weightedPestsList = nullptr;
    std::shared_ptr<engine::Material> grassSwayMaterial;
    // Raised after any pest was tapped.
    engine::Event<> OnPestClicked;

    void Initialize(bool isFirstVisit);
    void SpawnRandomPests(int count, bool fullyGrown);
    void SavePests();
    int SpawnedPestCount() const { return static_cast<int>(createdPests.size()); }
    int LivingCount(PestTypes type) const;
    const std::vector<PestBase*>& CreatedPests() const { return createdPests; }
    bool IsInitialized() const { return isInitialized; }
    float SpawnInterval() const { return spawnInterval; }
    float SwayTime() const { return swayTimer; }

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void TryToSpawnPest(bool fullyGrown);
    void OnPestSpawned(PestBase& pest);
    void OnPestDestroyed(PestBase& pest);
    void LoadPests();
    void SpawnAfkTimePests();
    void UpdateSway(float dt);
    void StoreLastVisit();

    bool isInitialized = false;
    float weightedPestsTotalWeight = 0.0f;
    float saveTimer = 0.0f;
    float spawnTimer = 0.0f;
    float spawnInterval = PEST_SPAWN_INTERVAL_MIN;
    float swayAccelerationCooldown = SWAY_ACCELERATOR_COOLDOWN_MIN;
    float swayCooldownTimer = 0.0f;
    float swayTimer = 0.0f;
    float swayAcceleration = DEFAULT_SWAY_ACCELERATION;
    float swayTargetAcceleration = DEFAULT_SWAY_ACCELERATION;
    engine::Tween swayReturn;
    std::vector<PestBase*> createdPests;
    std::map<PestTypes, int> countedPests;
};

}  // namespace Gardening::Pests
