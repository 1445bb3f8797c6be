#include <gtest/gtest.h>

#include "tests/sdk/core_browser/BrowserFixture.h"

namespace browser_test {
namespace {

using platform::browser::BrowserPanel;

// Records what the window would draw.
class RecordingView : public platform::browser::IBrowserPanelView {
public:
    // Keeps one entry per call, so a page that replaces another shows up as a second address
    // rather than overwriting the first.
    void ShowPanel(const BrowserPanel& panel) override { shown.push_back(panel.address); }
    void HidePanel() override { ++hidden; }
    std::vector<std::string> shown;
    int hidden = 0;
};

class BrowserStandInTest : public BrowserTest {
protected:
    // The notifications the app received, as "event argument...".
    void Watch() {
        auto& b = Browser();
        b.BrowserStartedLoadingEvent += [this](const std::string& u) { events.push_back("started " + u); };
        b.BrowserHttpResponseEvent += [this](const std::string& u, const std::string& c) {
            events.push_back("response " + u + " " + c);
        };
        b.BrowserFinishedLoadingEvent += [this](const std::string& u) { events.push_back("finished " + u); };
        b.BrowserFinishedLoadingWithErrorEvent += [this](const std::string& u, const std::string& e) {
            events.push_back("error " + u + " " + e);
        };
        b.BrowserClosedEvent += [this] { events.push_back("closed"); };
    }
    std::vector<std::string> events;
};

TEST_F(BrowserStandInTest, PagesLoadAsTheDeviceAndThePackageAllow) {
    Watch();
    const std::string offlinePage = "file:///android_asset/PrivacyPolicy/PrivacyPolicyNoWifi.html?redirectUrl=x";
    const std::string missing = "file:///android_asset/PrivacyPolicy/Missing.html";

    Browser().OpenURL("https://example.com/");
    Browser().OpenLocalFile("PrivacyPolicy/PrivacyPolicyNoWifi.html?redirectUrl=x");
    Browser().OpenLocalFile("PrivacyPolicy/Missing.html");
    // Going offline here, before Settle has delivered anything, must not spoil the three earlier
    // loads: a load's outcome follows the connection at the moment its page was opened.
    Offline();
    Browser().OpenURL("https://example.com/b");
    Settle();
    // Only the web page that loads has a response between start and finish. Packaged files involve
    // no HTTP exchange, and the offline load fails before any status exists.
    EXPECT_EQ(events, (std::vector<std::string>{
                          "started https://example.com/", "response https://example.com/ 200",
                          "finished https://example.com/", "started " + offlinePage, "finished " + offlinePage,
                          "started " + missing, "error " + missing + " net::ERR_FILE_NOT_FOUND",
                          "started https://example.com/b", "error https://example.com/b net::ERR_INTERNET_DISCONNECTED"}));
}

TEST_F(BrowserStandInTest, ThePanelShowsTheOpenPageAndItsCloseControlClosesTheBrowser) {
    auto view = std::make_shared<RecordingView>();
    Native().SetPanelView(view);
    Watch();

    EXPECT_FALSE(Browser().IsInAppBrowserOpened());
    Browser().LoadHTML("<p>hello</p>");
    Browser().OpenURL("https://example.com/");
    EXPECT_TRUE(Browser().IsInAppBrowserOpened());
    // Markup has no address of its own, so the view is given "about:html" for it.
    EXPECT_EQ(view->shown, (std::vector<std::string>{"about:html", "https://example.com/"}));
    EXPECT_EQ(Native().Panel()->address, "https://example.com/");

    Native().PressClose();
    Native().PressClose();  // already closed: nothing more
    // Closing by call is as silent as the second press once the browser is closed: three closes
    // give one HidePanel and one "closed".
    Browser().CloseBrowser();
    Settle();
    EXPECT_FALSE(Browser().IsInAppBrowserOpened());
    EXPECT_FALSE(Native().Panel());
    EXPECT_EQ(view->hidden, 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "closed"), 1);
}

TEST_F(BrowserStandInTest, ScriptedLoadsAndHeldNotifications) {
    Watch();
    // The outcome has to be queued before the page opens, because the next load uses it up.
    Native().QueueLoadOutcome({.statusCode = "503"});
    Native().HoldNotifications(true);
    Browser().OpenURL("https://example.com/");
    Settle();
    EXPECT_TRUE(events.empty()) << "held back";

    Native().HoldNotifications(false);
    Settle();
    // Entry 0 is the "started" event, so the scripted status is found at index 1.
    EXPECT_EQ(events.at(1), "response https://example.com/ 503");

    events.clear();
    Native().SetAutoLoad(false);
    Browser().OpenURL("https://example.com/quiet");
    Settle();
    EXPECT_TRUE(events.empty()) << "with automatic loading off, only the test speaks";
}

TEST_F(BrowserStandInTest, CallsWithTheWrongArgumentsFailLikeJavaAndChangeNothing) {
    // The bridge is called without going through Browser(), whose setup calls would be recorded
    // and make the final check on Calls() fail.
    platform::android::AndroidJavaClass bridge(StandIn::BRIDGE_CLASS);
    EXPECT_THROW(bridge.CallStatic<void>("openURL", std::string("https://example.com/")),
                 platform::android::JavaException)
        << "no options";
    EXPECT_THROW(bridge.CallStatic<void>("showSubview", 1, 2, 3), platform::android::JavaException);
    EXPECT_THROW(bridge.CallStatic<void>("openPopup"), platform::android::JavaException);
    auto options = platform::android::AndroidJavaObject::New(StandIn::OPTIONS_CLASS);
    EXPECT_THROW(options.Set("navigation_enabled", std::string("yes")), platform::android::JavaException);
    EXPECT_THROW(options.Set("zoom_enabled", true), platform::android::JavaException);
    EXPECT_FALSE(Native().IsOpen());
    // A refused call throws before it is recorded, so the list stays empty.
    EXPECT_TRUE(Native().Calls().empty());
}

}  // namespace
}  // namespace browser_test
