#include <gtest/gtest.h>

#include <fstream>

#include "engine/io/Files.h"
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
    PellixTabController* OpenTab() {
        return engine::GameObject::Create("PellixTab")->AddComponent<PellixTabController>();
    }
};

TEST_F(ConsolePiecesTest, TabShowsIdAtOnceAndRulesOnceInitialised) {
    StartStore();
    SavedData::SetString("pellix_pseudo_id_long", "-77");
    SavedData::SetDouble("pellix_percentage", 0.123456789012);
    StartClient();
    PellixTabController* tab = OpenTab();
    EXPECT_EQ(tab->userIDText, "User ID: -77");
    EXPECT_TRUE(tab->eventEntries.empty());

    json config = Config({"app_open"});
    config["customEvents"].push_back(Rule("coins", 0, 4, 0.5, false));
    config["customEvents"][0]["pr"] = json::array({{{"k", "tracked_on"}, {"v", "60;300"}}});
    AnswerConfig(config);
    EXPECT_EQ(tab->percentageInputText, "0.12345678");
    ASSERT_EQ(tab->eventEntries.size(), 2u);
    EXPECT_EQ(tab->eventEntries[0],
              "app_open\nEnabled: True\nMaximum times event can be tracked: infinite\n"
              "Maximum amount of additional parameters: -1\nPercentage of events tracked: 1\n");
    EXPECT_EQ(tab->eventEntries[1],
              "coins\nEnabled: False\nMaximum times event can be tracked: infinite\n"
              "Maximum amount of additional parameters: 4\nPercentage of events tracked: 0.5\n"
              "Custom Parameters: \n  'tracked_on': '60;300'\n");

    // Shown again: the entries are built once per tab.
    tab->SetEnabled(false);
    tab->SetEnabled(true);
    EXPECT_EQ(tab->eventEntries.size(), 2u);
}

TEST_F(ConsolePiecesTest, TypedPercentageIsParsedClampedAndUsed) {
    StartInitialised(Config({"app_open"}));
    PellixTabController* tab = OpenTab();
    struct Case {
        std::string typed;
        double used;
    };
    for (const Case& c : std::vector<Case>{{"0.75", 0.75}, {"0,25", 0.25}, {"7", 1.0}, {"lots", 0.0}}) {
        tab->percentageInputText = c.typed;
        tab->SetCurrentValue();
        EXPECT_DOUBLE_EQ(PellixWrapper::UserPercentage(), c.used) << c.typed;
    }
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
    EXPECT_EQ(PellixHooks::ClipboardText(), id);
    EXPECT_EQ(tab->userIDText, "User ID copied");
    Frames(5);
    EXPECT_EQ(tab->userIDText, "User ID copied");
    Frames(7);
    EXPECT_EQ(tab->userIDText, "User ID: " + id);
}

TEST_F(ConsolePiecesTest, IntegrationCheckAndVersionEntry) {
    Wrenfield::EventService::PellixTest check;
    EXPECT_EQ(check.name, "Pellix");
    EXPECT_EQ(check.needed_scripting_symbols, std::vector<std::string>{"GEN_PELLIX"});
    EXPECT_EQ(check.CheckIfScriptingSymbolsWereAdded(), IntegrationResult::Succeeded);
    EXPECT_EQ(check.scripting_define_symbols, std::vector<std::string>{"GEN_PELLIX"});
    EXPECT_EQ(check.CheckIfPackagesInitialised(), IntegrationResult::Failed);
    StartInitialised(Config({"app_open"}));
    EXPECT_EQ(check.CheckIfPackagesInitialised(), IntegrationResult::Succeeded);

    EXPECT_EQ(PellixPackageVersions::GetMajorVersion(), 2);
    EXPECT_EQ(PellixPackageVersions::GetMinorVersion(), 1);
    std::vector<std::string> lines;
    PellixHooks::AddSdkVersion() = [&](const std::vector<PackageVersion>& versions) {
        for (const auto& v : versions) lines.push_back(v.ToString());
    };
    PellixPackageVersions().OnPackageVersionAdd();
    EXPECT_EQ(lines, std::vector<std::string>{"Wrenfield Pellix: 2.1.19 October 13, 2025"});
}

TEST_F(ConsolePiecesTest, ClientAddsTheTabWhenItsLayoutExists) {
    std::vector<std::pair<std::string, std::string>> tabs;
    const auto recordTabs = [&] {
        PellixHooks::AddConsoleTab() = [&](const std::string& name, const std::string& resource) {
            tabs.emplace_back(name, resource);
        };
    };
    const auto assets = folder.Path() / "assets";
    std::filesystem::create_directories(assets);
    engine::Resources::SetRoot(assets);
    recordTabs();
    StartClient();
    EXPECT_TRUE(tabs.empty());

    std::ofstream(assets / "DebugConsole_ContentPellix.json") << "{}";
    Relaunch();
    recordTabs();
    StartClient();
    ASSERT_EQ(tabs.size(), 1u);
    EXPECT_EQ(tabs[0], (std::pair<std::string, std::string>{"Pellix", "DebugConsole_ContentPellix"}));
}

}  // namespace
