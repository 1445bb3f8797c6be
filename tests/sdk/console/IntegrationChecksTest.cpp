#include <gtest/gtest.h>

#include "sdk/adnetworks/AdNetworks.h"

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/BuildSettings.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "platform/analytics/AttributionSdk.h"
#include "sdk/ads/AdServices.h"
#include "sdk/console/integration/ContentIntegrationTest.h"
#include "sdk/console/integration/IntegrationTestController.h"
#include "sdk/console/integration/IntegrationTestRegistry.h"
#include "sdk/console/integration/checks/PackageIntegrationTests.h"
#include "sdk/console/integration/checks/SdkIntegrationTests.h"
#include "sdk/console/samples/CustomTabsAndCommands.h"
#include "sdk/core/AppConfig.h"
#include "tests/sdk/console/ConsoleFixture.h"

namespace {

using testing_support::ConsoleTest;
using namespace Wrenfield;
using Wrenfield::Utils::Debug::Console::ContentIntegrationTest;
using Wrenfield::Utils::Debug::Console::IntegrationTestEntry;
using R = IntegrationTestResult::Result;
using Lines = std::vector<IntegrationTestResult>;

// Each entry is given as argument, test class, enabled, the same three fields the JSON resource
// uses.
IntegrationTestDataRoot Data(std::vector<IntegrationTestData> entries) { return IntegrationTestDataRoot{std::move(entries)}; }

std::vector<std::string> LineTexts(const Lines& lines) {
    std::vector<std::string> texts;
    for (const auto& line : lines) texts.push_back(line.text);
    return texts;
}

// A check whose four answers the test sets.
struct ScriptedTest : IntegrationTest {
    // Every answer defaults to success, so a test sets just the ones it is about.
    R packages = R::Succeeded, symbols = R::Succeeded, configs = R::Succeeded, started = R::Succeeded;
    std::vector<std::string> ids;
    bool throws = false;
    int runs = 0;
    ScriptedTest() { name = "Scripted"; }
    Result CheckIfPackagesWereAdded() override {
        // Counted before the throw, so a run that fails this way is counted too.
        ++runs;
        if (throws) throw std::runtime_error("broken check");
        return packages;
    }
    Result CheckIfScriptingSymbolsWereAdded() override { return symbols; }
    Result CheckIfConfigsWereLoaded() override {
        // Appends instead of assigning, so ids from an earlier run would show up in the lines if
        // the base run did not clear the list first.
        network_ids.insert(network_ids.end(), ids.begin(), ids.end());
        return configs;
    }
    Result CheckIfPackagesInitialised() override { return started; }
};

// Adds a capture of log texts to the console fixture and puts the global registries back to their
// start state around each test, so that classes or ad states set by one test do not leak into the
// next.
class IntegrationChecksTest : public ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        IntegrationTestRegistry::ResetForTests();
        AdServices::ResetForTests();
        // Subscribed last, so whatever the set-up above logs stays out of logs.
        logSubscription = engine::Log::Subscribe(
            [this](const std::string& text, const std::string&, engine::LogType) { logs.push_back(text); });
    }
    void TearDown() override {
        // The handler captures this and must be gone before the fixture is destroyed. The base
        // teardown comes last, mirroring the set-up.
        engine::Log::Unsubscribe(logSubscription);
        IntegrationTestRegistry::ResetForTests();
        AdServices::ResetForTests();
        platform::analytics::AttributionSdk::Reset();
        ConsoleTest::TearDown();
    }

    // Matches any part of any message logged since set-up. The list is never cleared within a
    // test, so a check that something was not logged has to come before the step that logs it.
    bool Logged(const std::string& text) const {
        for (const auto& line : logs) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    // The console with its controller; the controller runs `tests` from now on.
    IntegrationTestController& ConsoleRunning(std::vector<std::unique_ptr<IntegrationTest>> tests,
                                              bool withWindow = true) {
        OpenConsole(withWindow);
        // The controller exists once OpenConsole returns. Its list is swapped well before the
        // first attempt at 5 s, so the replaced checks never run. Ownership passes to the
        // controller; raw pointers a test kept stay valid while that list stays in place.
        auto* controller = engine::FindObjectOfType<IntegrationTestController>();
        controller->integration_tests = std::move(tests);
        return *controller;
    }
    // Dereferences the search result unchecked, so the window must have been built first.
    static ContentIntegrationTest& Tab() { return *engine::FindObjectOfType<ContentIntegrationTest>(true); }
    // The full text of the row whose headline holds `headline`, empty when none.
    static std::string Row(const std::string& headline) {
        // The first match wins, so the headline given has to be distinctive. TestName is the
        // shortened text with its colour tag, hence a search for a part and not a comparison.
        for (IntegrationTestEntry* row : Tab().integration_test_entries) {
            if (row->TestName.find(headline) != std::string::npos) return row->fullText;
        }
        return {};
    }

    std::vector<std::string> logs;
    engine::SubscriptionId logSubscription = 0;
};

