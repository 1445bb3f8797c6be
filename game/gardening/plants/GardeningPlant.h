// GardeningPlant: the plant face of a garden spot. It grows on wall-clock time: the
// spot's record holds the planting date and the seconds required, the plant counts the
// seconds since then when it is initialised and adds the frame time afterwards, so it
// keeps growing while the garden is closed. Three visible stages (progress below 1/3,
// below 2/3, above), then ready: it glows, its notification pops up and a tap harvests it.
// The bee cuts the remaining time to 3 s, the watering can doubles the harvest.
//
//   plant->Initialize(true, spotRecord, spot);
//   plant->OnHarvestingStarted += [](const PlantSpotSaveData& data, Vector3 at) { ... };
//   bool used = plant->TryUseTool({ToolType::Bee});        // false when already sped up
//
// While the garden tutorial runs and its tool is not used yet, a plant stops at 95 %.
// The plant is a skeleton (skeletons/plant) dressed in the skin named after its kind,
// swaying with its idle animation on track 0. Track 1 carries its growth: a grow animation
// per stage, then that stage's looping animation; a watered plant plays the wet lists
// (darker leaves, running drops) and the can's splash; a tap squashes a grown plant.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/framework/gardening/GardenRecords.h"
#include "game/framework/gardening/GardeningClickableObject.h"
#include "game/gardening/tools/GardeningToolData.h"
#include "game/framework/sound/SoundHandle.h"

namespace engine {
class AudioSource;
class BoxCollider2D;
class GameObject;
class ParticleSystem;
class SkeletonAnimation;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Gardening::Plants {

class GardeningSpot;
class PlantData;

// The growth gauge under a plant: a needle turned between two angles.
class GardeningHappinessIndicator : public engine::Behaviour {
public:
    float minAngle = 80.0f;
    float maxAngle = -80.0f;
    engine::Transform* indicatorTransform = nullptr;
    float showTime = 0.3f;

    void Init(bool enabled);
    void Show();
    void Hide();
    void SetProgress(float value);
    float CurrentValue() const { return currentValue; }
    bool IsEnabled() const { return isEnabled; }

private:
    void ScaleTo(float scale);
    engine::Tween scaleTween;
    float currentValue = 0.0f;
    bool isEnabled = false;
};

class GardeningPlant : public ClickableObject::GardeningClickableObject {
public:
    static constexpr float SPED_UP_TIME_REQUIRED_SECONDS = 3.0f;
    static constexpr float TUTORIAL_MAX_PROGRESS = 0.95f;
    static constexpr float SOUND_FADE_DURATION_SECONDS = 1.0f;
    static constexpr int HARVEST_PARTICLE_COUNT = 6;
    static constexpr int DIRT_PARTICLE_COUNT = 80;
    static constexpr int STAR_EFFECT_PARTICLE_COUNT = 12;
    static constexpr int GROW_STAGES_COUNT = 3;

    // Scene data.
    engine::SkeletonAnimation* skeletonAnimation = nullptr;
    // Looped once a stage is reached (stages 0 and 1; a watered plant also holds one for
    // its tap at stage 2).
    std::vector<std::string> stageAnimations{"stage_0", "stage_1"};
    std::vector<std::string> doublePlantStageAnimations{"double_stage_0", "double_stage_1", "double_stage_2"};
    // Played once to reach a stage; the watered list starts at stage 1.
    std::vector<std::string> growAnimations{"grow_0", "grow_1", "grow_2"};
    std::vector<std::string> doublePlantGrowAnimations{"double_grow_1", "double_grow_2"};
    // The can's splash at each stage.
    std::vector<std::string> doublePlantAppearAnimations{"double_appear_0", "double_appear_1", "double_appear_2"};
    std::string idleAnimation = "idle";
    std::string tapAnimation = "tap";
    engine::SpriteRenderer* glowSprite = nullptr;
    engine::GameObject* highlightObj = nullptr;
    GardeningHappinessIndicator* happinessIndicator = nullptr;
    engine::BoxCollider2D* collider = nullptr;
    engine::ParticleSystem* wateringParticles = nullptr;
    engine::ParticleSystem* speedUpParticles = nullptr;
    float harvestAnimTime = 0.5f;
    float glowTime = 0.8f;
    float highlightAnimTime = 1.5f;
    float highlightAppearAnimTime = 0.25f;

