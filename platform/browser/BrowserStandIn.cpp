/*
 * Imitates an in-app browser library behind the Java bridge. Calls by name arrive in Invoke, which
 * checks and records them and changes the page or subview state. Opening a page shows it in the
 * panel view, and StartLoad decides how the load ends and queues the notifications. A thread of
 * its own, NotifyLoop, hands these to the delegate in order. mutex_ guards the shared state, while
 * the view and the delegate are called without it because they may call back in.
 */
#include "platform/browser/BrowserStandIn.h"

#include <functional>

#include "engine/net/Network.h"
#include "engine/resources/Resources.h"
#include "platform/android/PlayerActivity.h"

namespace platform::browser {
namespace {

using android::JavaArgs;
using android::JavaObject;
using android::JavaObjectRef;
using android::JavaValue;

constexpr const char* NAVIGATION_FIELD = "navigation_enabled";
constexpr const char* INPUTS_FIELD = "input_html_tags_enabled";

// The library's options object: two public boolean fields, both false when made.
class OptionsObject : public JavaObject {
public:
    JavaValue Call(std::string_view method, JavaArgs) override {
        android::NoSuchMethod(BrowserStandIn::OPTIONS_CLASS, method);
    }
    void SetField(std::string_view field, JavaValue value) override {
        const bool* flag = std::get_if<bool>(&value);
        // A null or a number is refused before anything is locked or changed.
        if (!flag) throw android::JavaException(std::string(field) + ": a boolean field");
        std::lock_guard lock(mutex_);
        // Field throws on an unknown name; the options then stay as they were and the lock is
        // released on the way out.
        Field(field) = *flag;
    }
    PageOptions Read() const {
        std::lock_guard lock(mutex_);
        return options_;
    }

private:
    // The caller must hold mutex_ for as long as it uses the returned reference.
    bool& Field(std::string_view field) {
        if (field == NAVIGATION_FIELD) return options_.navigationEnabled;
        if (field == INPUTS_FIELD) return options_.inputHtmlTagsEnabled;
        throw android::JavaException("java.lang.NoSuchFieldError: " + std::string(field));
    }

