/*
 * Checks how particle effects are started from a prefab name, how their end is handled, and how
 * foam bubbles are pulled together. The fixture registers a short burst effect and a prefab
 * without particles, and a quiet log capture collects the errors that bad names cause. A simple
 * effect can destroy its object when finished, while a callback effect stays and reports its end.
 * The foam rule is tried first on a plain vector of particles and then through the component on a
 * live system.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/render/ParticleSystem.h"
#include "game/framework/pooling/FoamController.h"
#include "game/framework/pooling/ParticlesPlayer.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class ParticlesPlayerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A short puff: one burst of three that lives 0.3 s.
        engine::Prefabs::Register("TestPuff", [](GameObject& root) {
            auto* system = root.AddComponent<engine::ParticleSystem>();
            // Nothing starts by itself, so a puff that is playing must have been started by
            // ParticlesPlayer.
            system->Main().playOnAwake = false;
            system->Main().loop = false;
            system->Main().duration = 0.2f;
            system->Main().startLifetime = 0.3f;
            system->Emission().rateOverTime = 0.0f;
            system->Emission().bursts = {{0.0f, 3}};
        });
        // This prefab can be instantiated but has no particle system, the third way a template can
        // fail besides an empty and an unknown name.
        engine::Prefabs::Register("TestNotParticles", [](GameObject&) {});
    }
    engine::LogCapture log_{engine::LogCapture::Quiet};
};

TEST_F(ParticlesPlayerTest, AMissingTemplateIsLoggedAndGivesNothing) {
    for (const char* name : {"", "NoSuchPuff", "TestNotParticles"}) {
        EXPECT_EQ(ParticlesPlayer::PlayParticlesSimple(name, {}, nullptr, true), nullptr) << name;
        EXPECT_EQ(ParticlesPlayer::PlayParticlesCallback(name, {}, nullptr, [] {}), nullptr) << name;
    }
    // Three names times two calls give six errors, one for each failed call.
    EXPECT_EQ(log_.Count(engine::LogType::Error), 6u);
    EXPECT_TRUE(log_.Contains("Particles object is null"));
}

TEST_F(ParticlesPlayerTest, ASimplePuffPlaysAtItsPlaceUnderItsParentAndGoesWhenDone) {
    auto* parent = GameObject::Create("Parent");
    parent->GetTransform().SetPosition({10, 0, 0});
    // The last argument decides whether the object is removed at the end: this one passes false
    // and must survive the same frames that remove the other.
    engine::ParticleSystem* kept = ParticlesPlayer::PlayParticlesSimple("TestPuff", {1, 2, 0}, nullptr, false);
    engine::ParticleSystem* puff = ParticlesPlayer::PlayParticlesSimple("TestPuff", {1, 2, 0}, &parent->GetTransform(), true);
    ASSERT_NE(puff, nullptr);
    EXPECT_TRUE(puff->IsPlaying());
    EXPECT_EQ(puff->GetTransform().Parent(), &parent->GetTransform());
    // The position is given in world space. The parent sits at x = 10, yet the puff stays at (1,
    // 2, 0) instead of moving to (11, 2, 0).
    EXPECT_TRUE(Vector3::Approximately(puff->GetTransform().Position(), {1, 2, 0}));
    // Ref turns false once its object is destroyed, so it can be tested after the frames where a
    // raw pointer would dangle.
    engine::Ref<GameObject> gone(&puff->GetGameObject()), stays(&kept->GetGameObject());
    Frames(6);
    EXPECT_FALSE(gone);
    EXPECT_TRUE(stays);
}

TEST_F(ParticlesPlayerTest, ACallbackPuffReportsOnceWhenItHasRunOut) {
    int stops = 0;
    engine::ParticleSystem* puff = ParticlesPlayer::PlayParticlesCallback("TestPuff", {0, 1, 0}, nullptr, [&stops] { ++stops; });
    ASSERT_NE(puff, nullptr);
    ASSERT_NE(puff->GetComponent<ParticlesCallback>(), nullptr);
    // After 0.2 s the particles, which live 0.3 s, are still there, so emission ending is not
    // enough to report a stop. After 0.6 s in total the callback has run exactly once.
    Frames(2);
    EXPECT_EQ(stops, 0);
    Frames(4);
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(puff->IsStopped());

    // Without a callback nothing is added; a callback component nobody listens to says so.
    engine::ParticleSystem* plain = ParticlesPlayer::PlayParticlesCallback("TestPuff", {}, nullptr, nullptr);
    EXPECT_EQ(plain->GetComponent<ParticlesCallback>(), nullptr);
    plain->GetGameObject().AddComponent<ParticlesCallback>()->OnParticleSystemStopped();
    EXPECT_TRUE(log_.Contains("Particles played with empty callback. This might be inefficient"));
}

TEST_F(ParticlesPlayerTest, YoungFoamBubblesClumpWithTheirNeighbours) {
    // Age is not stored directly: it is the start lifetime minus the remaining one, so an age of
    // 0.1 is written as 1.9 s remaining out of 2.
    auto bubble = [](Vector3 at, float age) {
        engine::Particle p;
        p.position = at;
        p.startLifetime = 2.0f;
        p.remainingLifetime = 2.0f - age;
        return p;
    };
    // A young bubble near an old one: both meet in the middle. Two old ones close together,
    // and a young one far from everything, stay where they are.
    std::vector<engine::Particle> foam = {bubble({0, 0, 0}, 0.1f), bubble({0.08f, 0, 0}, 1.0f),
                                          bubble({5, 0, 0}, 1.0f), bubble({5.05f, 0, 0}, 1.0f),
                                          bubble({-3, 0, 0}, 0.0f)};
    // The old pair is only 0.05 apart, closer than the 0.08 of the first pair, so it is their age
    // and not the distance that keeps them in place. The first pair meets at 0.08 / 2 = 0.04.
    FoamController::Stick(foam, 0.1f);
    EXPECT_TRUE(Vector3::Approximately(foam[0].position, {0.04f, 0, 0}));
    EXPECT_TRUE(Vector3::Approximately(foam[1].position, {0.04f, 0, 0}));
    EXPECT_EQ(foam[2].position, Vector3(5, 0, 0));
    EXPECT_EQ(foam[3].position, Vector3(5.05f, 0, 0));
    EXPECT_EQ(foam[4].position, Vector3(-3, 0, 0));

    // The component does the same to its live particles each frame.
    auto* foamObject = GameObject::Create("Foam");
    // The object is inactive while the system is configured, so the settings are in place before
    // it first becomes active.
    foamObject->SetActive(false);
    auto* system = foamObject->AddComponent<engine::ParticleSystem>();
    system->Main().playOnAwake = false;
    // With no speed the particles cannot drift together, so equal positions after the frame come
    // from the controller.
    system->Main().startSpeed = 0.0f;
    system->Main().startLifetime = 2.0f;
    system->Shape().shape = engine::ParticleEmitterShape::Edge;
    system->Shape().radius = 0.04f;  // every pair closer than 0.1
    foamObject->SetActive(true);
    system->Emit(2);
    auto* controller = system->GetGameObject().AddComponent<FoamController>();
    controller->particleSystem = system;
    Frame();
    std::vector<engine::Particle> live;
    system->GetParticles(live);
    ASSERT_EQ(live.size(), 2u);
    EXPECT_TRUE(Vector3::Approximately(live[0].position, live[1].position));
}

}  // namespace
