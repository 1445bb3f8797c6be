#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/Time.h"
#include "sdk/core/ABTesting.h"
#include "sdk/core/SDKDebug.h"
#include "sdk/core/WrenTools.h"
#include "sdk/eventservice/PellixLog.h"
#include "sdk/eventservice/PellixConfig.h"
#include "tests/sdk/core_tools/ToolsFixture.h"
#include "tests/sdk/eventservice/PellixFixture.h"

namespace {

using namespace Wrenfield::EventService;
using Wrenfield::ABTesting;
using Wrenfield::SavedData;
using nlohmann::json;

// Keeps the results as plain numbers, so a test can compare a whole sequence at once, such as 4
// for an event without a rule or 10 for a failed post.
class PellixClientTest : public testing_support::PellixClientFixture {
protected:
    // Results the sender got for each tracked event, answered posts succeeding.
    std::vector<int> results;

    // The callback holds this object's address, so it may run only while the test lives. Results
    // are added in the order they are reported, which can differ from the order of tracking.
    PellixWrapper::ResultCallback Collect() {
        return [this](SendResult r) { results.push_back(static_cast<int>(r)); };
    }

    void Track(const std::string& name, EventType type = EventType::defaultEvent,
               const PellixEvent::Dictionary* parameters = nullptr) {
        PellixWrapper::TryTrackEvent(name, parameters, type, Collect());
    }

