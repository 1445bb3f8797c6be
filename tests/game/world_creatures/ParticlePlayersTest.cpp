#include "game/world/creatures/particles/BabyParticlesPlayer.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace {

class ParticlePlayersTest : public testing_support::EngineTest {
protected:
    // A group of `count` systems on one follower object.
    static BabyBoneParticles Group(engine::GameObject& owner, int count) {
        BabyBoneParticles group;
        for (int i = 0; i < count; ++i) {
            auto* object = engine::GameObject::Create("System", &owner.GetTransform());
            auto* system = object->AddComponent<engine::ParticleSystem>();
            system->Main().playOnAwake = false;
            group.particles.emplace_back(system);
        }
        return group;
    }
};

// Between two states that both show the effect it goes on (stopped and started again);
// a state without it clears it at once.
TEST_F(ParticlePlayersTest, TheEffectStaysAcrossItsStatesAndVanishesOutsideThem) {
    auto* root = engine::GameObject::Create("Player");
    auto* player = root->AddComponent<BabyParticlesPlayer>();
    player->boneParticles.push_back(Group(*root, 1));
    player->statesToPlay = {AnimalState::Walking, AnimalState::Waiting};
    engine::ParticleSystem& system = *player->boneParticles[0].particles[0];
    for (AnimalState state : {AnimalState::Walking, AnimalState::Waiting}) {
        player->StopParticlesByState(state);
        player->PlayParticlesByState(state);
        EXPECT_TRUE(system.IsPlaying());
        EXPECT_TRUE(system.GetGameObject().ActiveSelf());
    }
    player->StopParticlesByState(AnimalState::Sleeping);
    player->PlayParticlesByState(AnimalState::Sleeping);
    EXPECT_FALSE(system.GetGameObject().ActiveSelf());
    EXPECT_FALSE(player->boneParticles[0].isPlaying);
}

TEST_F(ParticlePlayersTest, EmbersFadeButAreNeverCleared) {
    auto* root = engine::GameObject::Create("Embers");
    auto* embers = root->AddComponent<EmberParticlesPlayer>();
    embers->bodyParticles = Group(*root, 2);
    embers->statesToPlay = {AnimalState::Walking};
    embers->PlayParticlesByState(AnimalState::Walking);
    ASSERT_TRUE(embers->bodyParticles.isPlaying);
    embers->StopParticlesByState(AnimalState::Sleeping);
    EXPECT_FALSE(embers->bodyParticles.isPlaying);
    for (const auto& system : embers->bodyParticles.particles) EXPECT_TRUE(system->GetGameObject().ActiveSelf());
    embers->SetConcreteParticlesStartRotation(1, 45.0f);
    EXPECT_FLOAT_EQ(embers->bodyParticles.particles[1]->Main().startRotation.max, 45.0f);
}

TEST_F(ParticlePlayersTest, JoyPlaysPartOrAllOfItsBody) {
    auto* root = engine::GameObject::Create("Joy");
    auto* joy = root->AddComponent<JoyParticlesPlayer>();
    joy->bodyParticles = Group(*root, 2);
    bool sawOne = false;
    bool sawBoth = false;
    for (int i = 0; i < 60; ++i) {
        joy->ForcePlayParticles();
        const bool first = joy->bodyParticles.particles[0]->IsPlaying();
        const bool second = joy->bodyParticles.particles[1]->IsPlaying();
        EXPECT_TRUE(first || second);
        sawOne = sawOne || first != second;
        sawBoth = sawBoth || (first && second);
        joy->StopParticles(true);
        for (const auto& system : joy->bodyParticles.particles) system->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
    }
    EXPECT_TRUE(sawOne);
    EXPECT_TRUE(sawBoth);
}

}  // namespace
