// The basketball scene as the game builds it (the court data under assets/), in a fresh
// store with a recording transition, stepped at 60 frames a second. Fields of the
// controller may be changed between Open() and the first frame: its Start has not run.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/appearance/AnimalSkinsManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/minigames/basketball/BasketballCannon.h"
#include "game/minigames/basketball/BasketballGameController.h"
#include "game/minigames/basketball/BasketballProgress.h"
#include "game/minigames/basketball/BasketballScene.h"
#include "game/framework/popups/CoinPopups.h"
#include "game/framework/popups/PopupController.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MinigameFakes.h"
#include "tests/support/SceneFixture.h"

namespace basketball_test {

class BasketballTest : public testing_support::SceneTest {
protected:

    // The scene, built but not started.
    BasketballGameController& Open(bool rewardedAds = false) {
        OpenScene(RegisterBasketballScene, "Basketball", rewardedAds);
        game = engine::FindObjectOfType<BasketballGameController>();
        EXPECT_NE(game, nullptr);
        return *game;
    }
    // Started, with the creatures walked in and the first level set up.
    BasketballGameController& Play(bool rewardedAds = false) {
        Open(rewardedAds);
        Seconds(4);
        return *game;
    }

    static bool Shown(const engine::Ref<PopupController>& popup) { return popup && popup->GetGameObject().ActiveSelf(); }
    static bool Shown(const engine::Ref<SimpleAdPopup>& popup) { return popup && popup->GetGameObject().ActiveSelf(); }

    engine::LogCapture log_{engine::LogCapture::Quiet};
    BasketballGameController* game = nullptr;
};

}  // namespace basketball_test
