// UrlOpener: opens a web page (in practice the privacy policy) in the in-app browser with
// an offline fallback. Without a network, or when the page fails for want of a
// connection, the packaged page "PrivacyPolicy/PrivacyPolicyNoWifi.html" is shown with
// the wanted address, so the player can retry from there. Once a real page has loaded,
// the app configuration's "allow_webview_navigation" decides whether links may be
// followed. One page opened here is shown at a time; further Show calls are ignored until
// the browser reports it closed.
//
//   UrlOpener::Show("https://example.com/privacy");   // main thread
#pragma once
#include <string>

#include "engine/core/Event.h"
#include "sdk/core/DisplayOptions.h"

namespace Wrenfield {

class UrlOpener {
public:
    static constexpr const char* NO_WIFI_PAGE = "PrivacyPolicy/PrivacyPolicyNoWifi.html";
    static constexpr const char* REDIRECT_PARAMETER = "?redirectUrl=";
    // The load errors that mean the device could not reach the page.
    static constexpr const char* CONNECTION_ERRORS[] = {
        "net::ERR_INTERNET_DISCONNECTED",
        "net::ERR_NAME_NOT_RESOLVED",
        "net::ERR_CONNECTION_TIMED_OUT",
        "net::ERR_CONNECTION_ABORTED",
    };

    static void Show(const std::string& url);
    // NO_WIFI_PAGE + "?redirectUrl=" + the URL escaped as URI data.
    static std::string GetNoWifiUrl(const std::string& redirectUrl);

    // True while a page opened by Show is showing.
    static bool IsShowing() { return state; }
    // Back to idle with no handlers (tests; the browser instance is reset apart).
    static void ResetForTests();

    static const IABrowser::DisplayOptions options_navigation_enabled;
    static const IABrowser::DisplayOptions options_navigation_disabled;

private:
    static void OnLoadError(const std::string& url, const std::string& error);
    static void OnFinishedLoading(const std::string& url);
    static void OnClosed();
    static void SubscribeHandlers();
    static void UnsubscribeLoadHandlers();
    static void BecomeIdle();

    static inline bool state = false;
    static inline engine::SubscriptionId loadErrorHandler = 0;
    static inline engine::SubscriptionId finishedHandler = 0;
    static inline engine::SubscriptionId closedHandler = 0;
};

}  // namespace Wrenfield
