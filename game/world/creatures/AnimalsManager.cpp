#include "game/world/creatures/AnimalsManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/resources/Resources.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/analytics/AnalyticsTracker.h"
#include "game/world/creatures/AnimalBabyBehaviour.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/rooms/RoomBase.h"
#include "game/world/rooms/RoomCallLog.h"
#include "game/appearance/ItemSkinsManagers.h"
#include "game/world/creatures/AnimalBalancer.h"
#include "sdk/ads/AdServices.h"

namespace {

// One hatch-time asset; empty (every egg 48 hours) when it is missing.
template <typename T>
T LoadHatchAsset(const char* asset) {
    auto json = engine::Resources::LoadJson(asset);
    if (!json) {
        engine::Log::Error(std::string("AnimalsManager: no hatch times at '") + asset + "'");
        return T{};
    }
    return T::FromJson(*json, asset);
}

}  // namespace

void AnimalsManager::ValidAwake() {
    eggSpawnTimes = LoadHatchAsset<EggSpawnTimesData>(EggSpawnTimesData::ASSET);
    specialEggSpawnTimes = LoadHatchAsset<SpecialEggSpawnTimesData>(SpecialEggSpawnTimesData::ASSET);
}

void AnimalsManager::InitFirstAnimal() {
    RoomCallLog::Record("AnimalsManager.InitFirstAnimal");
    if (AnimalDataManager::AnimalExists(BabyTypes::strawberry)) return;
    auto& player = PlayerDataManager::Instance();
    const int spawnId = player.GlobalAnimalId();
    AnimalDataManager::Instance().AddNewAnimalData(BabyTypes::strawberry,
                                                   AnimalData(spawnId, BabyTypes::strawberry, BabyLifeTypes::Egg));
    player.SetGlobalAnimalId(spawnId + 1);
    engine::Log::Info("AnimalsManager: the first egg is a strawberry");
}

engine::Vector3 AnimalsManager::FreeEggPosition() const {
    for (float x : eggPositions) {
        const bool taken = std::any_of(BabyAnimals.begin(), BabyAnimals.end(), [x](const auto& baby) {
            return baby && std::abs(baby->GetTransform().Position().x - x) < 0.5f;
        });
        if (!taken) {
            const float z = (minZ + maxZ) * 0.5f;
            return {x, RoomBase::GetYFromZ(z), z};
        }
    }
    return {0.0f, 0.0f, 0.0f};
}

void AnimalsManager::SpawnExistingAnimal(BabyTypes kind, bool forceSpawn, bool isSpawnOrderIncremented,
                                         float initialScale) {
    if (!AnimalDataManager::AnimalExists(kind)) return;  // no creature of this kind yet
    const AnimalData* record = AnimalDataManager::Instance().GetAnimalData(kind);
    if (record == nullptr) return;
    (void)forceSpawn;
    if (isSpawnOrderIncremented) ++spawnedAnimalOrder_;
    RoomCallLog::Record("AnimalsManager.SpawnExistingAnimal " + std::string(EnumName(kind)));
    if (record->LifeType != BabyLifeTypes::Egg && record->LifeType != BabyLifeTypes::Newborn) {
        engine::Vector3 position;
        if (!AnimalDataManager::Instance().TryGetSavedAnimalPosition(kind, position)) position = FreeEggPosition();
        SpawnAdult(kind, position);
        return;
    }
    if (!engine::Prefabs::Has(EGG_PREFAB)) return;
    engine::Transform* parent = RoomBase::instance() ? RoomBase::instance()->GameParent() : nullptr;
    engine::GameObject* baby =
        engine::Prefabs::Instantiate(EGG_PREFAB, FreeEggPosition(), engine::Quaternion::Identity(), parent);
    if (baby == nullptr) return;
    if (auto* behaviour = baby->GetComponent<AnimalBabyBehaviour>()) {
        behaviour->SetAnimalData(*record);
        behaviour->SetScale(initialScale);
    }
    BabyAnimals.emplace_back(baby);
}

void AnimalsManager::SpawnAdult(BabyTypes kind, const engine::Vector3& position) {
    if (!engine::Prefabs::Has(ADULT_PREFAB)) return;
    engine::Transform* parent = RoomBase::instance() ? RoomBase::instance()->GameParent() : nullptr;
    engine::GameObject* adult =
        engine::Prefabs::Instantiate(ADULT_PREFAB, position, engine::Quaternion::Identity(), parent);
    if (adult == nullptr) return;
    // The room set up the worn items of the creatures it expected; one it did not (grown up
    // in the room, or arriving later) has its clothes and then its make-up set up now,
    // before its skin is made.
    const auto& expected = AnimalBalancer::animalsInRoom();
    if (RoomBase* room = RoomBase::instance(); room && std::find(expected.begin(), expected.end(), kind) == expected.end()) {
        if (auto* clothes = room->clothSkinsController.Get()) clothes->InitializeAnimalItemSkins(kind);
        if (auto* makeUp = room->makeUpSkinsManager.Get()) makeUp->InitializeAnimalItemSkins(kind);
    }
    if (auto* behaviour = adult->GetComponent<AnimalBehaviour>()) behaviour->Init(kind);
    adults_.emplace_back(adult);
    ++spawnedAdults_;
    OnAdultAnimalAdded(kind);
}

