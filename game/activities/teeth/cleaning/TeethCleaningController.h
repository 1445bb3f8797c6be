// TeethCleaningController: measures the brushing. Each dirt patch (ToothCleanArea) lies on
// one tooth; while the phase is TeethCleaning every physics step of contact between the
// dragged brush's head and a patch lowers its fill by the brush's step, and a patch at or
// below its threshold is done and goes. When the last patch is done, or after 15 s in the
// phase, the scene moves on to the germs.
//
// Amounts are single-precision floats: with step 0.02 and threshold 0.2 a patch is done on
// its 41st step (40 steps leave 0.2000004).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "game/activities/teeth/TeethController.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace TeethCleaning {

class MouthSpriteController;
class TeethCleaningController;

class ToothCleanArea : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    float currentFillAmount = 1.0f;
    float completedThresholdAmount = 0.2f;
    engine::Ref<engine::ParticleSystem> cleanParticleSystem;
    engine::Ref<engine::SpriteRenderer> associatedToothRenderer;
    engine::Ref<engine::ParticleSystem> dirtParticleSystem;
    engine::Ref<TeethCleaningController> teethCleaningController;
    engine::Color initialColor;
    float currentDirtyColorAmount = 1.0f;

    void Initialize(TeethCleaningController& controller);
    void RevealSprites(float seconds);
    void CleanTeeth(float amount);
    void StopParticles();
};

class TeethCleaningController : public engine::Behaviour {
public:
    static constexpr float FORCE_FINISH_CLEAN_TIME = 15.0f;

    engine::Ref<TeethController> teethController;
    std::vector<engine::Ref<ToothCleanArea>> toothCleanAreas;
    float dirtRevealTime = 1.0f;
    engine::Ref<MouthSpriteController> mouthSpriteController;
    int uncompletedAreas = 0;
    float forceFinishTimer = 0.0f;

    void Bind(TeethController& controller);
    void OnDestroy() override;
    void Start() override;
    void Update() override;

    void CompleteArea(ToothCleanArea& area);
    void FinishCleaning();
    void HideAreas();

private:
    void OnStateChanged(TeethController::TeethCleaningStates state);
    engine::SubscriptionId stateChanged_ = 0;
};

}  // namespace TeethCleaning
