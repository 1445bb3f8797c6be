/*
 * Follows the portal through its cool-down: starting one after a trip, opening when the stored end
 * has passed, skipping the wait, and tapping the timer for the skip popup. Each test first writes
 * the dates and flags the portal reads into the shared player and temp data, then makes the
 * portal, runs a frame and calls Init, which settles whether it is open or waiting. Dates are
 * compared exactly, so the clock must not move between Init and the check.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/popups/CoinPopups.h"
#include "game/framework/popups/PopupsManager.h"
#include "game/framework/timers/Timer.h"
#include "sdk/core/SavedData.h"
#include "tests/game/world_stars/StarHuntFixture.h"

namespace {

using star_hunt::StarHuntTest;
using star_hunt::TestPortalData;

class PortalTest : public StarHuntTest {};

// Back from a portal trip: the cool-down starts now. The first N - 1 closings of
// timesInitialPortalCooldown = N take the initial cool-down and are counted.
TEST_F(PortalTest, ATripEndsInACoolDownWhoseLengthFollowsTheClosingsCount) {
    struct Case {
        int timesInitial;
        int closedBefore;
        int seconds;
        int closedAfter;
    };
    // The initial 60 s apply while closedBefore < timesInitial - 1. With 1 that is 0 < 0, so 900 s
    // and no count; with 2 the first closing takes 60 s and counts to 1, and the next finds 1 < 1
    // false and takes 900 s.
    for (const Case& c : {Case{1, 0, 900, 0}, Case{2, 0, 60, 1}, Case{2, 1, 900, 1}}) {
        auto& player = PlayerDataManager::Instance();
        player.SetPortalClosedTimes(c.closedBefore);
        // Set again for each case, because the portal clears the flag once it has started the
        // cool-down.
        TempDataManager::instance().ClosePortal = true;
        PortalController* portal = MakePortal(TestPortalData(c.timesInitial));
        Frame();
        portal->Init();
        const engine::DateTime now = engine::DateTime::Now();
        EXPECT_EQ(player.PortalCooldownTime(), now.AddSeconds(c.seconds)) << c.timesInitial << "/" << c.closedBefore;
        EXPECT_EQ(player.PortalCooldownStartTime(), now);
        EXPECT_EQ(player.PortalClosedTimes(), c.closedAfter);
        EXPECT_FALSE(TempDataManager::instance().ClosePortal);
        EXPECT_TRUE(portal->isWaitingForPortal);
        EXPECT_FALSE(portal->CheckCollision(portal->portal->Name()));  // drops are refused
        EXPECT_EQ(portal->currentAnimation, portal->idleClosedAnim);
        // Removes this portal before the next case rewrites the shared player data and makes its
        // own.
        engine::Object::Destroy(&portal->GetGameObject());
        Frame();
    }
}

TEST_F(PortalTest, AnEndedCoolDownOpensAtStartAndTakesDropsOnItsBodyOnly) {
    // An end time 5 s in the past, with no ClosePortal flag, stands for a cool-down that ran out
    // earlier.
    PlayerDataManager::Instance().SetPortalCooldownTime(engine::DateTime::Now().AddSeconds(-5));
    PortalController* portal = MakePortal();
    Frame();
    portal->Init();
    EXPECT_FALSE(portal->isWaitingForPortal);
    EXPECT_EQ(portal->currentAnimation, portal->openAnim);
    // Init starts the opening animation and already queues the idle one behind it; no frame has
    // run since.
    EXPECT_EQ(portal->queuedAnimation, portal->idleOpenAnim);
    EXPECT_TRUE(portal->CheckCollision(portal->portal->Name()));
    EXPECT_FALSE(portal->CheckCollision("SomethingElse"));
    EXPECT_FALSE(portal->CooldownTimerShowing());
}

// A paid skip stores the earliest date and the portal opens on the next frame.
TEST_F(PortalTest, ASuccessfulSkipSavesTheEarliestDateAndOpensOnTheNextFrame) {
    // Together with the start 300 s ago, this is a 900 s cool-down with a third of it gone.
    PlayerDataManager::Instance().SetPortalCooldownTime(engine::DateTime::Now().AddSeconds(600));
    PlayerDataManager::Instance().SetPortalCooldownStartTime(engine::DateTime::Now().AddSeconds(-300));
    PortalController* portal = MakePortal();
    Frame();
    portal->Init();
    ASSERT_TRUE(portal->isWaitingForPortal);
    EXPECT_TRUE(portal->CooldownTimerShowing());

    portal->OnAdWatched(false);  // a failed skip keeps the cool-down
    Frame();
    EXPECT_TRUE(portal->isWaitingForPortal);

    portal->OnAdWatched(true);
    // The date is saved during the call itself, so it is checked before the frame that opens the
    // portal.
    EXPECT_EQ(Stored("PortalCooldownTime"), "0001-01-01T00:00:00.0000000");
    Frame();
    EXPECT_FALSE(portal->isWaitingForPortal);
    EXPECT_EQ(portal->currentAnimation, portal->openAnim);
    EXPECT_TRUE(portal->CheckCollision(portal->portal->Name()));
}

// The skip popup opens through the popups manager under the Portal type; while it is open a
// second tap on the timer does nothing.
TEST_F(PortalTest, TheTimersTapOpensTheSkipPopupOnce) {
    auto* managerObject = engine::ui::CreateUiObject("Popups");
    managerObject->AddComponent<engine::ui::Canvas>();
    auto* popups = managerObject->AddComponent<PopupsManager>();
    auto* popupObject = engine::ui::CreateUiObject("PortalSkip", &managerObject->GetTransform());
    auto* skip = popupObject->AddComponent<SimpleAdPopup>();
    skip->popupType = Popups::Portal;
    // Starts hidden, so finding it active later proves that the tap opened it.
    popupObject->SetActive(false);
    popups->popups.push_back({"portalSkip", Popups::Portal, skip});
    PlayerDataManager::Instance().SetPortalCooldownTime(engine::DateTime::Now().AddSeconds(600));
    PortalController* portal = MakePortal();
    // MakePortal passes no popups manager, so the references are set again with one before the
    // timer is tapped.
    portal->SetWorldObjectReferences(popups, stars, nullptr);
    Frame();
    portal->Init();
    portal->timer->OnTouched();
    EXPECT_EQ(portal->popup.Get(), skip);
    EXPECT_TRUE(popupObject->ActiveSelf());
    // The price comes from the rewards asset, not from the portal's test data.
    EXPECT_EQ(skip->coinsCost, RewardsData::Instance()->skipPortalCoins());
    portal->timer->OnTouched();
    EXPECT_EQ(portal->popup.Get(), skip);
}

}  // namespace
