// A scene with a coins bar on a canvas and the saved-data store, on top of the ad layer's
// fixture (a fake network that tests may enable), for the coins bar and the coin popups.
#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/ads/AdViewer.h"
#include "game/framework/analytics/AnalyticsTrackerPersistentData.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/lerp/LerpColor.h"
#include "game/framework/lerp/LerpScale.h"
#include "sdk/core/SavedData.h"
#include "tests/game/framework_camera/RoomStandIn.h"
#include "tests/sdk/ads/AdsFixture.h"

namespace coins_test {

// Gives each test a canvas, a bar and freshly reset stores. The order in SetUp matters: the stores
// are reset before the bar is built, and the coin prefab is registered before a bar can ask for it
// by name. A test starts with StartWith when it needs a certain balance and reads the result
// through Saved.
class CoinsTest : public testing_support::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        // Sets a frame step of 0.05 s, so tests can write times as frame counts: 0.5 s is ten
        // frames.
        Reset(0.05);
        // These stores are shared by the whole process. They are reset here and again in TearDown,
        // so no balance or counter passes from one test to the next.
        PlayerDataManager::ResetForTests();
        TempDataManager::ResetForTests();
        AnalyticsTrackerPersistentData::ResetForTests();
        Utility::AdViewer::CanCreateInstance = true;
        engine::Prefabs::Register("TestFlyingCoin", [](engine::GameObject& root) {
            engine::ui::RectOf(root).SetSizeDelta({40, 40});
            root.AddComponent<Coin>();
        });
        canvas = engine::ui::CreateUiObject("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        bar = MakeBar();
    }
    void TearDown() override {
        PlayerDataManager::ResetForTests();
        TempDataManager::ResetForTests();
        AnalyticsTrackerPersistentData::ResetForTests();
        // A test may have set a room of its own as current; it must not stay so for the next one.
        CurrentRoom::Reset();
        AdsTest::TearDown();
    }

    // Builds a bar under the current canvas, which must exist by then. It returns the bar without
    // storing it in the fixture, so a test that loads its own scene can have another one. The
    // build scope lets the bar wake with its fields and child objects in place.
    CoinsBar* MakeBar(bool enableAdPopup = true) {
        engine::BuildScope build;
        engine::GameObject* root = engine::ui::CreateUiObject("CoinsBar", &canvas->GetTransform());
        engine::ui::RectOf(*root).SetAnchoredPosition({200, 400});
        auto* coinsBar = root->AddComponent<CoinsBar>();
        coinsBar->coinPrefab = "TestFlyingCoin";
        coinsBar->enableAdPopup = enableAdPopup;
        coinsBar->coinBarDisplay = root->AddComponent<engine::ui::Image>();
        // A label that marks the image without the plus button, so a test can tell from the
        // displayed image which of the two the bar chose.
        coinsBar->noAdsCoinBar.label.text = "no plus";
        engine::GameObject* icon = engine::ui::CreateUiObject("Icon", &root->GetTransform());
        coinsBar->barRect = &engine::ui::RectOf(*icon);
        engine::GameObject* label = engine::ui::CreateUiObject("Text", &root->GetTransform());
        coinsBar->text = label->AddComponent<engine::ui::Text>();
        engine::GameObject* plus = engine::ui::CreateUiObject("Plus", &root->GetTransform());
        coinsBar->addCoinsButton = plus->AddComponent<engine::ui::Button>();
        coinsBar->lerpColor = root->AddComponent<LerpColor>();
        // The flash colours the same image that the bar displays.
        coinsBar->lerpColor->image = coinsBar->coinBarDisplay;
        coinsBar->lerpScale = root->AddComponent<LerpScale>();
        return coinsBar;
    }

    // The balance as the bar and the store hold it at the start of a scene.
    void StartWith(int coins) {
        // The store is set first and the bar is given what the store then reports, so both start
        // from the same number.
        PlayerDataManager::Instance().SetCoins(coins);
        bar->UpdateCoins(PlayerDataManager::Instance().Coins());
    }
    // Reads the stored text itself, past PlayerDataManager, to show that a balance was really
    // saved; this is why tests compare it with strings.
    static std::string Saved() { return Wrenfield::SavedData::GetString("Coins"); }

    // Tests that load another scene point this at the new canvas before they call MakeBar.
    engine::GameObject* canvas = nullptr;
    CoinsBar* bar = nullptr;
};

}  // namespace coins_test
