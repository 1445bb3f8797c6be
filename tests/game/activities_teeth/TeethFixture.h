// The teeth-cleaning scene as the game builds it (assets/data/teeth/), in a fresh store
// with a recording transition, stepped at 60 frames a second with 0.02 s physics steps.
// Open() builds the scene without running a frame; Play() also runs its first frames.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/activities/teeth/TeethController.h"
#include "game/activities/teeth/TeethScene.h"
#include "game/activities/teeth/TeethTutorialController.h"
#include "game/activities/teeth/cleaning/TeethCleaningController.h"
#include "game/activities/teeth/cleaning/TeethMonsters.h"
#include "game/activities/teeth/finale/TeethFinalizationAnimationController.h"
#include "game/activities/teeth/tools/TeethTools.h"
#include "game/activities/teeth/tools/TeethToolsController.h"
#include "game/appearance/AnimalSkinsManager.h"
#include "game/framework/PlayerDataManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MinigameFakes.h"
#include "tests/support/SceneFixture.h"

namespace teeth_test {

using namespace TeethCleaning;
using States = TeethController::TeethCleaningStates;

class TeethTest : public testing_support::SceneTest {
protected:

    TeethController& Open(bool rewardedAds = false) {
        OpenScene(RegisterTeethCleaningScene, "TeethCleaning", rewardedAds);
        teeth = engine::FindObjectOfType<TeethController>();
        tools = engine::FindObjectOfType<TeethToolsController>();
        EXPECT_NE(teeth, nullptr);
        return *teeth;
    }
    TeethController& Play(bool rewardedAds = false) {
        Open(rewardedAds);
        Seconds(1);
        return *teeth;
    }

    // A tool by its name, found also while it is hidden (inactive).
    template <typename T>
    static T& Named(const std::vector<engine::Ref<T>>& list, const std::string& name) {
        for (const auto& tool : list) {
            if (tool && tool->GetGameObject().Name() == name) return *tool.Get();
        }
        ADD_FAILURE() << "no tool " << name;
        return *list.front().Get();
    }
    ToothbrushTool& Brush(const std::string& name) const { return Named(tools->toothbrushes, name); }
    ToothpasteTool& Tube(const std::string& name) const { return Named(tools->toothpasteTools, name); }
    // A tap on a tool as the finger gives it.
    static void Tap(ToothbrushTool& tool) { tool.OnToothbrushClick(tool); }
    static void Tap(ToothpasteTool& tool) { tool.OnToothpasteClick(tool); }

    // Steps the phase forward to `target` one step at a time, as the scene itself would.
    void Advance(States target) {
        while (teeth->CurrentCleaningState() < target) {
            teeth->ChangeState(static_cast<States>(static_cast<int>(teeth->CurrentCleaningState()) + 1));
        }
    }

    engine::LogCapture log_{engine::LogCapture::Quiet};
    TeethController* teeth = nullptr;
    TeethToolsController* tools = nullptr;
};

}  // namespace teeth_test