// The checks run from the start; the tab, built when the console first opens, then shows
// what they found so far.
TEST_F(IntegrationChecksTest, ResultsFromBeforeTheWindowShowInItsTab) {
    auto& controller = ConsoleRunning(IntegrationTestController::GetTests(Data({{"", "Wrenfield.DummyTest", true}})),
                                      false);
    Frames(50);  // the first attempt, at 5 s
    // Makes sure the attempt really ran with no tab to report to; otherwise the rows below would
    // prove nothing about earlier results being kept.
    ASSERT_FALSE(Console().WindowBuilt());
    Console().BuildWindow();
    EXPECT_EQ(Row("Dummy Test"), "<color=#FF0000FF>Dummy Test</color>\n<color=#FF0000FF>Test exception</color>\n");
    EXPECT_FALSE(controller.all_tests_passed);
    EXPECT_NE(Tab().status->GetText().find("Time till next attempt: "), std::string::npos);
}

TEST_F(IntegrationChecksTest, DummyTestFailsTwiceThenEverythingPassesAndAttemptsStop) {
    auto& controller = ConsoleRunning(IntegrationTestController::GetTests(
        Data({{"", "Wrenfield.DummyTest", true}})));
    // The first attempt is due 5 s after the start, and opening the console has already used one
    // 0.1 s frame.
    EXPECT_EQ(Tab().status->GetText(), "Time till next attempt: 4.9");
    // An empty text means there is no row yet: rows appear with results, not with the list of
    // checks.
    EXPECT_EQ(Row("Dummy Test"), "");

    Frames(50);  // 5.1 s since start
    EXPECT_EQ(Row("Dummy Test"),
              "<color=#FF0000FF>Dummy Test</color>\n<color=#FF0000FF>Test exception</color>\n");
    EXPECT_FALSE(controller.all_tests_passed);
    // Attempts are about 10 s apart. The first came at about 5 s, so at 14.6 s its result still
    // stands, and the second falls before 15.6 s.
    Frames(95);  // 14.6 s: no second attempt yet
    EXPECT_NE(Row("Dummy Test").find("Test exception"), std::string::npos);
    Frames(10);  // 15.6 s
    const std::string second = Row("Dummy Test");
    EXPECT_NE(second.find("<color=#FF0000FF>Packages were not initialised</color>"), std::string::npos) << second;
    EXPECT_NE(second.find("Configs were loaded\nInfo:\nDEBUG KEY!"), std::string::npos) << second;
    EXPECT_NE(Tab().status->GetText().find("Time till next attempt: "), std::string::npos);

    // The third attempt comes at about 25 s, so 35.6 s leaves ample room. It is the first in which
    // the dummy check passes.
    Frames(200);  // 35.6 s
    EXPECT_NE(Row("Dummy Test").find("<color=#00FF00FF>Packages were initialised</color>"), std::string::npos);
    EXPECT_TRUE(controller.all_tests_passed);
    EXPECT_EQ(Tab().status->GetText(), "All integration tests passed");
    // The built-in checks passed too (the ad-service layer is disabled: a warning only).
    EXPECT_NE(Row("Ad Services Test").find("<color=#FFEB04FF>Ad Services Disabled</color>"), std::string::npos);
    EXPECT_NE(Row("Android API Level 35"), "");
    EXPECT_EQ(Row("Scripting Define Symbols").find("<color=#00FF00FF>Scripting Define Symbols"), 0u);

    const std::size_t rows = Tab().integration_test_entries.size();
    // 1000 frames are 100 s, room for about ten more attempts. The unchanged timer and row count
    // show that none is made.
    Frames(1000);
    // A timer of -1 marks the attempts as finished, and the tab turns the same value into its
    // closing message.
    EXPECT_EQ(controller.timer, -1.0f);
    EXPECT_EQ(Tab().integration_test_entries.size(), rows);
    EXPECT_EQ(Tab().status->GetText(), "All integration tests passed");
}

