// Balloon riders: copies of creatures hanging from balloons that fly across the view on a
// curved path, one after another, while the guests gather. A rider of a kind living in the
// room wears that creature's look; the others are kinds absent from the room.
//
//   riders->SpawnRiders(formation, guests, *birthdayCreature);
//   riders->End();
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/animation/SpineAni.h"
#include "game/world/birthday/Formation.h"

namespace engine {
class SkeletonAnimation;
class Transform;
}  // namespace engine
class AnimalBehaviour;
class SpineAnimationsController;

class BalloonRider : public engine::Behaviour {
public:
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    engine::Ref<engine::Transform> pivot;
    float minXOffset = -1.0f, maxXOffset = 1.0f;
    float minYOffset = -1.5f, maxYOffset = 1.5f;
    float minDuration = 8.0f, maxDuration = 12.0f;

    BabyTypes Kind() const { return kind_; }

    void Init(BabyTypes kind, bool mirrored, const engine::Vector3& target, float delay, const std::vector<SpineAni>& animations);
    void SetupSpine(BabyTypes kind);
    engine::Vector3 RandomizedOffset() const;
    void DestroyRider();
    void OnDestroy() override;

private:
    BabyTypes kind_ = BabyTypes::None;
    std::unique_ptr<SpineAnimationsController> animController_;
};

class BalloonRiderManager : public engine::Behaviour {
public:
    float spawnY = 5.0f;
    float spawnXOffset = 2.0f;
    int minAmount = 2;
    int maxAmount = 4;
    float spawnDelay = 2.5f;
    std::vector<std::string> riderTemplate{"BalloonRider"};
    std::vector<SpineAni> ridingAnims;
    std::string forcedRiderTemplate = "BalloonRider";

    const std::vector<engine::Ref<BalloonRider>>& Riders() const { return riders_; }

    void SpawnRiders(const Formation& formation, const std::vector<engine::Ref<AnimalBehaviour>>& usedBabies,
                     AnimalBehaviour& mainBaby);
    BabyTypes GetBabyType(const std::vector<engine::Ref<AnimalBehaviour>>& guests);
    BalloonRider* SpawnRider(BabyTypes kind, int index);
    engine::Vector3 GetSpawnPos(bool toRight, int index, const engine::Vector3& referencePoint) const;
    void End();

private:
    Formation formationData_;
    std::vector<engine::Ref<BalloonRider>> riders_;
    std::vector<engine::Ref<AnimalBehaviour>> usedBabies_;
};
