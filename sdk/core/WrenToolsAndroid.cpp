/*
 * Turns back-end operations into Java method calls, looked up by name on one bridge object. Init
 * fetches the running activity, its application context and the bridge, registers the event
 * listener, and then starts the native library. Until the bridge is held, Send drops operations
 * without a result, and those with a result give a fallback; the language query differs, as it
 * asks the Java class itself. Asynchronous requests return nothing here: native messages come back
 * through the listener to WrenTools::OnReceiveNativeEvent.
 */
#include "sdk/core/WrenToolsAndroid.h"

#include "engine/app/Application.h"
#include "sdk/core/WrenTools.h"
#include "sdk/core/WrenToolsUtils.h"

namespace Wrenfield {

using platform::android::AndroidJavaClass;
using platform::android::AndroidJavaObject;

// Builds its own class handle on each call and does not test HasNativeSide, so it can run before
// Init.
std::string WrenToolsAndroid::QueryDeviceLanguage() {
    AndroidJavaClass bridgeClass(Utils::ANDROID_NATIVE_BRIDGE_CLASS);
    return bridgeClass.CallStatic<std::string>("getDeviceLanguage");
}

// Drops the call silently when there is no native side, so callers get no sign that nothing was
// sent. The method name is a runtime string: a misspelling passes the compiler.
template <typename... Args>
void WrenToolsAndroid::Send(std::string_view method, Args&&... args) {
    if (HasNativeSide()) nativeBridge.Call<void>(method, std::forward<Args>(args)...);
}

void WrenToolsAndroid::InitNativeBridge(const std::string& objectName) {
    // In the editor the three handles stay empty, so HasNativeSide stays false and Init stops
    // after this call.
    if (engine::Application::IsEditor()) return;
    {
        AndroidJavaClass player(Utils::CORVEX_ACTIVITY_CLASS);
        AndroidJavaObject currentActivity = player.GetStatic<AndroidJavaObject>(Utils::CORVEX_ACTIVITY_FIELD);
        AndroidJavaObject applicationContext = currentActivity.Call<AndroidJavaObject>("getApplicationContext");
        // Stored in members because the bridge needs both beyond this block: getInstance takes the
        // activity, and init takes the two together.
        activity = currentActivity;
        context = applicationContext;
    }
    AndroidJavaClass bridgeClass(Utils::ANDROID_NATIVE_BRIDGE_CLASS);
    nativeBridge = bridgeClass.CallStatic<AndroidJavaObject>("getInstance", activity);
    nativeBridge.Call<void>("setEventObjectName", objectName);
    // The listener looks the instance up for each message instead of capturing a pointer, so it
    // holds no reference to a destroyed component; a message that finds no instance is dropped.
    auto listener = std::make_shared<ICorvexListener>([](const std::string& message) {
        if (auto* tools = WrenTools::instance()) tools->OnReceiveNativeEvent(message);
    });
    nativeBridge.Call<void>("setEventDispatcherListener", platform::android::JavaValue(listener));
}

void WrenToolsAndroid::Init(const std::string& objectName) {
    // A repeated Init keeps the existing bridge and listener but still runs the init and watchdog
    // calls below again.
    if (!nativeBridge) {
        try {
            InitNativeBridge(objectName);
        } catch (...) {
            // A failure can come after nativeBridge is set, for example while registering the
            // listener. Clearing the three handles keeps HasNativeSide from reporting a half-built
            // bridge and lets a later Init start over; the caller still gets the exception.
            activity = {};
            context = {};
            nativeBridge = {};
            throw;
        }
    }
    if (!HasNativeSide()) return;
    nativeBridge.Call<void>("init", activity, context);
    nativeBridge.Call<void>("initAnrWatchdog", WATCHDOG_TIMEOUT);
}

void WrenToolsAndroid::SetDebugMode(bool enabled) { Send("setDebugMode", enabled); }
void WrenToolsAndroid::SetValue(const std::string& key, const std::string& value) { Send("setValue", key, value); }

std::string WrenToolsAndroid::GetValue(const std::string& key, const std::string& defaultValue) {
    if (!HasNativeSide()) return defaultValue;
    std::string stored = nativeBridge.Call<std::string>("getValue", key, defaultValue);
    // An empty stored text counts as no value: with default "0", a stored "" comes back as "0".
    return stored.empty() ? defaultValue : stored;
}

void WrenToolsAndroid::RemoveValue(const std::string& key) { Send("removeValue", key); }

bool WrenToolsAndroid::ContainsDataInPackage(const std::string& data) {
    // The short circuit keeps an empty bridge from being called; the answer is then false.
    return HasNativeSide() && nativeBridge.Call<bool>("containsDataInPackage", data);
}

std::string WrenToolsAndroid::GetDeviceLanguage() { return QueryDeviceLanguage(); }
void WrenToolsAndroid::RequestDeviceId() { Send("requestDeviceId"); }
void WrenToolsAndroid::RequestInstallReferer() { Send("requestInstallReferer"); }
void WrenToolsAndroid::SetProductionAppId(const std::string& id) { Send("setProductionAppId", id); }
void WrenToolsAndroid::SetPlatformName(const std::string& name) { Send("setPlatformName", name); }

// The default travels with the request, so the native side has it when it answers. Without a
// native side nothing is sent, and no answer will come from there.
void WrenToolsAndroid::GetValueAsync(const std::string& key, const std::string& defaultValue) {
    Send("getValueAsync", key, defaultValue);
}

void WrenToolsAndroid::SetValueAsync(const std::string& key, const std::string& value) {
    Send("setValueAsync", key, value);
}

void WrenToolsAndroid::RemoveValueAsync(const std::string& key) { Send("removeValueAsync", key); }

std::optional<std::string> WrenToolsAndroid::GetSharedStoragePath() { return std::nullopt; }
std::string WrenToolsAndroid::encryptAES256(const std::string&) { return {}; }
std::string WrenToolsAndroid::decryptAES256(const std::string&) { return {}; }

std::string WrenToolsAndroid::GetInstalledAppsString() {
    return HasNativeSide() ? nativeBridge.Call<std::string>("getInstalledAppsString") : std::string();
}

std::int32_t WrenToolsAndroid::GetCurrentlyUsedMemory() {
    // Without a native side the figure is -1, which a caller can tell from a real 0.
    return HasNativeSide() ? nativeBridge.Call<std::int32_t>("getCurrentlyUsedMemory") : -1;
}

std::int32_t WrenToolsAndroid::GetTotalAvailableMemory() {
    return HasNativeSide() ? nativeBridge.Call<std::int32_t>("getTotalAvailableMemory") : -1;
}

std::optional<std::string> WrenToolsAndroid::GetSharedPrefsValue(const std::string& key) {
    if (!HasNativeSide()) return std::nullopt;
    // The key goes along, so that the native side can tell which value is asked for.
    const auto answer = nativeBridge.Call<platform::android::JavaValue>("getSharedPrefsValue", key);
    // The answer is a variant, since the Java side may return something other than a text;
    // whatever is not a string becomes nullopt.
    if (const auto* text = std::get_if<std::string>(&answer)) return *text;
    return std::nullopt;
}

// Hands the native text back unparsed; turning it into records is left to the caller.
std::optional<std::string> WrenToolsAndroid::GetInstallTrackerByTarget(const std::string& target) {
    if (!HasNativeSide()) return std::nullopt;
    const auto answer = nativeBridge.Call<platform::android::JavaValue>("getInstallTrackerByTarget", target);
    if (const auto* text = std::get_if<std::string>(&answer)) return *text;
    return std::nullopt;
}

void WrenToolsAndroid::SaveInstallTracker(const InstallTrackerData& record) {
    // The record crosses the bridge as one JSON text, so no Java counterpart of InstallTrackerData
    // is needed.
    Send("saveInstallTrackerData", record.ToJson());
}

// The C++ name says "Tacker" while the Java name says "Tracker". The string is what the bridge
// looks up, so renaming one must not change the other.
void WrenToolsAndroid::RemoveInstallTackerByTarget(const std::string& target) {
    Send("removeInstallTrackerByTarget", target);
}

void WrenToolsAndroid::RemoveInstallTackerBySource(const std::string& source) {
    Send("removeInstallTrackerBySource", source);
}

void WrenToolsAndroid::RemoveInstallTackerOlderThan(std::int64_t unixSeconds) {
    Send("removeInstallTrackerOlderThan", unixSeconds);
}

}  // namespace Wrenfield
