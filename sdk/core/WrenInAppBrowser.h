// WrenInAppBrowser: web pages inside the app, through the maker's native in-app browser.
// Full-screen pages open from a URL, a packaged asset or an HTML text; a subview shows a
// page inside a rectangle of the screen given by its four margins in pixels.
//
//   auto& browser = WrenInAppBrowser::instance();       // main thread; made on first use
//   browser.BrowserClosedEvent += [] { ... };
//   browser.OpenURL("https://example.com");              // default options
//   browser.OpenLocalFile("Help/Index.html", options);   // file:///android_asset/Help/Index.html
//
// The browser's notifications may come from any native thread; each is posted to the main
// thread and raised there as the matching event, in the order the browser sent them.
// Failures of the native calls (no browser library, a refused argument) reach the caller
// as platform::android::JavaException; a failed first use leaves no instance behind.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "sdk/core/DisplayOptions.h"

namespace Wrenfield::IABrowser {

// A back end of the browser: the native library, or nothing.
class IWrenInAppBrowser {
public:
    virtual ~IWrenInAppBrowser() = default;
    virtual void OpenURL(const std::string& url, const DisplayOptions& options) = 0;
    virtual void OpenLocalFile(const std::string& path, const DisplayOptions& options) = 0;
    virtual void LoadHTML(const std::string& html, const DisplayOptions& options) = 0;
    virtual void CloseBrowser() = 0;
    virtual void ExecuteJS(const std::string& script) = 0;
    virtual void ClearCache() = 0;
    virtual void SetDisplayOptions(const DisplayOptions& options) = 0;
    virtual bool IsInAppBrowserOpened() = 0;
    virtual void ShowSubview(std::int32_t top, std::int32_t bottom, std::int32_t left, std::int32_t right) = 0;
    virtual void OpenSubviewUrl(const std::string& url) = 0;
    virtual void OpenSubviewHtml(const std::string& html) = 0;
    virtual void ResizeSubview(std::int32_t top, std::int32_t bottom, std::int32_t left, std::int32_t right) = 0;
    virtual void HideSubView(bool clearCache) = 0;
};

// The notifications a back end delivers, from any thread.
class IWrenInAppBrowserListener {
public:
    virtual ~IWrenInAppBrowserListener() = default;
    virtual void OnBrowserJSCallback(const std::string& message) = 0;
    virtual void OnBrowserFinishedLoading(const std::string& url) = 0;
    virtual void OnBrowserStartedLoading(const std::string& url) = 0;
    virtual void OnBrowserHttpResponse(const std::string& url, const std::string& statusCode) = 0;
    virtual void OnBrowserFinishedLoadingWithError(const std::string& url, const std::string& error) = 0;
    virtual void OnBrowserClosed() = 0;
};

class WrenInAppBrowser : public IWrenInAppBrowserListener, public std::enable_shared_from_this<WrenInAppBrowser> {
public:
    using Action = std::function<void()>;
    using DispatchContext = std::function<void(Action)>;

    // The single instance; the first use makes it with the native back end.
    static WrenInAppBrowser& instance();
    // Whether the instance has been made.
    static bool exists() { return privateInstance != nullptr; }
    // Drops the instance (tests); notifications still on their way to it are dropped.
    static void ResetForTests();

    engine::Event<> BrowserClosedEvent;
    engine::Event<const std::string& /*url*/> BrowserFinishedLoadingEvent;
    engine::Event<const std::string& /*url*/, const std::string& /*error*/> BrowserFinishedLoadingWithErrorEvent;
    engine::Event<const std::string& /*url*/, const std::string& /*statusCode*/> BrowserHttpResponseEvent;
    engine::Event<const std::string& /*message*/> BrowserJSCallbackEvent;
    engine::Event<const std::string& /*url*/> BrowserStartedLoadingEvent;

    // Main thread. Without options, DisplayOptions::GetDefaultOptions().
    void OpenURL(const std::string& url);
    void OpenURL(const std::string& url, const DisplayOptions& options);
    // `path` is relative to the app's packaged assets.
    void OpenLocalFile(const std::string& path);
    void OpenLocalFile(const std::string& path, const DisplayOptions& options);
    void LoadHTML(const std::string& html);
    void LoadHTML(const std::string& html, const DisplayOptions& options);
    void CloseBrowser();
    void ExecuteJS(const std::string& script);
    void ClearCache();
    // Changes the options of the open browser.
    void SetDisplayOptions(const DisplayOptions& options);
    bool IsInAppBrowserOpened();

    // The subview: margins in screen pixels from the top, bottom, left and right edges.
    void OpenSubviewUrl(const std::string& url);
    void OpenSubviewHtml(const std::string& html);
    void Show(std::int32_t top, std::int32_t bottom, std::int32_t left, std::int32_t right);
    void Resize(std::int32_t top, std::int32_t bottom, std::int32_t left, std::int32_t right);
    void Hide();

    // IWrenInAppBrowserListener: any thread; each posts the event to the main thread.
    void OnBrowserJSCallback(const std::string& message) override;
    void OnBrowserFinishedLoading(const std::string& url) override;
    void OnBrowserStartedLoading(const std::string& url) override;
    void OnBrowserHttpResponse(const std::string& url, const std::string& statusCode) override;
    void OnBrowserFinishedLoadingWithError(const std::string& url, const std::string& error) override;
    void OnBrowserClosed() override;

private:
    WrenInAppBrowser() = default;
    // Runs `raise` on the instance on the main thread, if the instance still exists then.
    void Post(std::function<void(WrenInAppBrowser&)> raise);

    DispatchContext synchronizationContext;
    std::unique_ptr<IWrenInAppBrowser> browser;

    static inline std::shared_ptr<WrenInAppBrowser> privateInstance;
};

}  // namespace Wrenfield::IABrowser
