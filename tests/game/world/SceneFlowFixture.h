// The scene road of the game over a started SDK store and a recording analytics receiver:
// the start menu's placeholder with its services, "LoadingScene", and two empty rooms.
#pragma once

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/framework/analytics/AnalyticsTrackerPersistentData.h"
#include "game/framework/Scenes.h"
#include "game/framework/ui/GlobalMessage.h"
#include "game/framework/ui/PageViewTracker.h"
#include "game/scenes/SceneFlow.h"
#include "game/framework/prefabs/FrameworkPrefabs.h"
#include "game/framework/loading/SceneTransitionController.h"
#include "game/world/hub/StartMenuScene.h"
#include "sdk/analytics/PellixRecorder.h"
#include "tests/sdk/core_config/SdkCoreFixture.h"

namespace scene_flow_test {

// Shared state for tests that move between scenes. Time advances 0.1 s a frame here, so the frame
// counts in the tests read as tenths of a second: 10 frames are one second.
class SceneFlowTest : public testing_support::SdkCoreTest {
protected:
    // The static instances outlive a test within one process, so they are cleared before anything
    // is built. The recorder is registered ahead of StartStore(), and the scenes come last because
    // a test can load them by name as soon as SetUp returns.
    void SetUp() override {
        SdkCoreTest::SetUp();
        SceneTransitionController::ResetForTests();
        GlobalMessage::SetInstance(nullptr);
        AnalyticsTrackerPersistentData::ResetForTests();
        PageViewTracker::CanCreateInstance = true;
        recorder = Wrenfield::PellixRecorder::Register();
        StartStore();
        RegisterFrameworkPrefabs();
        engine::SceneManager::RegisterScene(EnumName(Scenes::IntroScene), BuildStartMenu);
        engine::SceneManager::RegisterScene(EnumName(Scenes::LoadingScene), BuildLoadingScene);
        for (Scenes room : {Scenes::MainRoom, Scenes::SecondRoom}) {
            engine::SceneManager::RegisterScene(EnumName(room), [](engine::Scene&) {});
        }
    }

    void TearDown() override {
        SceneTransitionController::ResetForTests();
        GlobalMessage::SetInstance(nullptr);
        SdkCoreTest::TearDown();
    }

    // The start menu, as the intro's loader leaves it, once it has uncovered the screen.
    SceneTransitionController* OpenStartMenu() {
        engine::SceneManager::LoadScene(EnumName(Scenes::IntroScene));
        // 11 frames are 1.1 s, enough for the uncover to finish, so callers start with an open
        // screen and no running tween.
        Frames(11);
        // The transition survives later scene loads, so a test may keep this pointer while it
        // changes scenes.
        return SceneTransitionController::Instance();
    }

    std::vector<std::string> PageViews() const {
        std::vector<std::string> views;
        for (const auto& call : recorder->Calls("TrackPageView")) {
            // Joins the first two arguments of the call, label and seconds, as in "Start:3".
            views.push_back(call.arguments[0] + ":" + call.arguments[1]);
        }
        return views;
    }

    static std::string ActiveScene() {
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        // A printable fallback lets a comparison fail with a readable message when no scene is
        // active.
        return scene ? scene->Name() : "<none>";
    }

    std::shared_ptr<Wrenfield::PellixRecorder> recorder;
};

}  // namespace scene_flow_test
