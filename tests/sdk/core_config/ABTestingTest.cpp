/*
 * Checks how a player is assigned to an A/B test and how the assignment lasts. In a first session
 * Init leaves the state at initializing until a configuration document arrives; the document's
 * country, test shares and variants then decide between enabled and disabled, and a chosen test is
 * written to the saved data. In a later session Init decides from the saved data alone. The saved
 * data, the configuration and the test state are all static, so the order of starting the store,
 * calling Init and applying a document matters.
 */
#include <gtest/gtest.h>

#include "tests/sdk/core_config/SdkCoreFixture.h"

using Wrenfield::ABTesting;
using Wrenfield::AppConfig;
using Wrenfield::SavedData;

namespace {

class ABTestingTest : public testing_support::SdkCoreTest {
protected:
    // A document of `country` with the given A/B tests.
    static std::string WithTests(const std::string& country, nlohmann::json tests) {
        return Document(country, {{"ab_tests", {{"enabled_countries", "ALL"}, {"tests", std::move(tests)}}}});
    }

    // A share is a fraction, so 1.0 stands for all players.
    static nlohmann::json Test(int id, double share, const std::string& countries, nlohmann::json variants) {
        return {{"test_id", id}, {"percentage", share}, {"enabled_countries", countries}, {"variants", variants}};
    }

    // Returns an array holding one variant, ready to be used as the whole list of a test.
    static nlohmann::json Variant(int id, const std::string& parameters) {
        return nlohmann::json::array({{{"variant_id", id}, {"parameters", parameters}}});
    }