    mutable std::mutex mutex_;
    PageOptions options_;
};

class OptionsClass : public android::JavaClass {
public:
    JavaValue CallStatic(std::string_view method, JavaArgs) override {
        android::NoSuchMethod(BrowserStandIn::OPTIONS_CLASS, method);
    }
    JavaObjectRef New(JavaArgs args) override {
        // Only the constructor without arguments exists; the base class throws for the rest.
        if (!args.empty()) return JavaClass::New(args);
        return std::make_shared<OptionsObject>();
    }
};

class BridgeClass : public android::JavaClass {
public:
    JavaValue CallStatic(std::string_view method, JavaArgs args) override {
        // The state lives in the single instance, not in this class object, so registering the
        // class again loses nothing.
        return BrowserStandIn::Instance().Invoke(method, args);
    }
};

// Arg rejects a missing argument or one of another kind. An empty reference or an object of
// another class passes it, but ReadOptions gives nothing for these, and that becomes an exception
// here.
PageOptions OptionsArg(JavaArgs args, std::size_t index, std::string_view method) {
    auto options = ReadOptions(android::Arg<JavaObjectRef>(args, index, method));
    if (!options) throw android::JavaException(std::string(method) + ": argument " + std::to_string(index) +
                                               " is not a " + BrowserStandIn::OPTIONS_CLASS);
    return *options;
}

// StartLoad asks this twice: only such addresses depend on the network and produce an HTTP
// response.
bool IsWebAddress(const std::string& address) {
    return address.starts_with("http://") || address.starts_with("https://");
}

// "file:///android_asset/Folder/Page.html?x=1" -> whether assets/Folder/Page.html exists.
bool PackagedFileExists(const std::string& address) {
    // The caller must have checked the prefix, because its length is cut off without looking.
    std::string path = address.substr(std::char_traits<char>::length(BrowserStandIn::ASSET_PREFIX));
    // Without a query or fragment find_first_of gives npos and the whole path stays. An address of
    // only the prefix and "?x=1" leaves an empty path, which counts as not existing.
    path = path.substr(0, path.find_first_of("?#"));
    return !path.empty() && engine::Resources::Resolve(path).has_value();
}

}  // namespace

// Gives a copy of the flags, so changing the options object afterwards does not reach a page that
// was opened with it.
std::optional<PageOptions> ReadOptions(const JavaValue& value) {
    const auto* object = std::get_if<JavaObjectRef>(&value);
    if (!object || !*object) return std::nullopt;
    if (const auto* options = dynamic_cast<const OptionsObject*>(object->get())) return options->Read();
    return std::nullopt;
}

BrowserStandIn& BrowserStandIn::Instance() {
    // Never destroyed: its thread may still be delivering while the process exits.
    static BrowserStandIn* standIn = new BrowserStandIn();
    return *standIn;
}

void BrowserStandIn::Install() {
    android::JavaRuntime::RegisterClass(BRIDGE_CLASS, std::make_shared<BridgeClass>());
    android::JavaRuntime::RegisterClass(OPTIONS_CLASS, std::make_shared<OptionsClass>());
    android::PlayerActivity::Install();
}

// The thread must be joined first: destroying a std::thread that is still joinable ends the
// process.
BrowserStandIn::~BrowserStandIn() { StopThread(); }

void BrowserStandIn::Reset() {
    // The thread goes first, so nothing is delivered while the state is being cleared. The next
    // queued notification starts a new one.
    StopThread();
    bool hadPage = false;
    {
        calls_.Clear();
        std::lock_guard lock(mutex_);
        delegate_.reset();
        activity_.reset();
        hadPage = page_.has_value();
        page_.reset();
        subview_ = {};
        scripts_.clear();
        cacheClears_ = 0;
        autoLoad_ = true;
        outcomes_.clear();
        outbox_.clear();
        holding_ = false;
    }
    // Called after the block because HidePanel locks mutex_ itself, and a std::mutex cannot be
    // locked twice by one thread. The view stays set across a reset.
    if (hadPage) HidePanel();
}

// Ends the notification thread and waits for it, including a delivery in progress. It must not be
// called from a delegate, since the thread would then join itself. Undelivered notifications stay
// in the outbox.
void BrowserStandIn::StopThread() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that NotifyLoop cannot miss it between testing its condition and
        // going to sleep.
        stopping_ = true;
    }
    changed_.notify_all();
    // Joined without holding the mutex, which the loop needs in order to leave.
    if (notifyThread_.joinable()) notifyThread_.join();
    std::lock_guard lock(mutex_);
    // Lowered again, or the next thread would end as soon as it started.
    stopping_ = false;
}

void BrowserStandIn::SetAutoLoad(bool enabled) {
    std::lock_guard lock(mutex_);
    autoLoad_ = enabled;
}

// Outcomes are used up first in, first out, one for each load that runs while automatic loading is
// on.
void BrowserStandIn::QueueLoadOutcome(LoadOutcome outcome) {
    std::lock_guard lock(mutex_);
    outcomes_.push_back(std::move(outcome));
}

// While held, notifications pile up in the outbox, and releasing sends them in order. One the loop
// has already taken out is still delivered.
void BrowserStandIn::HoldNotifications(bool hold) {
    {
        std::lock_guard lock(mutex_);
        holding_ = hold;
    }
    changed_.notify_all();
}

void BrowserStandIn::WaitForNotifications() {
    std::unique_lock lock(mutex_);
    // An empty outbox is not enough: the last notification may still be running in the delegate,
    // which sending_ shows. Holding or stopping ends the wait at once, because the outbox would
    // not drain.
    changed_.wait(lock, [this] { return holding_ || stopping_ || (outbox_.empty() && !sending_); });
}

