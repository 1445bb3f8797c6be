// TeethMonsterKillingController and TeethMonster: after brushing, germs in soap bubbles
// come one after another in the mouth area and drift about; a tap pops one. Once enough
// have popped (a germ counts when its death animation has finished), every germ still
// there pops, the mouth closes, the camera zooms out and the finale begins.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventHandlers.h"
#include "game/activities/teeth/TeethController.h"

class OrthographicCameraController;
namespace engine {
class Camera;
class Collider2D;
class GameObject;
class ParticleSystem;
class Rigidbody2D;
class SkeletonAnimation;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace TeethCleaning {

class TeethAnimalAnimationController;
class TeethMonster;

class TeethMonsterKillingController : public engine::Behaviour {
public:
    engine::Event<> onEnoughEnemiesKilled;
    engine::Ref<TeethAnimalAnimationController> teethAnimalAnimationController;
    engine::Ref<TeethController> teethController;
    float appearTime = 1.0f;
    // The prefab a germ is made from.
    std::string monsterTemplate;
    int maxNumberOfEnemiesOnScreen = 1;
    int totalNumberOfEnemies = 3;
    float spawnIntervals = 0.5f;
    engine::Ref<engine::Transform> monsterHolder;
    engine::Ref<engine::Collider2D> spawnBounds;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<OrthographicCameraController> orthographicCameraController;
    int currentActiveEnemies = 0;
    int spawnedCount = 0;
    int totalKilledEnemies = 0;
    float spawnTimer = 0.0f;
    bool spawning = false;

    void Bind(TeethController& controller);
    void OnDestroy() override;
    void Update() override;

    void Initialize();
    void EnemyKilled();
    void Complete();
    engine::Vector3 GetRandomPointInBounds() const;
    engine::Transform* GetRandomEnemyTransform() const;

private:
    void Spawn();
    engine::SubscriptionId stateChanged_ = 0;
};

struct OffsetAndScale {
    std::string skinName;
    engine::Vector3 offset;
    engine::Vector3 scale{2.0f, 2.0f, 1.0f};
};

class TeethMonster : public engine::Behaviour, public engine::ui::IPointerClickHandler {
public:
    engine::Ref<engine::SpriteRenderer> bubbleRenderer;
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    std::string deathAnim = "death";
    engine::Ref<engine::Rigidbody2D> rigidbody2D;
    engine::Ref<engine::ParticleSystem> bubblePopParticles;
    std::vector<OffsetAndScale> offSetAndScales;
    float idleMovementSpeed = 1.0f;
    float idleWaitTime = 1.0f;
    engine::Vector2 minMaxScaleOffset{1.0f, 1.0f};
    float scaleTime = 1.0f;
    engine::Ref<TeethMonsterKillingController> teethMonsterKillingController;
    bool isDead = false;
    bool idling = false;

    void Initialize(float appearanceTime, TeethMonsterKillingController& controller);
    void PerformIdleMovement();
    void Pop();
    void OnPointerClick(engine::ui::PointerEventData& e) override;
    void OnDestroy() override;

private:
    engine::SubscriptionId enough_ = 0;
};

}  // namespace TeethCleaning