    // A new player's first session up to the first applied document.
    void FirstSessionWith(const std::string& document) {
        StartStore();
        // Init takes the new player's path only in a first run, so the store has to be started
        // before it and must hold no earlier session.
        ASSERT_TRUE(SavedData::first_run());
        ABTesting::Init();
        ASSERT_EQ(ABTesting::state(), ABTesting::STATE_INITIALIZING);
        ASSERT_TRUE(AppConfig::InitData(document));
    }
};

TEST_F(ABTestingTest, CountryListMatchesWholePiecesExactly) {
    struct Case {
        const char* countries;
        const char* country;
        bool match;
    };
    // The list is split at ";" and each piece is compared as it stands, with case and blanks
    // counting: "US; GB" yields " GB", which is not "GB". "ALL" matches whatever the country is,
    // but only in capitals.
    const Case cases[] = {
        {"US;GB", "GB", true},  {"US;GB", "gb", false}, {"US; GB", "GB", false}, {"US;GB", "G", false},
        {"ALL", "DE", true},    {"all", "DE", false},   {"", "GB", false},       {"US;", "", false},
        {"GB", "GB", true},
    };
    for (const Case& c : cases) {
        // Sets the country directly, which spares each case a document.
        AppConfig::info.country = c.country;
        EXPECT_EQ(ABTesting::CountriesStringHasCurrentCountry(c.countries), c.match)
            << "'" << c.countries << "' with '" << c.country << "'";
    }
}

TEST_F(ABTestingTest, NewPlayerInAnEligibleCountryJoinsTheTestAndKeepsItNextSession) {
    FirstSessionWith(WithTests("GB", {Test(7, 1.0, "US;GB", Variant(2, R"({"speed":"fast"})"))}));

    EXPECT_EQ(ABTesting::state(), ABTesting::STATE_ENABLED);
    EXPECT_EQ(ABTesting::test_id(), 7);
    EXPECT_EQ(ABTesting::variant_id(), 2);
    EXPECT_EQ(ABTesting::variant_parameters(), R"({"speed":"fast"})");
    EXPECT_EQ(SavedData::GetInt("ab_test_id"), 7);
    EXPECT_EQ(SavedData::GetInt("ab_test_variant_id"), 2);
    EXPECT_EQ(SavedData::GetString("ab_test_variant_parameters"), R"({"speed":"fast"})");
    EXPECT_TRUE(log.Contains("ABTesting selected test: 7, variant: 2"));

    // A later document changes nothing: the assignment happens once.
    ASSERT_TRUE(AppConfig::InitData(WithTests("GB", {Test(8, 1.0, "ALL", Variant(1, ""))})));
    EXPECT_EQ(ABTesting::test_id(), 7);

    // The assignment has to be saved before the restart, since the next session sees only what the
    // store kept.
    SavedData::Save();
    Restart();
    // Clears the state held in memory, so that the values below can only come from the saved data.
    // No document is applied this time.
    ABTesting::ResetForTests();
    ABTesting::Init();
    EXPECT_EQ(ABTesting::state(), ABTesting::STATE_ENABLED);
    EXPECT_EQ(ABTesting::test_id(), 7);
    EXPECT_EQ(ABTesting::variant_id(), 2);
    EXPECT_EQ(ABTesting::variant_parameters(), R"({"speed":"fast"})");
}

TEST_F(ABTestingTest, CountryCaseDecidesEligibility) {
    // The document's country "gb" does not equal the piece "GB", so the only test is not open to
    // this player and nothing is saved.
    FirstSessionWith(WithTests("gb", {Test(7, 1.0, "US;GB", Variant(2, ""))}));
    EXPECT_EQ(ABTesting::state(), ABTesting::STATE_DISABLED);
    EXPECT_EQ(ABTesting::test_id(), 0);
    EXPECT_FALSE(SavedData::HasKey("ab_test_id"));
}

TEST_F(ABTestingTest, TestWithoutVariantsIsPassedOverAndTakesNoShare) {
    // Null entries are no tests and no variants: a test of only null variants has none.
    nlohmann::json nullOnly = nlohmann::json::array({nullptr});
    nlohmann::json nullThenThree = Variant(3, "");
    nullThenThree.insert(nullThenThree.begin(), nullptr);
    // If test 5 or 4 used up its share of 1.0, test 6 would lie beyond 1 and could not be chosen.
    // Its variant list begins with null, and that entry must not be picked in place of variant 3.
    FirstSessionWith(WithTests("GB", {nullptr, Test(5, 1.0, "ALL", nlohmann::json::array()),
                                      Test(4, 1.0, "ALL", nullOnly), Test(6, 1.0, "ALL", nullThenThree)}));
    EXPECT_EQ(ABTesting::state(), ABTesting::STATE_ENABLED);
    EXPECT_EQ(ABTesting::test_id(), 6);
    EXPECT_EQ(ABTesting::variant_id(), 3);
}

TEST_F(ABTestingTest, SharesAreCumulativeSoTestsPastOneNeverWin) {
    // The running totals are 0.0, 1.0 and 2.0. The first test covers nothing, the second reaches 1
    // and takes the whole range, and the third has nothing left despite its full share.
    FirstSessionWith(WithTests("GB", {Test(1, 0.0, "ALL", Variant(1, "")), Test(2, 1.0, "ALL", Variant(1, "")),
                                      Test(3, 1.0, "ALL", Variant(1, ""))}));
    EXPECT_EQ(ABTesting::test_id(), 2);
}

TEST_F(ABTestingTest, NewPlayerWithoutTestsInTheDocumentIsDisabled) {
    FirstSessionWith(Document("GB"));
    EXPECT_EQ(ABTesting::state(), ABTesting::STATE_DISABLED);
}

TEST_F(ABTestingTest, ReturningPlayerRestoresTheSavedTestWithoutAConfiguration) {
    StartStore();
    SavedData::SetInt("ab_test_id", 7);
    SavedData::SetInt("ab_test_variant_id", 2);
    SavedData::SetString("ab_test_variant_parameters", "p=1");
    SavedData::Save();
    // The store was new when the values were written. Only the restart turns this into a returning
    // player.
    Restart();
    ASSERT_FALSE(SavedData::first_run());

    int changes = 0;
    // The id is kept so the handler can be removed again: the event is static, while the handler
    // refers to a local counter.
    auto id = ABTesting::OnStateChanged += [&changes](int) { ++changes; };
    ABTesting::Init();
    ABTesting::OnStateChanged -= id;
    EXPECT_EQ(ABTesting::state(), ABTesting::STATE_ENABLED);
    // One change means the state goes straight to enabled, with no notification for a step in
    // between.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(ABTesting::variant_id(), 2);
    EXPECT_EQ(ABTesting::variant_parameters(), "p=1");
}

TEST_F(ABTestingTest, ReturningPlayerWithoutASavedTestIsDisabled) {
    StartStore();
    Restart();
    ABTesting::Init();
    EXPECT_EQ(ABTesting::state(), ABTesting::STATE_DISABLED);
    // Offers a test that would accept any new player, to show that a returning player without a
    // saved test is not assigned one later.
    ASSERT_TRUE(AppConfig::InitData(WithTests("GB", {Test(7, 1.0, "ALL", Variant(2, ""))})));
    EXPECT_EQ(ABTesting::state(), ABTesting::STATE_DISABLED);
}

}  // namespace
