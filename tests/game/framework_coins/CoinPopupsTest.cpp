/*
 * Tests the popups that give, sell or advertise coins, together with the bar and the saved balance
 * they act on. Popup builds each one hidden under the fixture's canvas; a test then fills in the
 * labels and buttons it needs and shows the popup directly or through a PopupsManager. Ads count
 * as unavailable unless a test calls EnableRewarded, so the same popups can be seen with and
 * without them.
 */
#include <gtest/gtest.h>

#include "game/framework/popups/CoinPopups.h"
#include "game/framework/popups/PopupsManager.h"
#include "tests/game/framework_coins/CoinsFixture.h"

using namespace coins_test;
using Utility::AdViewer;

namespace {

class CoinPopupsTest : public CoinsTest {
protected:
    // Builds a popup of the given class, already tied to the fixture's bar. The fields are set and
    // the object is switched off inside the build scope, so the popup does not wake half wired and
    // showing it is left to the test.
    template <typename T>
    T* Popup(Popups type, const char* name) {
        engine::BuildScope build;
        engine::GameObject* object = engine::ui::CreateUiObject(name, &canvas->GetTransform());
        auto* popup = object->AddComponent<T>();
        popup->popupType = type;
        popup->coinsBar = bar;
        object->SetActive(false);
        return popup;
    }

    // The fake network's rewarded ad at a location, loaded.
    std::shared_ptr<testing_support::FakeNetwork> EnableRewarded(const std::string& keyword) {
        // The network is registered under id 7 before a configuration naming that id is applied.
        // The keyword has to equal the one the popup asks for, or its location has no ad.
        auto network = Register(7);
        Apply(Config().Network(7).Location(keyword, {Ad(7, "r", "video")}));
        Step();
        return network;
    }
};

TEST_F(CoinPopupsTest, GiftIsPaidHoweverItCloses) {
    StartWith(10);
    auto* gift = Popup<CoinGiftPopup>(Popups::BonusCoins, "GiftPopup");
    auto* manager = canvas->AddComponent<PopupsManager>();
    manager->popups = {{"Gift", Popups::BonusCoins, gift}};
    manager->Init();
    int completions = 0;
    // The label must be there before SetReward, which writes the amount into it.
    gift->txtCoinsLabel = gift->GetGameObject().AddComponent<engine::ui::Text>();
    gift->SetReward(30, [&] { ++completions; });
    EXPECT_EQ(gift->txtCoinsLabel->GetText(), "30");
    manager->ShowPopup(Popups::BonusCoins);
    Frame();
    // Closing comes from the manager here, not from the popup's own button, and the reward is
    // still paid once: 10 + 30 = 40. All 30 coins travel as a single flying coin.
    manager->HideAll();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Saved(), "40");
    EXPECT_EQ(bar->CoinsInFlight().size(), 1u);
    EXPECT_FALSE(gift->GetGameObject().ActiveSelf());
}

TEST_F(CoinPopupsTest, WithoutRewardedAdsTheSimplePopupOffersItsCoinsButton) {
    StartWith(5);
    auto* skip = Popup<SimpleAdPopup>(Popups::AdSkipEggHatching, "SkipPopup");
    skip->btnCoinsAd = engine::ui::CreateUiObject("Coins", &skip->GetTransform())->AddComponent<engine::ui::Button>();
    skip->btnWatchAd = engine::ui::CreateUiObject("Watch", &skip->GetTransform())->AddComponent<engine::ui::Button>();
    std::vector<bool> answers;
    skip->Initialize([&](bool done) { answers.push_back(done); }, 20);

    ASSERT_TRUE(skip->TryShow());  // no ad is loaded, none is needed
    EXPECT_TRUE(skip->btnCoinsAd->GetGameObject().ActiveSelf());
    EXPECT_FALSE(skip->btnWatchAd->GetGameObject().ActiveSelf());

    // A shortage answers false but leaves the popup open, flashes the bar and takes nothing, so
    // the player can still choose something else.
    skip->OnCoinsClick();  // 5 coins, 20 needed
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(skip->GetGameObject().ActiveSelf());
    EXPECT_EQ(bar->lerpColor->lerpState, LerpState::Lerp);
    EXPECT_EQ(Saved(), "5");

    // Now 25 - 20 leaves 5. It matches the earlier balance by the choice of numbers, but this time
    // a payment was made.
    StartWith(25);
    skip->OnCoinsClick();
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_EQ(Saved(), "5");
    EXPECT_FALSE(skip->GetGameObject().ActiveSelf());
}

