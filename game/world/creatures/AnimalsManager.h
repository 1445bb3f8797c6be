// AnimalsManager: the one object of a room scene that owns its creature objects: eggs
// and newborns (from the "AnimalBaby" prefab), adults (from "AnimalAdult") and locked eggs.
// It turns saved records into objects when the room starts, makes brand-new eggs with
// their records and spawn ids, answers hatch times, finds free egg spots, saves adult
// positions when the room is left, decides which skins survive a scene change, moves
// creatures already there (on screen, to a point, out of an area, away), swaps an unseen
// creature for one outside the room every two minutes once started, and runs bulk
// operations over every creature of the room.
//
//   animals->SpawnExistingAnimal(BabyTypes::fox, false, true, 0.0f);   // room start
//   animals->SpawnNewAnimal(BabyTypes::fox, false, CameraMoveTypesOnSpawn::Instant, BabyLifeTypes::Egg);
//   if (AnimalBehaviour* fox = animals->FindAnimalByType(BabyTypes::fox)) ...
//   animals->MoveAnimalOnscreen(BabyTypes::fox, true);                  // the shop's button
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "game/framework/AnimalData.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/ItemTypes.h"
#include "game/framework/animation/SpecialAnimalsParticlesData.h"
#include "game/framework/data/EggSpawnTimesData.h"
#include "game/framework/data/ToyData.h"
#include "game/framework/singletons/Singleton.h"

namespace engine {
class GameObject;
}
class AnimalBehaviour;
class AnimalBabyBehaviour;
class Machine;
class IBallToy;

enum class CameraMoveTypesOnSpawn : int { None = 0, Instant = 1, Animated = 2 };

class AnimalsManager : public Singleton<AnimalsManager> {
public:
    static constexpr const char* EGG_PREFAB = "AnimalBaby";
    static constexpr const char* ADULT_PREFAB = "AnimalAdult";
    static constexpr const char* HATCH_TIMES_ASSET = "data/creatures/EggSpawnTimesData";
    static constexpr const char* PARTICLES_ASSET = "data/creatures/SpecialAnimalsParticlesData";
    static constexpr float SPAWN_POS_RIGHT_BOUND_OFFSET = 1.0f;
    static constexpr float BIBBLE_AUTO_REPLACEMENT_TIME = 120.0f;
    static constexpr float NO_HATCH_TIME_SECONDS = DEFAULT_EGG_HATCH_SECONDS;
    static constexpr float ADULT_MIN_Z = -4.0f;
    static constexpr float ADULT_MAX_Z = 0.0f;

    // --- scene data ---------------------------------------------------------------------
    EggSpawnPositionsData eggPositions{{0.0f, 3.0f, -3.0f, 6.0f, 9.0f, 12.0f}, -1.0f, 1.0f};
    // The hatch-time assets (EggSpawnTimesData::ASSET, SpecialEggSpawnTimesData::ASSET),
    // read when the manager wakes.
    EggSpawnTimesData eggSpawnTimes;
    SpecialEggSpawnTimesData specialEggSpawnTimes;
    std::shared_ptr<const SpecialAnimalsParticlesData> specialAnimalsParticlesData;
    // Kinds that are given outright: their record is made the first time a room loads.
    std::vector<BabyTypes> grantedKinds;

    // --- run-time state -------------------------------------------------------------------
    std::vector<engine::Ref<engine::GameObject>> BabyAnimals;  // eggs and newborns
    std::vector<engine::Ref<AnimalBehaviour>> Animals;         // adults, in creation order
    std::vector<engine::Ref<engine::Behaviour>> LockedNewborns;
    std::vector<BabyTypes> animalsToKeepLoaded;
    engine::Event<BabyTypes> OnAdultAnimalAdded;

    int SpawnedAnimalCount() const;
    int SpawnedBabyAnimalsCount() const;
    bool HasNewborns() const;
    const std::vector<BabyTypes>& AnimalsToKeepLoaded() const { return animalsToKeepLoaded; }
    const ::SpecialAnimalsParticlesData* SpecialParticlesData() const { return specialAnimalsParticlesData.get(); }
    int SpawnedAnimalOrder() const { return spawnedAnimalOrder_; }

    // --- new eggs -------------------------------------------------------------------------
    // A new record and egg: an ordinary egg takes the player's running id, a special one
    // kind - 1.
    void SpawnNewAnimal(BabyTypes kind, bool specialSpawn, CameraMoveTypesOnSpawn cameraMoveType, BabyLifeTypes babyLife);
    engine::Vector3 GetEggSpawnPosition() const;
    engine::Vector3 GetSpecialSpawnPosition() const { return GetEggSpawnPosition(); }
    // The first egg spot that is free; 0 when none is.
    float GetEggXPos() const;
    bool IsEggSpaceEmpty(float x) const;
    engine::GameObject* InstantiateBabyAnimal(const AnimalData& record, const engine::Vector3& position, float initialScale);
    // A first run's first egg: the strawberry's record, made before the room loads.
    void InitFirstAnimal();
    float GetHatchTime(BabyTypes kind, int spawnId) const;
    bool IsEggSpecialHatchTime(BabyTypes kind) const { return specialEggSpawnTimes.SpecialEggTimes().contains(kind); }
    static int GetSpecialSpawnId(BabyTypes kind) { return static_cast<int>(kind) - 1; }

