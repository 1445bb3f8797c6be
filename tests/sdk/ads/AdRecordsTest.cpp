/*
 * Checks the ad records without a real network: which group a location's keyword belongs to, how a
 * slot counts attempts and waits after failures, how its load time is measured, and how many
 * attempts it takes from its network. The slots are driven by calling SetStartedLoading,
 * SetLoaded, SetFailedToLoad and SetEmpty in the order a load would.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "sdk/ads/AdData.h"
#include "sdk/ads/AdLocation.h"
#include "tests/sdk/ads/AdsFixture.h"

using Wrenfield::AdData;
using Wrenfield::AdLocation;
using Wrenfield::AdLocationKeyword;

namespace {

class AdRecordsTest : public testing_support::AdsTest {
protected:
    static std::shared_ptr<AdData> NewAd(const std::string& type) {
        return std::make_shared<AdData>(7, "key", "key_nc", type, nullptr);
    }
};

// The groups match the exact text: "Forced" with a capital and the empty text belong to neither,
// and "start_panel" is soft although "start" is forced.
TEST_F(AdRecordsTest, LocationGroupsCompareKeywordTexts) {
    struct Case {
        const char* keyword;
        bool forced;
        bool soft;
    };
    for (const Case& c : {Case{"start", true, false}, Case{"between_scenes", true, false}, Case{"forced", true, false},
                          Case{"branch_start_end", true, false}, Case{"start_panel", false, true},
                          Case{"main_map_panel", false, true}, Case{"map_panel", false, true},
                          Case{"movie_theater", false, true}, Case{"tool_unlock", false, false},
                          Case{"Forced", false, false}, Case{"", false, false}}) {
        EXPECT_EQ(AdLocation::IsLocationForced(c.keyword), c.forced) << c.keyword;
        EXPECT_EQ(AdLocation::IsLocationSoft(c.keyword), c.soft) << c.keyword;
    }
    // The constant for the branch end holds the text "forced", so it compares equal to a keyword
    // built from that text.
    EXPECT_EQ(AdLocation::KEYWORD_BRANCH_END, AdLocationKeyword("forced"));
    ASSERT_EQ(AdLocation::all_locations.size(), 27u);
    EXPECT_EQ(AdLocation::all_locations.front().getKeyword(), "start");
    EXPECT_EQ(AdLocation::all_locations.back().getKeyword(), "in_game");
    for (const auto& keyword : AdLocation::all_locations) EXPECT_NE(keyword, AdLocation::KEYWORD_DEBUG_CONSOLE);
}

TEST_F(AdRecordsTest, BackOffDoublesFromThreeSecondsAndResetsAfterASuccess) {
    struct Case {
        int iteration;
        int seconds;
    };
    // From 1 on, the wait is 3 * 2^(n-1) seconds: 4 gives 3 * 8 = 24 and 10 gives 3 * 512 = 1536.
    // Zero and negative numbers give no wait.
    for (const Case& c : {Case{-1, 0}, Case{0, 0}, Case{1, 3}, Case{2, 6}, Case{3, 12}, Case{4, 24}, Case{10, 1536}}) {
        EXPECT_EQ(AdData::GetTimeoutLenght(c.iteration), c.seconds) << c.iteration;
    }
    EXPECT_GT(AdData::GetTimeoutLenght(1000), 0);  // no overflow into a negative wait

    auto ad = NewAd(AdData::TYPE_VIDEO);
    ad->SetStartedLoading();
    ad->SetFailedToLoad();
    EXPECT_EQ(ad->state, AdData::STATE_EMPTY);
    EXPECT_EQ(ad->attempt, 1);
    EXPECT_DOUBLE_EQ(ad->preload_timeout, 3.0);

    ad->SetStartedLoading();
    ad->SetLoaded();
    // A success sets the count to -1, so that the step made by SetEmpty brings it to 0, which
    // means no wait.
    EXPECT_EQ(ad->attempt, -1);
    ad->SetEmpty();  // shown: reload at once
    EXPECT_EQ(ad->attempt, 0);
    EXPECT_DOUBLE_EQ(ad->preload_timeout, 0.0);
}

TEST_F(AdRecordsTest, LoadTimesAreWholeMillisecondsOfRealTime) {
    auto ad = NewAd(AdData::TYPE_VIDEO);
    // These five frames pass before the load starts and must not count. The three after it, at 0.1
    // s each, make the 300 ms.
    Frames(5);
    ad->SetStartedLoading();
    EXPECT_EQ(ad->state, AdData::STATE_LOADING);
    EXPECT_DOUBLE_EQ(ad->preload_timeout, 10.0);
    Frames(3);
    ad->SetLoaded();
    EXPECT_NEAR(ad->LoadTimeInMS(), 300, 1);  // frame times are binary fractions

    // A load that never started measures from the start of the application.
    auto unstarted = NewAd(AdData::TYPE_VIDEO);
    unstarted->SetLoaded();
    EXPECT_NEAR(unstarted->LoadTimeInMS(), engine::Time::RealtimeSinceStartup() * 1000.0, 1.0);
    EXPECT_GT(unstarted->LoadTimeInMS(), 300);
}

TEST_F(AdRecordsTest, AttemptLimitsFollowThePlugInPerType) {
    auto network = std::make_shared<testing_support::FakeNetwork>();
    network->max_interstitial_attempts = 1;
    network->max_interstitial_video_attempts = 2;
    network->max_rewarded_video_attempts = 3;
    network->max_panel_attempts = 4;
    network->max_banner_attempts = 5;
    network->max_in_game_attempts = 6;
    struct Case {
        const char* type;
        int limit;
    };
    // Six types have a limit of their own in the network; the last three get -1.
    for (const Case& c : {Case{"interstitial", 1}, Case{"interstitial_video", 2}, Case{"video", 3}, Case{"panel", 4},
                          Case{"banner", 5}, Case{"in_game", 6}, Case{"static", -1}, Case{"more_apps", -1},
                          Case{"playable", -1}}) {
        auto ad = NewAd(c.type);
        ad->SetAdService(network);
        EXPECT_EQ(ad->max_attempts, c.limit) << c.type;
        EXPECT_EQ(ad->ad_service(), network);
    }

    auto limited = NewAd(AdData::TYPE_INTERSTITIAL_VIDEO);
    limited->SetAdService(network);
    EXPECT_TRUE(limited->CanLoadAd());
    // The limit for this type is 2: after one failure a load is still allowed, after the second it
    // is not.
    limited->SetFailedToLoad();
    EXPECT_TRUE(limited->CanLoadAd());
    limited->SetFailedToLoad();
    EXPECT_FALSE(limited->CanLoadAd());
}

}  // namespace