TEST_F(IntegrationChecksTest, ThrowingCheckShowsItsMessageAndTheOthersStillRunPausingFreezes) {
    std::vector<std::unique_ptr<IntegrationTest>> tests;
    auto broken = std::make_unique<ScriptedTest>();
    broken->throws = true;
    // The list takes ownership below, so plain pointers are kept to change and read the checks
    // while the controller runs them.
    auto* brokenRef = broken.get();
    auto healthy = std::make_unique<ScriptedTest>();
    healthy->name = "Healthy";
    healthy->needed_scripting_symbols = {"GEN_MISSING"};
    auto* healthyRef = healthy.get();
    tests.push_back(std::move(broken));
    tests.push_back(std::move(healthy));
    auto& controller = ConsoleRunning(std::move(tests));

    Tab().TogglePause();
    // 10 s would be enough for the first attempt, due in 4.9 s. While paused neither the timer nor
    // the run count moves.
    Frames(100);
    EXPECT_EQ(healthyRef->runs, 0);
    EXPECT_FLOAT_EQ(controller.timer, 4.9f);
    Tab().TogglePause();

    // 50 frames are 5 s, just past the 4.9 s that were left when the pause began, so one attempt
    // is made.
    Frames(50);
    EXPECT_EQ(Row("Scripted"), "<color=#FF0000FF>Scripted</color>\n<color=#FF0000FF>broken check</color>\n");
    // The broken check comes first in the list, so this shows that its exception does not end the
    // attempt.
    EXPECT_EQ(healthyRef->runs, 1);
    // A needed symbol the build lacks fails the symbols summary, not the attempt's outcome.
    EXPECT_EQ(Row("Scripting Define Symbols"),
              "<color=#FF0000FF>Scripting Define Symbols</color>\n<color=#FF0000FF>GEN_MISSING</color>\n");
    EXPECT_FALSE(controller.all_tests_passed);

    brokenRef->throws = false;
    // One more interval of about 10 s brings the second attempt. The healthy check runs again
    // although it had passed before.
    Frames(100);
    EXPECT_EQ(healthyRef->runs, 2);
    // GEN_MISSING is still absent from the build, yet the attempt counts as passed and the timer
    // stops.
    EXPECT_TRUE(controller.all_tests_passed);
    EXPECT_EQ(controller.timer, -1.0f);
}

