/*
 * Checks the object pool and the components that run and stop particle effects. A pool hands out
 * an idle copy if it has one and otherwise instantiates its prefab; releasing a copy deactivates
 * it and parents it back under the pool. The particle controller counts from its latest Play and
 * deactivates its object when the longest system is done, unless told to stay. Frames last 0.1 s,
 * and the timing tests check just before and just after the expected moment.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/render/ParticleSystem.h"
#include "game/framework/pooling/GameObjectPool.h"
#include "game/activities/bath/effects/OnClickParticlePlayer.h"
#include "game/framework/pooling/ParticlesController.h"
#include "engine/ui/PointerEventData.h"
#include "game/toys/base/ToyBase.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;

namespace {

// Each test gets an empty pool set to a prefab that already carries PooledObject; tests change
// objectToPool to try other cases.
class PoolTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Prefabs::Register("PoolTestCoin", [](GameObject& root) { root.AddComponent<PooledObject>(); });
        engine::Prefabs::Register("PoolTestBare", [](GameObject&) {});
        pool = GameObject::Create("Pool")->AddComponent<GameObjectPool>();
        pool->objectToPool = "PoolTestCoin";
    }
    GameObjectPool* pool = nullptr;
};

TEST_F(PoolTest, MissingPrefabGivesNothing) {
    pool->objectToPool = "";
    EXPECT_EQ(pool->GetPooledObject(), nullptr);
    pool->objectToPool = "NoSuchPrefab";
    EXPECT_EQ(pool->GetPooledObject(), nullptr);
}

TEST_F(PoolTest, EmptyPoolMakesAnActiveCopyThatJoinsWhenReleased) {
    // Nothing is idle yet, so the pool instantiates a copy. It is handed out active and without a
    // parent, and it remembers its pool so that Release knows where to return.
    PooledObject* coin = pool->GetPooledObject();
    ASSERT_NE(coin, nullptr);
    EXPECT_TRUE(coin->GetGameObject().ActiveSelf());
    EXPECT_EQ(coin->GetTransform().Parent(), nullptr);
    EXPECT_EQ(coin->Pool(), pool);
    coin->Release();
    EXPECT_FALSE(coin->GetGameObject().ActiveSelf());
    EXPECT_EQ(coin->GetTransform().Parent(), &pool->GetTransform());
    // The same pointer comes back, which shows that an idle object is reused before a new one is
    // made.
    EXPECT_EQ(pool->GetPooledObject(), coin);

    auto* bare = GameObject::Create("BarePool")->AddComponent<GameObjectPool>();
    bare->objectToPool = "PoolTestBare";  // a prefab without the component gets one
    ASSERT_NE(bare->GetPooledObject(), nullptr);
}

TEST_F(PoolTest, InitAddsIdleCopiesAndTheLastReleasedComesFirst) {
    // Init adds to what is already idle rather than filling up to a number: 2 and then 1 give 3,
    // all of them children of the pool.
    pool->Init(2);
    pool->Init(1);
    EXPECT_EQ(pool->IdleCount(), 3u);
    EXPECT_EQ(pool->GetTransform().ChildCount(), 3);

    PooledObject* a = pool->GetPooledObject();
    PooledObject* b = pool->GetPooledObject();
    EXPECT_TRUE(a->GetGameObject().ActiveSelf());
    // The idle objects work as a stack: b goes in first and a second, so a comes out before b.
    b->Release();
    a->Release();
    EXPECT_EQ(pool->GetPooledObject(), a);
    EXPECT_EQ(pool->GetPooledObject(), b);
}

TEST_F(PoolTest, ReleasingTwiceHandsTheObjectOutOnce) {
    PooledObject* coin = pool->GetPooledObject();
    engine::LogCapture capture(engine::LogCapture::Quiet);
    coin->Release();
    // The second release only logs a warning. Were the coin stored twice, the two requests below
    // would give the same object to two owners.
    coin->Release();
    EXPECT_EQ(capture.Count(engine::LogType::Warning), 1u);
    EXPECT_EQ(pool->IdleCount(), 1u);
    PooledObject* first = pool->GetPooledObject();
    PooledObject* second = pool->GetPooledObject();
    EXPECT_EQ(first, coin);
    EXPECT_NE(second, coin);
}

TEST_F(PoolTest, InitPlacesUnderTheGivenParent) {
    PooledObject* coin = pool->GetPooledObject();
    GameObject* track = GameObject::Create("Track");
    track->GetTransform().SetPosition({10, 0, 0});
    // The position is local to the parent, so x = 1 under a track at x = 10 ends at 11 in the
    // world.
    coin->Init({1, 2, 0}, &track->GetTransform());
    EXPECT_EQ(coin->GetTransform().Parent(), &track->GetTransform());
    EXPECT_EQ(coin->GetTransform().Position(), (engine::Vector3{11, 2, 0}));
}

class ParticlesControllerTest : public testing_support::EngineTest {
protected:
    // Builds an effect with one non-looping child system per given duration and lists them in the
    // controller by hand. Calling it without Play leaves the controller idle.
    ParticlesController* Controller(std::initializer_list<float> durations) {
        GameObject* object = GameObject::Create("Effect");
        auto* controller = object->AddComponent<ParticlesController>();
        for (float seconds : durations) {
            auto* system = GameObject::Create("System", &object->GetTransform())->AddComponent<engine::ParticleSystem>();
            system->Main().duration = seconds;
            system->Main().loop = false;
            controller->particles.push_back(system);
        }
        return controller;
    }
};

TEST_F(ParticlesControllerTest, DeactivatesWhenTheLongestSystemIsDone) {
    // The 2 s system decides, not the 0.5 s one: still active at 1.9 s, gone by 2.1 s.
    ParticlesController* controller = Controller({0.5f, 2.0f});
    controller->Play();
    EXPECT_TRUE(controller->IsAnyPlaying());
    Frames(19);  // 1.9 s
    EXPECT_TRUE(controller->GetGameObject().ActiveSelf());
    Frames(2);
    EXPECT_FALSE(controller->GetGameObject().ActiveSelf());
}

TEST_F(ParticlesControllerTest, ASecondPlayKeepsTheFullDurationFromThen) {
    ParticlesController* controller = Controller({2.0f});
    controller->Play();
    Frames(10);  // 1 s
    controller->Play();
    // This is 2.9 s after the first play, well past its 2 s, so the object is only still active if
    // the second play restarted the count.
    Frames(19);  // 1.9 s after the second play
    EXPECT_TRUE(controller->GetGameObject().ActiveSelf());
    Frames(2);
    EXPECT_FALSE(controller->GetGameObject().ActiveSelf());
}

TEST_F(ParticlesControllerTest, NeverPlayedDeactivatesAtOnceUnlessToldToStay) {
    ParticlesController* idle = Controller({2.0f});
    // A controller that was never played has nothing to wait for and switches its object off
    // within one frame.
    Frame();
    EXPECT_FALSE(idle->GetGameObject().ActiveSelf());

    ParticlesController* staying = Controller({0.2f});
    // With this flag off neither running out, 1 s against a duration of 0.2 s, nor an explicit
    // Stop deactivates the object.
    staying->disableOnComplete = false;
    staying->Play();
    Frames(10);
    staying->Stop();
    Frame();
    EXPECT_TRUE(staying->GetGameObject().ActiveSelf());
}

TEST_F(ParticlesControllerTest, BathTapPlaysOnlyWithACreatureInTheTub) {
    auto* tub = GameObject::Create("Bathtub")->AddComponent<ToyBase>();
    GameObject* object = GameObject::Create("Bubbles");
    auto* bubbles = object->AddComponent<engine::ParticleSystem>();
    // Starts from a stopped and empty system, so that IsPlaying can only become true through a
    // click.
    bubbles->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
    auto* player = object->AddComponent<OnClickParticlePlayer>();
    player->ps = bubbles;
    player->toyBathtub = tub;
    engine::ui::PointerEventData tap;
    // A tap in any of these states is ignored, including the transitions into and out of the tub;
    // only Equipped starts the bubbles.
    for (ToyState state : {ToyState::Empty, ToyState::Equipping, ToyState::Removing}) {
        tub->state = state;
        player->OnPointerClick(tap);
        EXPECT_FALSE(bubbles->IsPlaying()) << EnumName(state);
    }
    tub->state = ToyState::Equipped;
    player->OnPointerClick(tap);
    EXPECT_TRUE(bubbles->IsPlaying());
}

}  // namespace
