/*
 * Decides at room start, for each reward kind that AnimalDataManager does not already report as
 * existing, whether a locked egg, the real egg or nothing is placed. Init compares the saved
 * sticker count with the required one, clears adults from the egg place, then calls SpawnLockedEgg
 * or asks AnimalsManager for the real egg. A touch on a locked egg returns through
 * OnLockedEggTouch and goes on to the collectables controller, so collectablesController has to be
 * assigned before Init if the bar is to be set up.
 */
#include "game/world/eggrewards/EggRewardsController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/camera/CameraMovement.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/creatures/AnimalsManager.h"
#include "game/world/eggrewards/EggRewardsCollectablesController.h"
#include "game/world/rooms/RoomBase.h"
#include "game/world/stars/LockedEggController.h"
#include "game/world/stars/StarsBar.h"
#include "sdk/core/WrenLogger.h"

EggRewardsCollectablesController* EggRewardsController::CollectablesController() const { return collectablesController.Get(); }
LockedEggController* EggRewardsController::LastLockedEgg() const { return lockedEgg_.Get(); }

void EggRewardsController::Init() {
    AnimalsManager* animals = AnimalsManager::Instance();
    PlayerDataManager& player = PlayerDataManager::Instance();
    for (const auto& [kind, entry] : rewardsData.LockedAnimals()) {
        if (AnimalDataManager::AnimalExists(kind)) continue;
        const int collected = player.GetUnlockedStickersCount(kind);
        // With 5 stickers required, 3 collected enters this branch and gives a locked egg if the
        // saved entry is unlocked; 5 collected falls through to the real egg below.
        if (collected < entry.requiredStickersCount) {
            const EggRewardsPlayerData* saved = player.EggRewardAnimalsData().get(kind);
            if (saved == nullptr || !saved->IsEggUnlocked) continue;
            if (animals) MoveAnimalsFromEggPlace(animals->GetEggXPos());
            SpawnLockedEgg(entry);
            EggRewardsCollectablesController* collectables = collectablesController.Get();
            // The flag is tested so that a later locked kind does not take the bar over from the
            // one already shown.
            if (collectables && !collectables->DoesLockedEggExists) collectables->Init(entry);
            continue;
        }
        if (animals == nullptr) continue;
        MoveAnimalsFromEggPlace(animals->GetEggXPos());
        animals->SpawnNewAnimal(kind, true, CameraMoveTypesOnSpawn::Animated, BabyLifeTypes::Egg);
    }
}

void EggRewardsController::MoveAnimalsFromEggPlace(float x) {
    AnimalsManager* animals = AnimalsManager::Instance();
    RoomBase* room = RoomBase::instance();
    if (animals == nullptr || room == nullptr) return;
    // The loop runs over a copy, so a change to Animals set off by OnStateStart cannot invalidate
    // the iteration.
    for (const auto& ref : std::vector(animals->Animals)) {
        AnimalBehaviour* adult = ref.Get();
        if (adult == nullptr || adult->LifeType() != BabyLifeTypes::Adult) continue;
        const AnimalState state = adult->State();
        if (state != AnimalState::Walking && state != AnimalState::Waiting && state != AnimalState::Talking) continue;
        const float at = adult->GetTransform().Position().x;
        if (std::abs(at - x) >= 4.0f) continue;
        // The side follows the sign of the creature's own x. With the egg at 5, an adult at 3 is 2
        // units away and lands between 8 and the right wall less 2; one at 0 or below goes left of
        // the egg.
        const float newX = at > 0.0f ? engine::Random::Range(x + 3.0f, room->RoomWidthRight() - 2.0f)
                                     : engine::Random::Range(2.0f - room->RoomWidthLeft(), x - 3.0f);
        adult->GetTransform().SetPosition({newX, engine::Random::Range(-1.2f, -0.45f), 0.0f});
        adult->OnStateStart(AnimalState::Waiting);
    }
}

void EggRewardsController::SpawnLockedEgg(const LockedEggRewardAnimal& entry) {
    AnimalsManager* animals = AnimalsManager::Instance();
    if (animals == nullptr) return;
    LockedEggController::RegisterPrefab();
    engine::GameObject* object = engine::Prefabs::Instantiate(lockedEggTemplate);
    LockedEggController* egg = object ? object->GetComponent<LockedEggController>() : nullptr;
    if (egg == nullptr) {
        Wrenfield::Logging::WrenLogger::LogError("EggRewardsController: the template '" + lockedEggTemplate +
                                                 "' gives no locked egg");
        return;
    }
    object->GetTransform().SetPosition(animals->GetEggSpawnPosition());
    // Each spawn replaces this reference, so LastLockedEgg gives the latest egg.
    lockedEgg_ = egg;
    egg->SetAnimalType(entry.animalType);
    egg->SetStars(entry.requiredStickersCount);
    egg->SetLockIcon(entry.lockIcon, 0.75f);
    // The handler may outlive this controller, so it holds a checked reference and its own copies
    // of the kind and both looks.
    engine::Ref<EggRewardsController> self = this;
    egg->OnTouched += [self, kind = entry.animalType, label = entry.popupLabel, icon = entry.lockIcon] {
        if (self) self->OnLockedEggTouch(kind, label, icon);
    };
    PlayerDataManager& player = PlayerDataManager::Instance();
    const EggRewardsPlayerData* saved = player.EggRewardAnimalsData().get(entry.animalType);
    // Only the first appearance gets the effects: the spawned flag is saved at once, and the next
    // room start finds it set.
    if (saved != nullptr && !saved->IsEggSpawned) {
        egg->ShowAppearEffects();
        player.SetEggRewardAnimalSpawned(entry.animalType);
        RoomBase* room = RoomBase::instance();
        // Nothing in this class clears the flag, so of two new eggs in one start the second leaves
        // the camera move to the first.
        if (!isCameraMoving_ && room && room->camMovement) {
            isCameraMoving_ = true;
            room->camMovement->MoveCameraTo(object->GetTransform().Position().x, CAMERA_MOVE_TIME, nullptr, false);
        }
    }
    animals->LockedNewborns.emplace_back(egg);
}

void EggRewardsController::OnLockedEggTouch(BabyTypes kind, const engine::PlaceholderLook& label,
                                            const engine::PlaceholderLook& stickerIcon) {
    if (EggRewardsCollectablesController* collectables = collectablesController.Get()) {
        collectables->OnEggTouch(kind, label, stickerIcon);
    }
}