// The Send functions only queue a notification; they leave the page, the panel and the recorded
// calls alone.
void BrowserStandIn::SendStartedLoading(const std::string& url) { Queue("onBrowserStartedLoading", {url}); }
void BrowserStandIn::SendHttpResponse(const std::string& url, const std::string& statusCode) {
    Queue("onBrowserHttpResponse", {url, statusCode});
}
void BrowserStandIn::SendFinishedLoading(const std::string& url) { Queue("onBrowserFinishedLoading", {url}); }
void BrowserStandIn::SendLoadError(const std::string& url, const std::string& error) {
    Queue("onBrowserFinishedLoadingWithError", {url, error});
}
void BrowserStandIn::SendJSCallback(const std::string& message) { Queue("onBrowserJSCallback", {message}); }
void BrowserStandIn::SendClosed() { Queue("onBrowserClosed", {}); }

// Takes the same path as closeBrowser but records no call, as the user and not the game closes the
// page.
void BrowserStandIn::PressClose() { Close(); }

bool BrowserStandIn::FollowLink(const std::string& url) {
    {
        std::lock_guard lock(mutex_);
        // Without an open page, or with navigation off, the link is refused and nothing changes.
        if (!page_ || !page_->options.navigationEnabled) return false;
        page_->address = url;
    }
    // Both steps lock mutex_ themselves, so they come after the block above.
    ShowPanel();
    StartLoad(url);
    return true;
}

std::vector<BrowserStandIn::Call> BrowserStandIn::Calls() const { return calls_.All(); }

std::vector<BrowserStandIn::Call> BrowserStandIn::CallsOf(const std::string& method) const { return calls_.Of(method); }

void BrowserStandIn::ClearCalls() { calls_.Clear(); }

bool BrowserStandIn::HasDelegate() const {
    std::lock_guard lock(mutex_);
    return delegate_ != nullptr;
}

bool BrowserStandIn::HasActivity() const {
    std::lock_guard lock(mutex_);
    return activity_ != nullptr;
}

bool BrowserStandIn::IsOpen() const {
    std::lock_guard lock(mutex_);
    return page_.has_value();
}

std::optional<BrowserPanel> BrowserStandIn::Panel() const {
    std::lock_guard lock(mutex_);
    return page_;
}

Subview BrowserStandIn::CurrentSubview() const {
    std::lock_guard lock(mutex_);
    return subview_;
}

std::vector<std::string> BrowserStandIn::ExecutedScripts() const {
    std::lock_guard lock(mutex_);
    return scripts_;
}

int BrowserStandIn::CacheClears() const {
    std::lock_guard lock(mutex_);
    return cacheClears_;
}

void BrowserStandIn::SetPanelView(std::shared_ptr<IBrowserPanelView> view) {
    std::optional<BrowserPanel> page;
    {
        std::lock_guard lock(mutex_);
        view_ = std::move(view);
        // Copied only to learn whether a page is open. A view that is set late is then shown that
        // page at once.
        page = page_;
    }
    if (page) ShowPanel();
}

// Stores the arguments as text, with the flags of an options object beside them. ValueText would
// give just "object", so openURL is recorded with the address and "options" as its args and the
// flags in call.options.
void BrowserStandIn::Record(std::string_view method, JavaArgs args) {
    Call call{android::JavaCall::Of(method, args), std::nullopt};
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (auto options = ReadOptions(args[i])) {
            call.options = options;
            call.args[i] = "options";
        }
    }
    calls_.Add(std::move(call));
}