    void AnswerAllPosts(bool success) {
        // The size is read again on each pass, so a post that is added while another is being
        // answered gets its answer too. Posts already answered are skipped, which keeps a sender
        // from hearing twice.
        for (std::size_t i = 0; i < posts.size(); ++i) {
            if (!posts[i].answered) AnswerPost(success, i);
        }
    }
};

TEST_F(PellixClientTest, ConfigRequestCarriesEncodedQueryOncePerRun) {
    // This host ends in a slash and the one in the next test does not; both must lead to a single
    // slash before "api".
    engine::BuildSettings::Set("pellix_config_host", "http://127.0.0.1:1/");
    StartClient();
    ASSERT_EQ(gets.size(), 1u);
    EXPECT_EQ(gets[0].url,
              "http://127.0.0.1:1/api/v1/config?bundle_id=com.wrenfield.bibbles&app_id=980&platform=android&cl=en-US");

    // A second client component removes itself and asks for nothing.
    engine::GameObject::Create("Second")->AddComponent<PellixWrapper>();
    // The second component gets a frame in which it could send a request, so the unchanged count
    // means something.
    Frame();
    EXPECT_EQ(gets.size(), 1u);
    EXPECT_EQ(PellixWrapper::Instance(), client);
}

TEST_F(PellixClientTest, ConfigRequestEncodesOutsideValues) {
    engine::BuildSettings::Set("pellix_config_host", "http://127.0.0.1:1");
    // The identifier has an "air." prefix that the build's bundle id lacks. The client accepts the
    // pair, and the request carries the id without the prefix.
    engine::Application::SetIdentifier("air.com.wren field&x=1");
    Wrenfield::SystemUtils::SetBuildBundleId("com.wren field&x=1");
    Wrenfield::SystemUtils::SetDeviceLanguageSource([] { return std::string("en-US&cl=fr"); });
    // The app id as the app configuration holds it, from a closed local port.
    engine::BuildSettings::Set("app_id", "98 0&platform=ios");
    engine::BuildSettings::Set("config_url_1", "http://127.0.0.1:9/");
    engine::BuildSettings::Set("config_url_2", "http://127.0.0.1:9/");
    Wrenfield::AppConfig::Init();
    StartClient();
    ASSERT_EQ(gets.size(), 1u);
    // Each outside value is encoded: a space as %20, & as %26 and = as %3D. Without that, the
    // language text would add a second "cl" parameter and the app id a second "platform".
    EXPECT_EQ(gets[0].url, "http://127.0.0.1:1/api/v1/config?bundle_id=com.wren%20field%26x%3D1"
                           "&app_id=98%200%26platform%3Dios&platform=android&cl=en-US%26cl%3Dfr");
}

TEST_F(PellixClientTest, WrongBundleIdNeverAsksForTheConfiguration) {
    engine::Application::SetIdentifier("com.someone.else");
    StartClient();
    EXPECT_TRUE(gets.empty());
    EXPECT_TRUE(DebugLogHas("Bundle id is wrong\ncom.someone.else\ncom.wrenfield.bibbles"));
    Track("app_open");
    // Even after many frames the event is neither sent nor dropped: without a configuration it
    // stays in the waiting queue.
    Frames(20);
    EXPECT_FALSE(PellixWrapper::IsInitialized());
    EXPECT_EQ(PellixWrapper::CachedEventCount(), 1u);
}

TEST_F(PellixClientTest, BatchBodyByteForByte) {
    StartStore();
    // Fixes the user id that the client would otherwise make up itself. It has to be saved before
    // StartClient for the expected "uid" to be known.
    SavedData::SetString("pellix_pseudo_id_long", "-5");
    engine::BuildSettings::Set("device_id", "dev-1");
    StartClient();
    Track("app_open");
    // Moves the clock between the two events, so that their time stamps differ and can be compared
    // below.
    Frames(3);
    Track("first_open");  // not mandatory here: an ordinary record
    json config = Config();
    config["value_schema"] = "s1";
    AnswerConfig(config);
    ASSERT_TRUE(PellixWrapper::IsInitialized());
    ASSERT_GE(posts.size(), 1u);
    EXPECT_EQ(posts[0].url, "http://127.0.0.1:9/track");

    const auto records = Records(0);
    ASSERT_EQ(records.size(), 2u);
    const std::string sn = std::to_string(SavedData::session_num());
    // Takes only "t" from the record that was sent, since it depends on the clock; all else is
    // spelled out. "first_open" carries session number 1 whatever the current session is. On this
    // first run "it" equals the configuration's own timestamp.
    auto record = [&](const std::string& name, const json& parsed) {
        return R"({"ev":")" + name + R"(","t":")" + parsed["t"].get<std::string>() +
               R"(","it":"1700000000000","uid":"-5","sn":")" + (name == "first_open" ? "1" : sn) +
               R"(","aid":"980","av":"1000000","c":"US","p":"3","did":"dev-1","pxmaj":"2","pxmin":"1","dt":"phone"})";
    };
    // Compares the raw text, since a parsed comparison would miss a changed member order or the
    // spaces after "value_schema": and "records":.
    EXPECT_EQ(posts[0].body, R"({"value_schema": "s1","records": [{"value":)" + record("app_open", records[0]) +
                                 R"(},{"value":)" + record("first_open", records[1]) + "}]}");
    // Stamped with the configuration time plus their seconds since start.
    EXPECT_LT(std::stoll(records[0]["t"].get<std::string>()), std::stoll(records[1]["t"].get<std::string>()));
    // Each request body goes to the SDK debug log in green, the console closed or not.
    const auto& logs = Wrenfield::SDKDebug::logQueue();
    EXPECT_TRUE(std::any_of(logs.begin(), logs.end(), [&](const auto& line) {
        return line.message == "<color=#00FF00>PellixWrapper::RequestAsync(String)\n" + posts[0].body + "</color>";
    }));
}

TEST_F(PellixClientTest, InformationIsLoggedOnlyWhileTheConsoleIsOpenErrorsAlways) {
    // Empties the log, so that lines written while the fixture was set up do not enter the
    // comparison.
    Wrenfield::SDKDebug::ResetForTests();
    PellixLog::Info("quiet");
    PellixLog::Error("broken");
    PellixLog::Request("body");
    std::vector<std::string> lines;
    for (const auto& line : Wrenfield::SDKDebug::logQueue()) {
        EXPECT_EQ(line.service_name, Wrenfield::SDKDebug::ServiceName::Pellix);
        lines.push_back(line.message);
    }
    // Sorting makes the check independent of the order in the queue. The green line comes first
    // because "#00" sorts before "#FF".
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{"<color=#00FF00>body</color>", "<color=#FF0000>broken</color>"}));
}

