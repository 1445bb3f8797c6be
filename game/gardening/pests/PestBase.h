// PestBase: one pest in the garden, and its two looks: SpritePest (a flat picture) and
// SpinePest (a skin of the pest skeleton, which runs away when tapped or cut).
//
//   pooled (inactive) -> BeginGrowing (Growing) or ForceGrowUp (Idle) -> Idle <-> Moving
//   -> DestroyAnimated (Destroying) -> DestroyInstantly -> pooled
//
// A pest grows from scale 0 to its kind's size in stages, pausing at each stage boundary
// with a burst; a moving kind rests, then walks (or flies) to a random spot of the pests
// map. Every tap raises OnPestClicked and counts; the kind's tapsToKill-th tap removes it,
// earlier ones squeeze it (a skeletal pest at rest runs off instead). Taps are not gated by
// the garden tutorial. OnPestDestroyed tells the controller, the map and the factory that
// the pest left the scene.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/framework/gardening/GardenRecords.h"
#include "game/framework/gardening/GardeningClickableObject.h"
#include "game/framework/sound/SoundHandle.h"
#include "game/gardening/pests/PestDataObject.h"

namespace engine {
class AudioSource;
class BoxCollider2D;
class Material;
class SkeletonRenderer;
class ParticleSystem;
class SkeletonAnimation;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Gardening::Pests {

enum class PestState : int { Idle = 0, Moving = 1, Growing = 2, Tapped = 3, Destroying = 4 };

class PestBase : public ClickableObject::GardeningClickableObject {
public:
    static constexpr float DESTROY_ANIM_TIME = 0.15f;
    static constexpr float DESTROY_ANIM_SCALE = 1.2f;
    static constexpr float TAP_ANIM_TIME = 0.12f;
    static constexpr float TAP_ANIM_SCALE = 0.9f;
    static constexpr float MOVE_DIST_ERR_SQR = 0.01f;
    static constexpr float SOUND_FADE_DURATION_SECONDS = 1.0f;

    engine::BoxCollider2D* coll = nullptr;
    // Drawing order (also the order taps reach objects in) on the ground and in the air.
    int groundedSortingOrder = -10;
    int flyingSortingOrder = -5;
    engine::Event<> OnPestClicked;
    engine::Event<PestBase&> OnPestDestroyed;

    ClickableObject::GardeningClickableObjectType Type() const override {
        return ClickableObject::GardeningClickableObjectType::Pest;
    }

    virtual void Init(const PestDataObject& data, engine::Transform* particlesParent);
    void ResetInitValues();
    // The record becomes this pest's own: its stage, progress and position are taken over.
    void LoadPestData(const PestSaveData& record);
    void BeginGrowing();
    void ForceGrowUp();
    virtual void BeginWaiting();
    virtual bool TryBeginMoving(float speedMultiplier);
    virtual void DestroyAnimated(bool playSound);
    void DestroyInstantly();

    int SortingOrder() const { return data != nullptr && !data->isGrounded ? flyingSortingOrder : groundedSortingOrder; }
    PestTypes PestType() const { return data->pestType; }
    bool IsGrounded() const { return data->isGrounded; }
    bool IsStatic() const { return isStatic; }
    int ID() { return SaveData().ID; }
    // The save record, refreshed: stage, progress (rounded up to two decimals), position.
    const PestSaveData& SaveData();
    int GenerateCoinsReward() const;

    const PestDataObject& PestData() const { return *data; }
    PestState CurrentState() const { return state; }
    int TapCount() const { return tapCount; }
    int CurrentGrowStage() const { return currentGrowStage; }
    float GrowProgress() const { return growProgress; }
    float CurrentMoveSpeed() const { return currentMoveSpeed; }
    engine::Vector3 TargetMovePosition() const { return targetMovePosition; }

    void Update() override;

    // The ground's depth rule: nearer the bottom and the middle is nearer the camera.
    static float GroundZ(float x, float y);

protected:
    void Click() override;
    virtual void RespondToTapOnIdle();
    void Squeeze(bool backToGrowing);
    void PlayEffect(const std::optional<PestParticlesTemplate>& kind, engine::ParticleSystem*& instance);
    void PlayRandom(const std::vector<std::shared_ptr<engine::AudioClip>>& clips);
    void FadeOutMoveSound();
    void FinishDestroying();

    const PestDataObject* data = nullptr;
    engine::Transform* particlesParent = nullptr;
    PestState state = PestState::Idle;
    engine::Vector3 targetMovePosition;
    // The sound controller's pooled source; a weak reference, as the pool may drop it.
    SoundHandle moveAudioSource;
    int tapCount = 0;
    int currentGrowStage = 1;
    float targetGrowTime = 0.0f;
    float growProgress = 0.0f;
    float currentStagesCooldown = 0.0f;
    bool isOnStagesCooldown = false;
    float currentMoveSpeed = 0.0f;
    float currentMoveCooldown = 0.0f;
    bool isStatic = false;
    engine::ParticleSystem* growBurstParticles = nullptr;
    engine::ParticleSystem* tapParticles = nullptr;
    engine::ParticleSystem* killParticles = nullptr;
    std::optional<PestSaveData> cachedSaveData;
    engine::Tween scaleTween;

private:
    void StepGrowing(float dt);
    void StepMoving(float dt);
};

class SpritePest : public PestBase {
public:
    engine::SpriteRenderer* sprite = nullptr;
    static constexpr float SWAY_DEGREES = 7.0f;
    static constexpr float SWAY_SPEED = 2.4f;  // radians per unit of sway time

    // Shared by the grass kinds, whose sway follows its "_CustomTime": a tuft leans from
    // its feet to and fro, each at its own phase, faster while the controller gusts.
    std::shared_ptr<engine::Material> swayMaterial;
    void Init(const PestDataObject& data, engine::Transform* particlesParent) override;
    void LateUpdate() override;

private:
    bool sways = false;
};

class SpinePest : public PestBase {
public:
    static constexpr float SCARED_SPEED_MULTIPLIER = 2.5f;

    engine::SkeletonAnimation* skeleton = nullptr;
    engine::SkeletonRenderer* skeletonRenderer = nullptr;
    // A clear box the size of the tap area.
    engine::SpriteRenderer* area = nullptr;

    void Init(const PestDataObject& data, engine::Transform* particlesParent) override;
    void BeginWaiting() override;
    bool TryBeginMoving(float speedMultiplier) override;
    void DestroyAnimated(bool playSound) override;
    // The scissors' touch: run off at the scared speed.
    void Run() { TryBeginMoving(SCARED_SPEED_MULTIPLIER); }

protected:
    void RespondToTapOnIdle() override;

private:
    void LoopIdle();
};

}  // namespace Gardening::Pests