JavaValue BrowserStandIn::Invoke(std::string_view method, JavaArgs args) {
    // Arguments are checked before the call is recorded, as a failing Java call would
    // have done nothing.
    auto margins = [&] {
        Subview margins;
        // The order is top, bottom, left, right: the arguments 10, 20, 0, 5 mean top 10, bottom
        // 20, left 0 and right 5.
        margins.top = android::Arg<std::int32_t>(args, 0, method);
        margins.bottom = android::Arg<std::int32_t>(args, 1, method);
        margins.left = android::Arg<std::int32_t>(args, 2, method);
        margins.right = android::Arg<std::int32_t>(args, 3, method);
        return margins;
    };

    if (method == "setDelegate") {
        // A plain null has the wrong type and throws, but an empty object reference passes and
        // clears the delegate.
        const auto& delegate = android::Arg<JavaObjectRef>(args, 0, method);
        Record(method, args);
        std::lock_guard lock(mutex_);
        delegate_ = delegate;
        return {};
    }
    if (method == "setActivity") {
        const auto& activity = android::Arg<JavaObjectRef>(args, 0, method);
        Record(method, args);
        std::lock_guard lock(mutex_);
        activity_ = activity;
        return {};
    }
    if (method == "openURL" || method == "loadHTML") {
        std::string content = android::StringArg(args, 0, method);
        PageOptions options = OptionsArg(args, 1, method);
        Record(method, args);
        // For loadHTML the page gets a fixed address; the HTML text itself survives only in the
        // recorded call.
        OpenPage(method == "openURL" ? std::move(content) : std::string(HTML_ADDRESS), options);
        return {};
    }
    if (method == "setDisplayOptions") {
        PageOptions options = OptionsArg(args, 0, method);
        Record(method, args);
        bool open = false;
        {
            std::lock_guard lock(mutex_);
            // Without an open page the options are recorded but not kept for a later one, since
            // each open call brings its own.
            if (page_) page_->options = options;
            open = page_.has_value();
        }
        if (open) ShowPanel();
        return {};
    }
    if (method == "closeBrowser") {
        Record(method, args);
        Close();
        return {};
    }
    if (method == "isInAppBrowserOpened") {
        Record(method, args);
        return IsOpen();
    }
    if (method == "executeJS") {
        std::string script = android::StringArg(args, 0, method);
        Record(method, args);
        std::lock_guard lock(mutex_);
        // Scripts are only collected for reading back; none is run.
        scripts_.push_back(std::move(script));
        return {};
    }
    if (method == "clearCache") {
        Record(method, args);
        std::lock_guard lock(mutex_);
        ++cacheClears_;
        return {};
    }
    if (method == "showSubview" || method == "resizeSubview") {
        const Subview wanted = margins();
        Record(method, args);
        std::lock_guard lock(mutex_);
        // resizeSubview takes the same margins but leaves visibility as it is, so a hidden subview
        // stays hidden.
        if (method == "showSubview") subview_.shown = true;
        subview_.top = wanted.top;
        subview_.bottom = wanted.bottom;
        subview_.left = wanted.left;
        subview_.right = wanted.right;
        return {};
    }
    if (method == "loadSubviewUrl" || method == "loadSubviewHtml") {
        std::string content = android::StringArg(args, 0, method);
        Record(method, args);
        std::lock_guard lock(mutex_);
        subview_.address = method == "loadSubviewUrl" ? std::move(content) : std::string(HTML_ADDRESS);
        return {};
    }
    if (method == "hideSubview") {
        const bool clearCache = android::Arg<bool>(args, 0, method);
        Record(method, args);
        std::lock_guard lock(mutex_);
        subview_.shown = false;
        // The margins are kept; only the visibility and the address are cleared.
        subview_.address.clear();
        if (clearCache) ++cacheClears_;
        return {};
    }
    // An unknown name throws without having been recorded. NoSuchMethod does not return, so no
    // value is needed after it.
    android::NoSuchMethod(BRIDGE_CLASS, method);
}

// Replaces a page that is already open without sending onBrowserClosed for it.
void BrowserStandIn::OpenPage(std::string address, PageOptions options) {
    {
        std::lock_guard lock(mutex_);
        page_ = BrowserPanel{address, options};
    }
    ShowPanel();
    StartLoad(address);
}

