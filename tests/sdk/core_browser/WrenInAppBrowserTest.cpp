/*
 * Tests the app's browser object in both directions. Outgoing operations must reach the Java
 * library under the right method names with the right arguments and options, and incoming
 * notifications must cross from the library's thread to the main thread in their order. The object
 * is created at first use, which registers a listener and the activity with the library. Tests
 * that compare the whole call list therefore have to allow for those two calls or clear them
 * first.
 */
#include <gtest/gtest.h>

#include <thread>

#include "sdk/core/WrenInAppBrowserBackends.h"
#include "tests/sdk/core_browser/BrowserFixture.h"

namespace browser_test {
namespace {

using platform::browser::PageOptions;
using Wrenfield::IABrowser::DisplayOptions;

class WrenInAppBrowserTest : public BrowserTest {};

TEST_F(WrenInAppBrowserTest, FirstUseHandsTheLibraryAListenerAndTheActivity) {
    // The fixture's SetUp has dropped any earlier instance, and exists() asks without creating
    // one.
    EXPECT_FALSE(WrenInAppBrowser::exists());
    Browser();
    EXPECT_TRUE(WrenInAppBrowser::exists());
    const auto calls = Native().Calls();
    ASSERT_EQ(calls.size(), 2u);
    // The listener is handed over before the activity.
    EXPECT_EQ(calls[0].method, "setDelegate");
    EXPECT_EQ(calls[1].method, "setActivity");
    EXPECT_TRUE(Native().HasDelegate());
    EXPECT_TRUE(Native().HasActivity());

    Browser();
    EXPECT_EQ(Native().Calls().size(), 2u) << "one instance per run";
}

TEST_F(WrenInAppBrowserTest, WithoutTheLibraryTheFailureReachesTheCallerAndLeavesNoInstance) {
    platform::android::JavaRuntime::UnregisterClass(StandIn::BRIDGE_CLASS);
    // The exception passes through instance() to the caller. Nothing half built stays behind, so a
    // later use can try again from the start.
    EXPECT_THROW(Browser(), platform::android::JavaException);
    EXPECT_FALSE(WrenInAppBrowser::exists());

    StandIn::Install();
    EXPECT_NO_THROW(Browser().OpenURL("https://example.com/"));
    EXPECT_EQ(OpenedPages(), std::vector<std::string>{"https://example.com/"});
}

TEST_F(WrenInAppBrowserTest, OpenWithoutOptionsTakesNavigationFromTheConfiguration) {
    struct Case {
        const char* name;
        std::optional<bool> allowNavigation;  // nothing: no configuration applied
        bool navigation;
    };
    for (const Case& c : {Case{"no configuration", std::nullopt, false}, Case{"allowed", true, true},
                          Case{"not allowed", false, false}}) {
        SCOPED_TRACE(c.name);
        ResetSdk();
        // Keeps the previous case's pages, which were opened with other options, out of the loops
        // below.
        Native().ClearCalls();
        // With no configuration applied, navigation has to come out as off.
        if (c.allowNavigation) ApplyConfig({{"allow_webview_navigation", *c.allowNavigation}});

        Browser().OpenURL("https://example.com/");
        Browser().OpenLocalFile("Help/Index.html");
        Browser().LoadHTML("<p>hi</p>");
        const PageOptions expected{c.navigation, false};
        for (const char* method : {"openURL", "loadHTML"}) {
            for (const auto& call : Native().CallsOf(method)) {
                // Stops here if a call carried no options, because the next line dereferences
                // them.
                ASSERT_TRUE(call.options) << method;
                EXPECT_EQ(*call.options, expected) << method << " " << call.args[0];
            }
        }
        // OpenURL and OpenLocalFile both arrive as "openURL", which makes two. The count also
        // keeps the loop above from passing on an empty list.
        EXPECT_EQ(Native().CallsOf("openURL").size(), 2u);
    }
}

TEST_F(WrenInAppBrowserTest, EveryOperationReachesTheLibraryByItsName) {
    // Creating the instance first and then clearing removes the setup calls, so index 0 below is
    // the first operation.
    Browser();
    Native().ClearCalls();
    const DisplayOptions both{true, true};
    Browser().OpenURL("https://example.com/a", both);
    // The path gets the asset prefix and is otherwise passed on as given: the space stays a space
    // and "%20" is not escaped again.
    Browser().OpenLocalFile("PrivacyPolicy/Page One.html?x=a%20b&y=/", {});
    Browser().LoadHTML("<b>x</b>", both);
    Browser().SetDisplayOptions({false, true});
    // Has to be asked before CloseBrowser for the answer to be true. The question is itself a
    // recorded call.
    const bool opened = Browser().IsInAppBrowserOpened();
    Browser().ExecuteJS("go()");
    Browser().ClearCache();
    Browser().CloseBrowser();
    Browser().Show(10, 20, 30, 40);
    Browser().Resize(1, 2, 3, 4);
    Browser().OpenSubviewUrl("https://example.com/sub");
    Browser().OpenSubviewHtml("<i>y</i>");
    Browser().Hide();

    EXPECT_TRUE(opened);
    struct Expected {
        std::string method;
        std::vector<std::string> args;
    };
    // Options appear in the argument list only as the word "options"; their values are kept apart
    // in call.options and compared at the end.
    const std::vector<Expected> expected = {
        {"openURL", {"https://example.com/a", "options"}},
        {"openURL", {"file:///android_asset/PrivacyPolicy/Page One.html?x=a%20b&y=/", "options"}},
        {"loadHTML", {"<b>x</b>", "options"}},
        {"setDisplayOptions", {"options"}},
        {"isInAppBrowserOpened", {}},
        {"executeJS", {"go()"}},
        {"clearCache", {}},
        {"closeBrowser", {}},
        {"showSubview", {"10", "20", "30", "40"}},
        {"resizeSubview", {"1", "2", "3", "4"}},
        {"loadSubviewUrl", {"https://example.com/sub"}},
        {"loadSubviewHtml", {"<i>y</i>"}},
        {"hideSubview", {"false"}},
    };
    const auto calls = Native().Calls();
    // An assertion that ends the test, because the loop indexes both lists by the same counter.
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].method, expected[i].method) << i;
        EXPECT_EQ(calls[i].args, expected[i].args) << expected[i].method;
    }
    EXPECT_EQ(*calls[0].options, (PageOptions{true, true}));
    // Empty braces mean default options, with both flags off.
    EXPECT_EQ(*calls[1].options, (PageOptions{false, false}));
    EXPECT_EQ(*calls[3].options, (PageOptions{false, true}));
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "https://example.com/sub")) << "subview addresses are logged";
}

