/*
 * Turns configuration texts into records, checks the defaults, errors and round trip, then checks
 * two AppConfig helpers that need no document: the XML text and the account chosen for a bundle
 * id. Tests of well-formed texts go through ParseOrFail, while the malformed ones call Parse
 * directly because they need its error message. There is no fixture here, so a test that changes
 * the process-wide build settings has to undo the change itself.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/app/BuildSettings.h"
#include "engine/resources/Resources.h"
#include "sdk/core/AppConfig.h"
#include "sdk/core/AppConfigData.h"

using Wrenfield::AppConfig;
using Wrenfield::AppConfigData;

namespace {

// Uses EXPECT because a gtest ASSERT cannot stand in a function that returns a value. After a
// failed parse the caller therefore goes on with a default record, whose lists are empty, which is
// why the size of a list is asserted before an element is read.
AppConfigData ParseOrFail(const std::string& text) {
    std::string error;
    auto document = AppConfigData::Parse(text, error);
    EXPECT_TRUE(document) << error;
    return document.value_or(AppConfigData{});
}

TEST(AppConfigDataTest, DocumentWithOnlyInfoKeepsEveryDefault) {
    const AppConfigData document = ParseOrFail(R"({"info": {"bundle_id": "com.x", "country": "GB"}})");
    EXPECT_EQ(document.info.country, "GB");
    // The expected defaults are mostly not zero (10, 5, 1, true), so a record that was merely
    // zero-filled would fail here.
    EXPECT_FLOAT_EQ(document.settings.ad_reward_time, 10.0f);
    EXPECT_FLOAT_EQ(document.settings.unscaled_delta_time_cap, 5.0f);
    EXPECT_DOUBLE_EQ(document.settings.ga_track_amount, 1.0);
    EXPECT_TRUE(document.settings.brisko_installed_apps_tracking_enabled);
    EXPECT_FALSE(document.settings.ads_enabled);
    EXPECT_TRUE(document.settings.ab_tests.tests.empty());
    EXPECT_TRUE(document.ads.empty());
}

TEST(AppConfigDataTest, NestedRecordsTakeTheirValuesAndDefaults) {
    const AppConfigData document = ParseOrFail(R"({
        "ads": [{"keyword": "room_exit", "location_id": 4, "ad": [{"ad_id": 9, "enabled": true, "type": "video"}, null]}],
        "ad_networks": [{"ad_network_id": 12, "settings": {"enabled": true, "max_banner_attempts": 3}}],
        "settings": {
            "ad_rates_by_ad_network": [{"rates_by_country": [{"country": "GB", "static": 0.25}]}],
            "ad_priorities": [{"type": "interstitial", "ad_networks": [3, 1, 2]}],
            "ab_tests": {"tests": [{"test_id": 7, "percentage": 0.5, "variants": [{"variant_id": 2, "parameters": "{\"a\":1}"}]}]}
        }})");
    ASSERT_EQ(document.ads.size(), 1u);
    EXPECT_EQ(document.ads[0].location_id, 4);
    ASSERT_EQ(document.ads[0].ad.size(), 2u);
    EXPECT_FALSE(document.ads[0].ad[1].has_value());  // a null ad stays empty, not a default ad
    EXPECT_TRUE(document.ads[0].ad[0]->enabled);
    EXPECT_EQ(document.ads[0].ad[0]->fill_rate, 0);

    ASSERT_EQ(document.ad_networks.size(), 1u);
    ASSERT_TRUE(document.ad_networks[0].settings.has_value());
    const auto& network = *document.ad_networks[0].settings;
    EXPECT_EQ(network.max_banner_attempts, 3);
    // A missing number does not have one common default: max_panel_attempts is absent and reads
    // -1, while the absent fill_rate above reads 0.
    EXPECT_EQ(network.max_panel_attempts, -1);

    ASSERT_EQ(document.settings.ad_rates_by_ad_network.size(), 1u);
    EXPECT_EQ(document.settings.ad_rates_by_ad_network[0].ad_service_id, -1);
    // The JSON key is "static", which is a C++ keyword, hence the trailing underscore on the
    // member.
    EXPECT_DOUBLE_EQ(document.settings.ad_rates_by_ad_network[0].rates_by_country[0].static_, 0.25);
    // The list keeps the order of the document; 3, 1, 2 must not come back sorted.
    EXPECT_EQ(document.settings.ad_priorities[0].ad_networks, (std::vector<int>{3, 1, 2}));
    // The parameters are a text that happens to hold JSON. Parsing the document only removes the
    // escapes, so {\"a\":1} arrives as the text {"a":1} and not as an object.
    EXPECT_EQ((*document.settings.ab_tests.tests[0]->variants)[0]->parameters, R"({"a":1})");
}

TEST(AppConfigDataTest, UnknownKeysAreIgnoredAtEveryLevelAndNullIsMissing) {
    const AppConfigData document = ParseOrFail(R"({
        "extra": [1, 2], "info": {"country": "US", "colour": "red"},
        "settings": {"ad_reward_time": null, "new_feature": {"on": true},
                     "ab_tests": {"tests": [{"test_id": 3, "weight": 9}]}}})");
    EXPECT_EQ(document.info.country, "US");
    // A null leaves the default of 10 in place, whereas a value of the wrong type fails the whole
    // document, as the malformed cases show.
    EXPECT_FLOAT_EQ(document.settings.ad_reward_time, 10.0f);
    EXPECT_EQ(document.settings.ab_tests.tests[0]->test_id, 3);
}

TEST(AppConfigDataTest, MalformedDocumentsFailWithAMessageNamingTheProblem) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    // Each text breaks one rule, and the message has to give the path to the value, list indexes
    // included, as in ads[0].ad[0].ad_id. The number 99999999999 does not fit a 32-bit int and
    // must be refused, not wrapped. "[1, 2]" is valid JSON, but the root has to be an object.
    const Case cases[] = {
        {R"({"settings": {"ads_enabled": "yes"}})", "'settings.ads_enabled' should be a boolean"},
        {R"({"ads": [{"ad": [{"ad_id": "nine"}]}]})", "'ads[0].ad[0].ad_id' should be a number"},
        {R"({"ads": [{"location_id": 2.5}]})", "'ads[0].location_id' should be a whole number"},
        {R"({"settings": {"first_ad_delay": 99999999999}})", "'settings.first_ad_delay' should be a whole number"},
        {R"({"info": []})", "'info' should be an object"},
        {R"({"ads": {}})", "'ads' should be a list"},
        {R"({"info": {"country": 44}})", "'info.country' should be a text"},
        {R"({"info": )", "parse error"},
        {"[1, 2]", "should be an object"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(AppConfigData::Parse(c.text, error)) << c.text;
        // Only a fragment is searched for, because the rest of a syntax error's wording belongs to
        // the JSON library.
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.text << " gave: " << error;
    }
}

// The embedded fallback must be a full document whose every key the records know:
// written back it gives the same keys and values.
TEST(AppConfigDataTest, EmbeddedDocumentIsCompleteAndFromCountryXX) {
    auto text = engine::Resources::LoadText(AppConfig::CONFIG_FILE_NAME_ANDROID);
    ASSERT_TRUE(text);
    const AppConfigData document = ParseOrFail(*text);
    EXPECT_EQ(document.info.country, "XX");
    // Both sides are parsed before comparing, so white space and the order of keys do not count,
    // only the keys and their values.
    EXPECT_EQ(nlohmann::json::parse(document.ToJson()), nlohmann::json::parse(*text));
}

TEST(AppConfigDataTest, XmlTwinHoldsOnlyTheProductionAppId) {
    EXPECT_EQ(AppConfig::GenerateAppConfigXML("1629"),
              R"(<?xml version="1.0" encoding="utf-8"?><data><settings><production_app_id>1629</production_app_id></settings></data>)");
    // The id is escaped on its way into the XML: "<" becomes "&lt;", since a raw one would open a
    // tag.
    EXPECT_EQ(AppConfig::GenerateAppConfigXML("a<b"),
              R"(<?xml version="1.0" encoding="utf-8"?><data><settings><production_app_id>a&lt;b</production_app_id></settings></data>)");
}

TEST(AppConfigDataTest, AccountFollowsTheBundleId) {
    EXPECT_EQ(AppConfig::GetCurrentAppAcount("com.wrenfield.app.bibbles"), AppConfig::ACCOUNT_WRENFIELD);
    EXPECT_EQ(AppConfig::GetCurrentAppAcount("com.thimble.pets"), AppConfig::ACCOUNT_THIMBLE);
    EXPECT_EQ(AppConfig::GetCurrentAppAcount("com.copperline.x"), AppConfig::ACCOUNT_COPPERLINE);
    EXPECT_EQ(AppConfig::GetCurrentAppAcount("games.larkspur.y"), AppConfig::ACCOUNT_LARKSPUR);
    // A bundle id with no known prefix falls back to the Wrenfield account.
    EXPECT_EQ(AppConfig::GetCurrentAppAcount("org.other"), AppConfig::ACCOUNT_WRENFIELD);

    // This setting names one bundle id that goes to Larkspur, ahead of the com.thimble prefix
    // rule. The match is on the whole id: with ".hd" added, the prefix decides again and gives
    // Thimble.
    engine::BuildSettings::Set("account_title_bundle_id", "com.thimble.other_title");
    EXPECT_EQ(AppConfig::GetCurrentAppAcount("com.thimble.other_title"), AppConfig::ACCOUNT_LARKSPUR);
    EXPECT_EQ(AppConfig::GetCurrentAppAcount("com.thimble.other_title.hd"), AppConfig::ACCOUNT_THIMBLE);
    // The checks above use EXPECT, so this line is reached even when one fails and the setting
    // does not leak into later tests.
    engine::BuildSettings::Remove("account_title_bundle_id");
}

}  // namespace