TEST_F(IntegrationChecksTest, BaseRunTurnsAnswersIntoLines) {
    // The four answers stand in the order the base run reports them, followed by the ids the
    // configs check adds and the lines expected back, headline first.
    struct Case {
        R packages, symbols, configs, started;
        std::vector<std::string> ids;
        Lines expected;
    };
    // What a warning does depends on the check. For packages and symbols the line is left out; for
    // configs the line still says they were loaded and lists the ids; for initialisation it
    // becomes "Ad services disabled". Ids add an "Info:" block with one id to a line, on failure
    // as well, and without ids there is no block.
    const std::vector<Case> cases = {
        {R::Succeeded, R::Succeeded, R::Succeeded, R::Succeeded, {},
         {{"Scripted", R::Succeeded}, {"Packages were added", R::Succeeded}, {"Scripting symbols were added", R::Succeeded},
          {"Configs were loaded", R::Succeeded}, {"Packages were initialised", R::Succeeded}}},
        // A configuration warning wins over a failed packages check; warned checks add no line.
        {R::Failed, R::Warning, R::Warning, R::Succeeded, {"k1", "k2"},
         {{"Scripted", R::Warning}, {"Packages were not added", R::Failed}, {"Configs were loaded\nInfo:\nk1\nk2", R::Warning},
          {"Packages were initialised", R::Succeeded}}},
        {R::Warning, R::Failed, R::Failed, R::Failed, {"id"},
         {{"Scripted", R::Failed}, {"Scripting symbols were not added", R::Failed},
          {"Configs were not loaded\nInfo:\nid", R::Failed}, {"Packages were not initialised", R::Failed}}},
        {R::Succeeded, R::Succeeded, R::Succeeded, R::Warning, {},
         {{"Scripted", R::Warning}, {"Packages were added", R::Succeeded}, {"Scripting symbols were added", R::Succeeded},
          {"Configs were loaded", R::Succeeded}, {"Ad services disabled", R::Warning}}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Adds the index of the case to a failure message, since the cases share the same
        // assertions.
        SCOPED_TRACE(i);
        ScriptedTest test;
        test.packages = cases[i].packages;
        test.symbols = cases[i].symbols;
        test.configs = cases[i].configs;
        test.started = cases[i].started;
        test.ids = cases[i].ids;
        // A stale id that must not turn up in any expected line: the run has to empty the list
        // before it asks the checks.
        test.network_ids = {"left over"};
        const Lines lines = test.TestIntegration();
        // Stops the test on a mismatch, because the loop below indexes both lists with the same j.
        ASSERT_EQ(lines.size(), cases[i].expected.size());
        for (std::size_t j = 0; j < lines.size(); ++j) {
            EXPECT_EQ(lines[j].text, cases[i].expected[j].text);
            EXPECT_EQ(lines[j].result, cases[i].expected[j].result) << lines[j].text;
        }
    }
    // The base class itself stands in for a class that could not be found. The run then gives the
    // name and the reason and adds no lines for the four checks.
    IntegrationTest missing;
    missing.name = "Wrenfield.Nothing";
    missing.class_not_found = true;
    const Lines lines = missing.TestIntegration();
    EXPECT_EQ(LineTexts(lines), (std::vector<std::string>{"Wrenfield.Nothing", "Could not find test class"}));
    EXPECT_EQ(lines[0].result, R::Failed);
}

TEST_F(IntegrationChecksTest, TheListComesFromTheDataResource) {
    testing_support::TempFolder assets;
    // The folder is still empty. Without the data file the list is empty altogether, so even the
    // built-in checks are left out.
    engine::Resources::SetRoot(assets.Path());
    EXPECT_TRUE(IntegrationTestController::GetTests().empty());
    EXPECT_TRUE(Logged("No test integration data file found!"));

    std::filesystem::create_directories(assets.Path() / "Wrenfield");
    std::ofstream(assets.Path() / "Wrenfield" / "integration_tests.json")
        << R"({"data": [{"argument": "singular", "test_class": "Wrenfield.SingularTest", "enabled": true},
                        {"test_class": "Wrenfield.DummyTest", "enabled": false},
                        {"argument": "pellix", "enabled": true},
                        {"test_class": "Wrenfield.NoSuchTest", "enabled": true},
                        {"test_class": "Wrenfield.EventService.PellixTest", "enabled": true}]})";
    engine::Resources::SetRoot(assets.Path());
    const auto tests = IntegrationTestController::GetTests();
    std::vector<std::string> names;
    for (const auto& test : tests) names.push_back(test->name);
    // The five built-in checks come first, then the entries in file order. The disabled dummy
    // entry and the pellix entry without a class add no check. The unknown class is kept under its
    // class name at index 6, so the gap shows up in the tab, and the Pellix check lands at index
    // 7.
    EXPECT_EQ(names, (std::vector<std::string>{"Compliant Test", "Default Packages Test", "Ad Services Test",
                                               "Advertising ID Test", "Android API Level Test", "Singular",
                                               "Wrenfield.NoSuchTest", "Pellix"}));
    EXPECT_TRUE(tests[6]->class_not_found);
    EXPECT_EQ(tests[6]->TestIntegration().at(1).text, "Could not find test class");
    // A check is given the whole file, all five entries, with the disabled one and the one without
    // a class among them.
    EXPECT_EQ(tests[7]->integration_data.data.size(), 5u);
}

TEST_F(IntegrationChecksTest, TheGameDeclaresItsPackagesAndTheirChecks) {
    Wrenfield::RegisterAdNetworkClasses();  // the ad networks' checks, as at load time
    const auto tests = IntegrationTestController::GetTests();
    // Five built-in checks plus at least three from the game's own data. It also guards the
    // indexing below.
    ASSERT_GE(tests.size(), 8u);
    // A class named in the game's data but never registered would show up here, under its class
    // name.
    for (const auto& test : tests) EXPECT_FALSE(test->class_not_found) << test->name;
    const auto& data = tests[0]->integration_data;
    for (const char* package : {"singular", "firebase_analytics", "pellix"}) EXPECT_TRUE(data.IsAnyEnabled(package));
    // So the default packages check is all green.
    EXPECT_EQ(tests[1]->TestIntegration().at(0).text, "All default packages are added");
}

