/*
 * Runs the console tab, the integration check and the package version entry of the event service
 * against a client whose server answers the test supplies. The tab reads the client's state: it
 * shows the user id before the configuration arrives and the rules after it. Typed percentages and
 * presses go the other way, through the tab into the client and the clipboard.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/core/Prefabs.h"
#include "engine/io/Files.h"
#include "engine/ui/Clipboard.h"
#include "sdk/console/ui/ConsolePrefabs.h"
#include "sdk/console/versions/PackageVersions.h"
#include "sdk/eventservice/PellixPackageVersions.h"
#include "sdk/eventservice/PellixTabController.h"
#include "sdk/eventservice/PellixTest.h"
#include "tests/sdk/eventservice/PellixFixture.h"

namespace {

using namespace Wrenfield::EventService;
using Wrenfield::SavedData;
using nlohmann::json;

class ConsolePiecesTest : public testing_support::PellixClientFixture {
protected:
    // The prefabs must be registered before Instantiate can find the tab by name. Returns null
    // when no object could be made.
    PellixTabController* OpenTab() {
        Wrenfield::Utils::Debug::Console::ConsolePrefabs::Register();
        PellixTabController::RegisterPrefab();
        engine::GameObject* tab = engine::Prefabs::Instantiate(PellixTabController::PREFAB);
        return tab ? tab->GetComponent<PellixTabController>() : nullptr;
    }
};

TEST_F(ConsolePiecesTest, TabShowsIdAtOnceAndRulesOnceInitialised) {
    // The store is opened first so that the saved id and percentage are in place before the client
    // starts and reads them.
    StartStore();
    SavedData::SetString("pellix_pseudo_id_long", "-77");
    SavedData::SetDouble("pellix_percentage", 0.123456789012);
    StartClient();
    PellixTabController* tab = OpenTab();
    EXPECT_EQ(tab->UserIdText(), "User ID: -77");
    EXPECT_TRUE(tab->EventEntries().empty());

    json config = Config({"app_open"});
    config["customEvents"].push_back(Rule("coins", 0, 4, 0.5, false));
    // The index 0 is the coins rule: app_open comes from a different list of the configuration,
    // although the tab shows both in one series.
    config["customEvents"][0]["pr"] = json::array({{{"k", "tracked_on"}, {"v", "60;300"}}});
    AnswerConfig(config);
    // The saved 0.123456789012 is cut to ten characters, not rounded; rounding to eight decimals
    // would end in 79.
    EXPECT_EQ(tab->percentageInputField->GetText(), "0.12345678");
    const std::vector<std::string> entries = tab->EventEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0],
              "app_open\nEnabled: True\nMaximum times event can be tracked: infinite\n"
              "Maximum amount of additional parameters: -1\nPercentage of events tracked: 1\n");
    EXPECT_EQ(entries[1],
              "coins\nEnabled: False\nMaximum times event can be tracked: infinite\n"
              "Maximum amount of additional parameters: 4\nPercentage of events tracked: 0.5\n"
              "Custom Parameters: \n  'tracked_on': '60;300'\n");

    // Shown again: the entries are built once per tab.
    tab->SetEnabled(false);
    tab->SetEnabled(true);
    EXPECT_EQ(tab->EventEntries().size(), 2u);
}

TEST_F(ConsolePiecesTest, TypedPercentageIsParsedClampedAndUsed) {
    StartInitialised(Config({"app_open"}));
    PellixTabController* tab = OpenTab();
    struct Case {
        std::string typed;
        double used;
    };
    for (const Case& c : std::vector<Case>{{"0.75", 0.75}, {"0,25", 0.25}, {"7", 1.0}, {"lots", 0.0}}) {
        // The field is filled without its change notification, so the explicit SetCurrentValue
        // call is what applies the text. A comma works as the decimal point, 7 is clamped to 1,
        // and unreadable text counts as 0.
        tab->percentageInputField->SetTextWithoutNotify(c.typed);
        tab->SetCurrentValue();
        EXPECT_DOUBLE_EQ(PellixWrapper::UserPercentage(), c.used) << c.typed;
    }
    // The last case typed "lots", so the percentage in use from here on is 0.
    EXPECT_EQ(PellixWrapper::UserPercentageString(), "0");
    // At 0 every rule with p of 0 or more takes this player.
    std::vector<SendResult> results;
    PellixWrapper::TryTrackEvent("app_open", nullptr, EventType::defaultEvent,
                                 [&](SendResult r) { results.push_back(r); });
    ASSERT_EQ(posts.size(), 1u);
}

TEST_F(ConsolePiecesTest, PressingTheIdCopiesItAndShowsANoteForASecond) {
    StartInitialised(Config({"app_open"}));
    PellixTabController* tab = OpenTab();
    const std::string id = std::to_string(PellixWrapper::UserID());
    tab->OnClickUserId();
    EXPECT_EQ(engine::Clipboard::GetText(), id);
    EXPECT_EQ(tab->UserIdText(), "User ID copied");
    // A frame lasts a tenth of a second, so the note is still there after 0.5 s and gone after 1.2
    // s.
    Frames(5);
    EXPECT_EQ(tab->UserIdText(), "User ID copied");
    Frames(7);
    EXPECT_EQ(tab->UserIdText(), "User ID: " + id);
}

TEST_F(ConsolePiecesTest, IntegrationCheckAndVersionEntry) {
    Wrenfield::EventService::PellixTest check;
    EXPECT_EQ(check.name, "Pellix");
    EXPECT_EQ(check.needed_scripting_symbols, std::vector<std::string>{"GEN_PELLIX"});
    EXPECT_EQ(check.CheckIfScriptingSymbolsWereAdded(), Wrenfield::IntegrationTestResult::Result::Succeeded);
    EXPECT_EQ(check.scripting_define_symbols, std::vector<std::string>{"GEN_PELLIX"});
    // The same check object is asked twice. It looks at the client's state at each call, so the
    // answer changes once the client is initialised.
    EXPECT_EQ(check.CheckIfPackagesInitialised(), Wrenfield::IntegrationTestResult::Result::Failed);
    StartInitialised(Config({"app_open"}));
    EXPECT_EQ(check.CheckIfPackagesInitialised(), Wrenfield::IntegrationTestResult::Result::Succeeded);

    EXPECT_EQ(PellixPackageVersions::GetMajorVersion(), 2);
    EXPECT_EQ(PellixPackageVersions::GetMinorVersion(), 1);
    ASSERT_EQ(PellixPackageVersions::Versions().size(), 1u);
    EXPECT_EQ(PellixPackageVersions::Versions()[0].ToString(), "Wrenfield Pellix: 2.1.19 October 13, 2025");
    const auto lists = Wrenfield::Utils::Debug::Console::PackageVersions::RegisteredNames();
    // Being listed exactly once means that using the class above did not add a second entry for
    // it.
    EXPECT_EQ(std::count(lists.begin(), lists.end(), "PellixPackageVersions"), 1);
}

}  // namespace
