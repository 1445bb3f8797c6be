#include <gtest/gtest.h>

#include "sdk/core/PrivacyPolicyController.h"
#include "tests/sdk/core_browser/BrowserFixture.h"

namespace browser_test {
namespace {

using Wrenfield::AppConfig;
using Wrenfield::PrivacyPolicyController;

class PrivacyPolicyControllerTest : public BrowserTest {
protected:
    // The handler is a static pointer, so it would outlive the test that set it and divert Show in
    // the next one. It is cleared before the base fixture takes the rest down.
    void TearDown() override {
        PrivacyPolicyController::CustomPrivacyPolicyHandler = nullptr;
        BrowserTest::TearDown();
    }
};

TEST_F(PrivacyPolicyControllerTest, AConfiguredLinkIsOpened) {
    ApplyConfig({{"privacy_policy_link", "https://example.com/our-privacy"}});
    PrivacyPolicyController::Show();
    EXPECT_EQ(OpenedPages(), std::vector<std::string>{"https://example.com/our-privacy"});
}

TEST_F(PrivacyPolicyControllerTest, WithoutALinkTheAccountsPageIsOpened) {
    engine::BuildSettings::Set(PrivacyPolicyController::PRIVACY_POLICY_THIMBLE_SETTING, "https://thimble.test/pp");
    engine::BuildSettings::Set(PrivacyPolicyController::PRIVACY_POLICY_COPPERLINE_SETTING, "https://copper.test/pp");
    engine::BuildSettings::Set(PrivacyPolicyController::PRIVACY_POLICY_LARKSPUR_SETTING, "https://lark.test/pp");
    engine::BuildSettings::Set(PrivacyPolicyController::PRIVACY_POLICY_WRENFIELD_SETTING, "https://wren.test/pp");
    struct Case {
        const char* bundleId;
        const char* page;
    };
    // The last bundle id matches none of the known publishers and falls back to the same page as
    // the com.wrenfield one.
    for (const Case& c : {Case{"com.thimble.pets", "https://thimble.test/pp"},
                          Case{"com.copperline.pets", "https://copper.test/pp"},
                          Case{"games.larkspur.pets", "https://lark.test/pp"},
                          Case{"com.wrenfield.app.pets", "https://wren.test/pp"},
                          Case{"org.someone.else", "https://wren.test/pp"}}) {
        SCOPED_TRACE(c.bundleId);
        // The configuration is started again for each bundle id, since the page depends on the id
        // it was started with.
        StartConfigFor(c.bundleId);
        ASSERT_TRUE(AppConfig::InitData(Document("GB", {{"privacy_policy_link", ""}})));
        EXPECT_EQ(PrivacyPolicyController::GetPrivacyPolicyURL(), c.page);
    }

    Native().ClearCalls();
    // The configuration of the loop's last case is still in force, so Show has to open the
    // fallback page.
    PrivacyPolicyController::Show();
    EXPECT_EQ(OpenedPages(), std::vector<std::string>{"https://wren.test/pp"});
}

TEST_F(PrivacyPolicyControllerTest, ACustomHandlerTakesOver) {
    struct Handler : Wrenfield::ICustomPrivacyHandler {
        int shown = 0;
        void Show() override { ++shown; }
    } handler;
    // The controller gets only the address of this local object and does not own it.
    PrivacyPolicyController::CustomPrivacyPolicyHandler = &handler;
    PrivacyPolicyController::Show();
    EXPECT_EQ(handler.shown, 1);
    EXPECT_TRUE(OpenedPages().empty());
}

}  // namespace
}  // namespace browser_test
