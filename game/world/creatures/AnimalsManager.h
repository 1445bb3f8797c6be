// AnimalsManager: keeps the creature objects of one room. The first egg's record, the
// hatch times and the count of trash left while the player was away are its own; until
// the adult creatures are built, SpawnExistingAnimal places eggs and newborns only (from
// the "AnimalBaby" prefab) and adults that stand and idle (the "AnimalAdult" prefab).
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/data/EggSpawnTimesData.h"
#include "game/framework/singletons/Singleton.h"

namespace engine {
class GameObject;
}
class AnimalBehaviour;

class AnimalsManager : public Singleton<AnimalsManager> {
public:
    static constexpr const char* EGG_PREFAB = "AnimalBaby";
    static constexpr const char* ADULT_PREFAB = "AnimalAdult";

    // Scene data: where eggs are laid (tried in order) and their depth range.
    std::vector<float> eggPositions{0.0f, 3.0f, -3.0f, 6.0f, 9.0f, 12.0f};
    float minZ = -1.0f;
    float maxZ = 1.0f;
    // The hatch-time assets (EggSpawnTimesData::ASSET, SpecialEggSpawnTimesData::ASSET).
    EggSpawnTimesData eggSpawnTimes;
    SpecialEggSpawnTimesData specialEggSpawnTimes;

    std::vector<engine::Ref<engine::GameObject>> BabyAnimals;
    std::vector<BabyTypes> animalsToKeepLoaded;
    engine::Event<BabyTypes> OnAdultAnimalAdded;

    // A first run's first egg: the strawberry's record, made before the room loads.
    void InitFirstAnimal();
    void SpawnExistingAnimal(BabyTypes kind, bool forceSpawn, bool isSpawnOrderIncremented, float initialScale);
    void ResetSpawnedAnimalOrder() { spawnedAnimalOrder_ = 1; }
    // One piece of offline trash per adult for every full 300 s away, capped.
    int GetTrashCount() const;
    int SpawnedAnimalCount() const { return spawnedAdults_; }
    void StopAnimalReplacement();
    void UnloadAnimalAssets();
    void SaveAllAnimalPositions();
    // Smallest and largest x of the eggs and newborns, each from 0.
    std::pair<float, float> GetBabyMinMax() const;
    float GetHatchTime(BabyTypes kind, int spawnId) const;
    // Places an adult of the kind (from the "AnimalAdult" prefab) and counts it.
    void SpawnAdult(BabyTypes kind, const engine::Vector3& position);
    void SetAnimalToKeepLoaded(BabyTypes kind);

    // --- for the egg shop and the matching machine ------------------------------------------
    // The adult of the kind in this room, or null.
    AnimalBehaviour* FindAnimalByType(BabyTypes kind) const;
    // The room's adults in the order they were placed.
    std::vector<AnimalBehaviour*> Animals() const;
    bool HasNewborns() const;
    // Where the next egg is laid.
    engine::Vector3 GetEggSpawnPosition() const { return FreeEggPosition(); }
    // Places the egg object of a kind whose record exists.
    engine::GameObject* InstantiateBabyAnimal(BabyTypes kind, const engine::Vector3& position);
    // A new creature of the kind: the next global spawn id, its record saved, the egg placed
    // and the camera moved to it at once, the egg-spawned analytics sent.
    void SpawnNewAnimal(BabyTypes kind, bool special, BabyLifeTypes stage);
    // Brings the kind's adult into view; false when it is not in the room.
    bool MoveAnimalOnscreen(BabyTypes kind, bool instant);

protected:
    void ValidAwake() override;

private:
    engine::Vector3 FreeEggPosition() const;

    int spawnedAnimalOrder_ = 1;
    int spawnedAdults_ = 0;
    std::vector<engine::Ref<engine::GameObject>> adults_;
};
