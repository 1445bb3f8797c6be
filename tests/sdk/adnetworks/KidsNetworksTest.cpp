#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/threads/MainThreadQueue.h"
#include "platform/ads/PlaceholderAdScreen.h"
#include "platform/ads/StandInScheduler.h"
#include "platform/ads/kidoz/KidozSdk.h"
#include "platform/ads/superawesome/SuperAwesomeSdk.h"
#include "sdk/adnetworks/kidoz/KidozWrapper.h"
#include "sdk/adnetworks/superawesome/SuperAwesomePackageVersions.h"
#include "sdk/adnetworks/superawesome/SuperAwesomeWrapper.h"
#include "sdk/core/SDKDebug.h"
#include "tests/sdk/ads/AdsFixture.h"

namespace {

using platform::ads::KidozSdk;
using platform::ads::SuperAwesomeAdSet;
using platform::ads::SuperAwesomeSdk;
using Wrenfield::AdData;
using Wrenfield::AdService;

class KidsNetworksTest : public testing_support::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        KidozSdk::Reset();
        KidozSdk::SetDelay(std::chrono::milliseconds(0));
        SuperAwesomeSdk::Reset();
        // SuperAwesome keeps interstitials and videos in separate sets, so the delay has to be set
        // on both.
        SuperAwesomeSdk::Interstitials().SetDelay(std::chrono::milliseconds(0));
        SuperAwesomeSdk::Videos().SetDelay(std::chrono::milliseconds(0));
    }
    void TearDown() override {
        // The scheduler is emptied before the queue, so no late callback is queued for an adapter
        // of the finished test.
        platform::ads::StandInScheduler::WaitIdle();
        engine::MainThreadQueue::Clear();
        platform::ads::PlaceholderAdScreen::Close();
        KidozSdk::Reset();
        SuperAwesomeSdk::Reset();
        AdsTest::TearDown();
    }
    // Waits for the SDK's callbacks first and then runs what they queued for the main thread. No
    // frame is run here.
    void Answer() {
        platform::ads::StandInScheduler::WaitIdle();
        engine::MainThreadQueue::Drain();
    }

    // Takes the slots as pairs of type and key, the reverse of the order in AdData's constructor,
    // which gets the key twice and then the type.
    template <typename Adapter>
    std::shared_ptr<Adapter> Start(int id, const std::string& key1, const std::string& key2,
                                   const std::vector<std::pair<std::string, std::string>>& slots) {
        auto adapter = std::make_shared<Adapter>();
        Wrenfield::AppConfigAdNetwork entry;
        entry.ad_network_id = id;
        entry.title = "network " + std::to_string(id);
        Wrenfield::AppConfigAdNetworkSettings keys;
        keys.key1 = key1;
        keys.key2 = key2;
        entry.settings = keys;
        adapter->SetData(entry);
        for (const auto& [type, key] : slots) {
            auto ad = std::make_shared<AdData>(id, key, key, type, nullptr);
            ad->SetAdService(adapter);
            adapter->ads.push_back(ad);
        }
        // There is no Answer() after Init: the tests check for ENABLED or DISABLED directly on the
        // returned adapter.
        adapter->Init();
        return adapter;
    }

    // Returns a copy of the messages at this moment, so an earlier copy or its size can be
    // compared with a later one.
    static std::vector<std::string> DebugLines() {
        std::vector<std::string> lines;
        for (const auto& log : Wrenfield::SDKDebug::logQueue()) lines.push_back(log.message);
        return lines;
    }
};

