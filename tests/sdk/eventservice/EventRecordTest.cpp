/*
 * Covers the parts of the event service that need no running client: how an event is written as
 * JSON, how a rule allows or refuses a send, how a configuration text is read, how a device is
 * classed and how a first attempt is kept. The tests up to the device one build their values by
 * hand and share nothing but FilledEvent. The cache tests at the end work on SavedData, so they
 * use the client fixture and call StartStore before they touch a key.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "sdk/core/SavedData.h"
#include "sdk/eventservice/DeviceInfo.h"
#include "sdk/eventservice/EventCache.h"
#include "sdk/eventservice/EventConfig.h"
#include "sdk/eventservice/PellixConfig.h"
#include "sdk/eventservice/PellixEvent.h"
#include "tests/sdk/eventservice/PellixFixture.h"

namespace {

using namespace Wrenfield::EventService;
using Wrenfield::SavedData;

// Leaves the A/B test ids, the device type and the parameters unset, so the caller sees them left
// out or at their defaults until it sets them. The negative user id shows that the sign survives
// inside the quoted number.
PellixEvent FilledEvent() {
    PellixEvent e;
    e.eventName = "app_open";
    e.timeStamp = 1700000001500;
    e.installTimeStamp = "1690000000000";
    e.userID = -42;
    e.sessionNumber = 7;
    e.appID = "980";
    e.appVersionCode = 1002003;
    e.country = "US";
    e.platform = 3;
    e.deviceID = "dev-1";
    e.majorVersion = 2;
    e.minorVersion = 1;
    e.installSourceName = "spring";
    e.installSourceMedium = "cpc";
    e.installSourceSource = "store";
    return e;
}

TEST(PellixEventJson, MembersInFixedOrderWithQuotedNumbers) {
    PellixEvent e = FilledEvent();
    EXPECT_EQ(e.ToJson(),
              R"({"ev":"app_open","t":"1700000001500","it":"1690000000000","uid":"-42","sn":"7","aid":"980",)"
              R"("av":"1002003","c":"US","p":"3","did":"dev-1","pxmaj":"2","pxmin":"1","istn":"spring",)"
              R"("istm":"cpc","ists":"store","dt":"phone"})");

    // Variant 0 is a real value. The optional holds it, so "abv":"0" must be written, while an
    // unset optional leaves no member at all.
    e.abTestId = 12;
    e.abTestVariantId = 0;
    e.deviceType = DeviceType::tablet;
    const PellixEvent::Dictionary parameters = {{"l", "MainRoom"}, {"t", "5"}};
    e.SetEventParameters(&parameters);
    const std::string json = e.ToJson();
    // The searched text runs from "ists" to the closing brace, so it also fixes the order: the A/B
    // members stand before "dt", and "ep" comes last as a nested object rather than a quoted
    // string.
    EXPECT_NE(json.find(R"("ists":"store","abid":"12","abv":"0","dt":"tablet","ep":{"l":"MainRoom","t":"5"}})"),
              std::string::npos)
        << json;
}

TEST(PellixEventJson, AbsentTextsAndOptionalsAreLeftOut) {
    PellixEvent e;
    e.eventName = "ping";
    // Plain number fields are written even when they are zero. Only texts and optionals can be
    // missing, and the device type falls back to phone.
    EXPECT_EQ(e.ToJson(), R"({"ev":"ping","t":"0","uid":"0","sn":"0","av":"0","p":"0","pxmaj":"0","pxmin":"0","dt":"phone"})");
}

TEST(PellixEventJson, OutsideTextsAreEscapedAndPlainOnesUnchanged) {
    struct Case {
        std::string text;
        std::string written;
    };
    const std::vector<Case> cases = {
        {"plain_name-1.0", "plain_name-1.0"},
        {"say \"hi\"", R"(say \"hi\")"},
        {"C:\\path", R"(C:\\path)"},
        {"two\nlines\tand\r", R"(two\nlines\tand\r)"},
        {std::string("bell\x07"), R"(bell\u0007)"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
    };
    for (const Case& c : cases) {
        PellixEvent e;
        e.eventName = c.text;
        e.country = c.text;
        e.deviceID = c.text;
        e.installSourceName = c.text;
        e.installSourceMedium = c.text;
        e.installSourceSource = c.text;
        // A parameter value goes through SetEventParameters, which builds its own JSON text, so
        // its escaping has to be checked apart from the event's members.
        const PellixEvent::Dictionary parameters = {{"r", c.text}};
        e.SetEventParameters(&parameters);
        const std::string json = e.ToJson();
        EXPECT_NE(json.find("\"ev\":\"" + c.written + "\""), std::string::npos) << json;
        // Parsing back shows that the escaped text still means the same: a missed quote or
        // backslash in one field would break the parse or change the value read.
        const auto parsed = nlohmann::json::parse(json);
        for (const char* key : {"ev", "c", "did", "istn", "istm", "ists"}) EXPECT_EQ(parsed[key], c.text) << key;
        EXPECT_EQ(parsed["ep"]["r"], c.text);
    }
}

TEST(PellixEventJson, ParameterWithoutValueCountsButIsNotWritten) {
    PellixEvent e;
    const PellixEvent::Dictionary parameters = {{"s", "1"}, {"e", std::nullopt}, {"a", "-1"}};
    e.SetEventParameters(&parameters);
    // The count covers the entry without a value, giving 3, while the text holds only the two that
    // have one. They keep the order given: sorted keys would put "a" before "s".
    EXPECT_EQ(e.eventParametersCount, 3);
    EXPECT_EQ(e.eventParametersJson, R"({"s":"1","a":"-1"})");

    // An empty dictionary clears what the earlier call left: the text becomes absent, not "{}",
    // and the count returns to 0.
    const PellixEvent::Dictionary empty;
    e.SetEventParameters(&empty);
    EXPECT_FALSE(e.eventParametersJson.has_value());
    EXPECT_EQ(e.eventParametersCount, 0);
}

TEST(PellixEventRecord, TrimmedSuccessAndDispose) {
    PellixEvent e = FilledEvent();
    std::vector<SendResult> results;
    e.AddResultAction([&](SendResult r) { results.push_back(r); });
    // The flag changes only a plain Success into SuccessTrimmed. A failure reaches the action
    // unchanged, as the second call shows.
    e.isTrimmed = true;
    e.InvokeResultAction(SendResult::Success);
    e.InvokeResultAction(SendResult::FailedServerError);
    EXPECT_EQ(results, (std::vector<SendResult>{SendResult::SuccessTrimmed, SendResult::FailedServerError}));

    e.abTestId = 3;
    e.mandatoryEvent = true;
    e.Dispose();
    // For the optionals this asks whether a value is held, so a leftover id of 0 or an empty name
    // would fail it too.
    EXPECT_FALSE(e.eventName || e.abTestId || e.mandatoryEvent || e.isTrimmed);
    EXPECT_TRUE(e.SendResultAction.empty());
    EXPECT_EQ(e.deviceType, DeviceType::phone);
    EXPECT_EQ(e.eventType, EventType::defaultEvent);
}

TEST(EventConfigRules, SendChecks) {
    struct Case {
        const char* what;
        bool en;
        bool throttled;
        double p;
        double player;
        SendResult reason;
    };
    // The comparison with p includes the limit: 0.25 against 0.25 passes, 0.2500001 does not. When
    // a rule is off and throttling was reached, the throttling reason is reported instead of the
    // disabled one.
    const std::vector<Case> cases = {
        {"enabled, everyone", true, false, 1.0, 0.99, SendResult::Success},
        {"player equal to p is in", true, false, 0.25, 0.25, SendResult::Success},
        {"player above p is out", true, false, 0.25, 0.2500001, SendResult::FailedEventPercentage},
        {"switched off", false, false, 1.0, 0.0, SendResult::FailedEventDisabled},
        {"switched off by throttling", false, true, 1.0, 0.0, SendResult::FailedThrottleLimitsReached},
    };
    for (const Case& c : cases) {
        EventConfig rule;
        rule.en = c.en;
        rule.eventThrottlingReached = c.throttled;
        rule.p = c.p;
        // No limit on sends, so that check cannot decide a case here.
        rule.mts = -1;
        // Starts with a result that no case expects, so CanSend has to write the reason itself, on
        // success as well.
        SendResult reason = SendResult::FailedServerError;
        EXPECT_EQ(rule.CanSend(c.player, reason), c.reason == SendResult::Success) << c.what;
        EXPECT_EQ(reason, c.reason) << c.what;
    }
}

TEST(EventConfigRules, SendsPerRun) {
    for (const int mts : {0, 1, 3}) {
        EventConfig rule;
        rule.en = true;
        rule.p = 1.0;
        rule.mts = mts;
        PellixEvent e;
        int sent = 0;
        SendResult reason = SendResult::Success;
        // With mts 3 the body runs three times and the fourth CanSend refuses; with mts 0 the
        // first call already does. The bound of 10 ends the loop if the limit should fail to work.
        while (sent < 10 && rule.CanSend(0.0, reason)) {
            rule.UpdateStats(e);
            ++sent;
        }
        EXPECT_EQ(sent, mts);
        EXPECT_EQ(reason, SendResult::FailedEventTrackLimitsReached);
    }
    EventConfig unlimited;
    unlimited.en = true;
    unlimited.p = 1.0;
    // -1 means no limit, so the count kept by UpdateStats must never lead to a refusal.
    unlimited.mts = -1;
    SendResult reason = SendResult::Success;
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(unlimited.CanSend(0.0, reason));
        unlimited.UpdateStats(PellixEvent{});
    }
}

TEST(EventConfigRules, CustomParameters) {
    // The key "n" stands in the list twice and the first entry wins, giving 12. The value "2,5" is
    // read with a decimal comma as 2.5. "four" is no number, so GetInt returns the caller's
    // fallback.
    EventConfig rule = EventConfig::FromJson(nlohmann::json::parse(
        R"({"ev":"x","pr":[{"k":"minClicks","v":"four"},{"k":"n","v":"12"},{"k":"f","v":"2,5"},{"k":"n","v":"13"},)"
        R"({"k":"b1","v":"True"},{"k":"b2","v":"t"},{"k":"b3","v":"1"},{"k":"b4","v":"yes"},{"k":"b5","v":"TRUE"}]})"));
    EXPECT_EQ(rule.GetInt("minClicks", 3), 3);
    EXPECT_EQ(rule.GetInt("n", 0), 12);
    EXPECT_EQ(rule.GetString("n"), "12");
    EXPECT_EQ(rule.GetString("missing", "dflt"), "dflt");
    EXPECT_FLOAT_EQ(rule.GetFloat("f", 0.0f), 2.5f);
    EXPECT_FLOAT_EQ(rule.GetFloat("minSessionLength", 5.0f), 5.0f);
    for (const char* key : {"b1", "b2", "b3", "b5"}) EXPECT_TRUE(rule.GetBool(key)) << key;
    EXPECT_FALSE(rule.GetBool("b4"));
    EXPECT_FALSE(rule.GetBool("missing"));

    // A rule without a parameter list answers like one that lacks the key: with the fallback, or
    // false.
    EventConfig bare;
    EXPECT_EQ(bare.GetInt("n", 9), 9);
    EXPECT_FALSE(bare.GetBool("b1"));
}

TEST(PellixConfigRecord, DefaultsOfMissingMembersAndBadAnswers) {
    auto config = PellixConfig::Parse(R"({"trackingEndpoint":"https://t.example/v1","defaultEvents":[{"ev":"a"}]})");
    ASSERT_TRUE(config);
    EXPECT_TRUE(config->sessionEventCachingEnabled);
    EXPECT_FALSE(config->defaultEventsEnabled);
    EXPECT_EQ(config->timestamp, 0);
    EXPECT_FALSE(config->customEvents.has_value());
    EXPECT_TRUE(config->IsValid());
    const EventConfig& rule = config->defaultEvents->at(0);
    EXPECT_EQ(rule.leftEvents, -1);
    EXPECT_FALSE(rule.en);
    EXPECT_FALSE(rule.pr.has_value());

    // The text parses, but a configuration without a tracking endpoint is not valid. Parse and
    // IsValid are separate steps, and a caller needs both.
    EXPECT_FALSE(PellixConfig::Parse(R"({"sessionEventCachingEnabled":false})")->IsValid());
    EXPECT_FALSE(PellixConfig::Parse(R"({"sessionEventCachingEnabled":false})")->sessionEventCachingEnabled);
    std::string error;
    EXPECT_FALSE(PellixConfig::Parse("{ not json", &error));
    EXPECT_FALSE(error.empty());
    // One member of the wrong type makes the whole text fail instead of falling back to that
    // member's default. A top-level array is refused as well.
    EXPECT_FALSE(PellixConfig::Parse(R"({"timestamp":"soon"})"));
    EXPECT_FALSE(PellixConfig::Parse(R"([1,2])"));
}

TEST(PellixConfigRecord, WholeNumbersMustFitTheirField) {
    // The first number is 2^32, one step past what 32 bits can hold; the next two are far out of
    // range, and 2.5 has a fraction. Each must give an error, not a cut-off value.
    for (const char* text : {R"({"platformId":4294967296})", R"({"timestamp":1e30})",
                             R"({"defaultEvents":[{"mts":-1.9e49}]})", R"({"defaultEvents":[{"mp":2.5}]})"}) {
        std::string error;
        EXPECT_FALSE(PellixConfig::Parse(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // The smallest 32-bit value still fits, and 3.0 counts as whole although it is written with a
    // decimal point.
    auto config = PellixConfig::Parse(R"({"platformId":-2147483648,"defaultEvents":[{"mts":3.0}]})");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->platformId, -2147483648);
    EXPECT_EQ(config->defaultEvents->at(0).mts, 3);
}

TEST(PellixConfigRecord, ThrottlingGoesToEveryRuleOnlyWhenEnabled) {
    auto config = PellixConfig::Parse(
        R"({"eventThrottlingEnabled":true,"eventThrottlingWindow":10,"eventThrottlingThreshold":3,)"
        R"("defaultEvents":[{"ev":"a"}],"customEvents":[{"ev":"b"}]})");
    config->UpdateEventThrottling();
    for (const auto* rule : {&config->defaultEvents->at(0), &config->customEvents->at(0)}) {
        EXPECT_TRUE(rule->eventThrottlingEnabled);
        EXPECT_DOUBLE_EQ(rule->eventThrottlingWindow, 10.0);
        EXPECT_EQ(rule->eventThrottlingThreshold, 3);
    }
    config->eventThrottlingEnabled = false;
    // Turned off by hand after the first call turned it on, so the second call would show if it
    // switched the rule on again.
    config->defaultEvents->at(0).eventThrottlingEnabled = false;
    config->UpdateEventThrottling();
    EXPECT_FALSE(config->defaultEvents->at(0).eventThrottlingEnabled);
}

TEST(DeviceKind, FromModelAndScreen) {
    struct Case {
        DeviceDescription device;
        DeviceType type;
    };
    // The fields after the model are width, height, dots per inch and whether the device is
    // handheld. The emulator screens measure about 5.2 inches (diagonal 2203 / 420), so only the
    // model name, matched in any letter case, makes them desktop. The last case has a diagonal of
    // 650 / 100.
    const std::vector<Case> cases = {
        {{"Pixel 7", 1080, 2400, 420, true}, DeviceType::phone},
        {{"Android SDK built for x86", 1080, 1920, 420, true}, DeviceType::desktop},
        {{"Pixel EMULATOR", 1080, 1920, 420, true}, DeviceType::desktop},
        {{"Android Emulator", 1080, 1920, 420, true}, DeviceType::desktop},
        {{"Genymotion Phone", 1080, 1920, 420, true}, DeviceType::desktop},
        {{"Galaxy Tab", 1600, 2560, 240, true}, DeviceType::tablet},   // 12.6 inches
        {{"Big Screen", 1600, 2560, 240, false}, DeviceType::phone},   // not handheld
        {{"Exactly 6.5", 390, 520, 100, true}, DeviceType::phone},     // 6.5 is not above 6.5
    };
    for (const Case& c : cases) {
        AndroidDeviceInfo info(c.device);
        EXPECT_EQ(info.GetDeviceType(), c.type) << c.device.model;
    }
}

class EventCacheTest : public testing_support::PellixClientFixture {};

TEST_F(EventCacheTest, FirstAttemptIsKeptUntilAPlainSuccess) {
    StartStore();
    PellixEvent first = FilledEvent();
    first.eventName = "first_open";
    const std::string record = EventCache::TryGetCachedEvent(first);
    EXPECT_EQ(SavedData::GetJSON("pellix_cached_event_first_open"), record);

    PellixEvent later = FilledEvent();
    later.eventName = "first_open";
    later.timeStamp = 1800000000000;
    // The second attempt gets the first one's text, with the older time stamp, because the record
    // is kept under the event's name.
    EXPECT_EQ(EventCache::TryGetCachedEvent(later), record);
    // The results are reported on the later event, so TryGetCachedEvent must tie the removal of
    // the record to the event it was given, even when the text came from the store.
    later.InvokeResultAction(SendResult::FailedServerError);
    EXPECT_TRUE(SavedData::HasKey("pellix_cached_event_first_open"));
    later.isTrimmed = true;
    later.InvokeResultAction(SendResult::Success);  // reported as SuccessTrimmed: kept
    EXPECT_TRUE(SavedData::HasKey("pellix_cached_event_first_open"));
    later.isTrimmed = false;
    later.InvokeResultAction(SendResult::Success);
    EXPECT_FALSE(SavedData::HasKey("pellix_cached_event_first_open"));
}

TEST_F(EventCacheTest, BrokenKeptRecordIsReplaced) {
    StartStore();
    // The inner quotes are not escaped, so this text is not valid JSON. Returned as it is, it
    // would spoil the request body that it is placed in.
    SavedData::SetJSON("pellix_cached_event_first_open", R"({"ev":"first_open","c":"say "hi""})");
    PellixEvent e = FilledEvent();
    e.eventName = "first_open";
    const std::string record = EventCache::TryGetCachedEvent(e);
    EXPECT_TRUE(nlohmann::json::accept(record));
    EXPECT_EQ(record, e.ToJson());
    EXPECT_EQ(SavedData::GetJSON("pellix_cached_event_first_open"), record);
}

}  // namespace
