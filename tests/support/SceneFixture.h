// SceneTest: the base of the scene tests, at 60 frames a second with a fresh saved-data store
// and a clean skin cache. OpenScene registers a scene, makes its rewarded-ads switch and a
// recording transition, and loads it; all of them go at the end, before the engine is reset.
//
//   class MySceneTest : public testing_support::SceneTest {};
//   TEST_F(MySceneTest, Opens) {
//       OpenScene(RegisterMyScene, "MyScene");
//       Seconds(1);
//   }
#pragma once

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "game/appearance/AnimalSkinsManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MinigameFakes.h"

namespace testing_support {

class SceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Reset(1.0 / 60.0, 0.02f);
        store_.emplace();
        AnimalSkinsManager::ResetForTests();  // skins are cached for a run
    }
    void TearDown() override {
        ads_.reset();
        transition_.reset();
        engine::Engine::Instance().Initialize({});
        store_.reset();
        EngineTest::TearDown();
    }

    void OpenScene(void (*registerScene)(), const char* name, bool rewardedAds = false) {
        ads_.emplace(rewardedAds);
        transition_.emplace();
        registerScene();
        engine::SceneManager::LoadScene(name);
    }
    void Seconds(double seconds) { Frames(static_cast<long long>(seconds * 60.0 + 0.5)); }

    std::optional<MemoryStore> store_;
    std::optional<RewardedAdsSwitch> ads_;
    std::optional<RecordingTransition> transition_;
};

}  // namespace testing_support