TEST_F(PellixClientTest, BodyWithoutSchemaAndEscapedSchema) {
    StartClient();
    Track("app_open");
    AnswerConfig(Config());
    ASSERT_EQ(posts.size(), 1u);
    // rfind with position 0 matches only at the start, so this is a prefix test: without a schema
    // the body has to begin with "records".
    EXPECT_EQ(posts[0].body.rfind(R"({"records": [{"value":{"ev":"app_open",)", 0), 0u) << posts[0].body;

    Relaunch();
    StartClient();
    Track("app_open");
    json config = Config();
    // A quote inside the schema would end the JSON string early if it were written unescaped, and
    // the parse below would fail.
    config["value_schema"] = "s\"1";
    AnswerConfig(config);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(json::parse(posts[0].body)["value_schema"], "s\"1");
}

TEST_F(PellixClientTest, WaitingEventsGoOutInOneBatchNewestHundred) {
    StartClient();
    // The queue holds 100 events and drops the oldest first. Of the numbers 0 to 149, those from 0
    // to 49 are lost, so the batch starts at 50 and ends at 149.
    for (int i = 0; i < 150; ++i) {
        const PellixEvent::Dictionary parameters = {{"i", std::to_string(i)}};
        Track("app_open", EventType::defaultEvent, &parameters);
    }
    EXPECT_EQ(PellixWrapper::CachedEventCount(), 100u);
    AnswerConfig(Config());
    ASSERT_EQ(posts.size(), 1u);
    const auto records = Records(0);
    ASSERT_EQ(records.size(), 100u);
    EXPECT_EQ(records.front()["ep"]["i"], "50");
    EXPECT_EQ(records.back()["ep"]["i"], "149");
    AnswerAllPosts(true);
    EXPECT_EQ(results.size(), 100u);  // the 50 oldest were dropped without an answer
}

TEST_F(PellixClientTest, WaitingEventWithoutRuleIsRefusedAndTheOthersGo) {
    StartClient();
    Track("app_open");
    Track("no_such_rule");
    Track("first_open");
    Frames(5);
    // Read just before the answer, this is the upper bound for the stamp. The event was tracked
    // five frames earlier, so a stamp taken only when the configuration arrives would not lie
    // below it.
    const double clockAtAnswer = engine::Time::RealtimeSinceStartup();
    AnswerConfig(Config());
    // The refusal arrives as soon as the configuration does, before any post is answered, and it
    // does not hold up the two events around it.
    EXPECT_EQ(results, std::vector<int>{4});
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(EventNames(0), (std::vector<std::string>{"app_open", "first_open"}));
    // Tracked before initialisation: configuration time + seconds since application start.
    const auto t = std::stoll(Records(0)[0]["t"].get<std::string>());
    EXPECT_GE(t, 1700000000000LL);
    EXPECT_LT(t, 1700000000000LL + static_cast<long long>(clockAtAnswer * 1000));
    AnswerAllPosts(true);
    EXPECT_EQ(results, (std::vector<int>{4, 0, 0}));
}

TEST_F(PellixClientTest, WaitingEventsAreStampedWithTheirOwnTimeSinceStart) {
    StartClient();
    Frames(4);
    const double firstAt = engine::Time::RealtimeSinceStartup();
    Track("app_open");
    Frames(25);
    const double secondAt = engine::Time::RealtimeSinceStartup();
    Track("first_open");
    Frames(30);  // the answer comes later still
    json config = Config();
    // Differs from the fixture's usual timestamp, so the check also proves that the stamps are
    // based on the answer received.
    config["timestamp"] = 1750000000000LL;
    AnswerConfig(config);
    ASSERT_EQ(posts.size(), 1u);
    const auto records = Records(0);
    ASSERT_EQ(records.size(), 2u);
    for (const auto& [record, at] : {std::pair{records[0], firstAt}, std::pair{records[1], secondAt}}) {
        const long long stamp = std::stoll(record["t"].get<std::string>());
        // One millisecond of tolerance covers the step from seconds held as a double to a whole
        // number of milliseconds.
        EXPECT_NEAR(static_cast<double>(stamp - 1750000000000LL), at * 1000.0, 1.0) << record["ev"];
    }
}

