// The creature's reactions in the dress-up scene. DressUpAnimationsController keeps an
// endless chain of idles on one skeleton track (a fill idle, then a weighted idle, and so
// on), answers every item or outfit put on with a reaction of its style and plays an
// approval sound at the reaction's moment; DressUpParticlesController holds one particle
// effect per cloth type.
//
//   reactions->StartPlayIdles();
//   reactions->PlayClothAnimation(ClothStyleType::Girl);   // a girl's or a neutral reaction
//   particles->PlayClothParticles(ClothType::Hat);
//
// A weighted idle owns the range from its lower bound up to the next one's; the pick never
// repeats the previous weighted idle. With a single weighted idle that one repeats, and
// with none only fill idles play.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/appearance/clothes/ClothData.h"

namespace engine {
class AudioClip;
class SkeletonComponent;
}  // namespace engine
class ParticlesController;

class DressUpAnimationsController : public engine::Behaviour {
public:
    static constexpr int TrackIndex = 3;

    std::shared_ptr<const DressUpAnimationsData> animationsData;
    engine::SkeletonComponent* animal = nullptr;
    std::vector<std::shared_ptr<engine::AudioClip>> approveSounds;
    // Draws uniformly from [min, max]; the engine's shared random source unless a test sets it.
    std::function<float(float, float)> random;

    // --- run time: each weighted idle with the lower bound of its weight range ---
    std::vector<std::pair<float, std::string>> weightedAnimations;
    float totalAnimationsWeight = 0.0f;
    float lastPickedWeight = 0.0f;
    bool isLastAnimationFill = false;

    const std::string& ByeAnimation() const;
    void StartPlayIdles();
    void PlayClothAnimation(ClothStyleType style);
    void CancelDelayedSound();
    bool DelayedSoundPending() const { return static_cast<bool>(delayedSound_); }
    // The next idle of the chain (also what StartPlayIdles and the queue use).
    std::string GetRandomIdleAnimation();

    void Awake() override;

private:
    float Draw(float min, float max) const;
    void BuildWeights();
    void QueueNewIdle();
    engine::Routine DelayedSound(float seconds);
    void PlayApproveSound();

    const DressUpAnimationsData* weightsBuiltFrom_ = nullptr;
    engine::RoutineHandle delayedSound_;
};

class DressUpParticlesController : public engine::Behaviour {
public:
    struct ClothTypeParticlesController {
        std::string name;
        ParticlesController* controller = nullptr;
        ClothType type = ClothType::Hat;
        ParticlesController* Controller() const { return controller; }
        ClothType Type() const { return type; }
    };

    std::vector<ClothTypeParticlesController> controllers;

    void Awake() override;
    // Plays the type's effect; a type without one is logged by name and skipped.
    void PlayClothParticles(ClothType type);

    std::map<ClothType, ParticlesController*> controllersMap;  // built from controllers when it wakes

private:
    bool built_ = false;
};
