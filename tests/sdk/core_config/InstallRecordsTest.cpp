/*
 * Checks two records about installs: one that names this app as the source of an install and
 * travels as JSON, and one parsed from a referrer text and kept in the saved data. The fixture
 * opens a fresh store before each test, because the referrer record writes itself there and the
 * A/B test ids of the tracker record are put there first. Restart stands for a later launch and
 * shows what really reached the disk.
 */
#include <gtest/gtest.h>

#include "engine/time/DateTime.h"
#include "sdk/core/InstallRefererData.h"
#include "sdk/core/InstallTrackerData.h"
#include "tests/sdk/core_config/SdkCoreFixture.h"

using Wrenfield::ABTesting;
using Wrenfield::InstallTrackerData;
using Wrenfield::SavedData;

namespace {

class InstallRecordsTest : public testing_support::SdkCoreTest {
protected:
    // The base SetUp has to come first: it opens the preferences in the new folder and resets the
    // SDK state that StartStore then fills.
    void SetUp() override {
        SdkCoreTest::SetUp();
        StartStore();
    }
};

TEST_F(InstallRecordsTest, TrackerRecordNamesThisAppAndItsABTestAsSource) {
    engine::Application::SetVersion("1.4.2");
    // The ids are written straight to the store and reloaded by Restart, so ABTesting::Init finds
    // them as if the test had been joined in an earlier launch.
    SavedData::SetInt(ABTesting::KEY_AB_TEST_ID, 7);
    SavedData::SetInt(ABTesting::KEY_AB_TEST_VARIANT_ID, 2);
    SavedData::Save();
    Restart();
    ABTesting::Init();

    const auto before = engine::DateTime::UtcNow().ToUnixTimeSeconds();
    InstallTrackerData record("gift", "com.wrenfield.other", "room_banner");
    EXPECT_EQ(record.SourceBundleId(), BUNDLE_ID);
    // The version becomes one number with three digits for each later part: 1.4.2 gives 1 *
    // 1000000 + 4 * 1000 + 2 = 1004002.
    EXPECT_EQ(record.SourceVersion(), 1004002);
    EXPECT_EQ(record.SourceABTestId(), 7);
    EXPECT_EQ(record.SourceABTestVariantId(), 2);
    // The source has four parts, at indexes 0 to 3; an index past the end gives an empty text.
    EXPECT_EQ(record.SourceGetString(4), "");
    EXPECT_GE(record.Timestamp(), before);
    // The five seconds leave room for a slow machine between the two clock readings.
    EXPECT_LE(record.Timestamp(), before + 5);

    // ordered_json keeps the keys as they were written. The plain json type sorts them and could
    // not show the order.
    const auto json = nlohmann::ordered_json::parse(record.ToJson());
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"source", "referrer", "keyword", "target", "timestamp"}));
    EXPECT_EQ(json["source"], std::string(BUNDLE_ID) + ";1004002;7;2");
    EXPECT_TRUE(json["timestamp"].is_number_integer());

    auto back = InstallTrackerData::FromJson(nlohmann::json::parse(record.ToJson()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToJson(), record.ToJson());
    EXPECT_EQ(back->Keyword(), "gift");
    EXPECT_EQ(back->Target(), "com.wrenfield.other");
    EXPECT_EQ(back->Referrer(), "room_banner");
}

TEST_F(InstallRecordsTest, SourceNumbersNeverFail) {
    auto list = InstallTrackerData::ListFromJson(
        R"([{"source": "com.a.b", "target": "t", "timestamp": 5},
            {"source": "com.a.b;x; 12 ;-3"},
            {"source": 4},
            "not a record"])");
    ASSERT_TRUE(list);
    // The record whose source is a number and the bare text are dropped, and the two readable
    // records stay; one bad element does not fail the list.
    ASSERT_EQ(list->size(), 2u);
    const InstallTrackerData& bare = (*list)[0];
    EXPECT_EQ(bare.SourceBundleId(), "com.a.b");
    // With no ";" the whole source is the bundle id, and the three missing numbers read 0.
    EXPECT_EQ(bare.SourceVersion(), 0);
    EXPECT_EQ(bare.SourceABTestId(), 0);
    EXPECT_EQ(bare.SourceABTestVariantId(), 0);
    EXPECT_EQ(bare.Timestamp(), 5);

    const InstallTrackerData& odd = (*list)[1];
    // "x" is no number and gives 0, " 12 " is read without its spaces, and "-3" keeps its sign.
    EXPECT_EQ(odd.SourceVersion(), 0);
    EXPECT_EQ(odd.SourceABTestId(), 12);
    EXPECT_EQ(odd.SourceABTestVariantId(), -3);
    EXPECT_EQ(InstallTrackerData().SourceBundleId(), "");
    // A root that is not a list gives no result at all, which differs from an empty list.
    EXPECT_FALSE(InstallTrackerData::ListFromJson("{}"));
}