TEST_F(PellixClientTest, CheckChainRefusals) {
    struct Case {
        const char* what;
        std::function<void(json&)> edit;
        EventType type;
        int parameters;
        int expected;
    };
    // Replaces the only default rule, so a case controls all the limits that apply to "app_open".
    auto rule = [](json& c, const json& r) { c["defaultEvents"][0] = r; };
    // Each case edits a configuration that would accept the event, so its expected number comes
    // from that one change. The two numbers at the end are how many parameters are sent and the
    // result as a number.
    const std::vector<Case> cases = {
        {"accepted", [](json&) {}, EventType::defaultEvent, 0, 0},
        {"session too long", [](json& c) { c["maxSessionLength"] = 0; }, EventType::defaultEvent, 0, 2},
        {"default events off", [](json& c) { c["defaultEventsEnabled"] = false; }, EventType::defaultEvent, 0, 3},
        {"custom events off",
         [](json& c) {
             // The event has a matching custom rule here, so the refusal can only come from the
             // switch, not from a missing rule.
             c["customEventsEnabled"] = false;
             c["customEvents"].push_back(Rule("app_open"));
         },
         EventType::customEvent, 0, 3},
        {"custom rule found after the default ones",
         [](json& c) {
             // With the default list empty, the rule can only be found in the custom list.
             c["defaultEvents"] = json::array();
             c["customEvents"].push_back(Rule("app_open"));
         },
         EventType::customEvent, 0, 0},
        {"no rule", [](json& c) { c["defaultEvents"] = json::array({Rule("other")}); }, EventType::defaultEvent, 0, 4},
        {"rule off", [&](json& c) { rule(c, Rule("app_open", -1, -1, 1.0, false)); }, EventType::defaultEvent, 0, 5},
        {"player above p", [&](json& c) { rule(c, Rule("app_open", -1, -1, 0.4)); }, EventType::defaultEvent, 0, 6},
        {"player equal to p", [&](json& c) { rule(c, Rule("app_open", -1, -1, 0.5)); }, EventType::defaultEvent, 0, 0},
        {"no sends left", [&](json& c) { rule(c, Rule("app_open", 0)); }, EventType::defaultEvent, 0, 7},
        {"too many parameters", [&](json& c) { rule(c, Rule("app_open", -1, 1)); }, EventType::defaultEvent, 2, 9},
        {"parameters within limit", [&](json& c) { rule(c, Rule("app_open", -1, 2)); }, EventType::defaultEvent, 2, 0},
    };
    for (const Case& c : cases) {
        // Each case needs a run of its own: a second configuration is ignored once the client is
        // initialised, and send counts last for the run.
        Relaunch();
        results.clear();
        // Puts the player at 0.5 before the client starts, so a rule with p 0.4 refuses and one
        // with p 0.5 accepts.
        SavedData::SetDouble("pellix_percentage", 0.5);
        json config = Config({"app_open"});
        c.edit(config);
        StartInitialised(config);
        // Lets some session time pass, so that the case with maxSessionLength 0 has a session
        // longer than its limit.
        Frame();
        PellixEvent::Dictionary parameters;
        for (int i = 0; i < c.parameters; ++i) parameters.emplace_back("k" + std::to_string(i), "v");
        Track("app_open", c.type, &parameters);
        // An accepted event reports 0 only once its post is answered. For a refused event there is
        // nothing to answer, and its result is already in the list.
        AnswerAllPosts(true);
        EXPECT_EQ(results, std::vector<int>{c.expected}) << c.what;
    }
}

TEST_F(PellixClientTest, SendsPerRunCountedAcrossSends) {
    json config = Config({"app_open"});
    config["defaultEvents"][0]["mts"] = 3;
    StartInitialised(config);
    // No post has been answered when the fourth event is refused, so the limit counts sends as
    // they go out and not as they succeed.
    for (int i = 0; i < 4; ++i) Track("app_open");
    AnswerAllPosts(true);
    // The refusal is answered at once, the sends when the service answered.
    EXPECT_EQ(results, (std::vector<int>{7, 0, 0, 0}));
    EXPECT_EQ(posts.size(), 3u);
}