    engine::Event<> OnHarvestingReady;
    engine::Event<const PlantSpotSaveData&, engine::Vector3> OnHarvestingStarted;
    engine::Event<GardeningPlant&> OnPlantClick;

    ClickableObject::GardeningClickableObjectType Type() const override {
        return ClickableObject::GardeningClickableObjectType::Plant;
    }

    void Initialize(bool enabled, const PlantSpotSaveData& record, GardeningSpot* owner);
    void Enable(bool enabled);

    // A tap that passed the garden's tap gate.
    void OnPlantClicked();
    bool TryUseTool(const Tools::GardeningToolData& tool);
    void SpeedUpGrowth();
    void Highlight(bool show, Tools::ToolType tool);
    bool Overlaps(const engine::Vector3& worldPoint) const;

    PlantSpotSaveData& Data() { return data; }
    const PlantSpotSaveData& Data() const { return data; }
    bool IsEnabled() const { return isEnabled; }
    float Progress() const { return progress; }
    int GrowthStage() const { return growthStage; }
    float CurrentTime() const { return currentTime; }
    float TotalTimeInSeconds() const { return totalTimeInSeconds; }
    bool IsReadyToHarvest() const { return isReadyToHarvest; }
    bool IsGrowing() const { return isGrowing; }
    // The fruit was picked and the plant is shrinking away: the spot is already empty.
    bool IsHarvesting() const { return isHarvesting; }
    bool CanHarvest() const { return !isGrowing && progress >= 1.0f; }
    bool CanPlayTapAnimation() const { return !isGrowing && growthStage > 1; }
    int CalculateGrowthStage() const;
    void SetTutorialPlantValues();
    void SetHarvestValues();

    void Update() override;

    // Growth held back by the tutorial: not finished, its tool unused.
    static bool TutorialHoldsGrowth();

protected:
    void HandleObjectClick() override;

private:
    void UpdateProgress();
    void Grow(int stage, std::function<void()> onFinish = nullptr);
    void SetReadyToHarvest();
    void BeginHarvest();
    void PlayTapAnimation();
    void SetDoublePlantAppearAnimation(bool withStageLoop);
    void StopLoopingSound(SoundHandle& source);
    void SaveSpot();
    void EmitStars();
    // Plays `name` on `track` (looping or once) and gives its length in seconds; 0 and
    // nothing played when the skeleton lacks it.
    float PlayOnTrack(int track, const std::string& name, bool loop);
    static const std::string* Entry(const std::vector<std::string>& list, int index);

    PlantSpotSaveData data;
    GardeningSpot* spot = nullptr;
    bool isEnabled = false;
    float totalTimeInSeconds = 0.0f;
    float currentTime = 0.0f;
    float progress = 0.0f;
    int growthStage = 0;
    bool isGrowing = false;
    bool isReadyToHarvest = false;
    bool isHarvesting = false;
    engine::Color transparent{1.0f, 1.0f, 1.0f, 0.0f};
    SoundHandle wateringSound;
    SoundHandle speedUpSound;
    engine::Tween growWait;
    engine::Tween appearWait;
    engine::Tween glowTween;
    engine::Tween highlightTween;
};

// The pulsing mark over a ready plant; a tap on it is a tap on the plant.
class GardeningPlantNotification : public ClickableObject::GardeningClickableObject {
public:
    static constexpr float NOTIFICATION_DEFAULT_SCALE_VALUE = 1.0f;
    static constexpr float NOTIFICATION_TARGET_SCALE_VALUE = 0.9f;

    GardeningPlant* plant = nullptr;
    float notificationPulsateTime = 0.5f;

    ClickableObject::GardeningClickableObjectType Type() const override {
        return ClickableObject::GardeningClickableObjectType::Plant;
    }
    // Subscribes to the plant; called by the builder once the plant is set.
    void Bind();
    void Display();
    void HideNotification();
    void OnDestroy() override;

protected:
    void HandleObjectClick() override;

private:
    engine::Tween tween;
    engine::SubscriptionId readyId = 0;
    engine::SubscriptionId startedId = 0;
};

}  // namespace Gardening::Plants