// The order is proved by the attempt number. The report carries attempt "0", while the slot has
// attempt 1 afterwards, so the report was made before the slot was marked as failed.
TEST_F(KidsNetworksTest, KidozReportsAFailedLoadBeforeMarkingTheSlot) {
    auto adapter = Start<Wrenfield::KidozWrapper>(4, "dev", "token", {{"interstitial", "k"}});
    ASSERT_EQ(adapter->state, AdService::STATE_ENABLED);
    KidozSdk::FailLoads(true);
    auto slot = adapter->ads[0];
    // True means just that the request was accepted. The failure arrives later, with Answer().
    ASSERT_TRUE(adapter->LoadAd(slot, {}));
    Answer();
    const auto reports = recorder->Calls("TrackAdLoaded");
    ASSERT_EQ(reports.size(), 1u);
    // load time, loaded, reason, attempt, title, format
    EXPECT_EQ(reports[0].arguments[1], "false");
    EXPECT_EQ(reports[0].arguments[2], "failedToLoad");
    EXPECT_EQ(reports[0].arguments[3], "0");
    EXPECT_EQ(slot->attempt, 1);
    EXPECT_EQ(slot->state, AdData::STATE_EMPTY);

    // Without a token the adapter stays off.
    EXPECT_EQ((Start<Wrenfield::KidozWrapper>(4, "dev", "", {})->state), AdService::STATE_DISABLED);
}

// Two flags are at work: completed is set during the show by the reward, and ad_completed holds
// the result once the show has ended. The impression alone sets ad_started and leaves completed
// false.
TEST_F(KidsNetworksTest, KidozRewardedVideoIsCompletedOnlyWithItsReward) {
    auto adapter = Start<Wrenfield::KidozWrapper>(4, "dev", "token", {{"video", "k"}});
    auto slot = adapter->ads[0];
    adapter->LoadAd(slot, {});
    Answer();
    ASSERT_EQ(slot->state, AdData::STATE_LOADED);
    ASSERT_TRUE(adapter->ShowAd(slot));
    EXPECT_EQ(slot->state, AdData::STATE_EMPTY);  // emptied at the show, so the next one loads
    Answer();                                     // shown, and the impression from the SDK's thread
    Answer();
    EXPECT_TRUE(adapter->ad_started);
    EXPECT_FALSE(adapter->completed);
    platform::ads::PlaceholderAdScreen::Close();  // the stand-in grants the reward, then closes
    // Checked without an Answer() in between, so the close must end the show before Close()
    // returns.
    EXPECT_EQ(adapter->state, AdService::STATE_ENABLED);
    EXPECT_TRUE(adapter->ad_completed);
}