TEST_F(WrenInAppBrowserTest, NotificationsFromTheLibraryThreadAreRaisedOnTheMainThreadInOrder) {
    std::vector<std::string> seen;
    std::vector<std::thread::id> threads;
    // Records the thread next to the text, so that order and thread can both be checked
    // afterwards.
    auto note = [&](std::string text) {
        seen.push_back(std::move(text));
        threads.push_back(std::this_thread::get_id());
    };
    auto& browser = Browser();
    browser.BrowserStartedLoadingEvent += [&](const std::string& url) { note("started " + url); };
    browser.BrowserHttpResponseEvent += [&](const std::string& url, const std::string& code) {
        note("response " + url + " " + code);
    };
    browser.BrowserFinishedLoadingEvent += [&](const std::string& url) { note("finished " + url); };
    browser.BrowserFinishedLoadingWithErrorEvent += [&](const std::string& url, const std::string& error) {
        note("error " + url + " " + error);
    };
    browser.BrowserJSCallbackEvent += [&](const std::string& text) { note("js " + text); };
    browser.BrowserClosedEvent += [&] { note("closed"); };

    Native().SendStartedLoading("u");
    Native().SendHttpResponse("u", "404");
    Native().SendFinishedLoading("u");
    Native().SendLoadError("v", "net::ERR_FAILED");
    Native().SendJSCallback("{\"a\":1}");
    Native().SendClosed();
    // Waits until the library's side has finished without running a frame. Whatever was seen at
    // this point would have been raised on the wrong thread or too early.
    Native().WaitForNotifications();
    EXPECT_TRUE(seen.empty()) << "nothing is raised inside the native call";

    // A single frame raises all six notifications that are waiting.
    Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"started u", "response u 404", "finished u", "error v net::ERR_FAILED",
                                              "js {\"a\":1}", "closed"}));
    for (const auto& id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(WrenInAppBrowserTest, NotificationsForAnInstanceThatIsGoneAreDropped) {
    int closed = 0;
    Browser().BrowserClosedEvent += [&] { ++closed; };
    // Holding the notification lets the instance disappear between sending and delivery. Once
    // released, it finds its instance gone and must be dropped instead of reaching the old
    // handler.
    Native().HoldNotifications(true);
    Native().SendClosed();
    WrenInAppBrowser::ResetForTests();
    Native().HoldNotifications(false);
    Settle();
    EXPECT_EQ(closed, 0);
}

TEST_F(WrenInAppBrowserTest, TheProxyRefusesWhatTheListenerInterfaceDoesNotHave) {
    using Proxy = Wrenfield::IABrowser::WrenInAppBrowserAndroid::WrenInAppBrowserListenerProxy;
    Proxy proxy({});
    // One argument is right for onBrowserFinishedLoading, but onBrowserHttpResponse also needs a
    // status. Names and argument counts are checked even when there is no listener to call.
    const platform::android::JavaValue args[] = {std::string("u")};
    EXPECT_NO_THROW(proxy.Call("onBrowserFinishedLoading", args)) << "no listener: nothing happens";
    EXPECT_THROW(proxy.Call("onBrowserExploded", args), platform::android::JavaException);
    EXPECT_THROW(proxy.Call("onBrowserHttpResponse", args), platform::android::JavaException) << "status missing";
}

}  // namespace
}  // namespace browser_test
