/*
 * Runs one browser session at a time, guarded by the shared state flag. Show subscribes the
 * handlers, then opens the page or the packaged offline page. A connection error switches to the
 * offline page, while the first real page to finish loading drops the load handlers and sets the
 * navigation options. The close event, or a failure while opening, clears the flag.
 */
#include "sdk/core/UrlOpener.h"

#include <algorithm>
#include <exception>

#include "engine/net/Network.h"
#include "engine/net/Url.h"
#include "sdk/core/AppConfig.h"
#include "sdk/core/WrenInAppBrowser.h"
#include "sdk/core/WrenLogger.h"

namespace Wrenfield {

using IABrowser::DisplayOptions;
using IABrowser::WrenInAppBrowser;

namespace {

DisplayOptions DefaultsWithNavigation(bool enabled) {
    DisplayOptions options = DisplayOptions::GetDefaultOptions();
    options.navigation_enabled = enabled;
    return options;
}

// Owner tags: each handler is subscribed under its own, so it can be dropped alone and
// never twice, whichever browser instance it went to.
const char loadErrorTag = 0;
const char finishedTag = 0;
// The value 0 carries no meaning: the address identifies the owner, and separate objects have
// separate addresses.
const char closedTag = 0;

}  // namespace

const DisplayOptions UrlOpener::options_navigation_enabled = DefaultsWithNavigation(true);
const DisplayOptions UrlOpener::options_navigation_disabled = DefaultsWithNavigation(false);

std::string UrlOpener::GetNoWifiUrl(const std::string& redirectUrl) {
    // Escaping keeps the address a single parameter value: "a?x=1&y=2" becomes
    // "a%3Fx%3D1%26y%3D2", so its own "&" cannot end the parameter.
    return std::string(NO_WIFI_PAGE) + REDIRECT_PARAMETER + engine::Url::EscapeDataString(redirectUrl);
}

void UrlOpener::Show(const std::string& url) {
    if (state) return;
    state = true;
    try {
        // Subscribed before opening, so an event raised during the open call is not missed.
        SubscribeHandlers();
        auto& browser = WrenInAppBrowser::instance();
        if (engine::Network::Reachability() != engine::NetworkReachability::NotReachable) {
            browser.OpenURL(url);
        } else {
            browser.OpenLocalFile(GetNoWifiUrl(url), options_navigation_enabled);
        }
    } catch (...) {
        // Nothing opened, so no close will come: back to idle, or every later Show
        // would be ignored.
        Logging::WrenLogger::LogException(std::current_exception());
        // The exception stops here; a caller can tell that opening failed only from the log and
        // IsShowing.
        BecomeIdle();
    }
}

void UrlOpener::SubscribeHandlers() {
    auto& browser = WrenInAppBrowser::instance();
    browser.BrowserFinishedLoadingWithErrorEvent.UnsubscribeAll(&loadErrorTag);
    browser.BrowserFinishedLoadingWithErrorEvent.Subscribe(&loadErrorTag, &UrlOpener::OnLoadError);
    browser.BrowserFinishedLoadingEvent.UnsubscribeAll(&finishedTag);
    browser.BrowserFinishedLoadingEvent.Subscribe(&finishedTag, &UrlOpener::OnFinishedLoading);
    browser.BrowserClosedEvent.UnsubscribeAll(&closedTag);
    browser.BrowserClosedEvent.Subscribe(&closedTag, &UrlOpener::OnClosed);
}

void UrlOpener::UnsubscribeLoadHandlers() {
    auto& browser = WrenInAppBrowser::instance();
    browser.BrowserFinishedLoadingWithErrorEvent.UnsubscribeAll(&loadErrorTag);
    browser.BrowserFinishedLoadingEvent.UnsubscribeAll(&finishedTag);
}

void UrlOpener::OnLoadError(const std::string& url, const std::string& error) {
    // The match is on the exact text; other errors leave the browser as it is and the handlers
    // subscribed.
    if (std::ranges::find(CONNECTION_ERRORS, error) == std::end(CONNECTION_ERRORS)) return;
    auto& browser = WrenInAppBrowser::instance();
    browser.CloseBrowser();
    Logging::WrenLogger::Log("URL: " + url + "\n" + error);
    browser.OpenLocalFile(GetNoWifiUrl(url), options_navigation_enabled);
}

void UrlOpener::OnFinishedLoading(const std::string& url) {
    // The offline page finishing is not a real load: the load handlers stay, so a failed retry
    // from it comes back to OnLoadError.
    if (url.find("file:///") != std::string::npos) return;
    UnsubscribeLoadHandlers();
    // Without settings, navigation is disabled.
    const bool navigation = AppConfig::HasSettings() && AppConfig::settings.allow_webview_navigation;
    WrenInAppBrowser::instance().SetDisplayOptions(navigation ? options_navigation_enabled
                                                              : options_navigation_disabled);
}

void UrlOpener::OnClosed() {
    // Load handlers may remain if no real page loaded; the next SubscribeHandlers replaces them.
    WrenInAppBrowser::instance().BrowserClosedEvent.UnsubscribeAll(&closedTag);
    state = false;
}

void UrlOpener::BecomeIdle() {
    state = false;
    // Only an instance that exists is touched: making one here could fail again.
    if (!WrenInAppBrowser::exists()) return;
    auto& browser = WrenInAppBrowser::instance();
    browser.BrowserFinishedLoadingWithErrorEvent.UnsubscribeAll(&loadErrorTag);
    browser.BrowserFinishedLoadingEvent.UnsubscribeAll(&finishedTag);
    browser.BrowserClosedEvent.UnsubscribeAll(&closedTag);
}

void UrlOpener::ResetForTests() { BecomeIdle(); }

}  // namespace Wrenfield
