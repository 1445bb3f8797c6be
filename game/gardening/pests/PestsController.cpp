/*
 * Fills the garden with pests, keeps count of them, pays for their removal and drives the sway of
 * the grass. Initialize prepares the map, the factory and the weights, then either places the
 * first visit's pests or restores the saved ones and adds those that came while away. From then on
 * Update spawns and saves on timers. Every pest that stays passes through OnPestSpawned and leaves
 * through OnPestDestroyed, which keep createdPests and countedPests in step; the kind caps depend
 * on those counts.
 */
#include "game/gardening/pests/PestsController.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/gardening/GardeningDataManager.h"
#include "game/gardening/pests/PestBase.h"
#include "game/gardening/pests/PestFactory.h"
#include "game/gardening/pests/PestsMap.h"

namespace Gardening::Pests {

namespace {
const WeightedPestsList& EmptyList() {
    static const WeightedPestsList empty;
    return empty;
}
}  // namespace

void PestsController::Initialize(bool isFirstVisit) {
    if (pestsMap != nullptr) pestsMap->InitializeTiles();
    if (pestFactory != nullptr) pestFactory->Initialize();
    // The list keeps its entries in ascending weight (ties in file order) itself.
    if (weightedPestsList == nullptr) weightedPestsList = &EmptyList();
    // Every draw uses this stored total, so it must be taken again if the list or its weights
    // change.
    weightedPestsTotalWeight = weightedPestsList->TotalWeight();
    spawnInterval = engine::Random::Range(PEST_SPAWN_INTERVAL_MIN, PEST_SPAWN_INTERVAL_MAX);
    swayAccelerationCooldown = engine::Random::Range(SWAY_ACCELERATOR_COOLDOWN_MIN, SWAY_ACCELERATOR_COOLDOWN_MAX);
    swayAcceleration = DEFAULT_SWAY_ACCELERATION;
    swayTargetAcceleration = DEFAULT_SWAY_ACCELERATION;
    for (const auto& [type, name] : EnumNames<PestTypes>::entries) countedPests[type] = 0;
    if (isFirstVisit) {
        SpawnRandomPests(FIRST_TIME_VISIT_PESTS, true);
    } else {
        // Saved pests come back first, so that they count towards the caps when the pests for the
        // time away are drawn.
        LoadPests();
        const std::size_t before = createdPests.size();
        SpawnAfkTimePests();
        engine::Log::Info("Garden: " + std::to_string(createdPests.size() - before) + " pests came while away, " +
                          std::to_string(createdPests.size()) + " in the garden");
    }
    // Set last: until then Update does nothing and OnDestroy leaves the stored visit time alone.
    isInitialized = true;
}

int PestsController::LivingCount(PestTypes type) const {
    auto it = countedPests.find(type);
    return it != countedPests.end() ? it->second : 0;
}

// The living count is passed as a function because it changes with each pest spawned during the
// batch. The records are saved once at the end, not per pest.
void PestsController::SpawnRandomPests(int count, bool fullyGrown) {
    const WeightedPestsList& list = weightedPestsList != nullptr ? *weightedPestsList : EmptyList();
    // A batch stops once no kind can be drawn any more (every one at its cap), so a long
    // absence cannot spin through thousands of failing draws.
    SpawnPestsBatch(count, list, [this](PestTypes t) { return LivingCount(t); }, [this, fullyGrown] { TryToSpawnPest(fullyGrown); });
    SavePests();
}

// Draws a kind by weight, gets a pest from the factory, places it and only then registers it and
// starts its growth. Any failed step ends the attempt with no pest added.
void PestsController::TryToSpawnPest(bool fullyGrown) {
    const WeightedPestsList& list = weightedPestsList != nullptr ? *weightedPestsList : EmptyList();
    const auto kind = list.TryGetTargetPestType(engine::Random::Range(0.0f, weightedPestsTotalWeight),
                                                [this](PestTypes t) { return LivingCount(t); });
    if (!kind) {
        engine::Log::Info("Failed to spawn a pest. No available pests to spawn.");
        return;
    }
    PestBase* pest = nullptr;
    if (pestFactory == nullptr || !pestFactory->TryCreatePest(*kind, pest) || pest == nullptr) {
        engine::Log::Info("Failed to spawn a pest '" + std::string(EnumName(*kind)) + "'. Missing a reference");
        return;
    }
    const bool standsOnATile = pest->IsGrounded() && pest->IsStatic();
    // A grounded pest that never moves needs a tile to itself. It is turned away before
    // OnPestSpawned subscribes the controller, so no coins are paid and no count is lowered for
    // it.
    if (standsOnATile && (pestsMap == nullptr || !pestsMap->IsThereEmptyTiles())) {
        pest->DestroyInstantly();  // back to the pool, never shown
        return;
    }
    engine::Vector3 at;
    if (!pest->IsGrounded()) {
        PestsMap::TryGetRandomPositionWithinBounds(at);
        at.z = FLYING_PEST_Z;
    } else if (!pest->IsStatic()) {
        PestsMap::TryGetRandomPositionWithinBounds(at);
        at.z = PestBase::GroundZ(at.x, at.y);
    } else {
        // The map cannot be null here: this branch is reached only by pests that stand on a tile,
        // and the check above has already turned those away when there is no map.
        if (!pestsMap->TryOccupyRandomTile(*pest, at)) {
            engine::Log::Error("This should not happen");
            at = {};
        }
        at.z = PestBase::GroundZ(at.x, at.y);
    }
    pest->GetTransform().SetPosition(at);
    OnPestSpawned(*pest);
    if (fullyGrown) {
        pest->ForceGrowUp();
    } else {
        pest->BeginGrowing();
    }
}

// These subscriptions last for one life of the pest. OnPestDestroyed removes them, as the same
// object comes back from the pool and would otherwise be counted and paid for twice.
void PestsController::OnPestSpawned(PestBase& pest) {
    pest.OnPestDestroyed.Subscribe(this, [this](PestBase& p) { OnPestDestroyed(p); });
    pest.OnPestClicked.Subscribe(this, [this] { OnPestClicked.Invoke(); });
    createdPests.push_back(&pest);
    ++countedPests[pest.PestType()];
}

void PestsController::OnPestDestroyed(PestBase& pest) {
    pest.OnPestDestroyed.UnsubscribeAll(this);
    pest.OnPestClicked.UnsubscribeAll(this);
    createdPests.erase(std::remove(createdPests.begin(), createdPests.end(), &pest), createdPests.end());
    --countedPests[pest.PestType()];
    // The pest may already be in its pool, but the factory resets it only when handing it out
    // again, so its kind, position and ID can still be read here.
    const int coins = pest.GenerateCoinsReward();
    if (coins > 0 && coinsBar != nullptr) coinsBar->AddCoins(coins, pest.GetTransform().Position());
    GardeningDataManager::RemovePestSaveData(pest.ID());
}

void PestsController::LoadPests() {
    // A copy: registering and returning pests do not touch the records, but a failed
    // specific tile keeps its record for the next visit.
    const std::vector<PestSaveData> records = GardeningDataManager::GetPestSaveData();
    for (const PestSaveData& record : records) {
        PestBase* pest = nullptr;
        if (pestFactory == nullptr || !pestFactory->TryCreatePest(record.Type, pest) || pest == nullptr) continue;
        if (pest->IsGrounded() && pest->IsStatic()) {
            const engine::Vector3 at = record.Pos ? record.Pos->Vector() : engine::Vector3{};
            // A tile pest must get its saved place back. On failure it is pooled before the
            // controller subscribes, so OnPestDestroyed does not run here and its record is not
            // removed.
            if (pestsMap == nullptr || !pestsMap->TryOccupySpecificTile(*pest, at)) {
                pest->DestroyInstantly();
                continue;
            }
        }
        pest->LoadPestData(record);
        pest->BeginGrowing();
        OnPestSpawned(*pest);
    }
}

// A straight line from MIN_AFK_PESTS at MIN_AWAY_TIME to MAX_AFK_PESTS at MAX_AWAY_TIME; halfway
// between the times gives the mean of the two counts. It has no upper limit and keeps rising past
// MAX_AWAY_TIME. At or below the minimum, including a negative time after the clock is set back,
// the count is 0. A result of 2.5 rounds to 2, and 3.5 to 4.
int PestsController::PestsForTimeAway(double minutesAway) {
    const double a = minutesAway - MIN_AWAY_TIME;
    // nearbyint rounds half to even under the default rounding mode.
    const int count =
        a > 0.0 ? static_cast<int>(std::nearbyint(MIN_AFK_PESTS + a * (MAX_AFK_PESTS - MIN_AFK_PESTS) /
                                                                      (MAX_AWAY_TIME - MIN_AWAY_TIME)))
                : 0;
    std::ostringstream line;
    line << "Minutes away: " << minutesAway << ". Pests to spawn: " << count;
    engine::Log::Info(line.str());
    return count;
}

void PestsController::SpawnAfkTimePests() {
    const double minutes = (engine::Clock::Now() - GardeningDataManager::GetLastVisitTime()).TotalMinutes();
    const int count = PestsForTimeAway(minutes);
    if (count > 0) SpawnRandomPests(count, true);
}

void PestsController::SavePests() {
    // Any save restarts the countdown, so a batch's save also puts off the next timed one.
    saveTimer = SAVE_INTERVAL;
    for (PestBase* pest : createdPests) GardeningDataManager::UpdatePestSaveData(pest->SaveData());
    GardeningDataManager::SavePestData();
}

void PestsController::Update() {
    if (!isInitialized) return;
    const float dt = engine::Time::DeltaTime();
    spawnTimer += dt;
    if (spawnTimer >= spawnInterval) {
        // The timer starts again from zero, so a long frame brings one pest at most. This pest
        // starts growing from nothing and is first recorded at the next save.
        spawnTimer = 0.0f;
        spawnInterval = engine::Random::Range(PEST_SPAWN_INTERVAL_MIN, PEST_SPAWN_INTERVAL_MAX);
        TryToSpawnPest(false);
    }
    saveTimer -= dt;
    if (saveTimer <= 0.0f) SavePests();
    if (!createdPests.empty()) UpdateSway(dt);
}

void PestsController::UpdateSway(float dt) {
    // The sway speed moves towards its target by at most 0.5 a second and the clamp stops it from
    // overshooting. With dt at 0.02 the step is 0.01, so a change of 1 takes two seconds.
    const float maxStep = 0.5f * dt;
    swayAcceleration += std::clamp(swayTargetAcceleration - swayAcceleration, -maxStep, maxStep);
    // Adding up small steps keeps the sway time continuous; multiplying the total time by the
    // speed would make the grass jump whenever the speed changed.
    swayTimer += dt * swayAcceleration;
    if (grassSwayMaterial) grassSwayMaterial->SetFloat(SWAY_TIME_PROPERTY, swayTimer);
    swayCooldownTimer += dt;
    if (swayCooldownTimer <= swayAccelerationCooldown) return;
    swayCooldownTimer = 0.0f;
    swayAccelerationCooldown = engine::Random::Range(SWAY_ACCELERATOR_COOLDOWN_MIN, SWAY_ACCELERATOR_COOLDOWN_MAX);
    const float duration = engine::Random::Range(SWAY_ACCELERATOR_UPDATE_DUR_MIN, SWAY_ACCELERATOR_UPDATE_DUR_MAX);
    // The gust's length is added to the wait, so the next gust is timed from the end of this one:
    // a wait of 6 and a gust of 2 give 8 seconds.
    swayAccelerationCooldown += duration;
    swayTargetAcceleration = engine::Random::Range(SWAY_ACCELERATOR_VALUE_MIN, SWAY_ACCELERATOR_VALUE_MAX);
    // An earlier delayed call still pending would end the new gust too soon.
    swayReturn.Kill();
    swayReturn = engine::Tweens::DelayedCall(duration, [this] { swayTargetAcceleration = DEFAULT_SWAY_ACCELERATION; });
}

// Paired with OnDisable, so spawn requests are answered only while the controller is enabled.
void PestsController::OnEnable() {
    OnSpawnPestsRequested.Subscribe(this, [this](int count, bool grown) { SpawnRandomPests(count, grown); });
}

void PestsController::OnDisable() { OnSpawnPestsRequested.UnsubscribeAll(this); }

// SpawnAfkTimePests measures the time away from this moment on the next visit.
void PestsController::StoreLastVisit() { GardeningDataManager::SetLastVisitTime(engine::Clock::Now()); }

void PestsController::OnDestroy() {
    // The delayed call writes through this controller, so it must not outlive it.
    swayReturn.Kill();
    if (grassSwayMaterial) grassSwayMaterial->SetFloat(SWAY_TIME_PROPERTY, 0.0f);
    // Leaving the garden: the time away counts from now.
    if (isInitialized) StoreLastVisit();
}

// The flag is ignored: every call moves the last visit to now.
void PestsController::OnApplicationPause(bool) { StoreLastVisit(); }

void PestsController::OnApplicationQuit() { StoreLastVisit(); }

}  // namespace Gardening::Pests
