/*
 * Drives the built-in and custom events from their front ends down to the records the client
 * posts. A test starts the client, answers its configuration request with chosen rules, triggers
 * events and reads the posted bodies; answering a post then runs the callbacks and updates the
 * saved state. Trackers that follow frames are created with Init and given a frame before the
 * configuration arrives. Order matters in several tests, since posts pile up and a relaunch keeps
 * the saved data.
 */
#include <gtest/gtest.h>

#include "sdk/ads/AdServices.h"
#include "sdk/ads/AnalyticsHelper.h"
#include "sdk/analytics/Pellix.h"
#include "sdk/analytics/PellixListener.h"
#include "sdk/eventservice/BasePackageConnector.h"
#include "sdk/eventservice/FPSTrackerListener.h"
#include "tests/sdk/eventservice/PellixFixture.h"

namespace {

using namespace Wrenfield::EventService;
using Wrenfield::PellixListener;
using Wrenfield::SavedData;
using nlohmann::json;

// Builds configurations and reads posts back by event name, so a test need not know which post
// carried a record or whether several records shared one.
class DefaultEventsTest : public testing_support::PellixClientFixture {
protected:
    // A configuration with custom rule "coins" and the given built-in rules.
    static json WithRules(std::vector<json> defaultRules) {
        json config = Config({});
        for (auto& rule : defaultRules) config["defaultEvents"].push_back(std::move(rule));
        config["customEvents"].push_back(Rule("coins"));
        return config;
    }

    // Rule parameters are a list of objects with k and v rather than one JSON object, so their
    // order is kept.
    static json RuleWith(const std::string& name, const std::vector<std::pair<std::string, std::string>>& pr) {
        json rule = Rule(name);
        rule["pr"] = json::array();
        for (const auto& [k, v] : pr) rule["pr"].push_back({{"k", k}, {"v", v}});
        return rule;
    }

