/*
 * Checks how creature states start, keep, fade or clear particle effects, and how the party's
 * confetti and hat sparkles behave. The systems are built by hand with playOnAwake off, so one
 * that plays was started by the player under test. For the state-driven players, both the stop and
 * the play call are given the new state, and the list statesToPlay decides what happens to the
 * effect. The party tests instead follow the emission values and the list of sparkles over several
 * calls.
 */
#include "game/world/creatures/particles/BabyParticlesPlayer.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "game/framework/pooling/ParticlesController.h"
#include "game/world/creatures/particles/CelebrationParticlesController.h"
#include "tests/support/EngineFixture.h"

namespace {

class ParticlePlayersTest : public testing_support::EngineTest {
protected:
    // A group of `count` systems on one follower object.
    static BabyBoneParticles Group(engine::GameObject& owner, int count) {
        BabyBoneParticles group;
        for (int i = 0; i < count; ++i) {
            // Each system gets an object of its own, so a test can see whether that one was
            // switched off.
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
        // Stop comes before play and already knows the state being entered. That is how it can
        // leave the object active for a state that shows the effect and switch it off for one that
        // does not.
        player->StopParticlesByState(state);
        player->PlayParticlesByState(state);
        EXPECT_TRUE(system.IsPlaying());
        EXPECT_TRUE(system.GetGameObject().ActiveSelf());
    }
    player->StopParticlesByState(AnimalState::Sleeping);
    // Playing for a state outside the list must not bring the effect back.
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
    // Sleeping is not in the list, so the group stops counting as playing, but its objects stay
    // active and particles already in the air can fade out.
    embers->StopParticlesByState(AnimalState::Sleeping);
    EXPECT_FALSE(embers->bodyParticles.isPlaying);
    for (const auto& system : embers->bodyParticles.particles) EXPECT_TRUE(system->GetGameObject().ActiveSelf());
    // The index picks one system of the group, here the second of two.
    embers->SetConcreteParticlesStartRotation(1, 45.0f);
    EXPECT_FLOAT_EQ(embers->bodyParticles.particles[1]->Main().startRotation.max, 45.0f);
}

TEST_F(ParticlePlayersTest, JoyPlaysPartOrAllOfItsBody) {
    auto* root = engine::GameObject::Create("Joy");
    auto* joy = root->AddComponent<JoyParticlesPlayer>();
    joy->bodyParticles = Group(*root, 2);
    bool sawOne = false;
    bool sawBoth = false;
    // How much of the body plays varies from call to call. Each round must start at least one
    // system, and over the 60 rounds both outcomes, one alone and both together, must turn up.
    for (int i = 0; i < 60; ++i) {
        joy->ForcePlayParticles();
        const bool first = joy->bodyParticles.particles[0]->IsPlaying();
        const bool second = joy->bodyParticles.particles[1]->IsPlaying();
        EXPECT_TRUE(first || second);
        sawOne = sawOne || first != second;
        sawBoth = sawBoth || (first && second);
        joy->StopParticles(true);
        // Stops and clears the systems directly, so that IsPlaying in the next round reports only
        // what that round started.
        for (const auto& system : joy->bodyParticles.particles) system->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
    }
    EXPECT_TRUE(sawOne);
    EXPECT_TRUE(sawBoth);
}

// The party's confetti: soft at first, intensified only while it plays, rising each frame.
TEST_F(ParticlePlayersTest, ConfettiStartsSoftAndIntensifiesOnlyWhilePlaying) {
    auto* party = engine::GameObject::Create("Party")->AddComponent<CelebrationParticlesController>();
    for (int i = 0; i < 2; ++i) {
        auto* system = engine::GameObject::Create("Confetti")->AddComponent<engine::ParticleSystem>();
        system->Main().playOnAwake = false;
        // The figures to compare with later: a top speed of 4 and a rate of 10 become 2 and 5 when
        // soft, then 4 and 20 when intensified.
        system->Main().startSpeed = {2.0f, 4.0f};
        system->Main().startLifetime = 1.0f;
        system->Emission().rateOverTime = 10.0f;
        party->confetti.emplace_back(system);
    }
    party->Initialize();
    party->Intensify();  // stopped: nothing
    EXPECT_FLOAT_EQ(party->confetti[0]->Emission().rateOverTime.max, 10.0f);

    party->PlayConfettiParticles(6.0f);
    engine::ParticleSystem& first = *party->confetti[0];
    // State 0 is the soft one; after Intensify it is 1.
    EXPECT_EQ(party->currentState, 0);
    EXPECT_FLOAT_EQ(first.GetTransform().Position().x, 6.0f);
    EXPECT_FLOAT_EQ(first.Main().startSpeed.max, 2.0f);
    EXPECT_FLOAT_EQ(first.Main().startLifetime.max, 1.9f);
    EXPECT_FLOAT_EQ(first.Emission().rateOverTime.max, 5.0f);

    party->Intensify();
    Frames(2);
    EXPECT_FLOAT_EQ(first.Main().startSpeed.max, 4.0f);
    // The first system gains 0.2 a rise and reaches 20.6; the second gains 0.4 and reaches 21.2.
    EXPECT_NEAR(first.Emission().rateOverTime.max, 20.0f + 3 * 0.2f, 1e-4f);  // three rises so far
    EXPECT_NEAR(party->confetti[1]->Emission().rateOverTime.max, 20.0f + 3 * 0.4f, 1e-4f);
    party->StopConfettiParticles();
    // Stopping ends the rise but does not reset anything: the rate holds over the next frames and
    // the state stays 1.
    const float stopped = first.Emission().rateOverTime.max;
    Frames(3);
    EXPECT_EQ(party->currentState, 1);
    EXPECT_FLOAT_EQ(first.Emission().rateOverTime.max, stopped);
}

TEST_F(ParticlePlayersTest, HatSparklesReuseFinishedOnesAndMakeMoreWhenAllAreBusy) {
    // Registered so that the controller can make another sparkle when it has no free one.
    engine::Prefabs::Register("HatSparkles", [](engine::GameObject& root) {
        root.AddComponent<ParticlesController>()->duration = 1.0f;
    });
    auto* party = engine::GameObject::Create("Party")->AddComponent<CelebrationParticlesController>();
    auto* first = engine::GameObject::Create("Sparkles")->AddComponent<ParticlesController>();
    // An inactive object counts as finished and free to use again, so the first call takes this
    // one instead of making a new one.
    first->GetGameObject().SetActive(false);
    party->hatParticles.emplace_back(first);
    auto* creature = engine::GameObject::Create("Creature")->AddComponent<ParticlesController>();
    creature->GetTransform().SetPosition({3.0f, 0.5f, -1.0f});
    party->PlayHatParticles(*creature);
    EXPECT_TRUE(first->GetGameObject().ActiveSelf());
    // The creature stands at y 0.5, so hat sparkles appear 2.1 above it; mask sparkles, at 1.6,
    // only 1.1 above.
    EXPECT_FLOAT_EQ(first->GetTransform().Position().y, 2.6f);
    // The first sparkle is still active, so a second is made and joins the same list, which hats
    // and masks share.
    party->PlayMaskParticles(*creature);
    ASSERT_EQ(party->hatParticles.size(), 2u);
    EXPECT_FLOAT_EQ(party->hatParticles[1]->GetTransform().Position().y, 1.6f);
    first->GetGameObject().SetActive(false);  // finished
    party->PlayHatParticles(*creature);
    EXPECT_EQ(party->hatParticles.size(), 2u);
}

}  // namespace
