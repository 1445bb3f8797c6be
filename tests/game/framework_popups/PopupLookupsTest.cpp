/*
 * Checks how the popup manager finds and shows popups by kind, and by kind together with C++
 * class. The fixture registers three closed popups, two of them with classes of their own, and
 * counts the manager's show events. The typed calls deactivate other popups directly and ignore
 * CanShowPopup, while the plain ShowPopup respects it and closes the others through their normal
 * close handling.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/framework/popups/PopupsManager.h"
#include "tests/support/EngineFixture.h"

namespace {

// These add nothing to the base; they exist so that a lookup can ask for a class that does or does
// not match the registered popup.
class ShopPopup : public PopupController {};
class GamesPopup : public PopupController {};

class PopupLookupsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        shop = Make<ShopPopup>("Shop", Popups::Shop);
        games = Make<GamesPopup>("Games", Popups::Games);
        coins = Make<PopupController>("Coins", Popups::WatchAdGetCoins);
        manager = engine::GameObject::Create("Popups")->AddComponent<PopupsManager>();
        manager->popups = {{"shop", Popups::Shop, shop}, {"games", Popups::Games, games},
                           {"coins", Popups::WatchAdGetCoins, coins}};
        // The list has to be filled before Init. The counter is attached afterwards, so it starts
        // with the first show a test causes.
        manager->Init();
        manager->OnShow += [this] { ++shows; };
    }

    template <typename T>
    T* Make(const char* name, Popups type) {
        auto* popup = engine::GameObject::Create(name)->AddComponent<T>();
        popup->popupType = type;
        popup->GetGameObject().SetActive(false);
        return popup;
    }

    static bool Open(PopupController* popup) { return popup->GetGameObject().ActiveSelf(); }

    ShopPopup* shop = nullptr;
    GamesPopup* games = nullptr;
    PopupController* coins = nullptr;
    PopupsManager* manager = nullptr;
    int shows = 0;
};

TEST_F(PopupLookupsTest, TypedLookupNeedsTheKindAndTheClass) {
    ShopPopup* found = nullptr;
    EXPECT_TRUE(manager->TryGetPopupOfType(Popups::Shop, found));
    EXPECT_EQ(found, shop);
    // Starts out non-null to prove that a failed lookup clears the output instead of leaving the
    // old pointer.
    GamesPopup* wrong = games;
    EXPECT_FALSE(manager->TryGetPopupOfType(Popups::Shop, wrong));
    EXPECT_EQ(wrong, nullptr);
    EXPECT_FALSE(manager->TryGetPopupOfType(Popups::Win, found));
    EXPECT_EQ(found, nullptr);
}

TEST_F(PopupLookupsTest, TypedShowHidesEveryOtherPopupAndIgnoresCanShowPopup) {
    manager->CanShowPopup = false;
    EXPECT_EQ(manager->ShowPopup(Popups::Games), nullptr);

    GamesPopup* shown = nullptr;
    // Opened behind the manager's back, so activePopup does not know of it; the typed show must go
    // through all registered popups to hide it.
    coins->GetGameObject().SetActive(true);
    EXPECT_TRUE(manager->TryShowPopup(Popups::Games, shown));
    EXPECT_EQ(shown, games);
    EXPECT_TRUE(Open(games));
    EXPECT_FALSE(Open(coins));
    EXPECT_EQ(manager->activePopup, games);
    EXPECT_EQ(shows, 1);
}

TEST_F(PopupLookupsTest, TypedShowOfTheWrongClassShowsNothingAndHidesAll) {
    int hides = 0;
    manager->OnHide += [&] { ++hides; };
    shop->GetGameObject().SetActive(true);
    games->GetGameObject().SetActive(true);
    GamesPopup* shown = games;
    // The kind exists but its class is not GamesPopup. The popups are hidden before that is found
    // out, so the call fails with everything closed and no active popup.
    EXPECT_FALSE(manager->TryShowPopup(Popups::Shop, shown));
    EXPECT_EQ(shown, nullptr);
    EXPECT_FALSE(Open(shop));
    EXPECT_FALSE(Open(games));
    EXPECT_EQ(manager->activePopup, nullptr);
    EXPECT_EQ(shows, 0);
    EXPECT_EQ(hides, 0);  // deactivated directly: no close handling ran
}

TEST_F(PopupLookupsTest, ShowPopupMatchesTheKeyAndForceClosesTheOthers) {
    EXPECT_EQ(manager->ShowPopup(Popups::Shop), shop);
    int hides = 0;
    manager->OnHide += [&] { ++hides; };
    // Unlike the typed show, this closes the open shop popup through its close handling, so OnHide
    // fires once.
    EXPECT_EQ(manager->ShowPopup(Popups::Games), games);
    EXPECT_FALSE(Open(shop));
    EXPECT_EQ(hides, 1);
    manager->CanShowPopup = false;
    // The coin offer is let through although popups are refused, and it still closes the one that
    // is open.
    EXPECT_EQ(manager->ShowPopup(Popups::WatchAdGetCoins), coins);
    EXPECT_FALSE(Open(games));
    EXPECT_TRUE(manager->IsBlocking());
}

}  // namespace