    // Every posted record of the named event, in order.
    std::vector<json> Sent(const std::string& name) const {
        std::vector<json> found;
        for (std::size_t i = 0; i < posts.size(); ++i) {
            for (const auto& record : Records(i)) {
                if (record["ev"] == name) found.push_back(record);
            }
        }
        return found;
    }
};

TEST_F(DefaultEventsTest, CustomEventsThroughTheFrontEnd) {
    BasePackageConnector::Init();
    EXPECT_NE(dynamic_cast<BasePackageConnector*>(PellixListener::Listener()), nullptr);
    EXPECT_NE(dynamic_cast<FPSTrackerListener*>(Wrenfield::FPSTrackerController::FpsTracker()), nullptr);
    StartInitialised(WithRules({}));
    std::vector<int> results;
    const std::string label81(81, 'x');
    Wrenfield::Pellix::TrackEvent("coins", "economy", "earn", label81, 1234567.123456,
                                  [&](int r) { results.push_back(r); });
    Wrenfield::Pellix::TrackEvent("coins", "", "", "", std::nullopt, [&](int r) { results.push_back(r); });
    Wrenfield::Pellix::TrackEvent("coins", "c", "a", "l", 2.5);
    // The callbacks run only when a post is answered, so the results stay empty up to here.
    for (std::size_t i = 0; i < posts.size(); ++i) AnswerPost(true, i);

    const auto sent = Sent("coins");
    ASSERT_EQ(sent.size(), 3u);
    // The label loses its last character to fit 80, and 1234567.123456 is cut to twelve
    // characters: seven digits, the point and four decimals.
    EXPECT_EQ(sent[0]["ep"], (json{{"c", "economy"}, {"a", "earn"}, {"l", std::string(80, 'x')}, {"v", "1234567.1234"}}));
    // Comparing JSON objects ignores the order of keys, so the order is checked in the raw body.
    EXPECT_NE(posts[0].body.find(R"("ep":{"c":"economy","a":"earn","l":")"), std::string::npos);
    // Empty texts and a missing value are left out, and with no parameters remaining the record
    // has no "ep" at all.
    EXPECT_FALSE(sent[1].contains("ep"));
    EXPECT_EQ(sent[2]["ep"]["v"], "2.5");
    // A success is reported as 1 when something was trimmed and as 0 when nothing was. The third
    // event passed no callback, so there are two results.
    EXPECT_EQ(results, (std::vector<int>{1, 0}));
    EXPECT_TRUE(log.ContainsFragment(engine::LogType::Warning, "Name 'l' exceeds 80 characters. Trimming..."));

    // An event without a name is refused with an error before anything is posted, so the count
    // stays at 3.
    Wrenfield::Pellix::TrackEvent("", "c", "a", "l");
    EXPECT_TRUE(log.ContainsFragment(engine::LogType::Error,
                                     "PellixWrapper::TrackCustomEvent() - , Name is null or empty ..."));
    EXPECT_EQ(posts.size(), 3u);
}

TEST_F(DefaultEventsTest, EitherCutAloneReportsATrimmedSuccess) {
    BasePackageConnector::Init();
    StartInitialised(WithRules({}));
    struct Case {
        const char* what;
        std::string label;
        std::optional<double> value;
        int result;
    };
    // The first two cases trim one field each, so neither cut can hide behind the other. The last
    // two sit exactly on the limits of 12 and 80 characters and must pass unchanged.
    const std::vector<Case> cases = {
        {"long value", "l", 1234567.123456, 1},
        {"long label", std::string(81, 'x'), 2.5, 1},
        {"twelve characters kept", "l", 1234567.1234, 0},
        {"nothing cut", std::string(80, 'x'), 2.5, 0},
    };
    for (const Case& c : cases) {
        std::vector<int> results;
        // Posts from earlier cases stay in the list, so the old size is the index of the new one.
        const std::size_t before = posts.size();
        Wrenfield::Pellix::TrackEvent("coins", "c", "a", c.label, c.value, [&](int r) { results.push_back(r); });
        ASSERT_EQ(posts.size(), before + 1) << c.what;
        AnswerPost(true, before);
        EXPECT_EQ(results, std::vector<int>{c.result}) << c.what;
    }
    const auto sent = Sent("coins");
    ASSERT_EQ(sent.size(), cases.size());
    EXPECT_EQ(sent[0]["ep"]["v"], "1234567.1234");
    EXPECT_EQ(sent[1]["ep"]["l"], std::string(80, 'x'));
    EXPECT_EQ(sent[2]["ep"]["v"], "1234567.1234");
    EXPECT_TRUE(log.ContainsFragment(engine::LogType::Warning, "coins, Name 'value' exceeds 12 characters. Trimming..."));
}

TEST_F(DefaultEventsTest, ParameterCutsAndNumberTexts) {
    struct Case {
        std::string value;
        bool cut;
    };
    for (const Case& c : std::vector<Case>{{"", false}, {std::string(80, 'a'), false}, {std::string(81, 'a'), true}}) {
        DefaultEvents::Dictionary parameters;
        // The return value tells whether the text was cut. An empty value is not added and does
        // not count as a cut; 80 characters fit, and 81 become 80.
        EXPECT_EQ(DefaultEvents::AddEventParameter("e", parameters, "k", c.value), c.cut);
        EXPECT_EQ(parameters.size(), c.value.empty() ? 0u : 1u);
        if (!parameters.empty()) {
            EXPECT_EQ(parameters[0].second->size(), std::min<std::size_t>(c.value.size(), 80));
        }
    }
    // Numbers are written without an exponent, rounded to ten decimals and stripped of trailing
    // zeros. 0.123456789012 rounds to 0.1234567890 and loses the last 0, while 0.99999999999 has
    // eleven nines and carries over to 1. A negative number that rounds to zero also loses its
    // sign.
    EXPECT_EQ(DefaultEvents::DoubleToString(1234567.123456), "1234567.123456");
    EXPECT_EQ(DefaultEvents::DoubleToString(0.1), "0.1");
    EXPECT_EQ(DefaultEvents::DoubleToString(3.0), "3");
    EXPECT_EQ(DefaultEvents::DoubleToString(0.000000000049), "0");
    EXPECT_EQ(DefaultEvents::DoubleToString(-2.25), "-2.25");
    EXPECT_EQ(DefaultEvents::DoubleToString(1e20), "100000000000000000000");
    EXPECT_EQ(DefaultEvents::DoubleToString(0.99999999999), "1");
    EXPECT_EQ(DefaultEvents::DoubleToString(9.99999999999), "10");
    EXPECT_EQ(DefaultEvents::DoubleToString(0.123456789012), "0.123456789");
    EXPECT_EQ(DefaultEvents::DoubleToString(-0.00000000001), "0");
}

TEST_F(DefaultEventsTest, FirstOpenIsSentAtEveryStartUntilAccepted) {
    const json config = WithRules({Rule("first_open"), Rule("app_open")});
    StartClient();
    DefaultEventsTracker::Init();
    Frame();
    AnswerConfig(config);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(EventNames(0), (std::vector<std::string>{"first_open", "app_open"}));
    const json firstRecord = Records(0)[0];
    EXPECT_EQ(firstRecord["sn"], "1");
    // The refused post leaves status 1 and a saved copy of the record, which the next start sends
    // again.
    AnswerPost(false);
    EXPECT_EQ(SavedData::GetInt(DefaultEventsTracker::KEY_FIRST_OPEN_STATUS), 1);
    ASSERT_TRUE(SavedData::HasKey("pellix_cached_event_first_open"));

    // Next start: the same record as the first attempt, time stamp included.
    Relaunch();
    // Three seconds pass, so a record built afresh would carry a later time stamp than the saved
    // one.
    Frames(30);
    StartClient();
    DefaultEventsTracker::Init();
    Frame();
    AnswerConfig(config);
    ASSERT_EQ(posts.size(), 1u);
    const auto records = Records(0);
    ASSERT_EQ(records[0]["ev"], "first_open");
    EXPECT_EQ(records[0], firstRecord);
    // Only first_open is repeated from the saved copy. The app_open record beside it is new and
    // carries the current session number.
    EXPECT_EQ(records[1]["sn"], std::to_string(SavedData::session_num()));
    AnswerPost(true);
    EXPECT_FALSE(SavedData::HasKey("pellix_cached_event_first_open"));
    // Status 2 marks the event as accepted. The third start below therefore sends app_open alone,
    // although the rule for first_open is still in the configuration.
    EXPECT_EQ(SavedData::GetInt(DefaultEventsTracker::KEY_FIRST_OPEN_STATUS), 2);

    Relaunch();
    StartClient();
    DefaultEventsTracker::Init();
    Frame();
    AnswerConfig(config);
    EXPECT_EQ(EventNames(0), std::vector<std::string>{"app_open"});
}

TEST_F(DefaultEventsTest, PingFollowsTheRuleRangesOfTotalPlayTime) {
    StartStore();
    SavedData::SetAutosaveState(false);
    StartClient();
    DefaultEventsTracker::Init();
    Frame();
    // Keys that are not a range of two numbers are skipped, so "bad" and "1-x" do not keep the
    // valid "0-600" from working.
    AnswerConfig(WithRules({RuleWith("ping", {{"bad", "5"}, {"1-x", "5"}, {"0-600", "60"}})}));
    Frames(7000);  // 700 s of play
    std::vector<std::string> times;
    for (const auto& record : Sent("ping")) times.push_back(record["ep"]["t"]);
    // Play goes on to 700 s, but the range ends at 600, so one ping a minute gives ten and none
    // follows at 660.
    EXPECT_EQ(times, (std::vector<std::string>{"60", "120", "180", "240", "300", "360", "420", "480", "540", "600"}));
    EXPECT_NEAR(SavedData::GetDouble(DefaultEventsTracker::KEY_PING_LAST_TIMESTAMP), 600.0, 1.0);
}

TEST_F(DefaultEventsTest, PingIntervalTable) {
    EventConfig rule = EventConfig::FromJson(json::parse(
        R"({"ev":"ping","pr":[{"k":"0-600","v":"60"},{"k":"600-3600","v":"300"},{"k":"nohyphen","v":"1"}]})"));
    struct Case {
        double total;
        int interval;
    };
    // Both ends of a range are moved up by its interval. "0-600" with 60 covers 61 to 659 but not
    // 660, and "600-3600" with 300 covers 901 but not 3900. Between the two moved ranges, as at
    // 660, the answer is -1 for no ping.
    for (const Case& c : std::vector<Case>{{30, -1}, {61, 60}, {659, 60}, {660, -1}, {901, 300}, {3900, -1}}) {
        EXPECT_EQ(DefaultEventsTracker::GetPingInterval(rule, c.total), c.interval) << c.total;
    }
    EXPECT_EQ(DefaultEventsTracker::GetPingInterval(EventConfig{}, 100), -1);
}

TEST_F(DefaultEventsTest, SessionStartNeedsPressesAndSessionTime) {
    bool pressed = false;
    // The tracker asks this hook for the pointer state, so changing the local flag acts as a press
    // or a release.
    PellixHooks::PrimaryPointerPressed() = [&] { return pressed; };
    StartClient();
    DefaultEventsTracker::Init();
    Frame();
    // The unreadable "many" does not switch the rule off: three presses still satisfy it once the
    // session is long enough.
    AnswerConfig(WithRules({RuleWith("session_start", {{"minClicks", "many"}})}));
    for (int i = 0; i < 3; ++i) {
        pressed = true;
        Frame();
        pressed = false;
        Frame();
    }
    EXPECT_EQ(DefaultEventsTracker::Instance()->ClickCount(), 3);
    EXPECT_TRUE(Sent("session_start").empty());  // 3 presses, under 5 s
    // The presses took six frames, or 0.6 s. Fifty more bring the timer past the required 5 s, and
    // the event goes out without another press.
    Frames(50);
    EXPECT_EQ(Sent("session_start").size(), 1u);
    EXPECT_GE(DefaultEventsTracker::GameplayTimer(), 5.0);
    pressed = true;
    // Holding the pointer for ten more seconds does not send the event a second time.
    Frames(100);
    EXPECT_EQ(Sent("session_start").size(), 1u);
}

TEST_F(DefaultEventsTest, FrameRateAtTheConfiguredMoments) {
    StartClient();
    // Made before the configuration is known, the listener has no moments and refuses to send. It
    // picks them up when the configuration arrives.
    auto listener = std::make_shared<FPSTrackerListener>();
    EXPECT_FALSE(listener->CanSendEvent());
    AnswerConfig(WithRules({RuleWith("fps", {{"tracked_on", "60;x;300"}})}));
    ASSERT_TRUE(listener->tracked_on());
    EXPECT_EQ(*listener->tracked_on(), (std::vector<std::int32_t>{60, 300}));
    // Reports are offered each minute up to 600 s, but only 60 and 300 are configured, with the
    // unreadable x skipped. After the second one no moment is left, so CanSendEvent turns false.
    for (int seconds = 60; seconds <= 600; seconds += 60) {
        if (listener->CanSendEvent()) listener->Track(seconds, 58, 60);
    }
    const auto sent = Sent("fps");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]["ep"], (json{{"t", "60"}, {"sf", "58"}, {"mf", "60"}}));
    EXPECT_EQ(sent[1]["ep"]["t"], "300");
    EXPECT_FALSE(listener->CanSendEvent());

