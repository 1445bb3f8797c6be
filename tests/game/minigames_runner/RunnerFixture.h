// The runner scene as the game builds it (assets/minigames/runner/), in a fresh store with a
// recording transition and analytics receiver, stepped at 60 frames a second with the shared
// random source seeded. Open() builds the scene and runs its first frame (the run opens).
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/analytics/AnalyticsTracker.h"
#include "game/framework/analytics/AnalyticsTrackerPersistentData.h"
#include "game/framework/input/InputManager.h"
#include "game/minigames/runner/RunnerManager.h"
#include "game/minigames/runner/RunnerScene.h"
#include "game/minigames/runner/data/RunnerRandom.h"
#include "game/minigames/runner/ride/Vehicles.h"
#include "game/minigames/runner/screen/RunnerUIController.h"
#include "game/minigames/runner/track/ChunkManager.h"
#include "sdk/analytics/PellixListener.h"
#include "sdk/analytics/PellixRecorder.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MinigameFakes.h"

namespace runner_test {

// Leaves the kind stored as a grown creature: the entry is added first, then its life stage is
// set. Call it before Open(), which settles the rider and level from what is stored.
inline void Adult(BabyTypes kind) {
    AnimalDataManager& animals = AnimalDataManager::Instance();
    animals.AddNewAnimalData(kind, AnimalDataManager::GetFakeAnimalData(kind));
    animals.SetAnimalLifeType(kind, BabyLifeTypes::Adult);
}

class RunnerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Reset(1.0 / 60.0, 0.02f);
        store_.emplace();
        engine::Random::InitState(5);
        RunnerRandom::ResetForTests();
        AnalyticsTrackerPersistentData::ResetForTests();
        AnalyticsTracker::ResetForTests();
        recorder = Wrenfield::PellixRecorder::Register();
    }
    void TearDown() override {
        // The scene owns the manager, so the plain pointer is dropped before the engine starts
        // afresh.
        game = nullptr;
        Wrenfield::PellixListener::SetListener(nullptr);
        // Input is switched on the class itself, so a run that ended with it off would pass that
        // on to the next test.
        InputManager::EnableInput();
        ads_.reset();
        transition_.reset();
        engine::Engine::Instance().Initialize({});
        AnalyticsTrackerPersistentData::ResetForTests();
        AnalyticsTracker::ResetForTests();
        // Goes after the engine and the trackers are reset, so anything they read or write on the
        // way still meets this test's store.
        store_.reset();
        EngineTest::TearDown();
    }

    // The rider and the registered scene must be in place before the load. Emplacing replaces the
    // fakes of an earlier call, so a test may open several runs, each after its own Reset() and
    // store.
    RunnerManager& Open(BabyTypes kind, bool rewardedAds = false) {
        ads_.emplace(rewardedAds);
        transition_.emplace();
        RegisterRunnerScene();
        TempDataManager::instance().SelectedAnimalForRunner = kind;
        engine::SceneManager::LoadScene("Runner");
        game = engine::FindObjectOfType<RunnerManager>();
        EXPECT_NE(game, nullptr);
        Frame();
        return *game;
    }
    // Adding 0.5 rounds to the nearest frame: 1.2 s gives 72 even if the product falls just short
    // of it.
    void Seconds(double seconds) { Frames(static_cast<long long>(seconds * 60.0 + 0.5)); }

    // The actions of the "Runner-Game" events sent so far, in order.
    std::vector<std::string> RunnerEvents() const {
        std::vector<std::string> actions;
        for (const auto& call : recorder->Calls("TrackCustomEvent")) {
            // Argument 1 is the event's name and argument 2 the action; the size test keeps
            // shorter calls from being read past their end.
            if (call.arguments.size() > 2 && call.arguments[1] == "Runner-Game") actions.push_back(call.arguments[2]);
        }
        return actions;
    }

    // A popup that is active itself but sits under a hidden parent counts as not shown, and so
    // does null.
    static bool Shown(const engine::Component* c) { return c && c->GetGameObject().ActiveInHierarchy(); }

    engine::LogCapture log_{engine::LogCapture::Quiet};
    std::optional<testing_support::MemoryStore> store_;
    std::optional<testing_support::RewardedAdsSwitch> ads_;
    std::optional<testing_support::RecordingTransition> transition_;
    std::shared_ptr<Wrenfield::PellixRecorder> recorder;
    RunnerManager* game = nullptr;
};

}  // namespace runner_test
