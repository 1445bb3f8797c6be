// BriskoAndroid: the bridge to the maker's native ad library on Android. Every call is a
// static method of the library's class "com.wrenfield.tessan.TessanBridge", made through
// the Java bridge once the needed references are bound: the library's bridge object
// (N), the current activity (A) and its application context (C). InitNativeBridge binds
// them and registers the callback message names; without a reference an operation does
// nothing and a query answers its default. A failure of the Java side (a missing class
// or method, an exception there) reaches the caller.
//
//   BriskoAndroid bridge;
//   bridge.InitNativeBridge("Wrenfield");   // callbacks are messages to that object
//   bridge.Init();                          // "init" (Context)
//   bridge.LoadInterstitial();              // "loadInterstitial" (Context)
#pragma once

#include "platform/android/JavaBridge.h"
#include "sdk/adnetworks/brisko/BriskoUtils.h"
#include "sdk/adnetworks/brisko/INativeBridge.h"

namespace Wrenfield::Ads {

class BriskoAndroid final : public INativeBridge {
public:
    void InitNativeBridge(const std::string& objectName) override;
    void Init() override;
    void InitSharedData(const std::string&) override {}
#define BRISKO_ANDROID_BOOL(Operation, method) void Operation(bool value) override { CallN(method, value); }
#define BRISKO_ANDROID_INT(Operation, method) void Operation(int value) override { CallN(method, value); }
#define BRISKO_ANDROID_TEXT(Operation, method) \
    void Operation(const std::string& value) override { CallN(method, value); }
#define BRISKO_ANDROID_REQUEST(Operation, method) void Operation() override { CallNC(method); }
    BRISKO_BOOL_SETTINGS(BRISKO_ANDROID_BOOL)
    BRISKO_INT_SETTINGS(BRISKO_ANDROID_INT)
    BRISKO_TEXT_SETTINGS(BRISKO_ANDROID_TEXT)
    BRISKO_CONTEXT_REQUESTS(BRISKO_ANDROID_REQUEST)
#undef BRISKO_ANDROID_BOOL
#undef BRISKO_ANDROID_INT
#undef BRISKO_ANDROID_TEXT
#undef BRISKO_ANDROID_REQUEST
    void AddFilter(const std::string& filter) override { CallN("addFilter", filter); }
    void RemoveFilter(const std::string& filter) override { CallN("removeFilter", filter); }
    std::vector<std::string> GetFilters() override;
    void SetTargetAdCampaign(const std::string& campaignId) override { CallN("setTargetAdCampaign", campaignId); }
    std::string GetTargetAdCampaign() override;
    std::optional<ConversionModel> GetConversionModel() override;
    void LoadPanel() override;
    void ShowPanel(bool animated, const AdOffset& offset) override;
    void HidePanel(bool animated) override;
    void Print(const std::string& tag, const std::string& message) override { CallN("print", tag, message); }
    void TrackInstall() override {}

    void SetStaticEvents(const std::string& objectName, const std::vector<std::string>& methods) override {
        Register("setStaticEvents", objectName, methods);
    }
    void SetVideoInterstitialEvents(const std::string& objectName, const std::vector<std::string>& methods) override {
        Register("setVideoInterstitialEvents", objectName, methods);
    }
    void SetVideoEvents(const std::string& objectName, const std::vector<std::string>& methods) override {
        Register("setVideoEvents", objectName, methods);
    }
    void SetPlayableEvents(const std::string& objectName, const std::vector<std::string>& methods) override {
        Register("setPlayableEvents", objectName, methods);
    }
    void SetPanelEvents(const std::string& objectName, const std::vector<std::string>& methods) override {
        Register("setPanelEvents", objectName, methods);
    }
    void SetProductionAppIdRequest(const std::string& objectName, const std::string& method) override {
        Register("setProductionAppIdRequest", objectName, {method});
    }
    void SetConversionModelUpdated(const std::string& objectName, const std::string& method) override {
        Register("setConversionModelUpdate", objectName, {method});
    }
    void SetLoggedMessageEvent(const std::string& objectName, const std::string& method) override {
        Register("setLoggedMessageEvent", objectName, {method});
    }
    // Callbacks reach the client as messages on this platform.
    void SetInterstitialEventCallbacks(const std::vector<EventCallbackDelegate>&) override {}
    void SetInterstitialVideoEventCallbacks(const std::vector<EventCallbackDelegate>&) override {}
    void SetRewardedVideoEventCallbacks(const std::vector<EventCallbackDelegate>&) override {}
    void SetPlayableEventCallbacks(const std::vector<EventCallbackDelegate>&) override {}
    void SetPanelEventCallbacks(const std::vector<EventCallbackDelegate>&) override {}
    void SetProductionAppIdRequest(const EventCallbackDelegate&) override {}
    void SetConversionModelUpdated(const EventCallbackDelegate&) override {}
    void SetMessageLoggedEventCallback(const EventCallbackDelegate&) override {}

    // Outside the interface; nothing in the app calls them.
    void SetIsCappingEnabled(bool enabled) { CallN("setIsCappingEnabled", enabled); }
    bool GetIsCappingEnabled();
    void SetProductionAppId(const std::string& id) { CallN("setProductionAppId", id); }
    void SetPlatformName(const std::string& name) { CallN("setPlatformName", name); }

    bool IsBound() const { return static_cast<bool>(nativeBridge); }

private:
    template <typename... Args>
    void CallN(const char* method, Args&&... args) {
        if (!nativeBridge) return;
        platform::android::AndroidJavaClass(Utils::ANDROID_NATIVE_BRIDGE_CLASS).CallStatic<void>(method, std::forward<Args>(args)...);
    }
    void CallNC(const char* method) {
        if (!nativeBridge || !context) return;
        platform::android::AndroidJavaClass(Utils::ANDROID_NATIVE_BRIDGE_CLASS).CallStatic<void>(method, context);
    }
    void Register(const char* method, const std::string& objectName, const std::vector<std::string>& names);

    platform::android::AndroidJavaObject nativeBridge;
    platform::android::AndroidJavaObject activity;
    platform::android::AndroidJavaObject context;
};

}  // namespace Wrenfield::Ads
