/*
 * Gives the app one browser object that passes requests down to a back end and brings the back
 * end's notifications up as events. Requests run straight through on the calling thread.
 * Notifications take the other way round: each On... method packs its texts into an action, and
 * Post queues it for the main thread. The instance owns the back end, while the back end knows the
 * instance only weakly, so neither keeps the other alive by a cycle.
 */
#include "sdk/core/WrenInAppBrowser.h"

#include "engine/threads/MainThreadQueue.h"
#include "sdk/core/WrenInAppBrowserBackends.h"
#include "sdk/core/WrenLogger.h"

namespace Wrenfield::IABrowser {

WrenInAppBrowser& WrenInAppBrowser::instance() {
    if (!privateInstance) {
        // Made in full before it is kept: a back end that fails to start leaves no instance.
        std::shared_ptr<WrenInAppBrowser> made(new WrenInAppBrowser());
        // Set before the back end exists, because the back end registers the listener while it is
        // being built and a notification may follow at once from another thread. Calling a still
        // empty std::function would throw.
        made->synchronizationContext = [](Action action) { engine::MainThreadQueue::Post(std::move(action)); };
        made->browser = std::make_unique<WrenInAppBrowserAndroid>(made);
        privateInstance = std::move(made);
    }
    return *privateInstance;
}

// References handed out by instance() are not valid after this; the next instance() call builds a
// new object with a new back end.
void WrenInAppBrowser::ResetForTests() { privateInstance.reset(); }

void WrenInAppBrowser::OpenURL(const std::string& url) { OpenURL(url, DisplayOptions::GetDefaultOptions()); }
// `browser` is never null here: the constructor is private, and instance() gives out the object
// only after the back end is in place.
void WrenInAppBrowser::OpenURL(const std::string& url, const DisplayOptions& options) { browser->OpenURL(url, options); }

void WrenInAppBrowser::OpenLocalFile(const std::string& path) {
    OpenLocalFile(path, DisplayOptions::GetDefaultOptions());
}
void WrenInAppBrowser::OpenLocalFile(const std::string& path, const DisplayOptions& options) {
    browser->OpenLocalFile(path, options);
}

void WrenInAppBrowser::LoadHTML(const std::string& html) { LoadHTML(html, DisplayOptions::GetDefaultOptions()); }
void WrenInAppBrowser::LoadHTML(const std::string& html, const DisplayOptions& options) {
    browser->LoadHTML(html, options);
}

void WrenInAppBrowser::CloseBrowser() { browser->CloseBrowser(); }
void WrenInAppBrowser::ExecuteJS(const std::string& script) { browser->ExecuteJS(script); }
void WrenInAppBrowser::ClearCache() { browser->ClearCache(); }
void WrenInAppBrowser::SetDisplayOptions(const DisplayOptions& options) { browser->SetDisplayOptions(options); }
bool WrenInAppBrowser::IsInAppBrowserOpened() { return browser->IsInAppBrowserOpened(); }

void WrenInAppBrowser::OpenSubviewUrl(const std::string& url) {
    Logging::WrenLogger::Log(url);
    browser->OpenSubviewUrl(url);
}

void WrenInAppBrowser::OpenSubviewHtml(const std::string& html) { browser->OpenSubviewHtml(html); }

void WrenInAppBrowser::Show(std::int32_t top, std::int32_t bottom, std::int32_t left, std::int32_t right) {
    browser->ShowSubview(top, bottom, left, right);
}

void WrenInAppBrowser::Resize(std::int32_t top, std::int32_t bottom, std::int32_t left, std::int32_t right) {
    browser->ResizeSubview(top, bottom, left, right);
}

// The false is the clearCache flag, so hiding does not ask for the cache to be cleared;
// ClearCache() is the separate request for that.
void WrenInAppBrowser::Hide() { browser->HideSubView(false); }

void WrenInAppBrowser::Post(std::function<void(WrenInAppBrowser&)> raise) {
    synchronizationContext([self = weak_from_this(), raise = std::move(raise)] {
        // The lock also holds the instance for the whole of `raise`, so a handler that drops the
        // instance does not destroy it under its own event.
        if (auto browser = self.lock()) raise(*browser);
    });
}

void WrenInAppBrowser::OnBrowserJSCallback(const std::string& message) {
    // The text is captured by copy, since the caller's string may be gone by the time the main
    // thread runs the action.
    Post([message](WrenInAppBrowser& b) { b.BrowserJSCallbackEvent(message); });
}

void WrenInAppBrowser::OnBrowserFinishedLoading(const std::string& url) {
    Post([url](WrenInAppBrowser& b) { b.BrowserFinishedLoadingEvent(url); });
}

void WrenInAppBrowser::OnBrowserStartedLoading(const std::string& url) {
    Post([url](WrenInAppBrowser& b) { b.BrowserStartedLoadingEvent(url); });
}

void WrenInAppBrowser::OnBrowserHttpResponse(const std::string& url, const std::string& statusCode) {
    Post([url, statusCode](WrenInAppBrowser& b) { b.BrowserHttpResponseEvent(url, statusCode); });
}

void WrenInAppBrowser::OnBrowserFinishedLoadingWithError(const std::string& url, const std::string& error) {
    Post([url, error](WrenInAppBrowser& b) { b.BrowserFinishedLoadingWithErrorEvent(url, error); });
}

void WrenInAppBrowser::OnBrowserClosed() {
    Post([](WrenInAppBrowser& b) { b.BrowserClosedEvent(); });
}

}  // namespace Wrenfield::IABrowser
