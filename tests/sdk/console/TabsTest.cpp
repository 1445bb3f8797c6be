/*
 * Exercises the console's tabs through their own widgets and the shared SDK state behind them:
 * logs, ads, A/B tests, game speed, stats, versions, SDK messages and the analytics tab. A typical
 * test prepares static state such as AppConfig or AdServices, opens the console, finds a tab by
 * its window field and presses its buttons, then reads texts, saved values or captured log lines.
 * Much of that state is static, so the order of preparing, opening and unlocking matters, and
 * tests that change AdServices reset it at the end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/threads/MainThreadQueue.h"
#include "sdk/ads/AdData.h"
#include "sdk/ads/AdService.h"
#include "sdk/ads/AdServices.h"
#include "sdk/console/tabs/ContentAB.h"
#include "sdk/console/tabs/ContentAds.h"
#include "sdk/console/tabs/ContentGeneral.h"
#include "sdk/console/tabs/ContentSDKDebugging.h"
#include "sdk/console/tabs/ContentStats.h"
#include "sdk/console/versions/SdkPackageVersions.h"
#include "sdk/core/ABTesting.h"
#include "sdk/core/AppConfig.h"
#include "sdk/core/PrivacySettings.h"
#include "sdk/core/FileWrapper.h"
#include "sdk/eventservice/PellixLog.h"
#include "sdk/eventservice/PellixTabController.h"
#include "tests/sdk/console/ConsoleFixture.h"

namespace {

using testing_support::ConsoleTest;
using Wrenfield::AdData;
using Wrenfield::AdService;
using Wrenfield::AdServices;
using Wrenfield::SavedData;
using namespace Wrenfield::Utils::Debug::Console;

class TabsTest : public ConsoleTest {
protected:
    // The window keeps its tabs as plain behaviours. The cast gives null when the field is empty
    // or holds another type, so callers that dereference it rely on the window being built.
    template <typename T>
    static T* Tab(const engine::Ref<engine::Behaviour>& field) {
        return dynamic_cast<T*>(field.Get());
    }
    static Wrenfield::Utils::Debug::Console::Console& Window() { return *Console().console; }
    // Finds the tab by its object name, "Tab-" plus the given name, and runs one frame so that the
    // tab can fill itself. An unknown name shows nothing and reports nothing, which then surfaces
    // in the caller's expectations.
    void Show(const std::string& name) {
        for (const auto& tab : Window().custom_tabs) {
            if (tab && tab->Name() == "Tab-" + name) Window().ShowCustomTab(tab.Get());
        }
        Frame();
    }
};

TEST_F(TabsTest, RowShowsTheFirstLineCutToAHundredCharacters) {
    const std::string hundred(100, 'a');
    struct Case {
        std::string text, shown;
    };
    // The line break is looked for within the first hundred characters. At position 99 it ends the
    // row without dots; at position 100 it comes too late, so the text is cut to a hundred and
    // gets dots. A break at the very start does not count as the end of the first line but does
    // use up one character, leaving room for 99 letters.
    for (const Case& c : std::vector<Case>{{hundred + "\nmore", hundred + "..."},
                                           {std::string(99, 'b') + "\nmore", std::string(99, 'b')},
                                           {"\n" + std::string(120, 'c'), "\n" + std::string(99, 'c') + "..."},
                                           {"one line", "one line"}}) {
        EXPECT_EQ(LogEntry::ShortText(c.text), c.shown) << c.text;
    }
}

TEST_F(TabsTest, ShownTabKeepsOnlyTheNewestRows) {
    OpenConsole();
    Unlock();
    Show("Logs");
    Logs().rows_limit = 50;
    while (Rows(Logs()) < 50) Logs().AddLog("filler", 3, -1);
    // One row over the limit. The surplus goes in the next frame, so the second row is read before
    // that frame and has to be the first one after it.
    Logs().AddLog("row 51", 3, -1);
    const std::string second = Texts(Logs())[1];
    Frame();
    EXPECT_EQ(Rows(Logs()), 50);
    EXPECT_EQ(Texts(Logs()).front(), second);
    EXPECT_EQ(Texts(Logs()).back(), "row 51");
}

class SaveLogsTest : public TabsTest {
protected:
    // Saving finishes in the background and its result line arrives through the main thread, so
    // the loop both sleeps and runs frames. It stops at the success line or the failure line, or
    // after 200 rounds of 5 ms, about a second. Running out of time is not reported here; the
    // caller's own checks on the log then fail.
    void SaveAndWait() {
        Logs().SaveLogs(false);
        for (int i = 0; i < 200 && !log.Mentions("Logs were saved in: ") && !log.Mentions("Logs could not be saved"); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Frame();
        }
    }
};

TEST_F(SaveLogsTest, SavedFileHoldsTheRowsAndTheAdState) {
    engine::GameObject::Create("FileWrapper")->AddComponent<Wrenfield::FileWrapper>();
    OpenConsole();
    Unlock();
    engine::Log::Info("worth keeping");
    SaveAndWait();
    const std::string path = ContentText::LogsFilePath(false);
    EXPECT_TRUE(log.Contains("Logs were saved in: " + path));
    std::ifstream file(path);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("worth keeping\n"), std::string::npos);
    EXPECT_NE(text.find("AdServices.state: "), std::string::npos);
    const std::string name = std::filesystem::path(path).filename().string();  // "_<app>_HH:mm_logs.txt"
    EXPECT_EQ(name.rfind("_com.wrenfield.bibbles_", 0), 0u) << name;
    // The time in the name changes with every run, so only the prefix and the total length are
    // compared, with 09:00 standing in for any five-character time.
    EXPECT_EQ(name.size(), std::string("_com.wrenfield.bibbles_09:00_logs.txt").size()) << name;
}

TEST_F(SaveLogsTest, FailedWriteIsReportedNotClaimedAsSaved) {
    engine::GameObject::Create("FileWrapper")->AddComponent<Wrenfield::FileWrapper>();
    OpenConsole();
    Unlock();
    const auto blocked = DataPath() / "not-a-folder";
    std::ofstream(blocked) << "x";
    // The data path now names an ordinary file, and no file can be created beneath a file, so the
    // write is bound to fail.
    engine::Application::SetDataPath(blocked);
    SaveAndWait();
    EXPECT_FALSE(log.Mentions("Logs were saved in: "));
    EXPECT_TRUE(log.ContainsFragment(engine::LogType::Error, "Logs could not be saved in: "));
}

// Supplies only the title, which is the first word of the slot text.
class FakeNetwork : public AdService {
public:
    FakeNetwork() { title = "Test"; }
};

TEST_F(TabsTest, SlotRowTellsLoadBudgetAndNextLoad) {
    auto network = std::make_shared<FakeNetwork>();
    AdData ad(1, "key", "key", "video", nullptr);
    ad.SetAdService(network);
    struct Case {
        int state, max, attempt;
        double timeout;
        std::string text;
    };
    const std::string head = "Test, type: video, max load attempts: ";
    // Loads left are the maximum minus the attempts made: 3 - 3 = 0 puts the next load off to the
    // next session, 3 - 1 = 2. An attempt of -1 counts as none made, so all 3 remain, and a
    // maximum of -1 means no limit. The wait has at most two decimals (3.126 gives 3.13), and a
    // slot that is already loading shows 0.00 whatever its timeout says.
    for (const Case& c : std::vector<Case>{
             {AdData::STATE_EMPTY, 3, 3, 4.0, head + "3, loads left: 0, next load: next session."},
             {AdData::STATE_EMPTY, -1, 2, 2.5, head + "unlimited, loads left: unlimited, next load: 2.5s."},
             {AdData::STATE_EMPTY, 3, -1, 3.126, head + "3, loads left: 3, next load: 3.13s."},
             {AdData::STATE_LOADING, 3, 1, 9.0, head + "3, loads left: 2, next load: 0.00s."},
         }) {
        ad.state = c.state;
        ad.max_attempts = c.max;
        ad.attempt = c.attempt;
        ad.preload_timeout = c.timeout;
        EXPECT_EQ(ContentAds::SlotText(ad), c.text);
    }
}

TEST_F(TabsTest, AdsTabWaitsForTheConfigurationAndTheLayer) {
    // The first argument is the configuration's state, the second the ad layer's. The
    // configuration is judged first: with the layer at 3, states 0, 2 and 3 still give their own
    // message, and only 1 lets the layer's state decide. An empty text means there is nothing left
    // to wait for.
    EXPECT_EQ(ContentAds::WaitingText(0, 3), "Loading AppConfig...");
    EXPECT_EQ(ContentAds::WaitingText(1, 0), "Ad services are disabled.");
    EXPECT_EQ(ContentAds::WaitingText(1, 2), "Loading ad services");
    EXPECT_EQ(ContentAds::WaitingText(1, 3), "");
    EXPECT_EQ(ContentAds::WaitingText(2, 3), "Failed to load AppConfig.");
    EXPECT_EQ(ContentAds::WaitingText(3, 3), "AppConfig is disabled.");
}

// Records what it was asked to show and reports success. It does not change its own state, so the
// test sets the showing state by hand.
class NetworkThatShows : public AdService {
public:
    NetworkThatShows() { title = "Shows"; }
    bool ShowAd(const std::shared_ptr<AdData>& ad) override {
        shown.push_back(ad);
        return true;
    }
    std::vector<std::shared_ptr<AdData>> shown;
};

TEST_F(TabsTest, AdsTabRowsShowAndToggleAndThePrivacyLineFollowsChanges) {
    Wrenfield::PrivacySettings::WaitForPrivacySettings(false, false);  // the setters act
    ASSERT_TRUE(Wrenfield::AppConfig::InitData(Document("GB")));
    // The configuration and the ad layer are both ready before the console opens; otherwise the
    // tab would still show its waiting text and have no rows.
    AdServices::set_state(AdServices::STATE_ENABLED);
    auto network = std::make_shared<NetworkThatShows>();
    auto location = std::make_shared<Wrenfield::AdLocation>();
    auto loaded = std::make_shared<AdData>(1, "a", "a", "video", location);
    auto empty = std::make_shared<AdData>(1, "b", "b", "interstitial", location);
    for (const auto& ad : {loaded, empty}) ad->SetAdService(network);
    // Only this slot counts as loaded; the other keeps the state it was created with, which is
    // what its show button is tested against.
    loaded->state = AdData::STATE_LOADED;
    AdServices::unique_ads = {loaded, nullptr, empty};  // a null slot gets no row

    OpenConsole();
    Unlock();
    Show("Ads");
    auto* ads = Tab<ContentAds>(Window().content_ads);
    ASSERT_FALSE(ads->waitingForAppConfig);
    std::vector<AdServiceData*> rows;
    for (engine::Transform* child : ads->scroll_panel->GetTransform().Children()) {
        if (auto* row = child->GetGameObject().GetComponent<AdServiceData>()) rows.push_back(row);
    }
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(ads->consentAgeInfo->GetText(), "Age over kids protection limit: False\nConsent to collect data: False");

    // The show button shows only a loaded slot, and makes its network the showing one.
    rows[1]->show_button->onClick();
    EXPECT_TRUE(network->shown.empty());
    rows[0]->show_button->onClick();
    ASSERT_EQ(network->shown.size(), 1u);
    EXPECT_EQ(AdServices::active_service, network);
    EXPECT_EQ(network->location_showing, location);

    // Toggling a network that is showing an ad enables it; enabled, it disables it.
    network->state = AdService::STATE_SHOWING_AD;
    rows[0]->toggle_button->onClick();
    EXPECT_EQ(network->state, AdService::STATE_ENABLED);
    // The button's caption is refreshed by the tab's update, so it follows a frame after the state
    // has changed.
    Frame();
    EXPECT_EQ(rows[0]->disable_button_text->GetText(), "Disable");
    rows[0]->toggle_button->onClick();
    EXPECT_EQ(network->state, AdService::STATE_DISABLED);
    Frame();
    EXPECT_EQ(rows[0]->disable_button_text->GetText(), "Enable");

    // The privacy line follows the console's command and the consent package's setters.
    Enter("privacy age-over on");
    EXPECT_EQ(ads->consentAgeInfo->GetText(), "Age over kids protection limit: True\nConsent to collect data: False");
    EXPECT_EQ(SavedData::GetInt(Wrenfield::PrivacySettings::AGE_OVER_KIDS_PROTECTION_LIMIT_KEY, -1), 1);
    Wrenfield::PrivacySettings::SetDataCollectionConsent(true);
    EXPECT_EQ(ads->consentAgeInfo->GetText(), "Age over kids protection limit: True\nConsent to collect data: True");
    // A word that is neither on nor off is refused with an error, and the earlier value stays.
    Enter("privacy age-over maybe");
    EXPECT_TRUE(log.ContainsFragment(engine::LogType::Error, "Wrong format!"));
    EXPECT_TRUE(Wrenfield::PrivacySettings::age_over_kids_protection_limit());
    // The slots, the state and the active service are static and would otherwise reach the tests
    // that follow.
    AdServices::ResetForTests();
}

TEST_F(TabsTest, AssigningATestWithoutVariantsAndTypedPairs) {
    Wrenfield::AppConfigABTest test;
    test.test_id = 7;
    test.variants.emplace();  // an empty list: the test is assigned as a whole
    Wrenfield::AppConfig::settings.ab_tests.tests = {test};
    OpenConsole();
    // The settings were written directly, without a load, so the change of state is announced by
    // hand; the rows are built from it.
    Wrenfield::AppConfig::OnStateChanged(Wrenfield::AppConfig::STATE_LOADED);
    auto* ab = Tab<ContentAB>(Window().content_ab);
    ASSERT_EQ(ab->ab_test_groups.size(), 1u);
    ABTestGroup& row = *ab->ab_test_groups[0];
    EXPECT_EQ(row.text_label->GetText().find("Test 7"), 0u);
    EXPECT_TRUE(row.assign_test_button->GetGameObject().ActiveSelf());
    row.assign_test_button->onClick();
    EXPECT_EQ(SavedData::GetString("ab_test_id"), "7");
    // With no variant to pick, the variant is stored as "0".
    EXPECT_EQ(SavedData::GetString("ab_test_variant_id"), "0");
    EXPECT_EQ(Wrenfield::ABTesting::test_id(), 7);

    ab->custom_test_input_field->SetText("12");
    // The pair is accepted or refused as a whole. With "x" as the variant the valid 12 is not
    // stored either, and both the saved test and the typed text stay. Once both are numbers they
    // are saved and the fields are cleared.
    ab->custom_variant_input_field->SetText("x");
    ab->CustomAssign();
    EXPECT_EQ(SavedData::GetString("ab_test_id"), "7");
    EXPECT_EQ(ab->custom_test_input_field->GetText(), "12");
    ab->custom_variant_input_field->SetText("3");
    ab->CustomAssign();
    EXPECT_EQ(SavedData::GetString("ab_test_id"), "12");
    EXPECT_EQ(SavedData::GetString("ab_test_variant_id"), "3");
    EXPECT_EQ(ab->custom_test_input_field->GetText(), "");
}

TEST_F(TabsTest, TestRowsExpandIntoVariantsAndOnlyListedOnesAssign) {
    using Wrenfield::AppConfigABTest;
    using Wrenfield::AppConfigABTestVariant;
    AppConfigABTest listed;
    listed.test_id = 4;
    // The list has three entries, one of them null. The outer braces fill the optional and the
    // inner ones the vector.
    listed.variants = {{std::nullopt, AppConfigABTestVariant{2, R"({"speed":2})"}, AppConfigABTestVariant{3, ""}}};
    AppConfigABTest unlisted;  // no variant list at all
    unlisted.test_id = 9;
    Wrenfield::AppConfig::settings.ab_tests.tests = {std::nullopt, unlisted, listed};
    OpenConsole();
    Wrenfield::AppConfig::OnStateChanged(Wrenfield::AppConfig::STATE_LOADED);
    auto* ab = Tab<ContentAB>(Window().content_ab);
    EXPECT_EQ(ab->content->GetTransform().ChildCount(), 2) << "a null test gets no row";

    // The test without a list is a label: its buttons do nothing and it is not listed.
    ASSERT_EQ(ab->ab_test_groups.size(), 1u);
    // Rows follow the order of the tests, so with the null test left out the first child belongs
    // to test 9.
    auto* label = ab->content->GetTransform().Children()[0]->GetGameObject().GetComponent<ABTestGroup>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text_label->GetText().find("Test 9"), 0u);
    EXPECT_FALSE(label->assign_test_button->GetGameObject().ActiveSelf());
    EXPECT_FALSE(label->assign_test_button->IsInteractable());
    EXPECT_FALSE(label->expand_button->IsInteractable());
    // Calling the handler directly goes past the interactable flag, so this shows that the press
    // itself has no effect and not merely that the button is greyed out.
    label->assign_test_button->onClick();
    EXPECT_FALSE(SavedData::HasKey("ab_test_id"));

    ABTestGroup& row = *ab->ab_test_groups[0];
    // The caption counts the entries of the list, null included, while only the two real variants
    // get rows.
    EXPECT_NE(row.text_label->GetText().find("variants: 3"), std::string::npos) << row.text_label->GetText();
    ASSERT_EQ(row.ab_test_variant_groups.size(), 2u) << "a null variant gets no row";
    EXPECT_FALSE(row.expanded_group_object->ActiveSelf());
    row.expand_button->onClick();
    EXPECT_TRUE(row.expanded_group_object->ActiveSelf());
    EXPECT_EQ(row.expand_button_text->GetText(), "-");
    EXPECT_EQ(row.expand_button_image->GetColor(), engine::Color(0.5f, 0.5f, 0.5f, 1));
    row.expand_button->onClick();
    EXPECT_FALSE(row.expanded_group_object->ActiveSelf());
    EXPECT_EQ(row.expand_button_text->GetText(), "+");

    // Row 0 is variant 2, because the null entry ahead of it has no row. Assigning changes the
    // running test at once and also saves it, parameters included.
    row.ab_test_variant_groups[0]->assign_button->onClick();
    EXPECT_EQ(Wrenfield::ABTesting::test_id(), 4);
    EXPECT_EQ(Wrenfield::ABTesting::variant_id(), 2);
    EXPECT_EQ(Wrenfield::ABTesting::variant_parameters(), R"({"speed":2})");
    EXPECT_EQ(SavedData::GetString("ab_test_variant_parameters"), R"({"speed":2})");
    // The label with the current variant is read only after the tab has been shown, as it belongs
    // to the visible tab.
    Unlock();
    Show("A/B");
    EXPECT_EQ(ab->current_variant_id_label_text->GetText(), "2");
}

TEST_F(TabsTest, GameSpeedIsClampedAndLettersChangeNothing) {
    OpenConsole();
    auto* general = Tab<ContentGeneral>(Window().content_general);
    struct Case {
        std::string typed;
        float scale;
    };
    // The cases build on each other. Numbers are held between 0.25 and 5, so 10 becomes 5 and 0.1
    // becomes 0.25. "fast" and the empty text are no numbers and leave the 2 from the case before
    // them in force.
    for (const Case& c : std::vector<Case>{{"10", 5.0f}, {"0.1", 0.25f}, {"2", 2.0f}, {"fast", 2.0f}, {"", 2.0f}}) {
        general->ChangeGameSpeed(c.typed);
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), c.scale) << c.typed;
    }
    EXPECT_EQ(general->gameSpeedInput->GetText(), "2");
    // The step is signed and is added to the speed: 2 + (-0.25) = 1.75.
    general->DecreaseGameSpeed(-0.25f);
    EXPECT_EQ(general->gameSpeedInput->GetText(), "1.75");
}

TEST_F(TabsTest, StatsShowTheForcedAdTimeoutAndShortenTheTimers) {
    EXPECT_EQ(ContentStats::ForcedAdsTimeoutText(12.3456), "Forced Ads Timeout: 12.35");
    // A value below one loses its leading zero, and trailing zeros are not shown; exactly zero
    // switches to the ready text.
    EXPECT_EQ(ContentStats::ForcedAdsTimeoutText(0.5), "Forced Ads Timeout: .5");
    EXPECT_EQ(ContentStats::ForcedAdsTimeoutText(0.0), "Forced Ads Timeout: Ready To Show");
    OpenConsole();
    auto* stats = Tab<ContentStats>(Window().content_stats);
    stats->SetInterstitialTimer();
    EXPECT_EQ(AdServices::next_ad_delay, 1);
    EXPECT_DOUBLE_EQ(AdServices::forced_ads_timeout, 5.0);
    EXPECT_EQ(stats->shortened_timers_text->GetText(), "Restore Timers");
    // The same button works both ways: the first press shortens the timers and offers to restore
    // them, the second goes back.
    stats->SetInterstitialTimer();
    EXPECT_EQ(stats->shortened_timers_text->GetText(), "Shorten Timers");
    AdServices::ResetForTests();
}

TEST_F(TabsTest, VersionsTabHasOneRowPerList) {
    EXPECT_EQ((PackageVersion{"X", "1", engine::DateTime::Create(2025, 3, 5)}.ToString()), "X: 1 March 05, 2025");
    // Without a date the space after the version remains, so the expected texts below end their
    // undated lines with a blank.
    EXPECT_EQ((PackageVersion{"Kidoz SDK", "9.1.2", std::nullopt}.ToString()), "Kidoz SDK: 9.1.2 ");
    OpenConsole();
    const auto rows = Texts(*Tab<ContentText>(Window().content_versions));
    ASSERT_EQ(rows.size(), PackageVersions::RegisteredNames().size());
    EXPECT_EQ(rows.size(), 8u);  // the seven SDK lists and the analytics client's
    // The rows come in the order in which the lists are registered, and a list with several
    // packages puts one on each line of its row. Names, versions and dates are spelled out here,
    // so a change to one of these lists has to be repeated in these lines.
    EXPECT_EQ(rows[1], "Wrenfield Base: 2.1.92 October 15, 2025\n");
    EXPECT_EQ(rows[5], "Wrenfield Kidoz: 2.1.0 March 05, 2025\nKidoz SDK: 9.1.2 \nGreen Robot Event Bus: 3.3.1 \n");
    EXPECT_EQ(rows[7], "Wrenfield Pellix: 2.1.19 October 13, 2025\n");
}

TEST_F(TabsTest, SdkMessagesShowOldestFirstAndFollowTheirToggle) {
    using Wrenfield::SDKDebug;
    // A service started before the console must get its entry as well as one started later, so the
    // entries cannot rest on the start event alone.
    SDKDebug::InitDebugService(SDKDebug::ServiceName::WrenTools);  // before the console
    OpenConsole();
    SDKDebug::InitDebugService(SDKDebug::ServiceName::DeepLinking);  // after it
    ASSERT_EQ(SDKDebuggingEntry::instances().size(), 2u);
    EXPECT_EQ(SDKDebuggingEntry::instances()[1]->textTitle->GetText(), "DeepLinking");

    SDKDebug::Log(SDKDebug::ServiceName::WrenTools, "first");
    SDKDebug::Log(SDKDebug::ServiceName::WrenTools, "second");
    Unlock();
    Show("SDK Debugging Logs");
    auto* sdkLogs = Tab<ContentText>(Window().content_sdk_debugging_logs);
    const auto texts = Texts(*sdkLogs);
    ASSERT_EQ(texts.size(), 2u);
    // The row begins with the message, and more text follows on the next line, so only the
    // beginning is compared.
    EXPECT_EQ(texts[0].rfind("first\n", 0), 0u);
    ASSERT_EQ(SDKDebuggingLogEntry::instances().size(), 2u);
    // The service is switched off by default: its messages are kept and have rows, but the rows
    // stay hidden until the toggle below shows them.
    EXPECT_FALSE(SDKDebuggingLogEntry::instances()[0]->GetGameObject().ActiveSelf());

    SDKDebuggingEntry::instances()[0]->Toggle();
    EXPECT_EQ(SavedData::GetString("SDKDebugging_WrenTools_enabled"), "1");
    EXPECT_TRUE(SDKDebuggingLogEntry::instances()[0]->GetGameObject().ActiveSelf());
    EXPECT_EQ(SDKDebuggingEntry::instances()[0]->textButton->GetText(), "Enabled");
}

// The window's tabs are built at the first opening; what the game hands the console before
// that (a tab, a version list) waits, in its order, and the locked commands are there.
TEST_F(TabsTest, TheWindowIsBuiltWhenFirstOpenedWithWhatWaitedForIt) {
    Wrenfield::EventService::PellixTabController::RegisterPrefab();
    // Starts the console without building its window, so the calls up to Unlock work on a waiting
    // list.
    OpenConsole(false);
    EXPECT_FALSE(Console().WindowBuilt());
    EXPECT_TRUE(Window().custom_tabs.empty());
    EXPECT_TRUE(Console().IsLockedCommand("performance"));
    // Null here is no failure: there is no tab object yet, only a request that is kept for later.
    EXPECT_EQ(DebugConsole::AddTab("Pellix", Wrenfield::EventService::PellixTabController::PREFAB), nullptr);
    EXPECT_EQ(DebugConsole::AddTab("Gone", "DebugConsole_ContentLogs"), nullptr);
    // Removing a tab that is still waiting cancels the request, so the finished window has just
    // one tab more than the default ones.
    DebugConsole::RemoveTab("Gone");
    DebugConsole::AddSDKVersion({PackageVersion{"Late SDK", "1.0", std::nullopt}});

    Unlock();
    ASSERT_TRUE(Console().WindowBuilt());
    std::vector<std::string> tabs;
    for (const auto& tab : Window().custom_tabs) tabs.push_back(tab->Name());
    ASSERT_EQ(tabs.size(), DebugConsole::DEFAULT_TABS.size() + 1);
    EXPECT_EQ(tabs.front(), "Tab-Ads");
    EXPECT_EQ(tabs.back(), "Tab-Pellix");
    EXPECT_NE(Window().GetButtonForTab("Pellix"), nullptr);
    const auto versions = Texts(*Tab<ContentText>(Window().content_versions));
    // The late list adds its row after the registered ones.
    ASSERT_EQ(versions.size(), PackageVersions::RegisteredNames().size() + 1);
    EXPECT_EQ(versions.back(), "Late SDK: 1.0 \n");
}

TEST_F(TabsTest, AnalyticsTabJoinsTheConsole) {
    Wrenfield::EventService::PellixTabController::RegisterPrefab();
    OpenConsole();
    // The window is already built, so the tab's object is returned at once, unlike for a tab that
    // has to wait.
    engine::GameObject* tab = DebugConsole::AddTab("Pellix", Wrenfield::EventService::PellixTabController::PREFAB);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->Name(), "Tab-Pellix");
    EXPECT_NE(tab->GetComponent<Wrenfield::EventService::PellixTabController>(), nullptr);
    EXPECT_NE(Window().GetButtonForTab("Pellix"), nullptr);

    // The analytics client's information lines reach the SDK log, grey, only while open.
    Wrenfield::EventService::PellixLog::Info("closed");
    Unlock();
    Wrenfield::EventService::PellixLog::Info("open");
    // Copies the messages out of the shared queue so that exact lines can be counted. Other lines
    // may be in the queue, so its size is not checked.
    std::vector<std::string> lines;
    for (const auto& line : Wrenfield::SDKDebug::logQueue()) lines.push_back(line.message);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "<color=#808080>open</color>"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "<color=#808080>closed</color>"), 0);
}

}  // namespace

namespace {

TEST_F(TabsTest, ButtonMarksGoOnTheGamesButtonsOnceEach) {
    OpenConsole();
    engine::GameObject* play = engine::ui::CreateUiObject("Play");
    play->AddComponent<engine::ui::Button>();
    auto* general = Tab<ContentGeneral>(Window().content_general);
    general->TryShowAllButtonsClickArea();
    // The second call must replace the first call's marks and not add to them.
    general->TryShowAllButtonsClickArea();
    Frame();
    int marks = 0;
    for (engine::Transform* child : play->GetTransform().Children()) {
        // A mark that has been replaced may still hang on the button while it waits to be
        // destroyed, so it is not counted.
        if (!child->GetGameObject().IsDestroyScheduled() && child->GetGameObject().Name() == "DebugConsole_HitArea") ++marks;
    }
    EXPECT_EQ(marks, 1);
    EXPECT_EQ(general->hitboxes.size(), 1u) << "hidden buttons (the closed console's) get no mark";
    general->RemoveAllHitboxes();
    // ChildCount also includes children that are waiting to be destroyed, so a frame has to pass
    // before it can be zero.
    Frame();
    EXPECT_EQ(play->GetTransform().ChildCount(), 0);
}

}  // namespace
