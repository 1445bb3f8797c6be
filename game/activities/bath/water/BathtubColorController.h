// BathtubColorController: the colour of the bath water and what floats in it. A bath bomb
// flies in along a wavy path, drops into the water and turns it (and the picture behind
// the tub) its colour; shampoo tints the water a little every frame; the shower washes it
// all back. The foam and sponge particles that follow a dragged item and the floating foam
// shapes are kept here too.
//
//   if (colors->SetWaterAndBackgroundColor(bomb)) item.AnimateUse(); else item.AnimateMoveBack();
//   colors->AddWaterGradient(shampoo);          // each frame the shampoo is over the water
//   colors->WashOff(2.0f);                      // the shower
//
// A bomb is refused while another flies or falls, during a wash, and when its paint has no
// colour in the database (the miss is logged, the bomb stays unused and the next one is
// taken). A bomb of the paint already in the water is taken.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tweens.h"
#include "game/activities/bath/BathItemData.h"
#include "game/activities/bath/BathtubColorDatabase.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine
class BathItem;
class GradientComponentManager;

namespace Activity::Bathtub {

class BathBGController;
class BathFacePaintController;
class StaticBubble;

struct BathtubParticleData {
    WaterPaintType waterPaintType = WaterPaintType::None;
    engine::ParticleSystem* particleSystem = nullptr;
};
struct FoamParticleData {
    FoamType foamType = FoamType::None;
    std::vector<engine::ParticleSystem*> particleSystems;
};
struct SpongeParticleData {
    SpongeType spongeType = SpongeType::None;
    std::vector<engine::ParticleSystem*> particleSystems;
};

class BathtubColorController : public engine::Behaviour {
public:
    static constexpr float WATER_STEP = 0.02f;

    // --- set with the scene ---
    BathtubColorDatabase bathtubColorDatabase;
    std::vector<BathtubParticleData> bathtubParticleData;
    GradientComponentManager* backgroundGradient = nullptr;
    GradientComponentManager* foregroundGradient = nullptr;
    BathBGController* bgController = nullptr;
    float backgroundColorChangeTime = 1.0f;
    std::vector<FoamParticleData> foamParticleData;
    engine::Transform* foamParticleTransform = nullptr;
    float foamParticleZ = 0.0f;
    engine::ParticleSystem* bathItemParticles = nullptr;
    std::vector<StaticBubble*> staticBubbles;
    engine::Vector3 targetPosition{5.0f, 5.0f, 0.0f};
    float bathItemAnimationDuration = 2.0f;
    float bathItemMovementFrequency = 1.0f;
    float bathItemMovementAmplitude = 1.0f;
    std::vector<SpongeParticleData> spongeParticleData;
    engine::Transform* spongeParticleTransform = nullptr;
    BathFacePaintController* bathFacePaintController = nullptr;

    bool AnimationRunning() const { return animationRunning; }
    WaterPaintType CurrentWaterPaintType() const { return currentWaterPaintType; }
    const engine::Gradient& CurrentGradient() const { return currentGradient; }
    engine::GameObject* FlyingBomb() const { return flyingBomb.Get(); }
    const FoamParticleData* ActiveFoam() const { return activeFoam; }
    const SpongeParticleData* ActiveSponge() const { return activeSponge; }

    void Start() override;
    void OnDestroy() override;

    void ResetColorAndScale();
    void OnActivityStarted();
    void OnActivityEnded();
    void AddWaterGradient(const BathItemData& item);
    void AddWaterGradient(const engine::Gradient& gradient);
    void EnableFoamParticles(const BathItem& item);
    void EnableSpongeParticles(const BathItem& item);
    void StopEmittingActiveFoamParticles();
    void StopEmittingActiveSpongeParticles();
    void ClearFoamParticles();
    // True when the bomb is taken: it flies in and changes the colour when it lands.
    bool SetWaterAndBackgroundColor(const BathItem& item);
    void WashOff(float seconds);

private:
    void DropIn(const BathItem& item);
    void ChangeColor(const BathItemData& item);
    void DestroyFlyingBomb();

    engine::Gradient currentGradient;
    FoamParticleData* activeFoam = nullptr;
    SpongeParticleData* activeSponge = nullptr;
    WaterPaintType currentWaterPaintType = WaterPaintType::None;
    bool animationRunning = false;
    engine::Ref<engine::GameObject> flyingBomb;
    engine::Tween flight_;
    engine::Tween washEnd_;
};

}  // namespace Activity::Bathtub
