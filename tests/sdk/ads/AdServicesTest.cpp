/*
 * Drives the ad layer frame by frame through configuration documents and scripted networks, and
 * checks which ad shows, when it may show and what the caller hears. A typical test registers its
 * networks, calls Apply, which reads the document in one frame, then steps once more so that ads
 * load before a show. A finished show is answered on a later Step, when the layer goes from
 * SHOWING_AD back to ENABLED. The layer's state is static, so a test that needs a second fresh
 * setup calls ResetForTests itself and then registers its networks again.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/net/Network.h"
#include "sdk/ads/AdServices.h"
#include "sdk/console/ui/DebugErrorText.h"
#include "sdk/core/PrivacySettings.h"
#include "tests/sdk/ads/AdsFixture.h"

using Wrenfield::AdData;
using Wrenfield::AdLocation;
using Wrenfield::AdLocationKeyword;
using Wrenfield::AdService;
using Wrenfield::AdServices;
using Wrenfield::AppConfig;
using Wrenfield::PrivacySettings;

namespace {

class AdServicesTest : public testing_support::AdsTest {
protected:
    // Shows at `keyword` and records the callback's answers.
    bool Show(const Wrenfield::AdLocationKeyword& keyword) {
        // The lambda writes into the fixture through `this`, so a show started here may be
        // answered many frames later, after the calling statement is long gone. The returned bool
        // only says whether a show began; the result arrives separately in `answers`.
        return AdServices::ShowAd(keyword, [this](bool completed) { answers.push_back(completed); });
    }

    // Kept in the order of arrival. Comparing the whole vector checks both the result and that the
    // callback ran exactly once; an empty vector means that the caller was not answered.
    std::vector<bool> answers;
};

// Pins both delays from either side. A location of the interstitial kind has to wait, while the
// panel location can show as soon as its ad has loaded.
TEST_F(AdServicesTest, ReadingTheConfigurationEnablesTheLayerAndSpacesForcedLocations) {
    auto network = Register(17);
    Apply(Config()
              .Set("first_ad_delay", 30)
              .Set("next_ad_delay", 90)
              .Network(17)
              .Location("between_scenes", {Ad(17, "i", "interstitial")})
              .Location("start_panel", {Ad(17, "p", "panel")}, 2));
    EXPECT_TRUE(log.Contains("AdServices.ReadAppConfig 3"));
    EXPECT_TRUE(log.Contains("Initializing AdServices with age over False, age 1, data False"));
    EXPECT_EQ(AdServices::state(), AdServices::STATE_ENABLED);
    EXPECT_TRUE(AdServices::ad_services_initialized);
    EXPECT_EQ(network->inits, 1);
    Step();  // preload: the fake loads at once
    EXPECT_FALSE(AdServices::CanShowAd(AdLocation::KEYWORD_BETWEEN_SCENES));
    EXPECT_TRUE(AdServices::CanShowAd(AdLocation::KEYWORD_START_PANEL));  // soft: never timed

    // A frame lasts 0.1 seconds. With the reading frame and the preload frame, this ends about
    // 29.6 seconds in, just short of first_ad_delay = 30; the 0.7 seconds below take it to about
    // 30.3.
    Seconds(29.5);
    EXPECT_FALSE(AdServices::CanShowAd(AdLocation::KEYWORD_BETWEEN_SCENES));
    Seconds(0.7);
    ASSERT_TRUE(Show(AdLocation::KEYWORD_BETWEEN_SCENES));
    network->AdCompleted(true);
    Step();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(AdServices::state(), AdServices::STATE_ENABLED);

    // The show restarts the wait with next_ad_delay = 90: the location is still closed at 89.5
    // seconds and open at 90.2. The panel stays available throughout.
    Seconds(89.5);
    EXPECT_FALSE(AdServices::CanShowAd(AdLocation::KEYWORD_BETWEEN_SCENES));
    EXPECT_TRUE(AdServices::CanShowAd(AdLocation::KEYWORD_START_PANEL));
    Seconds(0.7);
    EXPECT_TRUE(AdServices::CanShowAd(AdLocation::KEYWORD_BETWEEN_SCENES));
}

// Four different causes must end in the same DISABLED state: the global switch, a document naming
// only network 9 while 7 is registered, a network disabled in its own settings, and a location
// whose single ad is disabled.
TEST_F(AdServicesTest, ConfigurationsWithoutUsableAdsDisableTheLayer) {
    struct Case {
        const char* name;
        ConfigBuilder config;
    };
    const std::vector<Case> cases = {
        {"ads off", Config().Set("ads_enabled", false).Network(7).Location("start", {Ad(7, "k", "video")})},
        {"no registered network", Config().Network(9).Location("start", {Ad(9, "k", "video")})},
        {"network switched off", Config().Network(7, {{"enabled", false}}).Location("start", {Ad(7, "k", "video")})},
        {"only disabled ads", Config().Network(7).Location("start", {Ad(7, "k", "video", 0, false)})},
    };
    for (const Case& c : cases) {
        // Without the reset, networks and locations read for the previous case would still be in
        // the static lists and could decide the result of this one. The reset comes before
        // Register because the fake has to be known to the fresh layer.
        AdServices::ResetForTests();
        Register(7);
        Apply(c.config);
        EXPECT_EQ(AdServices::state(), AdServices::STATE_DISABLED) << c.name;
        EXPECT_FALSE(AdServices::CanShowAd(AdLocation::KEYWORD_START)) << c.name;
    }
}

// Passing nullptr makes the builder leave out the "settings" key altogether, which differs from an
// entry with "enabled" set to false. Such an entry must cost only its own network and ads, not the
// reading of the entries after it.
TEST_F(AdServicesTest, NetworkEntryWithoutSettingsIsSkippedAndTheRestIsRead) {
    auto first = Register(3);
    auto second = Register(7);
    Apply(Config()
              .Network(3, nullptr)
              .Network(7)
              .Location("tool_unlock", {Ad(3, "a", "video"), Ad(7, "b", "video")}));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "AdServices: ad network 3 (network 3) has no settings and is skipped"));
    EXPECT_EQ(first->inits, 0);
    EXPECT_EQ(second->inits, 1);
    ASSERT_EQ(AdServices::ad_locations.size(), 1u);
    // An entry in ad_locations pairs a location with one ad, so the ad of skipped network 3 leaves
    // no entry behind and the one for network 7 becomes the first.
    EXPECT_EQ(AdServices::ad_locations[0]->ad->ad_network_id, 7);
    EXPECT_EQ(AdServices::state(), AdServices::STATE_ENABLED);
}

// Absent settings must stay absent after parsing, writing and parsing again. If ToJson wrote a
// default settings object instead, a network that should be skipped would come back as a
// configured one.
TEST_F(AdServicesTest, EntryWithoutSettingsStaysWithoutThemThroughTheDocument) {
    const std::string text = DocumentOf(Config().Network(3, nullptr).Network(7));
    std::string error;
    const auto document = Wrenfield::AppConfigData::Parse(text, error);
    ASSERT_TRUE(document.has_value()) << error;
    ASSERT_EQ(document->ad_networks.size(), 2u);
    EXPECT_FALSE(document->ad_networks[0].settings.has_value());
    ASSERT_TRUE(document->ad_networks[1].settings.has_value());
    // The document gives only "enabled", so -1 is what the parser fills in for an attempt limit
    // that is not given.
    EXPECT_EQ(document->ad_networks[1].settings->max_panel_attempts, -1);

    const auto again = Wrenfield::AppConfigData::Parse(document->ToJson(), error);
    ASSERT_TRUE(again.has_value()) << error;
    EXPECT_FALSE(again->ad_networks[0].settings.has_value());
    EXPECT_TRUE(again->ad_networks[1].settings->enabled);
}

// Both networks are registered, but only 7 is named in the document. Registration alone is not
// enough to receive pause calls.
TEST_F(AdServicesTest, PauseAndResumeReachEveryNetworkThatTookPart) {
    auto taking = Register(7);
    auto left = Register(3);
    Apply(Config().Network(7).Location("tool_unlock", {Ad(7, "v", "video")}));
    AdServices::OnApllicationPause(true);
    AdServices::OnApllicationPause(false);
    EXPECT_EQ(taking->pauses, (std::vector<bool>{true, false}));
    EXPECT_TRUE(left->pauses.empty());
}

// The fake throws "start failed" with "no network library" nested inside it, so the two log checks
// prove that the layer unwraps the nested exception and does not stop at the outer message.
TEST_F(AdServicesTest, NetworkThatThrowsInInitIsLeftOutWithItsInnerMessages) {
    auto failing = Register(3);
    failing->throwOnInit = true;
    Register(7);
    Apply(Config().Network(3).Network(7).Location("tool_unlock", {Ad(3, "a", "video"), Ad(7, "b", "video")}));
    EXPECT_TRUE(log.Contains("Failed to add ad service ID: network 3 with error: start failed"));
    EXPECT_TRUE(log.Contains("Inner Exception: no network library"));
    ASSERT_EQ(AdServices::ad_services.size(), 1u);
    EXPECT_EQ(AdServices::ad_services[0]->service_id, 7);
    // The ad of the failed network is dropped as well; otherwise the layer would hold an ad that
    // no running network can load.
    EXPECT_EQ(AdServices::unique_ads.size(), 1u);
}

TEST_F(AdServicesTest, KidsOverTheAgeLimitOnlyGetNetworksThatAllowIt) {
    Register(3);
    Register(7);
    // The privacy values are set before Apply because networks are chosen while the document is
    // read. Network 3 is enabled but lacks allow_no_comp, which is enough to leave it out here.
    PrivacySettings::WaitForPrivacySettings(false, false);
    PrivacySettings::SetAgeOverKidsProtectionLimit(true);
    Apply(Config()
              .Network(3, {{"enabled", true}})
              .Network(7, {{"enabled", true}, {"allow_no_comp", true}})
              .Location("tool_unlock", {Ad(3, "a", "video"), Ad(7, "b", "video")}));
    ASSERT_EQ(AdServices::ad_services.size(), 1u);
    EXPECT_EQ(AdServices::ad_services[0]->service_id, 7);
}

TEST_F(AdServicesTest, SelectionPrefersLowPriorityThenConsumesTheNetworkQueue) {
    for (int id : {7, 17}) Register(id)->acceptsShows = false;  // refusals let every candidate be tried
    // The document lists network 7 first, but its priority is 5 against 2 for network 17, so the
    // lower number wins over document order and the tries run 17, then 7.
    Apply(Config().Network(7).Network(17).Location("tool_unlock", {Ad(7, "a", "video", 5), Ad(17, "b", "video", 2)}));
    Step();
    EXPECT_FALSE(Show(AdLocation::KEYWORD_TOOL_UNLOCK));
    EXPECT_EQ(tried, (std::vector<int>{17, 7}));
    EXPECT_TRUE(answers.empty());  // a refused show never answers
}

// Priority alone gives the order 17, 7. The ad_priorities queue for the ad type can override that,
// and a selection uses up the entry it matched even when the networks then refuse to show.
TEST_F(AdServicesTest, NetworkQueueMovesItsFirstMatchToTheFrontOncePerSelection) {
    for (int id : {7, 17}) Register(id)->acceptsShows = false;
    Apply(Config()
              .Set("ad_priorities", nlohmann::json::array({{{"type", "video"}, {"ad_networks", {7, 17}}}}))
              .Network(7)
              .Network(17)
              .Location("tool_unlock", {Ad(17, "a", "video", 1), Ad(7, "b", "video", 2)}));
    Step();
    // Selection 0 takes 7 from queue {7, 17}, giving 7, 17 and leaving {17}. Selection 1 takes 17,
    // which is already first, and empties the queue. Selection 2 finds no entry and falls back to
    // plain priority order.
    const std::vector<std::vector<int>> expected = {{7, 17}, {17, 7}, {17, 7}};
    const std::vector<std::vector<int>> queues = {{17}, {}, {}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // `tried` is shared by the fakes and keeps growing, so it is cleared to hold one
        // selection's tries at a time.
        tried.clear();
        AdServices::ShowAd(AdLocation::KEYWORD_TOOL_UNLOCK);
        EXPECT_EQ(tried, expected[i]) << "selection " << i;
        EXPECT_EQ(AdServices::ad_priorities["video"], queues[i]) << "selection " << i;
    }
    // A second read of the document does not refill the queue.
    AdServices::set_state(AdServices::STATE_LOADING_CONFIG);
    Step();
    EXPECT_TRUE(AdServices::ad_priorities["video"].empty());
}

TEST_F(AdServicesTest, FailedLoadsBackOffAndSilentLoadsTimeOut) {
    auto network = Register(7);
    network->failsLoads = true;
    Apply(Config().Network(7).Location("tool_unlock", {Ad(7, "k", "video")}));
    std::vector<int> loadFrames;
    // With doubling waits the loads fall on frames 1, 31, 91, 211 and 451, so 500 frames are just
    // enough for the five loads that four gaps need.
    for (int frame = 1; frame <= 500; ++frame) {
        const int before = network->loads;
        Step();
        if (network->loads != before) loadFrames.push_back(frame);
    }
    // Waits of 3, 6, 12, 24 seconds and more between the loads.
    ASSERT_GE(loadFrames.size(), 5u);
    // The first load belongs to the frame after Apply: the frame that reads the document does not
    // load yet.
    EXPECT_EQ(loadFrames[0], 1);
    const std::vector<int> waits = {30, 60, 120, 240};
    for (std::size_t i = 0; i < waits.size(); ++i) EXPECT_EQ(loadFrames[i + 1] - loadFrames[i], waits[i]) << i;
    EXPECT_EQ(AdServices::unique_ads[0]->attempt, static_cast<int>(loadFrames.size()));

    AdServices::ResetForTests();
    auto silent = Register(7);
    // The fake now marks the ad as loading and never reports a result, so only the layer's own
    // time-out can move it on.
    silent->loadsAtOnce = false;
    Apply(Config().Network(7).Location("tool_unlock", {Ad(7, "k", "video")}));
    Step();
    ASSERT_EQ(silent->loads, 1);
    const auto ad = AdServices::unique_ads[0];
    EXPECT_EQ(ad->state, AdData::STATE_LOADING);
    // The time-out lies between 9.8 and 10.1 seconds. It counts as a failed attempt, so the ad
    // turns EMPTY with attempt 1 and goes through the same 3-second wait as a reported failure.
    Seconds(9.8);
    EXPECT_EQ(ad->state, AdData::STATE_LOADING);
    Seconds(0.3);
    EXPECT_EQ(ad->state, AdData::STATE_EMPTY);
    EXPECT_EQ(ad->attempt, 1);
    EXPECT_EQ(silent->loads, 1);  // then the 3-second wait
    Seconds(3.1);
    EXPECT_EQ(silent->loads, 2);
}

TEST_F(AdServicesTest, AttemptLimitStopsLoadingForTheRun) {
    auto network = Register(7);
    network->failsLoads = true;
    Apply(Config()
              .Network(7, {{"enabled", true}, {"max_rewarded_video_attempts", 2}})
              .Location("tool_unlock", {Ad(7, "k", "video")}));
    // By the waits of the back-off test, loads would come after about 0, 3, 9, 21 and 45 seconds.
    // Sixty seconds would thus allow five, and stopping at two must come from the limit rather
    // than from a long wait.
    Seconds(60);
    EXPECT_EQ(network->loads, 2);
}

TEST_F(AdServicesTest, ShowHoldsTheVolumeAtZeroUntilTheNetworkEndsIt) {
    auto network = Register(7);
    Apply(Config().Network(7).Location("tool_unlock", {Ad(7, "k", "video")}));
    Step();
    ASSERT_TRUE(Show(AdLocation::KEYWORD_TOOL_UNLOCK));
    EXPECT_EQ(AdServices::state(), AdServices::STATE_SHOWING_AD);
    EXPECT_TRUE(log.Contains("AdServices.ShowAd, service: 7, no_comp: False, data: False"));
    EXPECT_FALSE(Show(AdLocation::KEYWORD_TOOL_UNLOCK));  // one show at a time
    // Drops the values recorded before this point, so that the next check sees only the frames of
    // the running show.
    volumes.clear();
    Seconds(2);
    // Two seconds are 20 frames, and the hook must get a zero in each of them. Setting the volume
    // only once at the start would fail here, since game code could raise it again during the ad.
    EXPECT_EQ(volumes, std::vector<float>(20, 0.0f));
    EXPECT_EQ(AdServices::GlobalVolume(), 0.0f);

    network->AdCompleted(false);
    Step();
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(AdServices::state(), AdServices::STATE_ENABLED);
    EXPECT_EQ(AdServices::active_service, nullptr);
    // The volume is checked one frame after the show has ended, not in the frame that answers the
    // caller.
    Step();
    EXPECT_EQ(AdServices::GlobalVolume(), 1.0f);
}

// The fake accepts the show but never enters SHOWING_AD. The layer takes a network that is not
// showing as finished and passes on whatever ad_completed holds, here the true set before the
// show.
TEST_F(AdServicesTest, ShowThatNeverStartsEndsOnTheNextFrameWithThePreviousResult) {
    auto network = Register(7);
    network->keepsShowing = false;
    network->ad_completed = true;
    Apply(Config().Network(7).Location("tool_unlock", {Ad(7, "k", "video")}));
    Step();
    ASSERT_TRUE(Show(AdLocation::KEYWORD_TOOL_UNLOCK));
    Step();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(AdServices::state(), AdServices::STATE_ENABLED);
}

TEST_F(AdServicesTest, WatchdogEndsAStuckShowAndAnswersTheCallerOnceWithFalse) {
    auto network = Register(7);
    network->baseTimeout = false;  // a network with a time-out of its own that never fires
    Apply(Config().Network(7).Location("tool_unlock", {Ad(7, "k", "video")}));
    Step();
    std::vector<int> statesAtAnswer;
    ASSERT_TRUE(AdServices::ShowAd(AdLocation::KEYWORD_TOOL_UNLOCK, [&](bool completed) {
        answers.push_back(completed);
        statesAtAnswer.push_back(AdServices::state());
    }));
    network->ad_completed = true;  // a stale result must not leak into the answer
    // The limit lies between 59.8 and 60.2 seconds. The fake skips the base Update, so the layer
    // itself has to end the show.
    Seconds(59.8);
    EXPECT_EQ(AdServices::state(), AdServices::STATE_SHOWING_AD);
    EXPECT_TRUE(answers.empty());
    Seconds(0.4);
    EXPECT_EQ(AdServices::state(), AdServices::STATE_ENABLED);
    EXPECT_EQ(answers, std::vector<bool>{false});
    // The state seen inside the callback is still SHOWING_AD, so the answer is given before the
    // layer goes back to ENABLED.
    EXPECT_EQ(statesAtAnswer, std::vector<int>{AdServices::STATE_SHOWING_AD});

    // The network ending its show late changes nothing for the caller.
    network->AdCompleted(true);
    Seconds(1);
    // Leaving ENABLED is one more state change after the late AdCompleted; if the callback were
    // still stored, a second answer could slip out here.
    AdServices::set_state(AdServices::STATE_DISABLED);
    Step();
    EXPECT_EQ(answers, std::vector<bool>{false});
}

// A callback cannot start another show from inside itself, because the layer still counts the old
// one as running. Its exception must not stop the change back to ENABLED, or no further ad could
// be shown.
TEST_F(AdServicesTest, CallbackRunsBeforeTheLayerIsEnabledAndItsExceptionIsSwallowed) {
    auto network = Register(7);
    Apply(Config().Network(7).Location("tool_unlock", {Ad(7, "k", "video")}));
    Step();
    // Starts as true so that the false expected below can only come from the nested call having
    // run and been refused.
    bool nestedShow = true;
    ASSERT_TRUE(AdServices::ShowAd(AdLocation::KEYWORD_TOOL_UNLOCK, [&](bool) {
        nestedShow = AdServices::ShowAd(AdLocation::KEYWORD_TOOL_UNLOCK);
        throw std::runtime_error("game fault");
    }));
    network->AdCompleted(true);
    Step();
    EXPECT_FALSE(nestedShow);
    EXPECT_TRUE(log.Contains("AdServices: the ad-finished callback failed: game fault"));
    EXPECT_EQ(AdServices::state(), AdServices::STATE_ENABLED);
}

TEST_F(AdServicesTest, ShowFromAThrowingNetworkTriesTheNextCandidate) {
    struct Throwing : testing_support::FakeNetwork {
        bool ShowAd(const std::shared_ptr<AdData>&) override { throw std::runtime_error("sdk crashed"); }
    };
    // Built by hand because Register creates plain FakeNetwork objects. The service id therefore
    // has to be set here, before registration, and `tried` stays null, which the fake allows.
    auto throwing = std::make_shared<Throwing>();
    throwing->service_id = 3;
    AdServices::RegisterAdService(throwing);
    auto working = Register(7);
    // Priority 1 puts the throwing network first, so the show can succeed only if its exception is
    // treated like a refusal and the next candidate gets its turn.
    Apply(Config().Network(3).Network(7).Location("tool_unlock", {Ad(3, "a", "video", 1), Ad(7, "b", "video", 2)}));
    Step();
    EXPECT_TRUE(Show(AdLocation::KEYWORD_TOOL_UNLOCK));
    EXPECT_TRUE(log.Contains("Failed to show ad from ad service ID: network 3 with error: sdk crashed"));
    EXPECT_EQ(AdServices::active_service, working);
}

// Separates two reasons for having nothing to show. An ad type switched off in the settings is a
// valid choice and is not reported; a location whose ads are all disabled is a configuration
// mistake and is.
TEST_F(AdServicesTest, TypeSwitchesDecideWhatCanShowAndEmptyLocationsAreReported) {
    Register(7);
    Apply(Config()
              .Set("interstitial_ads_enabled", false)
              .Network(7)
              .Location("between_scenes", {Ad(7, "i", "interstitial")})
              .Location("purchase_branch", {Ad(7, "i", "interstitial"), Ad(7, "v", "video")}, 2)
              .Location("dressup_item", {Ad(7, "i", "interstitial", 0, false)}, 3)
              .Location("tool_unlock", {Ad(7, "v", "video")}, 4));
    Step();
    EXPECT_FALSE(AdServices::CanShowAd(AdLocation::KEYWORD_BETWEEN_SCENES));
    // Interstitials are off, but the same location also lists a video ad, and one usable type is
    // enough.
    EXPECT_TRUE(AdServices::CanShowAd(AdLocation::KEYWORD_PURCHASE_BRANCH));
    EXPECT_TRUE(recorder->Calls("TrackAdMisconfiguration").empty());

    EXPECT_FALSE(AdServices::CanShowAd(AdLocation::KEYWORD_DRESS_UP_ITEM));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "App config does not contain any enabled ads for 'dressup_item' keyword"));
    // The on-screen warning waits for an open console (the console tests show it).
    EXPECT_EQ(Wrenfield::Utils::Debug::DebugErrorText::instance(), nullptr);
    EXPECT_EQ(recorder->Calls("TrackAdMisconfiguration").size(), 1u);
    EXPECT_FALSE(AdServices::CanShowAd(AdLocationKeyword("not_configured")));
}

// Every location gets the same loadable video ad, so readiness cannot explain a refusal; what
// differs is the location itself. The bundle id ending in ".full" is what marks the build.
TEST_F(AdServicesTest, FullBuildsShowOnlySoftLocations) {
    engine::Network::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    engine::Application::SetIdentifier("com.wrenfield.bibbles.full");
    AppConfig::Init();
    ASSERT_EQ(AppConfig::bundle_id_postfix(), ".full");
    Register(7);
    // Network returns a reference into the temporary builder. Plain `auto` copies the builder
    // before that temporary is destroyed; `auto&` would leave a dangling reference.
    auto config = Config().Network(7);
    for (const auto& keyword : AdLocation::all_locations) config.Location(keyword.getKeyword(), {Ad(7, "v", "video")});
    Apply(config);
    Step();
    std::vector<std::string> showable;
    for (const auto& keyword : AdLocation::all_locations) {
        if (AdServices::CanShowAd(keyword)) showable.push_back(keyword.getKeyword());
    }
    // The order is that of all_locations, since the loop collects the names while walking that
    // list; reordering the list would fail this check too.
    EXPECT_EQ(showable, (std::vector<std::string>{"movie_theater", "main_map_panel", "map_panel", "start_panel"}));
}

TEST_F(AdServicesTest, PrivacyWaitHoldsTheReadUntilTheSettingsAreCollected) {
    Register(7);
    PrivacySettings::WaitForPrivacySettings(true, false);
    // Must come before Apply, whose frame would otherwise read the document at once.
    AdServices::WaitForPrivacySettings();
    Apply(Config().Network(7).Location("tool_unlock", {Ad(7, "v", "video")}));
    EXPECT_EQ(AdServices::state(), AdServices::STATE_WAITING_FOR_PRIVACY_SETTINGS);
    // Unlocking alone is not enough, even after a second of frames. Only the report that the
    // settings were collected lets the layer go on, and a single frame then takes it through the
    // read to ENABLED.
    PrivacySettings::UnlockPrivacyInit();
    Seconds(1);
    EXPECT_EQ(AdServices::state(), AdServices::STATE_WAITING_FOR_PRIVACY_SETTINGS);
    PrivacySettings::PrivacySettingsCollected();
    Step();
    EXPECT_EQ(AdServices::state(), AdServices::STATE_ENABLED);
}

TEST_F(AdServicesTest, InitBlockerHoldsTheReadWhileItBlocksOrUntilItIsGone) {
    struct Gate : Wrenfield::IAdServiceInitBlocker {
        bool open = false;
        bool ShouldBlock() override { return !open; }
    };
    Register(7);
    auto gate = std::make_shared<Gate>();
    AdServices::AddInitBlocker(gate);
    Apply(Config().Network(7).Location("tool_unlock", {Ad(7, "v", "video")}));
    Seconds(1);
    EXPECT_EQ(AdServices::state(), AdServices::STATE_LOADING_CONFIG);
    // The gate never opens in this test; it is destroyed. The read can continue only because the
    // layer does not keep the blocker alive, so whoever adds one must hold on to it for as long as
    // it should block.
    gate.reset();
    Step();
    EXPECT_EQ(AdServices::state(), AdServices::STATE_ENABLED);
}

TEST_F(AdServicesTest, ImpressionRatesMatchCountryListsThenAll) {
    // A "country" may hold several codes separated by semicolons, in either case. "ALL" is the
    // fallback for its network, and the record with no country must not be picked in the cases
    // below, hence its distinct 9.0.
    nlohmann::json rates = nlohmann::json::array(
        {{{"ad_service_id", 7},
          {"rates_by_country",
           {{{"country", "gb;US"}, {"video", 1.5}}, {{"country", "ALL"}, {"video", 0.5}}, {{"video", 9.0}}}}},
         {{"ad_service_id", 3}, {"rates_by_country", {{{"country", "de"}, {"video", 2.0}}}}}});
    ASSERT_TRUE(AppConfig::InitData(DocumentOf(Config().Set("ad_rates_by_ad_network", rates))));
    struct Case {
        const char* country;
        int network;
        double video;  // < 0: no record
    };
    // FR finds 0.5 through "ALL" on network 7 but nothing on network 3, which lists only "de".
    // Network 4 has no rates at all, so the lookup returns no value rather than zero.
    for (const Case& c : {Case{"GB", 7, 1.5}, Case{"us", 7, 1.5}, Case{"FR", 7, 0.5}, Case{"DE", 3, 2.0},
                          Case{"FR", 3, -1.0}, Case{"GB", 4, -1.0}}) {
        const auto rate = AdServices::GetAdImpressionRate(c.country, c.network);
        if (c.video < 0) {
            EXPECT_FALSE(rate.has_value()) << c.country << " " << c.network;
        } else {
            ASSERT_TRUE(rate.has_value()) << c.country << " " << c.network;
            EXPECT_DOUBLE_EQ(rate->video, c.video) << c.country;
        }
    }
    // A later document without rates replaces the earlier one, so values from it must not linger.
    ASSERT_TRUE(AppConfig::InitData(DocumentOf(Config())));
    EXPECT_FALSE(AdServices::GetAdImpressionRate("GB", 7).has_value());
}

// Network, key and type are the same in both locations, so they share one ad object that is loaded
// once, while each location keeps its own entry.
TEST_F(AdServicesTest, LocationsNamingTheSameAdShareItAndTheChosenOneIsShown) {
    auto network = Register(7);
    Apply(Config()
              .Network(7)
              .Location("tool_unlock", {Ad(7, "v", "video")}, 1)
              .Location("double_coins", {Ad(7, "v", "video")}, 2));
    Step();
    ASSERT_EQ(AdServices::unique_ads.size(), 1u);
    ASSERT_EQ(AdServices::ad_locations.size(), 2u);
    // After reading, the shared ad points to the location read last. A show has to point it to the
    // requested location instead, or the network would report the wrong one.
    EXPECT_EQ(AdServices::unique_ads[0]->ad_location(), AdServices::ad_locations[1]);
    EXPECT_EQ(network->ads.size(), 1u);
    ASSERT_TRUE(Show(AdLocation::KEYWORD_TOOL_UNLOCK));
    EXPECT_EQ(network->location_showing, AdServices::ad_locations[0]);
}

// Forces a second read of an unchanged document. The network is not initialised again and does not
// list its ad twice, whereas ad_locations grows to 2 because the second read adds its entry to the
// first.
TEST_F(AdServicesTest, ReadingAgainKeepsEachAdListedOnceByItsNetwork) {
    auto network = Register(7);
    Apply(Config().Network(7).Location("tool_unlock", {Ad(7, "v", "video")}));
    AdServices::set_state(AdServices::STATE_LOADING_CONFIG);
    Step();
    EXPECT_EQ(AdServices::state(), AdServices::STATE_ENABLED);
    EXPECT_EQ(network->inits, 1);
    EXPECT_EQ(AdServices::ad_locations.size(), 2u);
    ASSERT_EQ(network->ads.size(), 1u);
    network->ads[0]->SetFailedToLoad();
    EXPECT_EQ(network->ads[0]->attempt, 1);
}

// The order of the steps matters: a disabled layer answers false, a started one with no document
// yet answers true, and a document that is present has the final say.
TEST_F(AdServicesTest, RewardedAdsFollowTheSettingsAndTheState) {
    EXPECT_FALSE(AdServices::RewardedAdsEnabled());  // DISABLED
    AdServices::Init();
    EXPECT_TRUE(AdServices::RewardedAdsEnabled());  // no settings yet
    ASSERT_TRUE(AppConfig::InitData(DocumentOf(Config().Set("rewarded_ads_enabled", false))));
    EXPECT_FALSE(AdServices::RewardedAdsEnabled());
}

TEST_F(AdServicesTest, StateChangesAreRaisedOncePerChange) {
    std::vector<int> states;
    AdServices::OnStateChange += [&](int state) { states.push_back(state); };
    AdServices::set_state(AdServices::STATE_LOADING_CONFIG);
    AdServices::set_state(AdServices::STATE_LOADING_CONFIG);
    AdServices::Init();
    AdServices::set_state(AdServices::STATE_DISABLED);
    // The repeated set_state and the Init call find the layer already in LOADING_CONFIG and raise
    // nothing, so four calls give two events: 1 for LOADING_CONFIG and 0 for DISABLED.
    EXPECT_EQ(states, (std::vector<int>{1, 0}));
}

}  // namespace