TEST_F(PellixClientTest, ThrottlingBansAnEventForTheRun) {
    json config = Config({"app_open", "ping"});
    config["eventThrottlingEnabled"] = true;
    config["eventThrottlingWindow"] = 10;
    config["eventThrottlingThreshold"] = 3;
    StartInitialised(config);
    // Logged at the moment of the ban, so the loop can tell when the ban starts, not just that a
    // later send is refused.
    const std::string banned = "EventConfig::UpdateThrottling(PellixEvent) - app_open is banned for this session!";
    for (int i = 0; i < 4; ++i) {
        // With threshold 3, the sends at 0, 1 and 2 s go out and the third one bans the event; the
        // fourth is refused with 8. The refusal is reported at once, which puts it first in the
        // results.
        Track("app_open");
        // The third send inside the window still goes out, and bans the event.
        EXPECT_EQ(posts.size(), static_cast<std::size_t>(std::min(i + 1, 3))) << "send " << i + 1;
        EXPECT_EQ(DebugLogHas(banned), i >= 2) << "send " << i + 1;
        Frames(10);  // 1 s apart
    }
    AnswerAllPosts(true);
    EXPECT_EQ(results, (std::vector<int>{8, 0, 0, 0}));

    // "ping" runs in the same session as the banned event and still goes out, so a ban applies to
    // one rule and not to the client.
    results.clear();
    for (int i = 0; i < 5; ++i) {
        Track("ping");
        Frames(110);  // 11 s apart: never three inside the window
    }
    AnswerAllPosts(true);
    EXPECT_EQ(results, (std::vector<int>(5, 0)));
}

TEST_F(PellixClientTest, FailedPostTravelsAgainWhenCachingIsOn) {
    StartInitialised(Config());
    Track("app_open");
    ASSERT_EQ(posts.size(), 1u);
    AnswerPost(false);
    EXPECT_EQ(results, std::vector<int>{10});
    // The failed event is back in the waiting queue although its sender has already been told 10.
    EXPECT_EQ(PellixWrapper::CachedEventCount(), 1u);

    Track("first_open");
    ASSERT_EQ(posts.size(), 2u);
    // The next tracked event takes the waiting one along in the same post, the older record first.
    EXPECT_EQ(EventNames(1), (std::vector<std::string>{"app_open", "first_open"}));
    AnswerPost(true);
    // The failed event's sender was told once; the retry reports to nobody.
    EXPECT_EQ(results, (std::vector<int>{10, 0}));
    EXPECT_EQ(PellixWrapper::CachedEventCount(), 0u);
}

TEST_F(PellixClientTest, FailedPostIsGoneWhenCachingIsOff) {
    json config = Config();
    config["sessionEventCachingEnabled"] = false;
    StartInitialised(config);
    Track("app_open");
    AnswerPost(false);
    // With caching off the event is not put back, so the next post below holds only the new event.
    EXPECT_EQ(PellixWrapper::CachedEventCount(), 0u);
    Track("first_open");
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(EventNames(1), std::vector<std::string>{"first_open"});
    EXPECT_EQ(results, std::vector<int>{10});
}

TEST_F(PellixClientTest, IdentitySurvivesARestart) {
    StartInitialised(Config());
    const std::int64_t id = PellixWrapper::UserID();
    EXPECT_EQ(SavedData::GetString("pellix_pseudo_id_long"), std::to_string(id));
    const double percentage = PellixWrapper::UserPercentage();
    EXPECT_GE(percentage, 0.0);
    EXPECT_LT(percentage, 1.0);
    // On a first run there is no install time yet, so the client takes the configuration's
    // timestamp and saves it. The state still tells how the time was obtained in this run.
    EXPECT_EQ(PellixWrapper::installTimestampState(), InstallTimestampState::WaitingForConfig);
    EXPECT_EQ(SavedData::GetString("pellix_install_timestamp"), "1700000000000");
    EXPECT_FALSE(SavedData::HasKey("pellix_install_timestamp_init"));

    Relaunch();
    json config = Config();
    // A later timestamp than the saved one: had the second run taken its install time from the
    // configuration again, the last check would show it.
    config["timestamp"] = 1800000000000LL;
    StartInitialised(config);
    EXPECT_EQ(PellixWrapper::UserID(), id);
    EXPECT_DOUBLE_EQ(PellixWrapper::UserPercentage(), percentage);
    EXPECT_EQ(PellixWrapper::installTimestampState(), InstallTimestampState::Cached);
    EXPECT_EQ(PellixWrapper::InstallTimestamp(), "1700000000000");
}

