// The rooms' particle effects: the spawned ones burst at once and go away when done, the
// party's confetti waits to be played and then bursts with every colour at once.
#include "game/world/rooms/RoomEffects.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "game/framework/pooling/ParticlesController.h"
#include "tests/support/EngineFixture.h"

namespace {

// Points the resources at the source tree's assets before registering the effects, so that the
// tests run on the real ones.
class RoomEffectsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetRoot(engine::Resources::SourceTree() / "assets");
        RoomEffects::Register();
    }
};

TEST_F(RoomEffectsTest, ASpawnedEffectBurstsAtOnceAndGoesAwayWhenDone) {
    for (const char* name : {"StarParticles", "DisappearParticles", "PoofParticles"}) {
        engine::GameObject* effect = engine::Prefabs::Instantiate(name);
        ASSERT_NE(effect, nullptr) << name;
        // The reference turns false once the object is destroyed, so it can be tested after the
        // frames below, when the raw pointer may no longer be used.
        engine::Ref<engine::GameObject> alive = effect;
        Frame();
        EXPECT_GT(effect->GetComponentInChildren<engine::ParticleSystem>()->ParticleCount(), 0) << name;
        Frames(200);
        EXPECT_FALSE(alive) << name << " stays after its particles are gone";
    }
}

TEST_F(RoomEffectsTest, ConfettiWaitsToBePlayedThenEveryColourBursts) {
    engine::GameObject* balloon = engine::GameObject::Create("Balloon");
    engine::ParticleSystem* confetti = RoomEffects::AddEffect(*balloon, "Confetti");
    ASSERT_NE(confetti, nullptr);
    // An unknown name gives null instead of an empty effect.
    EXPECT_EQ(RoomEffects::AddEffect(*balloon, "NoSuchEffect"), nullptr);
    Frames(3);
    EXPECT_EQ(confetti->ParticleCount(), 0);
    // Only the returned system is played; the emitters below it must start along with it.
    confetti->Play();
    Frame();
    const auto emitters = confetti->GetGameObject().GetComponentsInChildren<engine::ParticleSystem>();
    // Makes sure there are several emitters, as the loop below would prove little with just one.
    ASSERT_GT(emitters.size(), 1u);
    for (engine::ParticleSystem* emitter : emitters) EXPECT_GT(emitter->ParticleCount(), 0);
    Frames(200);
    // Unlike a spawned effect, the confetti stays on its balloon when finished and merely stops.
    EXPECT_TRUE(confetti->IsStopped());
}

TEST_F(RoomEffectsTest, HatSparklesArePooledAndPlayThroughTheirController) {
    engine::GameObject* sparkles = engine::Prefabs::Instantiate(RoomEffects::HAT_SPARKLES);
    ASSERT_NE(sparkles, nullptr);
    auto* controller = sparkles->GetComponent<ParticlesController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->Particles().size(), 1u);
    // Played through the controller, not the particle system, because a pooled effect has to be
    // put away afterwards.
    controller->Play();
    Frame();
    EXPECT_GT(controller->Particles()[0]->ParticleCount(), 0);
    Frames(200);
    // A finished pooled effect is switched off, not destroyed, so the raw pointer is still good
    // here.
    EXPECT_FALSE(sparkles->ActiveSelf());  // back in the pool
}

}  // namespace