// The SDK's events one by one, as the SDK would raise them.
TEST_F(KidsNetworksTest, KidozEventHandlersLogMarkTheSlotsAndEndTheShow) {
    auto adapter = Start<Wrenfield::KidozWrapper>(4, "dev", "token", {{"video", "v"}, {"interstitial", "i"}});
    auto video = adapter->ads[0];
    auto interstitial = adapter->ads[1];
    // Compares whole messages, not parts of them, so the prefix and the argument at the end of
    // each line are checked too.
    auto has = [](const std::string& line) {
        const auto lines = DebugLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };

    // A failure before any load request has nothing to report, but the slot is marked.
    adapter->OnRewardedVideoFailedToLoad("no fill");
    EXPECT_TRUE(has("Kidoz: Rewarded video failed to load no fill"));
    // The slot is marked although no report is sent: the two steps are separate.
    EXPECT_TRUE(recorder->Calls("TrackAdLoaded").empty());
    EXPECT_EQ(video->attempt, 1);

    // Takes back the mark of the failure by hand, so the next load begins with an empty slot and a
    // fresh attempt count.
    video->state = AdData::STATE_EMPTY;
    video->attempt = 0;
    ASSERT_TRUE(adapter->LoadAd(video, {}));
    adapter->OnRewardedVideoLoaded("");
    EXPECT_EQ(video->state, AdData::STATE_LOADED);
    // Exactly one report proves that the failure before the request added none.
    ASSERT_EQ(recorder->Calls("TrackAdLoaded").size(), 1u);
    EXPECT_EQ(recorder->Calls("TrackAdLoaded")[0].arguments[1], "true");

    // Shown, the impression (queued for the main thread), the reward, the close.
    KidozSdk::FailLoads(true);  // no answer of the stand-in in between
    // Set by hand in place of a ShowAd call, so that the events below find a show in progress.
    adapter->state = AdService::STATE_SHOWING_AD;
    adapter->OnRewardedVideoShown("s");
    EXPECT_TRUE(has("Kidoz: Rewarded video ad shown s"));
    EXPECT_EQ(adapter->state, AdService::STATE_SHOWING_AD);
    // The join makes sure that the impression is queued before Answer() drains the queue. Its
    // effects are checked after the drain, when the main thread has handled it.
    std::thread([&] { adapter->OnRewardedVideoImpression("imp"); }).join();  // from the SDK's thread
    Answer();
    EXPECT_TRUE(has("Kidoz: Rewarded video impression imp"));
    EXPECT_TRUE(adapter->ad_started);
    EXPECT_FALSE(adapter->completed);
    // The reward sets completed but does not end the show; the close that follows ends it and
    // turns the flag into ad_completed.
    adapter->OnRewardedReceived("1");
    EXPECT_TRUE(has("Kidoz: Rewarded video ad reward received 1"));
    EXPECT_TRUE(adapter->completed);
    adapter->OnRewardedVideoClosed("");
    EXPECT_EQ(adapter->state, AdService::STATE_ENABLED);
    EXPECT_TRUE(adapter->ad_completed);

    // A show that fails marks the slot and ends the show not completed.
    adapter->state = AdService::STATE_SHOWING_AD;
    // This show did not go through ShowAd, so its start time has to be set here. Measured from an
    // old time it could outlast the reward time and count as completed in spite of the failure.
    adapter->ad_show_start = engine::Clock::Now();  // the reward time has not passed
    // The events above have already changed the count, so the test checks for a rise by one, not
    // for a fixed number.
    const int attempts = video->attempt;
    adapter->OnRewardedVideoFailedToShow("gone");
    EXPECT_TRUE(has("Kidoz: Rewarded video ad failed to show gone"));
    EXPECT_EQ(video->attempt, attempts + 1);
    EXPECT_EQ(adapter->state, AdService::STATE_ENABLED);
    EXPECT_FALSE(adapter->ad_completed);

    // An interstitial closed after its impression is completed; the rewarded flag of the
    // show before does not carry over to one closed without an impression.
    adapter->OnInterstitialImpression("");
    Answer();
    adapter->InterstitialClosed("");
    EXPECT_TRUE(has("Kidoz: Interstitial ad closed"));
    EXPECT_TRUE(adapter->ad_completed);
    // ad_completed is still true from the close before, so the false below shows that a close
    // writes the result anew.
    adapter->OnRewardedVideoImpression("");
    Answer();
    adapter->InterstitialClosed("");
    EXPECT_FALSE(adapter->ad_completed);
    EXPECT_EQ(interstitial->state, AdData::STATE_EMPTY);  // a close leaves the slots alone
}