TEST_F(IntegrationChecksTest, DuplicateArgumentsCompliantReadsTheFirstDefaultPackagesAny) {
    // sfbx_consent appears twice, disabled first. The compliant check goes by that first entry and
    // has nothing to say about consent; with a single enabled entry, as at the end of this test,
    // it complains.
    const auto data = Data({{"ironsource_mediation", "", true},
                            {"sfbx_consent", "", false},
                            {"sfbx_consent", "", true},
                            {"ironsource_mediation_inmobi", "", true},
                            {"corvex_analytics", "", true}});
    CompliantIntegrationTest compliant;
    compliant.integration_data = data;
    const Lines lines = compliant.TestIntegration();  // Wrenfield account: inMobi is refused, consent is off
    EXPECT_EQ(LineTexts(lines), (std::vector<std::string>{"Compliant test failed", "IS inMobi is only allowed on non Wrenfield"}));
    EXPECT_EQ(lines[0].result, R::Failed);

    DefaultPackagesIntegrationTest packages;
    packages.integration_data = data;
    const Lines defaults = packages.TestIntegration();
    // Three packages are reported because they are absent, while corvex_analytics is reported
    // because it is enabled on this account.
    EXPECT_EQ(LineTexts(defaults), (std::vector<std::string>{
                                   "Missing required packages", "Singular package is not added",
                                   "Firebase Analytics package is not added",
                                   "Corvex Analytics is enabled on a non-larkspur account for a kids' game",
                                   "Pellix is not added"}));
    EXPECT_EQ(defaults[0].result, R::Failed);

    CompliantIntegrationTest consent;
    consent.integration_data = Data({{"sfbx_consent", "", true}});
    EXPECT_EQ(consent.TestIntegration().at(1).text, "SFBX Consent should not be added to Wrenfield games");
}

TEST_F(IntegrationChecksTest, AdServicesCheckCountsEnabledAdsPerLocation) {
    AdServicesIntegrationTest test;
    // The layer is enabled while no ads have been configured, which gives a single line of
    // explanation instead of one line per location.
    AdServices::set_state(AdServices::STATE_ENABLED);
    EXPECT_EQ(LineTexts(test.TestIntegration()), (std::vector<std::string>{"Ad Services Test", "Ads not initialized disabled"}));

    AppConfigAd on;
    on.enabled = true;
    // Left at its default, which counts as not enabled.
    AppConfigAd off;
    AppConfig::ads.clear();
    for (const AdLocationKeyword& keyword : AdLocation::all_locations) {
        AppConfigLocation location;
        location.keyword = keyword.keyword;
        // Two ads at each location. Elsewhere one of them is enabled, but in_game has none, so the
        // counts come out as 2 and 1 against 2 and 0.
        location.ad = keyword.keyword == "in_game" ? std::vector<std::optional<AppConfigAd>>{off, off}
                                                  : std::vector<std::optional<AppConfigAd>>{on, off};
        AppConfig::ads.push_back(location);
    }
    // The same object found no ads above and now counts them, so an empty answer is not kept for
    // later runs.
    const Lines lines = test.TestIntegration();
    ASSERT_EQ(lines.size(), AdLocation::all_locations.size() + 1);
    // The headline stays green although in_game gives a warning.
    EXPECT_EQ(lines[0].result, R::Succeeded);
    EXPECT_EQ(lines[1].text, "Total: 2 Enabled: 1, Keyword: start");
    bool sawInGame = false;
    for (const auto& line : lines) {
        // No enabled ads is a warning for in_game, while the same count for start is a failure, as
        // the last lines of this test show.
        if (line.text == "Total: 2 Enabled: 0, Keyword: in_game") sawInGame = line.result == R::Warning;
    }
    EXPECT_TRUE(sawInGame);

    // Worked out once: a later configuration without "start" ads changes nothing.
    AppConfig::ads.front().ad = {off};
    EXPECT_EQ(test.TestIntegration()[1].text, "Total: 2 Enabled: 1, Keyword: start");
    AdServicesIntegrationTest fresh;
    const Lines again = fresh.TestIntegration();
    EXPECT_EQ(again[1].text, "Total: 1 Enabled: 0, Keyword: start");
    EXPECT_EQ(again[1].result, R::Failed);
    EXPECT_EQ(again[0].result, R::Failed);
}