TEST_F(CoinPopupsTest, WatchAdButtonAsksForARewardedAdAtItsLocation) {
    auto network = EnableRewarded("movie_theater");
    StartWith(0);
    // The ad location is left at its default. The only loaded ad sits at movie_theater, so one
    // shown ad proves which location was asked.
    auto* watch = Popup<WatchAdPopup>(Popups::WatchAdGetCoins, "WatchPopup");
    watch->trackEventLabel = "MainRoom";
    watch->rewardText = watch->GetGameObject().AddComponent<engine::ui::Text>();
    ASSERT_TRUE(watch->TryShow());
    watch->OnButtonClick();
    ASSERT_EQ(network->shown.size(), 1u);
    EXPECT_EQ(AdViewer::cachedAction, "AdPopup_MainRoom");
    EXPECT_EQ(AdViewer::cachedLabel, "Not defined");
    // The network reports a fully watched ad, and the step after it lets the result reach the
    // popup. The balance started at 0, so it must now equal the reward alone.
    network->AdCompleted(true);
    Step();
    EXPECT_FALSE(watch->GetGameObject().ActiveSelf());  // paid and closed
    EXPECT_EQ(PlayerDataManager::Instance().Coins(), watch->RewardCoins());
}

TEST_F(CoinPopupsTest, LocationsOutsideTheTableAskAtTheDebugConsole) {
    auto* watch = Popup<WatchAdPopup>(Popups::WatchAdGetCoins, "WatchPopup");
    // The last two values lie outside the known locations and are forced in by the cast, as a
    // wrong number in scene data would be; both must fall back to debug_console.
    const std::pair<int, const char*> cases[] = {
        {0, "movie_theater"}, {1, "purchase_time_limit"}, {2, "purchase_live"}, {5, "debug_console"}, {-1, "debug_console"}};
    for (const auto& [value, keyword] : cases) {
        watch->adLocation = static_cast<AdLocationTypes>(value);
        EXPECT_EQ(watch->AdLocationKeyword().getKeyword(), keyword) << value;
    }
}

TEST_F(CoinPopupsTest, WithoutRewardedAdsTheWatchPopupStaysHidden) {
    auto* watch = Popup<WatchAdPopup>(Popups::WatchAdGetCoins, "WatchPopup");
    EXPECT_FALSE(watch->TryShow());
    EXPECT_FALSE(watch->GetGameObject().ActiveSelf());
}

TEST_F(CoinPopupsTest, EveryEnablingOfAnAdPopupIsCounted) {
    auto* skip = Popup<SimpleAdPopup>(Popups::AdSkipEggHatching, "SkipPopup");
    auto* watch = Popup<WatchAdPopup>(Popups::WatchAdGetCoins, "WatchPopup");
    // Both popup classes add to one shared counter, so the test compares with its starting value:
    // two enablings of one and one of the other make 3.
    const int before = TempDataManager::instance().WatchAdPopupClickCounter;
    for (int i = 0; i < 2; ++i) {
        skip->GetGameObject().SetActive(true);
        skip->GetGameObject().SetActive(false);
    }
    watch->GetGameObject().SetActive(true);
    EXPECT_EQ(TempDataManager::instance().WatchAdPopupClickCounter, before + 3);
}

TEST_F(CoinPopupsTest, SettingsButtonShowsTheSettingsPopup) {
    // The manager finds a popup by its type value, not its class, so a gift popup registered as
    // Settings serves here.
    auto* settings = Popup<CoinGiftPopup>(Popups::Settings, "Settings");
    auto* manager = canvas->AddComponent<PopupsManager>();
    manager->popups = {{"Settings", Popups::Settings, settings}};
    manager->Init();
    auto* button = engine::ui::CreateUiObject("SettingsButton", &canvas->GetTransform())->AddComponent<SettingsPopup>();
    button->popupsManager = manager;
    button->ShowSettings();
    EXPECT_EQ(manager->activePopup, settings);
    EXPECT_TRUE(settings->GetGameObject().ActiveSelf());
}

}  // namespace