int AnimalsManager::GetTrashCount() const {
    const int n = SpawnedAnimalCount();
    const int cap = n == 2 ? 8 : n == 3 ? 10 : n >= 4 ? n + 8 : 5;
    const auto last = PlayerDataManager::Instance().LastTime();
    const double elapsed = (engine::Clock::UtcNow() - last.ToUniversalTime()).TotalSeconds();
    const int periods = static_cast<int>(static_cast<float>(elapsed / 300.0));
    return std::min(cap, n * periods);
}

void AnimalsManager::StopAnimalReplacement() { RoomCallLog::Record("AnimalsManager.StopAnimalReplacement"); }

void AnimalsManager::UnloadAnimalAssets() {
    RoomCallLog::Record("AnimalsManager.UnloadAnimalAssets");
    animalsToKeepLoaded.clear();
}

void AnimalsManager::SaveAllAnimalPositions() {
    RoomCallLog::Record("AnimalsManager.SaveAllAnimalPositions");
    for (const auto& adult : adults_) {
        if (!adult) continue;
        if (auto* behaviour = adult->GetComponent<AnimalBehaviour>()) {
            AnimalDataManager::Instance().SaveAnimalPosition(behaviour->AnimalType(), adult->GetTransform().Position());
        }
    }
}

std::pair<float, float> AnimalsManager::GetBabyMinMax() const {
    float min = 0.0f;
    float max = 0.0f;
    for (const auto& baby : BabyAnimals) {
        if (!baby) continue;
        const float x = baby->GetTransform().Position().x;
        min = std::min(min, x);
        max = std::max(max, x);
    }
    return {min, max};
}

float AnimalsManager::GetHatchTime(BabyTypes kind, int spawnId) const {
    return EggHatchTime(eggSpawnTimes, specialEggSpawnTimes, kind, spawnId, Wrenfield::AdServices::RewardedAdsEnabled());
}

void AnimalsManager::SetAnimalToKeepLoaded(BabyTypes kind) {
    if (std::find(animalsToKeepLoaded.begin(), animalsToKeepLoaded.end(), kind) == animalsToKeepLoaded.end()) {
        animalsToKeepLoaded.push_back(kind);
    }
}

// --- for the egg shop and the matching machine --------------------------------------------------

AnimalBehaviour* AnimalsManager::FindAnimalByType(BabyTypes kind) const {
    for (const auto& adult : adults_) {
        auto* behaviour = adult ? adult->GetComponent<AnimalBehaviour>() : nullptr;
        if (behaviour != nullptr && behaviour->AnimalType() == kind) return behaviour;
    }
    return nullptr;
}

std::vector<AnimalBehaviour*> AnimalsManager::Animals() const {
    std::vector<AnimalBehaviour*> animals;
    for (const auto& adult : adults_) {
        if (auto* behaviour = adult ? adult->GetComponent<AnimalBehaviour>() : nullptr) animals.push_back(behaviour);
    }
    return animals;
}

bool AnimalsManager::HasNewborns() const {
    return std::any_of(BabyAnimals.begin(), BabyAnimals.end(), [](const engine::Ref<engine::GameObject>& baby) {
        auto* behaviour = baby ? baby->GetComponent<AnimalBabyBehaviour>() : nullptr;
        return behaviour != nullptr && behaviour->LifeType() == BabyLifeTypes::Newborn;
    });
}

engine::GameObject* AnimalsManager::InstantiateBabyAnimal(BabyTypes kind, const engine::Vector3& position) {
    const AnimalData* record = AnimalDataManager::Instance().GetAnimalData(kind);
    if (record == nullptr || !engine::Prefabs::Has(EGG_PREFAB)) return nullptr;
    engine::Transform* parent = RoomBase::instance() ? RoomBase::instance()->GameParent() : nullptr;
    engine::GameObject* baby = engine::Prefabs::Instantiate(EGG_PREFAB, position, engine::Quaternion::Identity(), parent);
    if (baby == nullptr) return nullptr;
    if (auto* behaviour = baby->GetComponent<AnimalBabyBehaviour>()) behaviour->SetAnimalData(*record);
    BabyAnimals.emplace_back(baby);
    return baby;
}

void AnimalsManager::SpawnNewAnimal(BabyTypes kind, bool special, BabyLifeTypes stage) {
    auto& player = PlayerDataManager::Instance();
    const int spawnId = special ? static_cast<int>(kind) - 1 : player.GlobalAnimalId();
    if (!special) player.SetGlobalAnimalId(spawnId + 1);
    AnimalDataManager::Instance().AddNewAnimalData(kind, AnimalData(spawnId, kind, stage));
    AnalyticsTracker::TrackEggSpawned(kind);
    const engine::Vector3 at = FreeEggPosition();
    InstantiateBabyAnimal(kind, at);
    if (RoomBase* room = RoomBase::instance()) room->SetCameraX(at.x, true);
}

bool AnimalsManager::MoveAnimalOnscreen(BabyTypes kind, bool) {
    AnimalBehaviour* creature = FindAnimalByType(kind);
    if (creature == nullptr) return false;
    if (RoomBase* room = RoomBase::instance()) room->SetCameraX(creature->GetTransform().Position().x, true);
    return true;
}
