// WrenToolsAndroid: the back end that calls the native tools library through the Java
// bridge, by the library's method names. Until Init has obtained the bridge instance
// every operation answers with its default and sends nothing.
#pragma once
#include <memory>

#include "platform/android/JavaBridge.h"
#include "sdk/core/ICorvexListener.h"
#include "sdk/core/IWrenToolsNativeBridge.h"

namespace Wrenfield {

// The three Java handles below are the whole state. They are filled together by InitNativeBridge
// and emptied together when it throws, so an operation needs no check beyond HasNativeSide.
class WrenToolsAndroid : public IWrenToolsNativeBridge {
public:
    // Handed unchanged to initAnrWatchdog on each Init that has a native side.
    static constexpr std::int32_t WATCHDOG_TIMEOUT = 3000;

    // The class-level language query, without an instance; failures reach the caller.
    static std::string QueryDeviceLanguage();

    // May throw when the bridge cannot be set up; the handles are then empty and Init can be
    // called again.
    void Init(const std::string& objectName) override;
    void SetDebugMode(bool enabled) override;
    void SetValue(const std::string& key, const std::string& value) override;
    // Returns the default for a missing native side and for an empty stored text alike.
    std::string GetValue(const std::string& key, const std::string& defaultValue) override;
    void RemoveValue(const std::string& key) override;
    bool ContainsDataInPackage(const std::string& data) override;
    std::string GetDeviceLanguage() override;
    void RequestDeviceId() override;
    void RequestInstallReferer() override;
    void SetProductionAppId(const std::string& productionAppId) override;
    void SetPlatformName(const std::string& platformName) override;
    void GetValueAsync(const std::string& key, const std::string& defaultValue) override;
    void SetValueAsync(const std::string& key, const std::string& value) override;
    void RemoveValueAsync(const std::string& key) override;
    // Answers nullopt without asking the native side.
    std::optional<std::string> GetSharedStoragePath() override;
    std::string encryptAES256(const std::string& data) override;
    std::string decryptAES256(const std::string& data) override;
    std::string GetInstalledAppsString() override;
    std::int32_t GetCurrentlyUsedMemory() override;
    std::int32_t GetTotalAvailableMemory() override;
    // Gives nullopt both without a native side and when the answer is not a text, so callers
    // cannot tell the two apart.
    std::optional<std::string> GetSharedPrefsValue(const std::string& key) override;
    std::optional<std::string> GetInstallTrackerByTarget(const std::string& target) override;
    void SaveInstallTracker(const InstallTrackerData& record) override;
    void RemoveInstallTackerByTarget(const std::string& target) override;
    void RemoveInstallTackerBySource(const std::string& source) override;
    void RemoveInstallTackerOlderThan(std::int64_t unixSeconds) override;

    // Tests the bridge and the activity but not the context; init is the one call here that passes
    // the context on.
    bool HasNativeSide() const { return nativeBridge && activity; }

private:
    // Leaves the handles empty in the editor; elsewhere it fills them or throws, and Init does the
    // clean-up.
    void InitNativeBridge(const std::string& objectName);
    // Defined in the .cpp file, so it can be used from that file alone.
    template <typename... Args>
    void Send(std::string_view method, Args&&... args);

    // Taken from the player class's static field; getInstance and init both receive it.
    platform::android::AndroidJavaObject activity;
    platform::android::AndroidJavaObject context;
    // Target of the instance calls, and the handle Init tests to decide whether set-up is still to
    // be done.
    platform::android::AndroidJavaObject nativeBridge;
};

}  // namespace Wrenfield
