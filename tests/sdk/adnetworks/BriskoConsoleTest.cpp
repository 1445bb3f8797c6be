/*
 * Checks what a developer sees of this ad network in the debug console: the integration check's
 * verdicts, the messages and button colours of the content tab, and the list of package versions.
 * The tab tests build the tab by hand and attach just the widgets that the called methods use,
 * then read text and colour back from those widgets. The integration check depends on static
 * registries, so its steps build on one another and their order matters.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "sdk/adnetworks/brisko/BriskoPackageVersions.h"
#include "sdk/adnetworks/brisko/BriskoTest.h"
#include "sdk/adnetworks/brisko/BriskoWrapper.h"
#include "sdk/adnetworks/brisko/ContentBrisko.h"
#include "sdk/console/integration/IntegrationTestRegistry.h"
#include "tests/sdk/adnetworks/BriskoFixture.h"

namespace {

using Result = Wrenfield::IntegrationTestResult::Result;
using Wrenfield::Utils::Debug::ContentBrisko;

class BriskoConsoleTest : public testing_support::BriskoFixture {};

TEST_F(BriskoConsoleTest, TheCheckWarnsWhileAdsAreOffAndFailsWithoutABriskoSlot) {
    Wrenfield::IntegrationTestRegistry::RegisterClass(Wrenfield::Ads::BriskoTest::WRAPPER_CLASS);
    // Only the wrapper class is registered so far. The check needs the client class as well and
    // succeeds once both are known.
    EXPECT_EQ(Wrenfield::Ads::BriskoTest().CheckIfPackagesWereAdded(), Result::Failed);  // the client is missing
    Wrenfield::IntegrationTestRegistry::RegisterClass(Wrenfield::Ads::BriskoTest::CLIENT_CLASS);
    EXPECT_EQ(Wrenfield::Ads::BriskoTest().CheckIfPackagesWereAdded(), Result::Succeeded);

    Wrenfield::Ads::BriskoWrapper::RegisterAdService();
    // Guards the next line: the warning stands for ads being off as a whole, even though the
    // network's service is registered.
    ASSERT_EQ(Wrenfield::AdServices::state(), Wrenfield::AdServices::STATE_DISABLED);
    EXPECT_EQ(Wrenfield::Ads::BriskoTest().CheckIfPackagesInitialised(), Result::Warning);

    // Network 17 runs, but no location offers one of its ads.
    Register(7);
    Apply(Config().Network(17).Network(7).Location("between_scenes", {Ad(7, "k", "interstitial")}));
    // With the ad services out of the disabled state, the Failed below comes from the absent slot
    // and not from the case that gave the warning.
    ASSERT_NE(Wrenfield::AdServices::state(), Wrenfield::AdServices::STATE_DISABLED);
    EXPECT_EQ(Wrenfield::Ads::BriskoTest().CheckIfPackagesInitialised(), Result::Failed);
    // The class registry is static, so the names registered here are removed before another test
    // counts on their absence.
    Wrenfield::IntegrationTestRegistry::ResetForTests();
}

TEST_F(BriskoConsoleTest, ABlankFilterIsRefusedInRedAndSendsNothing) {
    client->InitNativeBridge();
    client->Init();
    auto* tab = engine::GameObject::Create("Tab")->AddComponent<ContentBrisko>();
    tab->action_message = engine::GameObject::Create("Message")->AddComponent<engine::ui::Text>();
    tab->input_ad_filter = engine::GameObject::Create("Filter")->AddComponent<engine::ui::InputField>();
    tab->ad_filters_list_text = engine::GameObject::Create("Filters")->AddComponent<engine::ui::Text>();

    // Three spaces are not an empty string, so this shows that a filter of white space alone is
    // refused too.
    tab->input_ad_filter->SetText("   ");
    tab->OnAddFilter();
    EXPECT_EQ(tab->action_message->GetText(), "Ad Filter cannot be empty.");
    EXPECT_EQ(tab->action_message->GetColor(), ContentBrisko::error_message_color);
    EXPECT_TRUE(tessan().CallsOf("addFilter").empty());
    EXPECT_EQ(tessan().CallsOf("getFilters").size(), 1u);  // the list is refreshed all the same

    tab->input_ad_filter->SetText("toys");
    tab->OnAddFilter();
    EXPECT_EQ(tab->action_message->GetText(), "Successfully added filter.");
    // The list text puts a line break after the filter, even when it is the only one.
    EXPECT_EQ(tab->ad_filters_list_text->GetText(), "toys\n");

    tab->OnClearTargetCampaign();
    EXPECT_EQ(tab->action_message->GetText(), "Cleared target ad campaign.");
    // The refusal above had set the error colour, so this also shows that a later success sets the
    // colour anew.
    EXPECT_EQ(tab->action_message->GetColor(), ContentBrisko::successful_message_color);
}

TEST_F(BriskoConsoleTest, CachedVideoSlotsColourBothVideoButtons) {
    auto adapter = std::make_shared<Wrenfield::Ads::BriskoWrapper>();
    auto* tab = engine::GameObject::Create("Tab")->AddComponent<ContentBrisko>();
    tab->cached_interstitial_video_button_image = engine::GameObject::Create("A")->AddComponent<engine::ui::Image>();
    tab->cached_rewarded_video_button_image = engine::GameObject::Create("B")->AddComponent<engine::ui::Image>();
    tab->cached_interstitial_button_image = engine::GameObject::Create("C")->AddComponent<engine::ui::Image>();
    for (const char* type : {"interstitial", "video", "interstitial_video"}) {
        auto ad = std::make_shared<Wrenfield::AdData>(17, "b", "b", type, nullptr);
        // Both video types are marked cached and the plain interstitial is not, so the third
        // button shows that the colour follows its own type. Converting to std::string compares
        // the text; two char pointers would compare addresses.
        ad->is_ad_cached = std::string(type) != "interstitial";
        tab->ads.push_back(ad);
    }
    tab->UpdateCachedButtonsState();
    EXPECT_EQ(tab->cached_interstitial_video_button_image->GetColor(), ContentBrisko::cached_color);
    EXPECT_EQ(tab->cached_rewarded_video_button_image->GetColor(), ContentBrisko::cached_color);
    EXPECT_EQ(tab->cached_interstitial_button_image->GetColor(), ContentBrisko::not_cached_color);
}

TEST(BriskoPackageVersionsTest, ListsThePackageThenItsNativeLibraries) {
    const auto& list = Wrenfield::Ads::BriskoPackageVersions::packageVersions();
    ASSERT_EQ(list.size(), 3u);
    // The texts are literals, so a change to the package or library versions has to be made here
    // as well. The package entry carries a date, while the library entry checked below has none.
    EXPECT_EQ(list[0].ToString(), "Wrenfield Brisko: 2.1.19 August 19, 2025");
    EXPECT_EQ(list[1].version, "2.12.1");
    EXPECT_EQ(list[2].version, "1.2.24");
    EXPECT_FALSE(list[1].date);
}

}  // namespace