TEST_F(PellixClientTest, InstallTimeFromTheDeviceWithoutSavedTime) {
    StartStore();
    Relaunch();  // not a first run, and no saved install time
    StartInitialised(Config());
    EXPECT_EQ(PellixWrapper::installTimestampState(), InstallTimestampState::Device);
    // The fraction is cut off before the step to milliseconds, so the install time is a whole
    // number of seconds ending in 000.
    const auto seconds = static_cast<long long>(SavedData::first_launch_timestamp());
    EXPECT_EQ(PellixWrapper::InstallTimestamp(), std::to_string(seconds * 1000));
}

TEST_F(PellixClientTest, SamplingValueIsClampedAndSaved) {
    StartStore();
    struct Case {
        double given;
        std::string saved;
    };
    // Values outside 0 to 1 are moved to the nearer end before saving: 1.5 becomes 1 and -2
    // becomes 0. Whole values are saved without a decimal part.
    for (const Case& c : std::vector<Case>{{1.5, "1"}, {-2.0, "0"}, {0.25, "0.25"}}) {
        PellixWrapper::SetUserEventsPercentage(c.given);
        EXPECT_EQ(SavedData::GetString("pellix_percentage"), c.saved) << c.given;
    }
    EXPECT_EQ(PellixWrapper::UserPercentageString(), "0.25");
}

TEST_F(PellixClientTest, InitialisationWaitsForTheAbTestReferrerAndDeviceId) {
    std::function<void(std::optional<InstallRefererData>)> referrerAnswer;
    std::function<void(const std::string&)> deviceAnswer;
    // Both hooks only store the answer function, so the test decides when each answer arrives.
    // They capture locals by reference and may be called only while this test runs.
    PellixHooks::RequestInstallReferrer() = [&](auto answer) { referrerAnswer = answer; };
    PellixHooks::RequestDeviceId() = [&](auto answer) { deviceAnswer = answer; };
    StartStore();
    ABTesting::Init();  // first run: waits for a test assignment
    ASSERT_EQ(ABTesting::state(), ABTesting::STATE_INITIALIZING);
    StartClient();
    Track("app_open");
    AnswerConfig(Config());
    Frames(10);
    // The configuration is already in, yet the client waits for three more things. The steps below
    // release them one at a time, and it must stay uninitialised until the last.
    EXPECT_FALSE(PellixWrapper::IsInitialized());

    ABTesting::DisableTest();
    Frames(3);
    EXPECT_FALSE(PellixWrapper::IsInitialized());
    InstallRefererData referrer;
    referrer.name = "spring";
    referrer.medium = "cpc";
    // The quote checks that text from the referrer is escaped on its way into the request body.
    referrer.source = "store\"x";
    referrerAnswer(referrer);
    Frames(3);
    EXPECT_FALSE(PellixWrapper::IsInitialized());
    deviceAnswer("device-9");
    Frames(2);
    ASSERT_TRUE(PellixWrapper::IsInitialized());
    ASSERT_EQ(posts.size(), 1u);
    const json record = Records(0)[0];
    EXPECT_EQ(record["did"], "device-9");
    EXPECT_EQ(record["ists"], "store\"x");
    EXPECT_EQ(record["istn"], "spring");
    // A disabled A/B test leaves no trace in the record: both members are absent, not zero.
    EXPECT_FALSE(record.contains("abid"));
    EXPECT_FALSE(record.contains("abv"));
}