void BrowserStandIn::Close() {
    {
        std::lock_guard lock(mutex_);
        // Closing twice is harmless: the second call finds no page and sends nothing, so one page
        // gives at most one closed notification from here.
        if (!page_) return;
        page_.reset();
    }
    HidePanel();
    SendClosed();
}

// Chooses an outcome and queues its notifications. A web page that loads gives started, HTTP
// response and finished; a packaged page that loads gives started and finished; a failed load
// gives started and the error. With automatic loading off nothing is sent and no queued outcome is
// used up.
void BrowserStandIn::StartLoad(const std::string& address) {
    LoadOutcome outcome;
    {
        std::lock_guard lock(mutex_);
        if (!autoLoad_) return;
        // A queued outcome comes before the network and file checks, so a test can make a page
        // load while offline. If no branch applies, the default outcome stands and its error
        // decides.
        if (!outcomes_.empty()) {
            outcome = std::move(outcomes_.front());
            outcomes_.pop_front();
        } else if (IsWebAddress(address) &&
                   engine::Network::Reachability() == engine::NetworkReachability::NotReachable) {
            outcome.error = ERROR_DISCONNECTED;
        } else if (address.starts_with(ASSET_PREFIX) && !PackagedFileExists(address)) {
            outcome.error = ERROR_FILE_NOT_FOUND;
        }
    }
    // Queued after the block, as Queue locks mutex_ itself.
    SendStartedLoading(address);
    if (outcome.error) {
        SendLoadError(address, *outcome.error);
        return;
    }
    if (IsWebAddress(address)) SendHttpResponse(address, outcome.statusCode);
    SendFinishedLoading(address);
}

void BrowserStandIn::Queue(std::string method, std::vector<JavaValue> args) {
    {
        std::lock_guard lock(mutex_);
        outbox_.push_back({std::move(method), std::move(args)});
        // The thread starts with the first notification, and again after StopThread has joined the
        // old one. It is started under the mutex, so it waits there until this block ends.
        if (!notifyThread_.joinable()) notifyThread_ = std::thread([this] { NotifyLoop(); });
    }
    changed_.notify_all();
}

// Runs on the notification thread, which holds mutex_ except while waiting and while the delegate
// runs.
void BrowserStandIn::NotifyLoop() {
    std::unique_lock lock(mutex_);
    while (true) {
        // Stopping is tested first and wins over notifications still waiting.
        changed_.wait(lock, [this] { return stopping_ || (!holding_ && !outbox_.empty()); });
        if (stopping_) return;
        Notification next = std::move(outbox_.front());
        outbox_.pop_front();
        // Read at delivery, not when queued, so a notification goes to the delegate set at that
        // time. The copy keeps it alive if another one is set during the call.
        JavaObjectRef delegate = delegate_;
        sending_ = true;
        // The delegate may call back into the browser, which locks mutex_; keeping the lock would
        // block this thread forever.
        lock.unlock();
        // Without a delegate a notification has nobody to reach, as on a phone.
        if (delegate) {
            try {
                delegate->Call(next.method, next.args);
            } catch (...) {
                // A failing listener must not end the library's thread.
            }
        }
        lock.lock();
        sending_ = false;
        // Wakes WaitForNotifications, which may be waiting for this last delivery to end.
        changed_.notify_all();
    }
}

void BrowserStandIn::ShowPanel() {
    std::shared_ptr<IBrowserPanelView> view;
    std::optional<BrowserPanel> page;
    {
        std::lock_guard lock(mutex_);
        // The copy keeps the view alive during the call below even if SetPanelView replaces it,
        // and lets the view run without the lock.
        view = view_;
        page = page_;
    }
    if (view && page) view->ShowPanel(*page);
}

// Needs no page: callers clear page_ first, so a view that asks during the call already finds the
// browser closed.
void BrowserStandIn::HidePanel() {
    std::shared_ptr<IBrowserPanelView> view;
    {
        std::lock_guard lock(mutex_);
        view = view_;
    }
    if (view) view->HidePanel();
}

}  // namespace platform::browser