    // Made after initialisation: reads the moments at once; no rule leaves none.
    EXPECT_TRUE(std::make_shared<FPSTrackerListener>()->CanSendEvent());
    Relaunch();
    StartInitialised(WithRules({}));
    EXPECT_FALSE(std::make_shared<FPSTrackerListener>()->tracked_on().has_value());
}

TEST_F(DefaultEventsTest, InstallReferrerIsEscapedOnceAndZeroSourcesLeftOut) {
    BasePackageConnector::Init();
    StartInitialised(WithRules({Rule("crosspromo_install")}));
    // The source holds four parts separated by semicolons: the application, its version 1002003,
    // then 5 and 0. The 5 is sent as "sabid", while the 0 gets no key in the record.
    const auto install = Wrenfield::InstallTrackerData::FromJson(json::parse(
        R"({"source":"com.wren.a;1002003;5;0","referrer":"utm_source=\"x\\y\"","keyword":"k","target":"com.b","timestamp":123})"));
    ASSERT_TRUE(install);
    PellixListener::TrackInstall(*install);
    ASSERT_EQ(posts.size(), 1u);
    // The body is checked as raw text because parsing would undo the escaping. A second pass would
    // double the backslashes seen here.
    EXPECT_NE(posts[0].body.find(R"("r":"utm_source=\"x\\y\"")"), std::string::npos) << posts[0].body;
    const json ep = Records(0)[0]["ep"];
    EXPECT_EQ(ep, (json{{"t", "123"}, {"k", "k"}, {"sa", "com.wren.a"}, {"ta", "com.b"}, {"r", "utm_source=\"x\\y\""},
                        {"sabid", "5"}, {"sv", "1002003"}}));
    EXPECT_NE(posts[0].body.find(R"("sabid":"5","sv":"1002003"})"), std::string::npos);
}

TEST_F(DefaultEventsTest, AdEventsCarryTheirParametersInOrder) {
    BasePackageConnector::Init();
    // This count becomes the tracker's number and appears as "i" in the impression record.
    Wrenfield::AdServices::total_shown = 4;
    StartInitialised(WithRules({Rule("ad_impression"), Rule("ad_revenue"), Rule("ad_load"),
                                Rule("ad_misconfiguration"), Rule("ad_click", -1, 3)}));
    PellixAdTracker::Init();
    auto tracker = PellixAdTracker::Instance();
    ASSERT_TRUE(tracker);
    EXPECT_EQ(tracker->GetTracker(), 4);
    Wrenfield::ImpressionData impression;
    impression.ad_source = "net";
    impression.value = 0.0125;
    impression.currency = "USD";
    // Through the SDK's impression fan-out: the tracker was registered by Init.
    Wrenfield::AnalyticsHelper::TrackAdImpressionEvent("Brisko", "video", "12", "purchase_live",
                                                       Wrenfield::Trackers::pellix, impression);
    // Without impression data the impression is still sent, just without its source "s". A revenue
    // event has nothing to report in that case and is dropped.
    tracker->TrackAdImpressionEvent("Brisko", "video", "12", "purchase_live", std::nullopt);
    tracker->TrackAdRevenueEvent("Brisko", "video", "12", "purchase_live", std::nullopt);  // needs data: nothing
    impression.value = 2.0;
    tracker->TrackAdRevenueEvent("Brisko", "video", std::string("12"), "purchase_live", impression);
    PellixListener::TrackAdLoaded(850, true, "", -1, "Brisko", "interstitial");
    Wrenfield::AppConfigAd campaign;
    campaign.campaign_id = 31;
    // "ta" counts all four entries, the missing ones included. "acd" lists the ids but notes a
    // missing campaign only once, so the second gap adds nothing after 31.
    PellixListener::TrackAdMisconfiguration("branch_start_end",
                                            {Wrenfield::AppConfigAd{}, std::nullopt, campaign, std::nullopt});
    PellixListener::TrackAdMisconfiguration("room_exit", {});
    PellixListener::TrackAdClick("Brisko", "", "video", "purchase_live");  // 4 parameters, rule allows 3

    auto impressions = Sent("ad_impression");
    ASSERT_EQ(impressions.size(), 2u);
    const std::string& body = posts[0].body;
    EXPECT_NE(body.find(R"("ep":{"n":"Brisko","s":"net","f":"video","i":"4","t":"12","st":")"), std::string::npos)
        << body;
    EXPECT_NE(body.find(R"("l":"purchase_live","r":"0.0125","c":"USD"})"), std::string::npos) << body;
    EXPECT_EQ(impressions[1]["ep"].size(), 7u);
    EXPECT_FALSE(impressions[1]["ep"].contains("s"));
    ASSERT_EQ(Sent("ad_revenue").size(), 1u);
    EXPECT_EQ(Sent("ad_revenue")[0]["ep"]["r"], "2");
    const json load = Sent("ad_load").at(0)["ep"];
    // Success is written as "1" and the attempt -1 is kept as it is, while the empty third
    // argument gets no key.
    EXPECT_EQ(load, (json{{"t", "850"}, {"s", "1"}, {"a", "-1"}, {"n", "Brisko"}, {"f", "interstitial"}}));
    ASSERT_EQ(Sent("ad_misconfiguration").size(), 2u);
    EXPECT_EQ(Sent("ad_misconfiguration")[0]["ep"],
              (json{{"l", "branch_start_end"}, {"ta", "4"}, {"acd", "0;hasNullCampaign;31;"}}));
    EXPECT_EQ(Sent("ad_misconfiguration")[1]["ep"], (json{{"l", "room_exit"}, {"ta", "0"}}));  // no campaigns, no "acd"
    EXPECT_TRUE(Sent("ad_click").empty());  // the missing source still counts as a parameter
}

TEST_F(DefaultEventsTest, PageViewsAndGameplayTime) {
    BasePackageConnector::Init();
    StartClient();
    DefaultEventsTracker::Init();
    Frame();
    AnswerConfig(WithRules({Rule("page_view"), Rule("gameplay_time")}));
    // These 2.5 s go to the second view. The first one brings its own 42 and does not restart the
    // page timer, so Garden reports 2, and Kitchen reports the 3 s since Garden.
    Frames(25);
    PellixListener::TrackPageView("MainRoom", 42);
    PellixListener::TrackPageView("Garden", std::nullopt);
    Frames(30);
    PellixListener::TrackPageView("Kitchen", std::nullopt);
    // Pausing sends the play time, about 5.5 s written as a whole 5. Resuming sends nothing, which
    // leaves a single record.
    DefaultEventsTracker::Instance()->OnApplicationPause(true);
    DefaultEventsTracker::Instance()->OnApplicationPause(false);

    const auto views = Sent("page_view");
    ASSERT_EQ(views.size(), 3u);
    EXPECT_EQ(views[0]["ep"], (json{{"l", "MainRoom"}, {"t", "42"}}));
    EXPECT_EQ(views[1]["ep"]["t"], "2");
    EXPECT_EQ(views[2]["ep"]["t"], "3");
    const auto gameplay = Sent("gameplay_time");
    ASSERT_EQ(gameplay.size(), 1u);
    EXPECT_EQ(gameplay[0]["ep"]["c"], "5");
}

}  // namespace