TEST_F(InstallRecordsTest, ReferrerIsDecodedBeforeItIsSplitAndIsSaved) {
    // The whole text is decoded first, to utm_source=store&utm_medium=cpc+ads, and split
    // afterwards. Split first, it would hold no "&" or "=" to cut at. The "+" stays as it is and
    // does not become a space.
    InstallRefererData referrer(std::string("utm_source%3Dstore%26utm_medium%3Dcpc+ads"));
    EXPECT_EQ(referrer.source, "store");
    EXPECT_EQ(referrer.medium, "cpc+ads");
    EXPECT_FALSE(referrer.name);
    EXPECT_EQ(referrer.ToString(), "Name: '', medium: 'cpc+ads', source: 'store'");

    // Nothing in this test saves the referrer explicitly: constructing it from a text already puts
    // it in the saved data.
    ASSERT_TRUE(SavedData::HasKey(InstallRefererData::SAVED_DATA_KEY));
    InstallRefererData saved;
    ASSERT_TRUE(InstallRefererData::TryGetFromSavedData(saved));
    EXPECT_EQ(saved, referrer);

    SavedData::Save();
    Restart();
    InstallRefererData afterRestart;
    ASSERT_TRUE(InstallRefererData::TryGetFromSavedData(afterRestart));
    EXPECT_EQ(afterRestart, referrer);
}

TEST_F(InstallRecordsTest, ReferrerBytesThatAreNotUtf8AreReplacedNotFatal) {
    // The two bytes are not valid UTF-8, which nlohmann's dump refuses with an exception by
    // default. Each is replaced by one U+FFFD.
    InstallRefererData referrer(std::string("utm_source=\x8d\x8b&utm_medium=cpc"));
    const auto again = InstallRefererData::FromJson(referrer.ToJson());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->source, "\uFFFD\uFFFD");
    EXPECT_EQ(again->medium, "cpc");
}

TEST_F(InstallRecordsTest, MalformedPairsAreSkippedAndTheRestCounts) {
    struct Case {
        const char* text;
        const char* name;
        const char* source;
    };
    // A null source means the field must be absent, while an empty name means it was given without
    // a value.
    const Case cases[] = {
        {"utm_campaign=spring=2&utm_source=play", "spring", "play"},    // a second "=" ends the value
        {"utm_source=play&garbage&&utm_campaign=c&", "c", "play"},       // pairs without "=", empty pairs
        {"utm_source=play&utm_source=other&utm_campaign=c", "c", "play"},  // a repeated name: the first counts
        {"UTM_SOURCE=play&utm_campaign=", "", nullptr},                  // names compare exactly
    };
    for (const Case& c : cases) {
        InstallRefererData referrer(std::string(c.text));
        EXPECT_EQ(referrer.name.value_or("<none>"), c.name) << c.text;
        EXPECT_EQ(referrer.source.value_or("<none>"), c.source ? c.source : "<none>") << c.text;
    }
    EXPECT_TRUE(log.ContainsFragment(engine::LogType::Warning, "skipped the pair 'garbage'"));
    EXPECT_TRUE(log.ContainsFragment(engine::LogType::Warning, "skipped the repeated name 'utm_source'"));
}

TEST_F(InstallRecordsTest, AbsentReferrerSavesNothing) {
    InstallRefererData referrer(std::nullopt);
    EXPECT_FALSE(referrer.name || referrer.medium || referrer.source);
    InstallRefererData saved;
    // With no referrer text the constructor leaves the store untouched, so a later read reports
    // failure instead of an empty record.
    EXPECT_FALSE(InstallRefererData::TryGetFromSavedData(saved));
    EXPECT_FALSE(SavedData::HasKey(InstallRefererData::SAVED_DATA_KEY));
}

}  // namespace