// A key can hold several ids separated by semicolons. Loading may pick any of them, while showing
// takes the first in the key's order that has an ad.
TEST_F(KidsNetworksTest, SuperAwesomeLoadsAnyOfItsIdsAndShowsTheFirstThatHasAnAd) {
    auto adapter = Start<Wrenfield::SuperAwesomeWrapper>(3, "app", "", {{"video", "11;22;33"}});
    ASSERT_EQ(adapter->state, AdService::STATE_ENABLED);
    std::set<int> loaded;
    // Picks until the three ids have been seen, at most 60 times. With an even random choice, the
    // chance of missing one of them in 60 picks is below one in ten billion.
    for (int i = 0; i < 60 && loaded.size() < 3; ++i) loaded.insert(adapter->SelectKeyForLoad(*adapter->ads[0]));
    EXPECT_EQ(loaded, (std::set<int>{11, 22, 33}));

    // Filled in the reverse of the key's order: getting 22 shows that the order in the key
    // decides, not the order of filling, and that 11 is skipped because it has no ad.
    SuperAwesomeSdk::Videos().Fill(33);
    SuperAwesomeSdk::Videos().Fill(22);
    EXPECT_EQ(adapter->SelectKeyForShow(*adapter->ads[0]), 22);
    ASSERT_TRUE(adapter->ShowAd(adapter->ads[0]));
    // The last call recorded must be the play of the id chosen above.
    const auto plays = SuperAwesomeSdk::Videos().Calls();
    EXPECT_EQ(plays.back().method, "Play");
    EXPECT_EQ(plays.back().args, (std::vector<std::string>{"22"}));
    // Text that is not a number becomes 0 and is not dropped, so the result has as many entries as
    // the input.
    EXPECT_EQ(Wrenfield::SuperAwesomeWrapper::ParseStringArrToIntArr({"7", "x", ""}), (std::vector<int>{7, 0, 0}));
}

TEST_F(KidsNetworksTest, SuperAwesomeClosedOutsideAShowDoesNothingNotEvenALogLine) {
    auto adapter = Start<Wrenfield::SuperAwesomeWrapper>(3, "app", "", {{"interstitial", "11"}});
    // Counted after Start(), so lines written while the adapter starts do not matter.
    const std::size_t before = DebugLines().size();
    // Marked as loaded so that a wrongly handled event would show: a slot emptied by mistake could
    // not be told from one that was empty before.
    adapter->ads[0]->SetLoaded();
    for (int code : {SuperAwesomeAdSet::Closed, SuperAwesomeAdSet::FailedToShow, SuperAwesomeAdSet::Ended}) {
        SuperAwesomeSdk::Interstitials().Raise(11, code);
    }
    EXPECT_EQ(DebugLines().size(), before);
    EXPECT_EQ(adapter->ads[0]->state, AdData::STATE_LOADED);
    EXPECT_EQ(adapter->state, AdService::STATE_ENABLED);
}

// No show has taken place, so there is no location to take from one. The load must still be
// reported exactly once.
TEST_F(KidsNetworksTest, SuperAwesomeInterstitialLoadedBeforeAnyShowStillReportsItsLoad) {
    auto adapter = Start<Wrenfield::SuperAwesomeWrapper>(3, "app", "", {{"interstitial", "110"}});
    ASSERT_FALSE(adapter->location_showing);
    ASSERT_TRUE(adapter->LoadAd(adapter->ads[0], {}));
    Answer();
    EXPECT_EQ(adapter->ads[0]->state, AdData::STATE_LOADED);
    const auto reports = recorder->Calls("TrackAdLoaded");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].arguments[1], "true");
    // The report finds its slot by substring: id 10 also matches the key "110".
    adapter->TrackPellixAdLoadEvent(10, "nofill");
    EXPECT_EQ(recorder->Calls("TrackAdLoaded").size(), 2u);
    // The text "5" does not occur in "110", so no slot is found and no report is added to the two.
    adapter->TrackPellixAdLoadEvent(5, "nofill");
    EXPECT_EQ(recorder->Calls("TrackAdLoaded").size(), 2u);
}

// The list holds fixed data, so this test needs neither the SDK nor the fixture.
TEST(SuperAwesomePackageVersionsTest, BeginsWithThePackageItself) {
    const auto& list = Wrenfield::SuperAwesomePackageVersions::packageVersions();
    // Guards the reads of list[0] and list[2] below.
    ASSERT_EQ(list.size(), 3u);
    // Pins the whole text with name, version and date, so a change of the package version has to
    // be made here too.
    EXPECT_EQ(list[0].ToString(), "Wrenfield SuperAwesome: 2.1.1 May 27, 2025");
    EXPECT_EQ(list[2].name, "SuperAwesome (Android) SDK");
}

}  // namespace
