// The two back ends of WrenTools for builds without the native tools library:
// WrenToolsDummy simulates the answers a caller waits for (a device id one second after
// the request, an empty install referrer at once) and logs install records;
// WrenToolsIOS does nothing and answers with defaults.
#pragma once
#include "sdk/core/IWrenToolsNativeBridge.h"

namespace Wrenfield {

// Holds no state: setters discard what they are given, so nothing written here can be read back.
// Operations that raise events need a live WrenTools instance and do nothing without one.
class WrenToolsDummy : public IWrenToolsNativeBridge {
public:
    // Fixed text, the same on each request and each device, so it must not be used to tell devices
    // apart.
    static constexpr const char* DUMMY_DEVICE_ID = "DummyDeviceId";
    // In real time, so the delay does not follow the game's time scale.
    static constexpr double DEVICE_ID_DELAY_SECONDS = 1.0;

    // Needs no set-up, so the object name is ignored and the other methods work without this call.
    void Init(const std::string&) override {}
    void SetDebugMode(bool) override {}
    void SetValue(const std::string&, const std::string&) override {}
    std::string GetValue(const std::string&, const std::string&) override { return {}; }
    void RemoveValue(const std::string&) override {}
    bool ContainsDataInPackage(const std::string&) override { return false; }
    std::string GetDeviceLanguage() override { return {}; }
    // Returns before the id is delivered; each request starts its own delayed delivery, so two
    // requests give two events.
    void RequestDeviceId() override;
    // Raises its event before returning, unlike RequestDeviceId.
    void RequestInstallReferer() override;
    void SetProductionAppId(const std::string&) override {}
    void SetPlatformName(const std::string&) override {}
    // Raises no answer event; the key and the default are dropped.
    void GetValueAsync(const std::string&, const std::string&) override {}
    void SetValueAsync(const std::string&, const std::string&) override {}
    void RemoveValueAsync(const std::string&) override {}
    std::optional<std::string> GetSharedStoragePath() override { return std::nullopt; }
    std::string encryptAES256(const std::string&) override { return {}; }
    std::string decryptAES256(const std::string&) override { return {}; }
    // Yields one bundle id, not a list, so a search for another app's id normally finds nothing.
    std::string GetInstalledAppsString() override;
    // May be 0 when the engine cannot tell, where WrenToolsIOS answers -1.
    std::int32_t GetCurrentlyUsedMemory() override;
    std::int32_t GetTotalAvailableMemory() override;
    std::optional<std::string> GetSharedPrefsValue(const std::string&) override { return std::nullopt; }
    // Stays nullopt even after SaveInstallTracker, which logs the record without keeping it.
    std::optional<std::string> GetInstallTrackerByTarget(const std::string&) override { return std::nullopt; }
    void SaveInstallTracker(const InstallTrackerData& record) override;
    void RemoveInstallTackerByTarget(const std::string&) override {}
    void RemoveInstallTackerBySource(const std::string&) override {}
    void RemoveInstallTackerOlderThan(std::int64_t) override {}
};

// Raises no events and keeps nothing, so code waiting for an answer from this back end must manage
// without one.
class WrenToolsIOS : public IWrenToolsNativeBridge {
public:
    void Init(const std::string&) override {}
    void SetDebugMode(bool) override {}
    void SetValue(const std::string&, const std::string&) override {}
    // Hands back the caller's default even after SetValue with the same key.
    std::string GetValue(const std::string&, const std::string& defaultValue) override { return defaultValue; }
    void RemoveValue(const std::string&) override {}
    bool ContainsDataInPackage(const std::string&) override { return false; }
    std::string GetDeviceLanguage() override { return {}; }
    // No device id event follows, neither now nor later.
    void RequestDeviceId() override {}
    // No referrer event follows either, not even the empty one that WrenToolsDummy raises.
    void RequestInstallReferer() override {}
    void SetProductionAppId(const std::string&) override {}
    void SetPlatformName(const std::string&) override {}
    void GetValueAsync(const std::string&, const std::string&) override {}
    void SetValueAsync(const std::string&, const std::string&) override {}
    void RemoveValueAsync(const std::string&) override {}
    std::optional<std::string> GetSharedStoragePath() override { return std::nullopt; }
    std::string encryptAES256(const std::string&) override { return {}; }
    std::string decryptAES256(const std::string&) override { return {}; }
    std::string GetInstalledAppsString() override { return {}; }
    // A negative figure marks the amount as unknown; check for it before doing sums with it.
    std::int32_t GetCurrentlyUsedMemory() override { return -1; }
    std::int32_t GetTotalAvailableMemory() override { return -1; }
    std::optional<std::string> GetSharedPrefsValue(const std::string&) override { return std::nullopt; }
    // An absent answer, not an empty list in text form, so there is nothing to parse.
    std::optional<std::string> GetInstallTrackerByTarget(const std::string&) override { return std::nullopt; }
    void SaveInstallTracker(const InstallTrackerData&) override {}
    void RemoveInstallTackerByTarget(const std::string&) override {}
    void RemoveInstallTackerBySource(const std::string&) override {}
    void RemoveInstallTackerOlderThan(std::int64_t) override {}
};

}  // namespace Wrenfield