TEST_F(PellixClientTest, AssignedAbTestIsInEveryRecord) {
    StartStore();
    // The saved ids are to be read as those of an earlier run. On a first run Init would wait for
    // an assignment instead, as the test before this one shows.
    Relaunch();
    SavedData::SetInt("ab_test_id", 7);
    SavedData::SetInt("ab_test_variant_id", 2);
    ABTesting::Init();
    ASSERT_EQ(ABTesting::state(), ABTesting::STATE_ENABLED);
    StartInitialised(Config());
    Track("app_open");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(Records(0)[0]["abid"], "7");
    EXPECT_EQ(Records(0)[0]["abv"], "2");
}

TEST_F(PellixClientTest, AbTestWithIdZeroIsLeftOutOfTheRecords) {
    // A first run handed a test whose id is 0: enabled, but no test to report.
    StartStore();
    Wrenfield::AppConfigABTest test;
    test.test_id = 0;
    // A share of 1.0 and "ALL" countries let the assignment take this test for any player, so the
    // outcome does not depend on chance.
    test.percentage = 1.0;
    test.enabled_countries = "ALL";
    test.variants = {{Wrenfield::AppConfigABTestVariant{4, ""}}};
    Wrenfield::AppConfig::settings.ab_tests.tests = {test};
    ABTesting::Init();
    ABTesting::AssignTest();
    ASSERT_EQ(ABTesting::state(), ABTesting::STATE_ENABLED);
    // Proves that a variant really was assigned; otherwise the missing members below could simply
    // mean that no test was active.
    ASSERT_EQ(ABTesting::variant_id(), 4);
    StartInitialised(Config());
    Track("app_open");
    ASSERT_EQ(posts.size(), 1u);
    // Variant 4 is left out together with the id, since a variant number says nothing without its
    // test.
    EXPECT_EQ(posts[0].body.find("\"abid\""), std::string::npos) << posts[0].body;
    EXPECT_EQ(posts[0].body.find("\"abv\""), std::string::npos) << posts[0].body;
}

TEST_F(PellixClientTest, BadConfigurationsLeaveTheClientWaiting) {
    StartClient();
    Track("app_open");
    // A failed download is logged with the server's text and leaves no configuration behind. The
    // event that was tracked is not answered either way.
    AnswerGet(false, "server says no");
    EXPECT_TRUE(DebugLogHas("PellixWrapper::LoadConfig(string) - Could not download config\nserver says no"));
    EXPECT_FALSE(PellixWrapper::Config().has_value());

    Relaunch();
    StartClient();
    AnswerGet(true, "{ garbage");
    EXPECT_TRUE(DebugLogHas("PellixWrapper::LoadConfig(string) - "));
    EXPECT_FALSE(PellixWrapper::IsInitialized());

    Relaunch();
    StartClient();
    json noEndpoint = Config();
    // This text parses well but fails the validity check, and the client then reports it like a
    // missing configuration.
    noEndpoint["trackingEndpoint"] = "";
    AnswerConfig(noEndpoint);
    EXPECT_TRUE(DebugLogHas("PellixWrapper::OnConfigLoaded(PellixConfig) - Config is null"));
    Frames(5);
    EXPECT_FALSE(PellixWrapper::IsInitialized());
    EXPECT_TRUE(posts.empty());

    // Only web addresses are accepted as endpoint: one entry names a local file, one another
    // protocol, and the last has no scheme at all. None of them may initialise the client.
    for (const char* endpoint : {"file:///etc/passwd", "ftp://127.0.0.1/x", "not a url"}) {
        Relaunch();
        StartClient();
        json config = Config();
        config["trackingEndpoint"] = endpoint;
        AnswerConfig(config);
        Frames(3);
        EXPECT_TRUE(DebugLogHas("Tracking endpoint is not a web address")) << endpoint;
        EXPECT_FALSE(PellixWrapper::IsInitialized()) << endpoint;
    }
}

TEST_F(PellixClientTest, SecondConfigurationChangesNothing) {
    StartInitialised(Config());
    // Holds a rule for "ping" alone, so the lookups below tell which configuration is in force:
    // "app_open" is still found and "ping" is not.
    PellixConfig other = PellixConfig::FromJson(Config({"ping"}).dump());
    PellixWrapper::OnConfigLoaded(other);
    EXPECT_TRUE(
        DebugLogHas("PellixWrapper::OnConfigLoaded(PellixConfig) - Config is not null, package is already initialized!"));
    EXPECT_NE(PellixWrapper::GetConfigForEvent("app_open"), nullptr);
    EXPECT_EQ(PellixWrapper::GetConfigForEvent("ping"), nullptr);
}

