// The in-app browser's back ends: the native library reached through the Java bridge,
// and one that does nothing.
//
//   auto android = std::make_unique<WrenInAppBrowserAndroid>(listener);  // throws without the library
//   android->OpenURL(url, options);         // "openURL"(url, a new options object)
#pragma once
#include <memory>
#include <optional>

#include "platform/android/JavaBridge.h"
#include "sdk/core/WrenInAppBrowser.h"

namespace Wrenfield::IABrowser {

class WrenInAppBrowserAndroid : public IWrenInAppBrowser {
public:
    static constexpr const char* ANDROID_BRIDGE_CLASS = "com.wrenfield.inappbrowser.corvex.CorvexBridge";
    static constexpr const char* DISPLAY_OPTIONS_CLASS = "com.wrenfield.inappbrowser.data.DisplayOptions";
    static constexpr const char* LISTENER_INTERFACE = "com.wrenfield.inappbrowser.corvex.IWrenBrowserEventListener";
    static constexpr const char* LOCAL_FILE_PREFIX = "file:///android_asset/";

    // The Java-side listener: forwards each notification at once, on the calling thread,
    // to `listener` while it exists.
    class WrenInAppBrowserListenerProxy : public platform::android::JavaObject {
    public:
        explicit WrenInAppBrowserListenerProxy(std::weak_ptr<IWrenInAppBrowserListener> listener)
            : listener(std::move(listener)) {}
        platform::android::JavaValue Call(std::string_view method, platform::android::JavaArgs args) override;

        std::weak_ptr<IWrenInAppBrowserListener> listener;
    };

    // Finds the bridge class, hands it a listener proxy and the running activity.
    explicit WrenInAppBrowserAndroid(std::weak_ptr<IWrenInAppBrowserListener> listener);

    void OpenURL(const std::string& url, const DisplayOptions& options) override;
    void OpenLocalFile(const std::string& path, const DisplayOptions& options) override;
    void LoadHTML(const std::string& html, const DisplayOptions& options) override;
    void CloseBrowser() override;
    void ExecuteJS(const std::string& script) override;
    void ClearCache() override;
    void SetDisplayOptions(const DisplayOptions& options) override;
    bool IsInAppBrowserOpened() override;
    void ShowSubview(std::int32_t top, std::int32_t bottom, std::int32_t left, std::int32_t right) override;
    void OpenSubviewUrl(const std::string& url) override;
    void OpenSubviewHtml(const std::string& html) override;
    void ResizeSubview(std::int32_t top, std::int32_t bottom, std::int32_t left, std::int32_t right) override;
    void HideSubView(bool clearCache) override;

private:
    // The bridge class, or JavaException where there is none (the editor).
    platform::android::AndroidJavaClass& Bridge();
    static platform::android::AndroidJavaObject ToJava(const DisplayOptions& options);

    std::optional<platform::android::AndroidJavaClass> bridge_class;
};

class WrenInAppBrowserDummy : public IWrenInAppBrowser {
public:
    void OpenURL(const std::string&, const DisplayOptions&) override {}
    void OpenLocalFile(const std::string&, const DisplayOptions&) override {}
    void LoadHTML(const std::string&, const DisplayOptions&) override {}
    void CloseBrowser() override {}
    void ExecuteJS(const std::string&) override {}
    void ClearCache() override {}
    void SetDisplayOptions(const DisplayOptions&) override {}
    bool IsInAppBrowserOpened() override { return false; }
    void ShowSubview(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void OpenSubviewUrl(const std::string&) override {}
    void OpenSubviewHtml(const std::string&) override {}
    void ResizeSubview(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void HideSubView(bool) override {}
};

}  // namespace Wrenfield::IABrowser
