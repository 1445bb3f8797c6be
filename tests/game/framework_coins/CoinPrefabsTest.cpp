#include <gtest/gtest.h>

#include "game/framework/popups/CoinPopups.h"
#include "game/framework/prefabs/FrameworkPrefabs.h"
#include "tests/game/framework_coins/CoinsFixture.h"

using namespace coins_test;

namespace {

class CoinPrefabsTest : public CoinsTest {
protected:
    void SetUp() override {
        CoinsTest::SetUp();
        engine::Object::DestroyImmediate(&bar->GetGameObject());  // the prefab's bar instead
        RegisterCoinPrefabs();
    }
};

TEST_F(CoinPrefabsTest, BarFromItsLayoutCountsAndFliesCoins) {
    engine::GameObject* object = engine::Prefabs::Instantiate("CoinsBar", &canvas->GetTransform());
    ASSERT_NE(object, nullptr);
    auto* prefabBar = object->GetComponent<CoinsBar>();
    ASSERT_NE(prefabBar, nullptr);
    ASSERT_NE(prefabBar->text, nullptr);
    ASSERT_NE(prefabBar->barRect, nullptr);
    ASSERT_NE(prefabBar->addCoinsButton, nullptr);
    ASSERT_NE(prefabBar->lerpColor, nullptr);
    EXPECT_EQ(CoinsBar::Instance(), prefabBar);
    Frame();
    PlayerDataManager::Instance().SetCoins(7);
    prefabBar->UpdateCoins(7);
    int landed = 0;
    prefabBar->OnCoinsAdded = [&] { ++landed; };
    prefabBar->AddCoins(3, {100, 100, 0});
    ASSERT_EQ(prefabBar->CoinsInFlight().size(), 1u);
    EXPECT_EQ(prefabBar->text->GetText(), "10");
    Frames(11);
    EXPECT_EQ(landed, 1);
    // Rewarded ads are unavailable in this scene: the plus button goes, the text moves to
    // the layout's place without it (between the coin icon and the bar's end).
    EXPECT_FALSE(prefabBar->addCoinsButton->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(engine::ui::RectOf(prefabBar->text->GetGameObject()).AnchoredPosition().x, -146.0f);
    EXPECT_TRUE(prefabBar->text->AutoSize());  // a long balance shrinks into its box
}

TEST_F(CoinPrefabsTest, PopupsFromTheirLayoutAreWired) {
    for (const char* name : {"CoinGiftPopup", "SimpleAdPopup", "WatchAdPopup", "SettingsPopup"}) {
        engine::GameObject* object = engine::Prefabs::Instantiate(name, &canvas->GetTransform());
        ASSERT_NE(object, nullptr) << name;
        EXPECT_NE(object->GetComponent<PopupController>(), nullptr) << name;
    }
    auto* skip = engine::GameObject::Find("SimpleAdPopup")->GetComponent<SimpleAdPopup>();
    ASSERT_NE(skip->btnCoinsAd, nullptr);
    EXPECT_EQ(skip->coinsCost, 20);
    EXPECT_EQ(skip->txtCoins->GetText(), "20");
    // The coins button pays from the scene's bar: too few coins, the popup stays.
    bool answered = true;
    skip->Initialize([&](bool done) { answered = done; }, 20);
    skip->btnCoinsAd->onClick();
    EXPECT_FALSE(answered);

    auto* gift = engine::GameObject::Find("CoinGiftPopup")->GetComponent<CoinGiftPopup>();
    gift->SetReward(15);
    gift->Close();
    EXPECT_EQ(PlayerDataManager::Instance().Coins(), 15);  // no bar in the scene: saved directly
}

}  // namespace