TEST_F(IntegrationChecksTest, AccountRules) {
    // The bundle id given here decides the account the rules are checked against. The same
    // Singular package is fine in a Wrenfield game and a failure in a Larkspur one.
    StartConfigFor("games.larkspur.pets");
    SingularTest singular;
    const Lines lines = singular.TestIntegration();
    EXPECT_EQ(lines.back().text, "Package added to Larkspur game");
    EXPECT_EQ(lines.back().result, R::Failed);
    EXPECT_EQ(lines.front().result, R::Failed);

    AdvertisingIDIntegrationTest advertising;
    const Lines larkspur = advertising.TestIntegration();  // setting and permission both missing
    // A recommendation makes the headline a warning, where a broken rule makes it a failure.
    EXPECT_EQ(larkspur[1].text, "It is recommended to enable Advertising ID in Generator settings for Larkspur games");
    EXPECT_EQ(larkspur[0].result, R::Warning);
    EXPECT_EQ(SingularTest::AccountName(7), "Wrenfield");

    StartConfigFor("com.thimble.pets");
    // The same object runs again after the account has changed, so the account has to be read at
    // each run. The rule turns round too: Larkspur games are told to enable the setting, this one
    // to disable it.
    advertising.integration_data = Data({{"advertising_id", "", true}});
    const Lines thimble = advertising.TestIntegration();
    EXPECT_EQ(thimble[1].text, "Advertising ID setting should be disabled in Generator settings");
    // The permission is still checked after the setting has failed, and its good result does not
    // soften the headline.
    EXPECT_EQ(thimble[2].text, "AD_ID permission is set correctly in Android Manifest settings");
    EXPECT_EQ(thimble[0].result, R::Failed);
}

