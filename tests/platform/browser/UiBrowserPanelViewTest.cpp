/*
 * Takes the browser panel view through show, scene load, hide and show again, reading the result
 * from ShownAddress and from the Close button found among the live objects.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "platform/browser/UiBrowserPanelView.h"
#include "tests/support/EngineFixture.h"

namespace {

using platform::browser::BrowserPanel;
using platform::browser::UiBrowserPanelView;

class UiBrowserPanelViewTest : public testing_support::EngineTest {};

TEST_F(UiBrowserPanelViewTest, ShowsTheAddressOverScenesAndHides) {
    UiBrowserPanelView view;
    EXPECT_EQ(view.ShownAddress(), "");
    view.ShowPanel(BrowserPanel{"https://example.org/privacy", {}});
    EXPECT_EQ(view.ShownAddress(), "https://example.org/privacy");
    ASSERT_NE(engine::GameObject::Find("Close"), nullptr);
    EXPECT_NE(engine::GameObject::Find("Close")->GetComponent<engine::ui::Button>(), nullptr);

    engine::SceneManager::RegisterScene("Elsewhere", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Elsewhere");
    // One frame runs after the load, so the address is read once the new scene is in place.
    Frame();
    EXPECT_EQ(view.ShownAddress(), "https://example.org/privacy") << "the panel survives scene loads";

    view.HidePanel();
    EXPECT_EQ(view.ShownAddress(), "");
    // Hiding is not final: the same view can be shown again with another address.
    view.ShowPanel(BrowserPanel{"about:html", {}});
    EXPECT_EQ(view.ShownAddress(), "about:html");
}

}  // namespace
