// BrowserStandIn: a desktop stand-in for the maker's native in-app browser library,
// reached through the Java bridge under the library's class names. It keeps the state a
// phone's browser would have (the open page and its options, the subview and its margins),
// shows the open page as a placeholder panel (its address and a close control) through a
// view the window may attach, and sends the browser's notifications to the delegate from
// a thread of its own, as the real library calls back from its threads.
//
//   BrowserStandIn::Install();                         // once: registers the Java classes
//   auto& browser = BrowserStandIn::Instance();
//   browser.QueueLoadOutcome({.error = "net::ERR_CONNECTION_TIMED_OUT"});  // tests: next load fails
//   browser.HoldNotifications(true);                   // tests: notifications wait for release
//   browser.PressClose();                              // the panel's close control
//
// Each opened page, unless automatic loading is off, sends "onBrowserStartedLoading",
// then for web addresses "onBrowserHttpResponse" with the outcome's status, then
// "onBrowserFinishedLoading" or, for a failed load, "onBrowserFinishedLoadingWithError"
// alone. A web address fails with "net::ERR_INTERNET_DISCONNECTED" while the device has
// no network, and a packaged file ("file:///android_asset/...") that the assets folder
// lacks fails with "net::ERR_FILE_NOT_FOUND". Closing an open browser sends
// "onBrowserClosed".
#pragma once
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/android/CallRecorder.h"
#include "platform/android/JavaBridge.h"

namespace platform::browser {

struct PageOptions {
    bool navigationEnabled = false;
    bool inputHtmlTagsEnabled = false;

    bool operator==(const PageOptions&) const = default;
};

// What the window shows over the game while a full-screen page is open.
struct BrowserPanel {
    std::string address;  // the page's URL; "about:html" for a page given as HTML text
    PageOptions options;
};

// The seam to whatever draws the panel; called on the main thread. The view calls
// BrowserStandIn::PressClose when its close control is pressed.
class IBrowserPanelView {
public:
    virtual ~IBrowserPanelView() = default;
    virtual void ShowPanel(const BrowserPanel& panel) = 0;
    virtual void HidePanel() = 0;
};

struct Subview {
    bool shown = false;
    int top = 0, bottom = 0, left = 0, right = 0;  // margins in screen pixels
    std::string address;                          // "" until a page is loaded into it
};

class BrowserStandIn {
public:
    static constexpr const char* BRIDGE_CLASS = "com.wrenfield.inappbrowser.corvex.CorvexBridge";
    static constexpr const char* OPTIONS_CLASS = "com.wrenfield.inappbrowser.data.DisplayOptions";
    static constexpr const char* LISTENER_INTERFACE = "com.wrenfield.inappbrowser.corvex.IWrenBrowserEventListener";
    static constexpr const char* ASSET_PREFIX = "file:///android_asset/";
    static constexpr const char* HTML_ADDRESS = "about:html";
    static constexpr const char* ERROR_DISCONNECTED = "net::ERR_INTERNET_DISCONNECTED";
    static constexpr const char* ERROR_FILE_NOT_FOUND = "net::ERR_FILE_NOT_FOUND";

    // Arguments as text, an options object as "options" with its values in `options`.
    struct Call : android::JavaCall {
        std::optional<PageOptions> options;
    };

    // How one page load ends. Without an error: the status, then finished loading.
    struct LoadOutcome {
        std::string statusCode = "200";
        std::optional<std::string> error;
    };

    static BrowserStandIn& Instance();
    // Registers the bridge class, the options class and the engine's player class with
    // the Java runtime.
    static void Install();

    // Stops the notification thread and forgets the delegate, pages, calls and scripts.
    // The panel view stays attached.
    void Reset();

    // --- scripting (tests) -----------------------------------------------------
    // Off: opened pages send nothing until the test sends the notifications itself.
    void SetAutoLoad(bool enabled);
    // The next loads end so, in order; later loads succeed.
    void QueueLoadOutcome(LoadOutcome outcome);
    void HoldNotifications(bool hold);
    // Blocks until every notification not held back has reached the delegate.
    void WaitForNotifications();
    // Notifications of the test's choosing, sent from the notification thread.
    void SendStartedLoading(const std::string& url);
    void SendHttpResponse(const std::string& url, const std::string& statusCode);
    void SendFinishedLoading(const std::string& url);
    void SendLoadError(const std::string& url, const std::string& error);
    void SendJSCallback(const std::string& message);
    void SendClosed();

    // --- the user's side -------------------------------------------------------
    // The panel's close control: closes an open browser.
    void PressClose();
    // A tap on a link of the open page: loads `url` when the page allows navigation.
    // False when nothing is open or navigation is off.
    bool FollowLink(const std::string& url);

    // --- inspection ------------------------------------------------------------
    std::vector<Call> Calls() const;
    std::vector<Call> CallsOf(const std::string& method) const;
    void ClearCalls();
    bool HasDelegate() const;
    bool HasActivity() const;
    bool IsOpen() const;
    std::optional<BrowserPanel> Panel() const;
    Subview CurrentSubview() const;
    std::vector<std::string> ExecutedScripts() const;
    int CacheClears() const;

    void SetPanelView(std::shared_ptr<IBrowserPanelView> view);

    // What the Java bridge routes here.
    android::JavaValue Invoke(std::string_view method, android::JavaArgs args);

    ~BrowserStandIn();

private:
    struct Notification {
        std::string method;
        std::vector<android::JavaValue> args;
    };

    BrowserStandIn() = default;
    void Record(std::string_view method, android::JavaArgs args);
    void OpenPage(std::string address, PageOptions options);
    void Close();
    void StartLoad(const std::string& address);
    void Queue(std::string method, std::vector<android::JavaValue> args);
    void NotifyLoop();
    void StopThread();
    void ShowPanel();
    void HidePanel();

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    android::CallRecorder<Call> calls_;
    android::JavaObjectRef delegate_;
    android::JavaObjectRef activity_;
    std::optional<BrowserPanel> page_;
    Subview subview_;
    std::vector<std::string> scripts_;
    int cacheClears_ = 0;
    bool autoLoad_ = true;
    std::deque<LoadOutcome> outcomes_;
    std::shared_ptr<IBrowserPanelView> view_;

    std::deque<Notification> outbox_;
    bool holding_ = false;
    bool sending_ = false;
    bool stopping_ = false;
    std::thread notifyThread_;
};

// Reads an options object made through the options class; nullopt for anything else.
std::optional<PageOptions> ReadOptions(const android::JavaValue& value);

}  // namespace platform::browser
