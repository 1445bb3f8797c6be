/*
 * Turns browser requests into static calls on a Java bridge class, and the Java listener's calls
 * back into C++ notifications. The constructor registers the listener proxy and the activity, then
 * keeps the bridge class. Each request fetches that class through Bridge(), which throws when
 * there is none, and display options travel as a freshly built Java object.
 */
#include "sdk/core/WrenInAppBrowserBackends.h"

#include "engine/app/Application.h"
#include "sdk/core/WrenToolsUtils.h"

namespace Wrenfield::IABrowser {

using platform::android::AndroidJavaClass;
using platform::android::AndroidJavaObject;
using platform::android::JavaArgs;
using platform::android::JavaValue;
using platform::android::StringArg;

JavaValue WrenInAppBrowserAndroid::WrenInAppBrowserListenerProxy::Call(std::string_view method, JavaArgs args) {
    // Arguments are read first, so a malformed call fails whether or not a listener is set.
    if (method == "onBrowserJSCallback") {
        const std::string message = StringArg(args, 0, method);
        // The lock keeps the listener alive until the call returns, even if its owner lets go of
        // it on another thread meanwhile. When the listener is already gone, the notification is
        // dropped without an error.
        if (auto target = listener.lock()) target->OnBrowserJSCallback(message);
    } else if (method == "onBrowserFinishedLoading") {
        const std::string url = StringArg(args, 0, method);
        if (auto target = listener.lock()) target->OnBrowserFinishedLoading(url);
    } else if (method == "onBrowserStartedLoading") {
        const std::string url = StringArg(args, 0, method);
        if (auto target = listener.lock()) target->OnBrowserStartedLoading(url);
    } else if (method == "onBrowserHttpResponse") {
        const std::string url = StringArg(args, 0, method);
        const std::string status = StringArg(args, 1, method);
        if (auto target = listener.lock()) target->OnBrowserHttpResponse(url, status);
    } else if (method == "onBrowserFinishedLoadingWithError") {
        const std::string url = StringArg(args, 0, method);
        const std::string error = StringArg(args, 1, method);
        if (auto target = listener.lock()) target->OnBrowserFinishedLoadingWithError(url, error);
    } else if (method == "onBrowserClosed") {
        if (auto target = listener.lock()) target->OnBrowserClosed();
    } else {
        platform::android::NoSuchMethod(LISTENER_INTERFACE, method);
    }
    // The Java side gets the same empty value whether or not a listener was there to take the
    // notification.
    return {};
}

WrenInAppBrowserAndroid::WrenInAppBrowserAndroid(std::weak_ptr<IWrenInAppBrowserListener> listener) {
    // In the editor the object is still built, but `bridge_class` stays empty, so the first
    // request throws from Bridge() rather than the constructor.
    if (engine::Application::IsEditor()) return;
    AndroidJavaClass bridge(ANDROID_BRIDGE_CLASS);
    // The proxy is handed over inside the JavaValue and no pointer to it is kept here. It holds
    // the listener weakly, so a registered proxy does not prolong the listener's life.
    bridge.CallStatic<void>("setDelegate",
                            JavaValue(std::make_shared<WrenInAppBrowserListenerProxy>(std::move(listener))));
    {
        // The activity handle is only held for the call.
        AndroidJavaClass player(Utils::CORVEX_ACTIVITY_CLASS);
        AndroidJavaObject activity = player.GetStatic<AndroidJavaObject>(Utils::CORVEX_ACTIVITY_FIELD);
        bridge.CallStatic<void>("setActivity", activity);
    }
    // Kept last: if either call above throws, construction fails as a whole. A filled
    // `bridge_class` therefore means that both the delegate and the activity were handed over.
    bridge_class = std::move(bridge);
}

AndroidJavaClass& WrenInAppBrowserAndroid::Bridge() {
    if (!bridge_class) throw platform::android::JavaException("the in-app browser has no native side here");
    return *bridge_class;
}

AndroidJavaObject WrenInAppBrowserAndroid::ToJava(const DisplayOptions& options) {
    // A new object is made for each call, so changing a DisplayOptions afterwards has no effect on
    // Java until it is sent again. Fields are set by name, so the names must match those of the
    // Java class, and an option added to DisplayOptions needs its own line here.
    AndroidJavaObject object = AndroidJavaObject::New(DISPLAY_OPTIONS_CLASS);
    object.Set("navigation_enabled", options.navigation_enabled);
    object.Set("input_html_tags_enabled", options.input_html_tags_enabled);
    return object;
}

void WrenInAppBrowserAndroid::OpenURL(const std::string& url, const DisplayOptions& options) {
    Bridge().CallStatic<void>("openURL", url, ToJava(options));
}

void WrenInAppBrowserAndroid::OpenLocalFile(const std::string& path, const DisplayOptions& options) {
    Bridge().CallStatic<void>("openURL", LOCAL_FILE_PREFIX + path, ToJava(options));
}

void WrenInAppBrowserAndroid::LoadHTML(const std::string& html, const DisplayOptions& options) {
    Bridge().CallStatic<void>("loadHTML", html, ToJava(options));
}

void WrenInAppBrowserAndroid::CloseBrowser() { Bridge().CallStatic<void>("closeBrowser"); }
void WrenInAppBrowserAndroid::ExecuteJS(const std::string& script) { Bridge().CallStatic<void>("executeJS", script); }
void WrenInAppBrowserAndroid::ClearCache() { Bridge().CallStatic<void>("clearCache"); }

void WrenInAppBrowserAndroid::SetDisplayOptions(const DisplayOptions& options) {
    Bridge().CallStatic<void>("setDisplayOptions", ToJava(options));
}

bool WrenInAppBrowserAndroid::IsInAppBrowserOpened() { return Bridge().CallStatic<bool>("isInAppBrowserOpened"); }

void WrenInAppBrowserAndroid::ShowSubview(std::int32_t top, std::int32_t bottom, std::int32_t left,
                                          std::int32_t right) {
    // The four margins are matched by position alone, and being all of one type a swapped pair
    // would still compile. ResizeSubview uses the same order.
    Bridge().CallStatic<void>("showSubview", top, bottom, left, right);
}

void WrenInAppBrowserAndroid::OpenSubviewUrl(const std::string& url) {
    // This hands over the page only; the rectangle is given separately by ShowSubview.
    Bridge().CallStatic<void>("loadSubviewUrl", url);
}

void WrenInAppBrowserAndroid::OpenSubviewHtml(const std::string& html) {
    Bridge().CallStatic<void>("loadSubviewHtml", html);
}

void WrenInAppBrowserAndroid::ResizeSubview(std::int32_t top, std::int32_t bottom, std::int32_t left,
                                            std::int32_t right) {
    Bridge().CallStatic<void>("resizeSubview", top, bottom, left, right);
}

void WrenInAppBrowserAndroid::HideSubView(bool clearCache) { Bridge().CallStatic<void>("hideSubview", clearCache); }

}  // namespace Wrenfield::IABrowser