TEST_F(PellixClientTest, ThrowingInitialisedHandlerDoesNotStopTheQueue) {
    // The handler is added before the configuration is answered, so it runs during initialisation.
    // Its exception has to be caught and logged there, or the waiting event would never be sent.
    PellixWrapper::OnInitialized += [] { throw std::runtime_error("handler broke"); };
    StartClient();
    Track("app_open");
    AnswerConfig(Config());
    EXPECT_TRUE(DebugLogHas("PellixWrapper::OnConfigLoaded(PellixConfig) - OnLoad Exception\nhandler broke"));
    ASSERT_TRUE(PellixWrapper::IsInitialized());
    EXPECT_EQ(posts.size(), 1u);
}

TEST_F(PellixClientTest, EmptyEventAndPoolReuse) {
    StartClient();
    // Before initialisation there is no event to hand out, so callers must expect null. Afterwards
    // the event comes with the user id and country filled in.
    EXPECT_EQ(PellixWrapper::GetEmptyEvent(), nullptr);
    AnswerConfig(Config());
    auto empty = PellixWrapper::GetEmptyEvent();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->userID, PellixWrapper::UserID());
    EXPECT_EQ(empty->country, "US");

    // The answered events return to the pool for reuse, which must stay within its limit however
    // many come back at once.
    for (int i = 0; i < 120; ++i) Track("app_open");
    AnswerAllPosts(true);
    EXPECT_LE(PellixWrapper::PooledEventCount(), PellixWrapper::POOL_LIMIT);
    EXPECT_GT(PellixWrapper::PooledEventCount(), 0u);
}

}  // namespace

namespace {

// The native tools' desktop stand-in answers the client's requests.
class NativeToolsTest : public testing_support::PellixClientFixture {
protected:
    using StandIn = platform::corvex::CorvexStandIn;

    void SetUp() override {
        PellixClientFixture::SetUp();
        tools_test::UseTestCipherSettings();
        Wrenfield::WrenTools::ResetForTests();
        StandIn::Install();
        StandIn::Instance().Reset();
        StandIn::Options options;
        options.storageFile = DataPath() / StandIn::STORAGE_FILE;
        StandIn::Instance().Configure(options);
    }

    void TearDown() override {
        StandIn::Instance().Reset();
        Wrenfield::WrenTools::ResetForTests();
        engine::WorkerPool::Shared().WaitIdle();
        tools_test::ForgetCipherSettings();
        PellixClientFixture::TearDown();
    }
};

TEST_F(NativeToolsTest, ReferrerAndDeviceIdComeFromTheNativeTools) {
    StartStore();
    // The record below must show the parts of this text: utm_source as "ists", utm_medium as
    // "istm" and utm_campaign as "istn".
    const InstallRefererData saved(std::optional<std::string>("utm_source=store&utm_medium=cpc&utm_campaign=spring"));
    engine::GameObject::Create("WrenTools")->AddComponent<Wrenfield::WrenTools>();
    StartClient();
    Wrenfield::EventService::PellixWrapper::TryTrackEvent("app_open", nullptr,
                                                          Wrenfield::EventService::EventType::defaultEvent);
    AnswerConfig(Config());
    // The stand-in answers the device id on its own thread.
    for (int i = 0; i < 50 && !Wrenfield::EventService::PellixWrapper::IsInitialized(); ++i) {
        StandIn::Instance().WaitForAnswers();
        Frame();
    }
    ASSERT_TRUE(Wrenfield::EventService::PellixWrapper::IsInitialized());
    ASSERT_EQ(posts.size(), 1u);
    const auto record = Records(0)[0];
    EXPECT_EQ(record["ists"], "store");
    EXPECT_EQ(record["istm"], "cpc");
    EXPECT_EQ(record["istn"], "spring");
    // The test sets no device id itself, so it can only require that the tools supplied one.
    EXPECT_FALSE(record["did"].get<std::string>().empty());
}

}  // namespace