    // --- creatures from their records ---------------------------------------------------------
    void SpawnExistingAnimal(BabyTypes kind, bool forceSpawn, bool isSpawnOrderIncremented, float initialScale);
    // At a given place: false when an adult of the kind exists or it has no record.
    bool SpawnExistingAnimal(BabyTypes kind, const engine::Vector3& position);
    bool SpawnExisting(BabyLifeTypes stage, BabyTypes kind, engine::Vector3 position, bool forceSpawn, float initialScale);
    engine::Vector3 GetAnimalPosition(BabyTypes kind, BabyLifeTypes stage) const;
    // x of slot `order` (1-based) for an adult without a usable position.
    float SlotX(int order) const;
    void AddNewAnimal(AnimalBehaviour& adult);
    // A newborn grown up where it stood: the adult is made, initialised and added.
    AnimalBehaviour* SpawnAdult(BabyTypes kind, const engine::Vector3& position);
    void ResetSpawnedAnimalOrder() { spawnedAnimalOrder_ = 1; }
    // One piece of offline trash per adult for every full 300 s away, capped.
    int GetTrashCount() const;
    void SaveAllAnimalPositions();
    void SetAnimalToKeepLoaded(BabyTypes kind);
    void UnloadAnimalAssets();
    AnimalBehaviour* FindAnimalByType(BabyTypes kind) const;
    engine::GameObject* FindBabyAnimalByType(BabyTypes kind) const;
    bool IsSkinActive(const std::string& kindName) const;

    // --- temporary creatures (party riders) ------------------------------------------------
    void InitializeUnusedTypes();
    BabyTypes GetUnusedBabyType();
    AnimalBehaviour* SpawnFakeAnimal(const engine::Vector3& position);
    void RemoveFakeBaby(AnimalBehaviour& adult);

    // --- moving creatures that are here ---------------------------------------------------
    bool MoveAnimalOnscreen(BabyTypes kind, bool playParticles);
    bool MoveAnimalOnscreen(BabyTypes kind, const engine::Vector3& position, bool playParticles);
    void MoveAnimalToPos(AnimalBehaviour& adult, const engine::Vector3& position, bool playParticles,
                         bool changeStateToTeleported, bool forced);
    void SpawnInAvailableAnimal(BabyTypes kind, const engine::Vector3& position, bool playSpawnParticles, BabyTypes replaced);
    // Moves the teleportable adults out of (left, right), keeping the excluded kinds.
    void RemoveBabiesFromArea(float left, float right, const std::vector<BabyTypes>& excluded, bool instant);
    static bool InBounds(const AnimalBehaviour& adult, float left, float right);
    bool DespawnAnimal(BabyTypes kind);
    void ReplaceAnimalInBalancer(BabyTypes kind, BabyTypes replaced);
    void TryBeginAnimalReplacement();
    void StopAnimalReplacement();
    // Where a creature cleared out of (left, right) goes: the nearer side outside the zone
    // that stays 2 inside the room, else the other side.
    float ClearedX(const AnimalBehaviour& adult, float left, float right) const;

    // --- bulk operations -------------------------------------------------------------------
    void CompleteEggTimers();
    void ToggleBabyAnimals(bool active);
    void ToggleBabyColliders(bool active);
    void SetBabyCollidersActive(bool active);
    void HideNewborns();
    void ShowNewborns();
    void RefreshAnimalSkeletonSlots();
    void TryInitSkins();
    void HideAllAnimalClothesOfType(ClothType type);
    void RemoveAllMakeupOfType(MakeUpType type);
    void AddBallReferences(IBallToy* ball);
    // Smallest and largest x of the eggs and newborns, each from 0.
    std::pair<float, float> GetBabyMinMax() const;

protected:
    void ValidAwake() override;

private:
    bool CanAnimalBeSpawnedInThisRoom(BabyTypes kind) const;
    // The room's matching machine when it is not matching now.
    Machine* IdleMatchingMachine() const;
    // Out of its toy or pod; `forActivity` asks the toy's activity permission.
    bool FreeFromPlace(AnimalBehaviour& adult, bool forActivity);
    AnimalBehaviour* CreateAdult(BabyTypes kind, const engine::Vector3& position, bool fake);
    engine::Vector3 OnscreenTarget(const engine::Vector3& from, bool keepY) const;
    bool BringOnscreen(BabyTypes kind, const engine::Vector3& target, bool playParticles);
    // Outside the room an adult takes the next slot, one unit higher; then it is kept
    // inside, 1 from the right bound.
    engine::Vector3 PlaceInRoom(engine::Vector3 position) const;
    void AttachSpecialParticles(AnimalBehaviour& adult, BabyTypes kind) const;
    void Forget(const AnimalBehaviour& adult);
    engine::Routine ClearAreaGradually(std::vector<engine::Ref<AnimalBehaviour>> adults, float left, float right,
                                       std::vector<BabyTypes> excluded);
    engine::Routine ReplacementRounds();
    void MoveOutOfArea(AnimalBehaviour& adult, float left, float right);
    bool QualifiesForClearing(AnimalBehaviour& adult, float left, float right, const std::vector<BabyTypes>& excluded);

    int spawnedAnimalOrder_ = 1;
    std::optional<std::vector<BabyTypes>> unusedTypes;
    std::optional<engine::RoutineHandle> animalReplacementRoutine_;
};
