// RunnerBaby: the creature that rides the runner's vehicles, dressed as the chosen kind
// (its custom skin "jumperSkin" plus its dress-up skin). It sits on each vehicle in turn,
// changes its sit and emotion animations now and then, ducks when told and falls off the
// screen after a crash.
//
//   baby->Init(BabyTypes::dragon);
//   baby->StartDucking();  ...  baby->StopDucking();
//   baby->PlayFallAnimation();  ...  baby->StopFalling();   // a continue
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/tween/Tween.h"
#include "game/framework/BabyTypes.h"

class RunnerBaby : public engine::Behaviour {
public:
    static constexpr int TRACK_SPECIAL = 0;
    static constexpr int TRACK_EMOTION = 1;
    static constexpr int TRACK_MOVEMENT = 3;
    static constexpr float OFFSCREEN_Y = -7.0f;

    // --- set with the scene ---
    engine::Ref<engine::SkeletonComponent> skeletonAnimation;
    engine::Ref<engine::GameObject> helmetObj;
    std::string specialAnim, duckAnim, fallStartAnim, fallIdleAnim;
    std::vector<std::string> sitAnims, emotionAnims;
    float minEmotionSwitchTime = 2.0f, maxEmotionSwitchTime = 4.0f;
    float minSitSwitchTime = 3.0f, maxSitSwitchTime = 6.0f;
    float fallStartLength = 0.4f;  // seconds the fall's start takes
    std::vector<std::string> crashVOClips;

    // --- run time ---
    BabyTypes kind = BabyTypes::None;
    float emotionTimer = 0.0f;
    float sitTimer = 0.0f;
    bool isDucking = false;
    bool isFalling = false;
    std::string currentMovement;  // the animation last set on the movement track
    std::string currentEmotion;

    void Init(BabyTypes babyType);
    void SetSkin(BabyTypes babyType, engine::SkeletonComponent& skeleton);
    void TryPlayingSpecialAnimation(BabyTypes babyType);
    void PlayRandomSitAnimation();
    void PlayRandomEmotionAnimation();
    void UpdateSkeletonSkinSlots(engine::SkeletonComponent& skeleton);
    void ActivateHelmet(bool state);
    void PlayAnimation(int track, const std::string& animation, bool loop);
    void AddAnimation(int track, const std::string& animation, bool loop, float delay);
    void PlayDuckAnimation();
    void StartDucking();
    void StopDucking();
    void PlayFallAnimation();
    void StopFalling();

    void Update() override;

private:
    bool fallStarted_ = false;
};

// Dresses a skeleton as `kind` for the runner: the kind's custom skin "jumperSkin" (made
// once, without the customisation skin as base) with its dress-up skin added, then the
// skeleton refreshed. Shared by the rider and the popups' figures.
void DressRunnerSkeleton(BabyTypes kind, engine::SkeletonComponent& skeleton);
