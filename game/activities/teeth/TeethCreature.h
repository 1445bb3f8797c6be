// The creature of the teeth scene: TeethCleaningSkinController dresses the skeleton in the
// chosen kind's costume-free look, TeethAnimalAnimationController plays its idle, mouth,
// rinse and laugh animations, and MouthSpriteController shows the open mouth's inside
// (mouth, lips and teeth) over the skeleton while the mouth is open.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/PlaceholderLook.h"
#include "engine/skeleton/AnimationState.h"
#include "game/framework/BabyTypes.h"

namespace engine {
class SkeletonAnimation;
class SpriteRenderer;
}  // namespace engine

namespace TeethCleaning {

class MouthSpriteController;

class TeethCleaningSkinController : public engine::Behaviour {
public:
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    void Start() override;
};

class TeethAnimalAnimationController : public engine::Behaviour {
public:
    // Animation names of the creature skeleton; an empty name is a missing reference.
    std::string mouthOpenAnim, mouthOpenIdleAnim, mouthCloseAnim, rinseMouthAnim, laughReaction, kindOverlayAnim,
        idleAnimation;
    engine::Ref<MouthSpriteController> mouthSpriteController;
    engine::Ref<engine::SkeletonAnimation> teethAnimal;

    void Start() override;
    engine::AnimationState::Entry PlayAnimation(const std::string& animation, bool loop);
    void PlayRinseMouthAnim();
    void OpenMouth();
    engine::AnimationState::Entry CloseMouth();

private:
    float DurationOf(const std::string& animation) const;
    engine::AnimationState* State() const;
};

struct MouthSpriteData {
    std::vector<BabyTypes> babyTypes;
    engine::PlaceholderLook lipsSprite;
    engine::PlaceholderLook mouthSprite;
};

class MouthSpriteController : public engine::Behaviour {
public:
    std::vector<MouthSpriteData> mouthSpriteData;
    engine::Ref<engine::SpriteRenderer> mouthRenderer;
    engine::Ref<engine::SpriteRenderer> lipsRenderer;
    std::vector<engine::Ref<engine::SpriteRenderer>> teethSpriteRenders;
    engine::Color initialTeethColor{0.85f, 0.8f, 0.45f, 1.0f};

    void Start() override;
    void Initialize(BabyTypes kind);
    void FadeIn(float seconds);
    void FadeOut(float seconds);
    void FinishCleaningTeeth();
    void ResetAlpha();
    void EnableRenderers();
    void DisableRenderers();
};

}  // namespace TeethCleaning
