/*
 * Follows the URL opener from Show to the close of the browser. Online it opens the page, and once
 * the page has loaded it sets the display options from the configuration and stops watching loads.
 * Offline, or after a connection error, it opens the packaged offline page instead, which carries
 * the wanted address in its query and keeps navigation on so that its link works. The opener
 * counts as showing until a close notification arrives, and its state and subscriptions are
 * static, so tests that loop call Forget between passes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string_view>

#include "tests/sdk/core_browser/BrowserFixture.h"

namespace browser_test {
namespace {

using platform::browser::PageOptions;
using Wrenfield::UrlOpener;

constexpr const char* PAGE = "https://example.com/privacy?lang=en&v=2";
// Same address as PAGE with its reserved characters percent-escaped. Unescaped, the "&v=2" would
// read as a second parameter of the offline page instead of as part of redirectUrl.
constexpr const char* OFFLINE_PAGE =
    "file:///android_asset/PrivacyPolicy/PrivacyPolicyNoWifi.html?redirectUrl="
    "https%3A%2F%2Fexample.com%2Fprivacy%3Flang%3Den%26v%3D2";

class UrlOpenerTest : public BrowserTest {
protected:
    // The options most recently sent with a page or to the open browser.
    static std::optional<PageOptions> LastOptions() {
        std::optional<PageOptions> last;
        // Calls without options leave the earlier value in place, and the result is empty when no
        // call carried any.
        for (const auto& call : Native().Calls()) {
            if (call.options) last = call.options;
        }
        return last;
    }
};

TEST_F(UrlOpenerTest, TheOfflinePageCarriesTheAddressEscapedAsData) {
    EXPECT_EQ(UrlOpener::GetNoWifiUrl(PAGE),
              "PrivacyPolicy/PrivacyPolicyNoWifi.html?redirectUrl=https%3A%2F%2Fexample.com%2Fprivacy%3Flang%3Den%26v%3D2");
    // A space becomes %20 rather than "+", and "#" becomes %23; left as it is, "#" would end the
    // query and start a fragment.
    EXPECT_EQ(UrlOpener::GetNoWifiUrl("https://x.org/a b#c"),
              "PrivacyPolicy/PrivacyPolicyNoWifi.html?redirectUrl=https%3A%2F%2Fx.org%2Fa%20b%23c");
    EXPECT_TRUE(engine::Resources::Exists("PrivacyPolicy/PrivacyPolicyNoWifi.html")) << "the page is packaged";
}

TEST_F(UrlOpenerTest, OnlineThePageOpensAndOnceLoadedNavigationFollowsTheConfiguration) {
    for (bool allowed : {true, false}) {
        SCOPED_TRACE(allowed ? "navigation allowed" : "navigation not allowed");
        ResetSdk();
        Native().Reset();
        Forget();
        ApplyConfig({{"allow_webview_navigation", allowed}});

        UrlOpener::Show(PAGE);
        EXPECT_TRUE(UrlOpener::IsShowing());
        EXPECT_EQ(OpenedPages(), std::vector<std::string>{PAGE});
        EXPECT_EQ(*Native().CallsOf("openURL")[0].options, (PageOptions{allowed, false}));
        Settle();
        // The options go out a second time when the load has finished, although they equal those
        // sent with the page.
        const auto set = Native().CallsOf("setDisplayOptions");
        ASSERT_EQ(set.size(), 1u);
        EXPECT_EQ(*set[0].options, (PageOptions{allowed, false}));
    }
}

TEST_F(UrlOpenerTest, WithoutAConfigurationTheLoadedPageGetsNavigationOff) {
    UrlOpener::Show(PAGE);
    Settle();
    EXPECT_EQ(*Native().CallsOf("openURL")[0].options, (PageOptions{false, false}));
    EXPECT_EQ(LastOptions(), (PageOptions{false, false}));
}

TEST_F(UrlOpenerTest, OfflineTheOfflinePageOpensWithNavigationAndItsOwnLoadChangesNothing) {
    ApplyConfig({{"allow_webview_navigation", false}});
    Offline();
    UrlOpener::Show(PAGE);
    EXPECT_EQ(OpenedPages(), std::vector<std::string>{OFFLINE_PAGE}) << "no request goes to the network";
    // Navigation is on here even though the configuration forbids it, since the player could not
    // follow the offline page's link otherwise.
    EXPECT_EQ(*Native().CallsOf("openURL")[0].options, (PageOptions{true, false}));

    Settle();
    EXPECT_TRUE(Native().CallsOf("setDisplayOptions").empty()) << "the offline page keeps its link usable";
    EXPECT_TRUE(Native().IsOpen());

    // The player follows the link back once the device is online again: the real page
    // gets the configuration's navigation.
    engine::Network::SetReachabilityOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // FollowLink returns true only because navigation is still on. The real page then finishes
    // loading, the configured options switch navigation off, and the next link is refused.
    ASSERT_TRUE(Native().FollowLink(PAGE));
    Settle();
    ASSERT_EQ(Native().CallsOf("setDisplayOptions").size(), 1u);
    EXPECT_EQ(LastOptions(), (PageOptions{false, false}));
    EXPECT_FALSE(Native().FollowLink("https://example.com/elsewhere")) << "navigation is now off";
}

TEST_F(UrlOpenerTest, ASecondShowBeforeTheCloseIsIgnored) {
    UrlOpener::Show(PAGE);
    Settle();
    UrlOpener::Show("https://example.com/other");
    EXPECT_EQ(OpenedPages(), std::vector<std::string>{PAGE});

    Native().PressClose();
    // Pressing close is not enough: the opener turns idle when the close notification is raised on
    // the main thread.
    Settle();
    EXPECT_FALSE(UrlOpener::IsShowing());
    UrlOpener::Show("https://example.com/other");
    EXPECT_EQ(OpenedPages(), (std::vector<std::string>{PAGE, "https://example.com/other"}));
}

TEST_F(UrlOpenerTest, AConnectionErrorClosesTheBrowserAndOpensTheOfflinePage) {
    const auto& errors = UrlOpener::CONNECTION_ERRORS;
    EXPECT_NE(std::find_if(std::begin(errors), std::end(errors),
                           [](const char* e) { return std::string_view(e) == "net::ERR_CONNECTION_TIMED_OUT"; }),
              std::end(errors))
        << "a timed-out connection is one of them";
    for (const char* error : errors) {
        SCOPED_TRACE(error);
        // Reset comes first so that the outcome queued below belongs to this pass, and Forget
        // drops the opener's state and handlers from the previous error.
        Native().Reset();
        Forget();
        log.Clear();
        // One outcome is queued for the first load only. The offline page opened afterwards loads
        // by the ordinary rules.
        Native().QueueLoadOutcome({.error = error});

        UrlOpener::Show(PAGE);
        // More than one frame is needed: the error is raised in one, and the notifications caused
        // by closing and reopening can only come after it.
        Settle();
        EXPECT_EQ(Native().CallsOf("closeBrowser").size(), 1u);
        EXPECT_EQ(OpenedPages(), (std::vector<std::string>{PAGE, OFFLINE_PAGE}));
        EXPECT_EQ(*Native().CallsOf("openURL")[1].options, (PageOptions{true, false}));
        EXPECT_TRUE(log.Contains(engine::LogType::Log, std::string("URL: ") + PAGE + "\n" + error));
        // The close notification returns the opener to idle while the offline page shows.
        EXPECT_FALSE(UrlOpener::IsShowing());
        EXPECT_TRUE(Native().IsOpen());
        EXPECT_TRUE(Native().CallsOf("setDisplayOptions").empty());
    }
}

TEST_F(UrlOpenerTest, OtherLoadErrorsChangeNothing) {
    // The last string ends in a space, and with it the text is not treated as a connection error.
    for (const char* error : {"net::ERR_CERT_DATE_INVALID", "net::ERR_FAILED", "net::ERR_INTERNET_DISCONNECTED "}) {
        SCOPED_TRACE(error);
        Native().Reset();
        Forget();
        Native().QueueLoadOutcome({.error = error});
        UrlOpener::Show(PAGE);
        Settle();
        EXPECT_TRUE(Native().CallsOf("closeBrowser").empty());
        EXPECT_EQ(OpenedPages(), std::vector<std::string>{PAGE});
        EXPECT_TRUE(UrlOpener::IsShowing());
        EXPECT_TRUE(Native().IsOpen());
    }
}

TEST_F(UrlOpenerTest, HandlersAreNeverSubscribedTwice) {
    // After a connection error the opener is idle on the offline page with its load
    // handlers still listening; showing again must not add a second set.
    Native().QueueLoadOutcome({.error = "net::ERR_NAME_NOT_RESOLVED"});
    UrlOpener::Show(PAGE);
    Settle();
    ASSERT_FALSE(UrlOpener::IsShowing());
    // The finished handler has outlived the close, so the next Show starts with one already in
    // place.
    EXPECT_EQ(Browser().BrowserFinishedLoadingEvent.Count(), 1u);

    // Leaves only the calls of the second Show to be counted below.
    Native().ClearCalls();
    UrlOpener::Show(PAGE);
    // The counts are read before Settle, as the load handlers are removed once the real page has
    // loaded.
    EXPECT_EQ(Browser().BrowserClosedEvent.Count(), 1u);
    EXPECT_EQ(Browser().BrowserFinishedLoadingEvent.Count(), 1u);
    EXPECT_EQ(Browser().BrowserFinishedLoadingWithErrorEvent.Count(), 1u);
    Settle();
    EXPECT_EQ(Native().CallsOf("setDisplayOptions").size(), 1u) << "one handler, one change of options";
    EXPECT_EQ(Browser().BrowserFinishedLoadingEvent.Count(), 0u) << "a loaded real page ends the watch";
    EXPECT_EQ(Browser().BrowserFinishedLoadingWithErrorEvent.Count(), 0u);
}

TEST_F(UrlOpenerTest, ABrowserThatCannotOpenDoesNotLeaveTheOpenerStuck) {
    platform::android::JavaRuntime::UnregisterClass(StandIn::BRIDGE_CLASS);
    // The failure to reach the bridge does not escape from Show. It is logged and the opener
    // returns to idle, so the later Show is not taken for a repeated one.
    UrlOpener::Show(PAGE);
    EXPECT_FALSE(UrlOpener::IsShowing());
    EXPECT_TRUE(log.Mentions(StandIn::BRIDGE_CLASS)) << "the failure is logged";

    // Registers the bridge class again, which lets the same process open a page after the failure.
    StandIn::Install();
    UrlOpener::Show(PAGE);
    EXPECT_EQ(OpenedPages(), std::vector<std::string>{PAGE});
}

}  // namespace
}  // namespace browser_test
