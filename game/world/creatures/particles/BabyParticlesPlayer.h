// Particle effects that follow bones of a creature's skeleton and play in some states
// only (embers on a fiery creature, sparkles of joy on another). A player is attached to
// such a creature when it is placed; at every state change the creature stops it for the
// new state and plays it again (StopParticlesByState, then PlayParticlesByState), so an
// effect that stays on restarts without vanishing and one that ends disappears at once.
//
//   player->statesToPlay = {AnimalState::Walking, AnimalState::Waiting};
//   player->SetAllBoneFollowersParameters(*skeleton);
//   player->StopParticlesByState(next); player->PlayParticlesByState(next);
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/skeleton/BoneFollower.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "game/world/states/AnimalState.h"

// One group of particle systems that follows one bone.
struct BabyBoneParticles {
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
    engine::Ref<engine::BoneFollower> boneFollower;
    std::string boneName;
    bool followBoneRotation = false;
    bool followXYPosition = true;
    bool followZPosition = false;
    std::string skeletonDataAsset;
    bool isPlaying = false;

    void PlayFollowerParticles();
    // Stops emitting; with `clear` the systems are also switched off and their particles go.
    void StopFollowerParticles(bool clear);
    void PlayConcreteFollowerParticles(int index);
    void StopConcreteFollowerParticles(int index);
    void SetConcreteBoneFollowerParticlesStartRotation(int index, float rotation);
    void SetSkeletonAnimation(engine::SkeletonComponent& skeleton);
    void SetBoneFollowerParameters();
};

class BabyParticlesPlayer : public engine::Behaviour {
public:
    std::string skeletonDataAsset;
    std::vector<BabyBoneParticles> boneParticles;
    std::vector<AnimalState> statesToPlay;

    virtual void PlayParticlesByState(AnimalState state);
    virtual void StopParticlesByState(AnimalState state);
    virtual void ForcePlayParticles();
    virtual void StopParticles(bool clear);
    virtual void SetAllBoneFollowersParameters(engine::SkeletonComponent& skeleton);
    virtual void SetDataAsset();
    virtual void SetConcreteParticlesStartRotation(int index, float rotation);

    bool PlaysIn(AnimalState state) const;

protected:
    void SetConcreteBoneFollowerParameters(BabyBoneParticles& group, engine::SkeletonComponent& skeleton);
    void SetConcreteBoneFollowerDataAsset(BabyBoneParticles& group);
};

// Embers: the bone groups and a body group that never loses its particles on a stop.
class EmberParticlesPlayer : public BabyParticlesPlayer {
public:
    BabyBoneParticles bodyParticles;

    void ForcePlayParticles() override;
    void StopParticles(bool clear) override;
    void SetAllBoneFollowersParameters(engine::SkeletonComponent& skeleton) override;
    void SetDataAsset() override;
    void SetConcreteParticlesStartRotation(int index, float rotation) override;
};

// Joy: the bone groups and, each time it plays, a random part of its body group.
class JoyParticlesPlayer : public BabyParticlesPlayer {
public:
    static constexpr int PLAY_PARTICLES_PERCENTAGE = 33;

    BabyBoneParticles bodyParticles;

    void ForcePlayParticles() override;
    void StopParticles(bool clear) override;
    void SetAllBoneFollowersParameters(engine::SkeletonComponent& skeleton) override;
    void SetDataAsset() override;
};