TEST_F(IntegrationChecksTest, PackageChecksAskTheRegistryAndTheSdks) {
    IronSourceTest ironSource;
    ironSource.integration_data = Data({{"ironsource_mediation_admob", "", true}, {"ironsource_mediation_loopme", "", true}});
    Lines lines = ironSource.TestIntegration();
    // The wrapper class has not been registered yet. The check fails and the log names the class
    // it looked for.
    EXPECT_EQ(lines[1].text, "Packages were not added");
    EXPECT_TRUE(Logged("Wrenfield.IronSourceWrapper"));
    EXPECT_EQ(lines[2].text, "Scripting symbols were not added");  // LOOPME is not in the build
    EXPECT_EQ(lines[3].text, "Configs were not loaded\nInfo:\nAd network data is missing from app config.");
    // The symbols are derived from the enabled arguments by upper-casing them and putting GEN_ in
    // front: ironsource_mediation_admob gives GEN_IRONSOURCE_MEDIATION_ADMOB. One of them missing
    // from the build is enough to fail the symbols line.
    EXPECT_EQ(ironSource.needed_scripting_symbols,
              (std::vector<std::string>{"GEN_IRONSOURCE_MEDIATION_ADMOB", "GEN_IRONSOURCE_MEDIATION_LOOPME"}));

    // Registering the name is all the packages check asks for; no object of the class is made
    // here.
    IntegrationTestRegistry::RegisterClass(IronSourceTest::WRAPPER_CLASS);
    AppConfigAdNetwork network;
    // The check finds its settings by this id. Further down the same entry is given 4 and then
    // serves the Kidoz check.
    network.ad_network_id = 7;
    network.settings = AppConfigAdNetworkSettings{};
    network.settings->key1_no_comp = "a";
    network.settings->key2_no_comp = "b";
    network.settings->key3_no_comp = "c";
    AppConfig::ad_networks = {network};
    lines = ironSource.TestIntegration();
    EXPECT_EQ(lines[1].text, "Packages were added");
    EXPECT_EQ(lines[3].text,
              "Configs were loaded\nInfo:\nApp key: a\nInterstitial Placement ID: b\nRewarded Placement ID: c");
    EXPECT_EQ(lines[4].text, "Ad services disabled");
    EXPECT_EQ(ironSource.needed_scripting_symbols.size(), 2u);  // gathered once

    KidozTest kidoz;
    EXPECT_EQ(kidoz.CheckIfPackagesWereAdded(), R::Failed);
    AppConfig::ad_networks[0].ad_network_id = 4;
    AppConfig::ad_networks[0].settings->key1 = "dev";
    // Index 3 is the configs line, after the headline, packages and symbols. The id list holds
    // key1 first and then key1_no_comp, which still has the value set for the earlier check.
    EXPECT_EQ(kidoz.TestIntegration()[3].text, "Configs were loaded\nInfo:\ndev\na");

    SingularTest singular;
    EXPECT_EQ(singular.CheckIfPackagesWereAdded(), R::Succeeded);
    // No key has been given to the SDK yet, so the same question is answered differently once it
    // is set below.
    EXPECT_EQ(singular.CheckIfConfigsWereLoaded(), R::Failed);
    platform::analytics::AttributionSdk::Instance()->SetApiKey("public-key");
    platform::analytics::AttributionSdk::Instance()->SetApiSecret("secret-value");
    const Lines singularLines = singular.TestIntegration();
    // The key appears in the line but the API secret does not, since this text is shown in the
    // console.
    EXPECT_EQ(singularLines[3].text, "Configs were loaded\nInfo:\npublic-key");
    EXPECT_EQ(singularLines.back().text, "Package added to Wrenfield game");

    // Symbols come from the build settings.
    FirebaseAnalyticsTest firebase;
    firebase.TestIntegration();
    EXPECT_EQ(firebase.GetScriptingSymbolsResults().at(0).result, R::Succeeded);
    // The setting is a comma-separated list that names neither Firebase nor anything else this
    // check needs, so its symbol goes from found to missing at the next run.
    engine::BuildSettings::Set("build_feature_symbols", "GEN_PELLIX, GEN_SINGULAR");
    firebase.TestIntegration();
    EXPECT_EQ(firebase.GetScriptingSymbolsResults().at(0).result, R::Failed);

    const auto pellix = IntegrationTestRegistry::CreateTest("Wrenfield.EventService.PellixTest");
    ASSERT_NE(pellix, nullptr);
    EXPECT_EQ(pellix->name, "Pellix");
    EXPECT_EQ(IntegrationTestRegistry::CreateTest("Wrenfield.assetvalidationTest")->TestIntegration().size(), 5u);
    // An unknown name gives a null pointer and not a placeholder check, so callers have to test
    // the result.
    EXPECT_EQ(IntegrationTestRegistry::CreateTest("Wrenfield.Nope"), nullptr);
}

TEST_F(IntegrationChecksTest, SampleAddsATabAndAOneArgumentCommand) {
    // The sample asks for this prefab by name, so it is registered before the component exists. An
    // empty builder is enough for a tab.
    engine::Prefabs::Register("Sample_Tab", [](engine::GameObject&) {});
    OpenConsole();
    auto* sample = engine::GameObject::Create("Sample")->AddComponent<Base::Samples::CustomTabsAndCommands>();
    // Set before the next frame, after which the tab and the command are there.
    sample->tab = "Sample_Tab";
    Frame();
    EXPECT_NE(Console().console->GetButtonForTab("TAB_NAME"), nullptr);
    EXPECT_FALSE(Console().IsLockedCommand("cmd_name"));
    bool found = false;
    for (const auto& command : Console().command_list()) {
        // Stays false if the command is present with another description, so name and text are
        // tested together.
        if (command.command == "cmd_name") found = command.description == "Changes some variable";
    }
    EXPECT_TRUE(found);
    // Called directly with the text a typed command would pass on. The accepted form goes first
    // because the captured log keeps earlier messages: after the bare form, the check for no
    // complaint could not pass.
    Base::Samples::CustomTabsAndCommands::ChangeValue("cmd_name 5");
    EXPECT_FALSE(Logged("This command uses 1 argument"));
    Base::Samples::CustomTabsAndCommands::ChangeValue("cmd_name");
    EXPECT_TRUE(Logged("This command uses 1 argument"));
}

}  // namespace
