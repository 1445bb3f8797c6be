#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "sdk/core/UIWebView.h"
#include "tests/sdk/core_browser/BrowserFixture.h"

namespace browser_test {
namespace {

using platform::browser::Subview;
using Wrenfield::IABrowser::UIWebView;

class UIWebViewTest : public BrowserTest {
protected:
    // A web view on an inactive object, so its layout is set before it is enabled.
    UIWebView& MakeView(const char* name, engine::Rect rect, engine::Vector2 screen = {1080, 1920}) {
        auto* object = engine::GameObject::Create(name);
        // The object must be inactive before the component is added, otherwise the view would be
        // enabled and shown with a layout that is not set yet.
        object->SetActive(false);
        auto* view = object->AddComponent<UIWebView>();
        view->screenSize = screen;
        view->SetScreenRect(rect);
        return *view;
    }

    // Uses the same order as the arguments of showSubview and resizeSubview: top, bottom, left,
    // right.
    static std::vector<int> Margins(const Subview& s) { return {s.top, s.bottom, s.left, s.right}; }
};

TEST_F(UIWebViewTest, EnablingShowsTheSubviewOverTheRectangle) {
    struct Case {
        const char* name;
        engine::Rect rect;
        std::vector<int> margins;  // top, bottom, left, right
    };
    // Rectangles are measured from the bottom left, margins from each screen edge. For "inset",
    // top is 1920 - (200 + 1000) = 720 and right is 1080 - (40 + 960) = 80. In the last case top
    // is 1920 - 120.5 = 1799.5, cut to 1799, and right is 969.1, cut to 969.
    const Case cases[] = {
        {"whole screen", {0, 0, 1080, 1920}, {0, 0, 0, 0}},
        {"inset", {40, 200, 960, 1000}, {720, 200, 40, 80}},
        {"fractions are cut toward zero", {10.9f, 20.5f, 100.0f, 100.0f}, {1799, 20, 10, 969}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Native().ClearCalls();
        UIWebView& view = MakeView(c.name, c.rect);
        view.GetGameObject().SetActive(true);
        EXPECT_EQ(UIWebView::CurrentInstance(), &view);
        EXPECT_TRUE(view.GraphicEnabled());
        const auto shows = Native().CallsOf("showSubview");
        ASSERT_EQ(shows.size(), 1u);
        EXPECT_EQ(Margins(Native().CurrentSubview()), c.margins);
        // Frees the subview for the next case, whose view would otherwise find it taken and
        // deactivate itself.
        view.GetGameObject().SetActive(false);
        EXPECT_EQ(UIWebView::CurrentInstance(), nullptr);
    }
}

TEST_F(UIWebViewTest, ALayoutChangeResizesAndDisablingHidesWithoutClearingTheCache) {
    UIWebView& view = MakeView("web", {0, 0, 1080, 1920});
    view.GetGameObject().SetActive(true);
    view.SetLink("https://example.com/news");
    EXPECT_EQ(Native().CurrentSubview().address, "https://example.com/news");

    view.SetScreenRect({100, 100, 880, 1720});
    const auto resizes = Native().CallsOf("resizeSubview");
    ASSERT_EQ(resizes.size(), 1u);
    // Each side works out to 100, for example right = 1080 - (100 + 880) and top = 1920 - (100 +
    // 1720).
    EXPECT_EQ(resizes[0].args, (std::vector<std::string>{"100", "100", "100", "100"}));

    view.SetEnabled(false);
    EXPECT_FALSE(view.GraphicEnabled());
    // The argument says whether to clear the cache as well.
    EXPECT_EQ(Native().CallsOf("hideSubview").at(0).args, std::vector<std::string>{"false"});
    EXPECT_FALSE(Native().CurrentSubview().shown);
    EXPECT_EQ(UIWebView::CurrentInstance(), nullptr);
}

TEST_F(UIWebViewTest, PageScriptMessagesArePassedOnWhileTheViewOwnsTheSubview) {
    UIWebView& view = MakeView("web", {0, 0, 1080, 1920});
    std::vector<std::string> received;
    view.OnJsValueReceived += [&](const std::string& text) { received.push_back(text); };
    view.GetGameObject().SetActive(true);
    view.SetHtml("<button onclick='send(1)'>");
    Native().SendJSCallback("tapped");
    // The message has to be delivered while the view is still active, because the next line ends
    // its subscription.
    Settle();
    view.GetGameObject().SetActive(false);
    view.GetGameObject().SetActive(true);  // enabled again: still one subscription
    Native().SendJSCallback("again");
    Settle();
    view.GetGameObject().SetActive(false);
    Native().SendJSCallback("after");
    Settle();
    EXPECT_EQ(received, (std::vector<std::string>{"tapped", "again"}));
}

TEST_F(UIWebViewTest, ASecondViewDeactivatesItselfAndTheFirstKeepsTheSubview) {
    UIWebView& first = MakeView("first", {0, 0, 1080, 1920});
    first.GetGameObject().SetActive(true);
    UIWebView& second = MakeView("second", {10, 10, 100, 100});
    second.GetGameObject().SetActive(true);

    EXPECT_TRUE(log.Contains(engine::LogType::Warning, UIWebView::ONLY_ONE_WARNING));
    EXPECT_FALSE(second.GetGameObject().ActiveSelf());
    EXPECT_EQ(UIWebView::CurrentInstance(), &first);
    EXPECT_EQ(Native().CallsOf("showSubview").size(), 1u);
    // The second view never held the subview, so its own deactivation must not hide the one that
    // the first view is showing.
    EXPECT_TRUE(Native().CallsOf("hideSubview").empty());
    EXPECT_TRUE(Native().CurrentSubview().shown);
    EXPECT_EQ(Margins(Native().CurrentSubview()), (std::vector<int>{0, 0, 0, 0}));
}

}  // namespace
}  // namespace browser_test
