// IWrenToolsNativeBridge: what a back end of WrenTools does. Keys and values arrive
// already encrypted (where WrenTools encrypts them); answers of the requests come later
// as event messages through WrenTools::TryInvokeEvent or OnReceiveNativeEvent.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "sdk/core/InstallTrackerData.h"

namespace Wrenfield {

// Separates callers from platform code: a back end must override each of these pure virtual
// methods before it can be created. Methods with a return type answer within the call, while the
// void requests and the Async variants hand back neither a result nor an error here. Install
// records go in as InstallTrackerData but come out as text, which leaves the parsing to the
// caller.
class IWrenToolsNativeBridge {
public:
    // Lets a back end be deleted through a pointer to this interface.
    virtual ~IWrenToolsNativeBridge() = default;

    virtual void Init(const std::string& objectName) = 0;
    virtual void SetDebugMode(bool enabled) = 0;
    virtual void SetValue(const std::string& key, const std::string& value) = 0;
    virtual std::string GetValue(const std::string& key, const std::string& defaultValue) = 0;
    virtual void RemoveValue(const std::string& key) = 0;
    virtual bool ContainsDataInPackage(const std::string& data) = 0;
    virtual std::string GetDeviceLanguage() = 0;
    virtual void RequestDeviceId() = 0;
    virtual void RequestInstallReferer() = 0;
    virtual void SetProductionAppId(const std::string& productionAppId) = 0;
    virtual void SetPlatformName(const std::string& platformName) = 0;
    virtual void GetValueAsync(const std::string& key, const std::string& defaultValue) = 0;
    virtual void SetValueAsync(const std::string& key, const std::string& value) = 0;
    virtual void RemoveValueAsync(const std::string& key) = 0;
    virtual std::optional<std::string> GetSharedStoragePath() = 0;
    virtual std::string encryptAES256(const std::string& data) = 0;
    virtual std::string decryptAES256(const std::string& data) = 0;
    virtual std::string GetInstalledAppsString() = 0;
    virtual std::int32_t GetCurrentlyUsedMemory() = 0;
    virtual std::int32_t GetTotalAvailableMemory() = 0;
    // The optional can report "no value" apart from an empty text, which the plain string of
    // GetValue cannot.
    virtual std::optional<std::string> GetSharedPrefsValue(const std::string& key) = 0;
    virtual std::optional<std::string> GetInstallTrackerByTarget(const std::string& target) = 0;
    virtual void SaveInstallTracker(const InstallTrackerData& record) = 0;
    virtual void RemoveInstallTackerByTarget(const std::string& target) = 0;
    virtual void RemoveInstallTackerBySource(const std::string& source) = 0;
    // The cutoff is in seconds, the unit InstallTrackerData stamps with; a cutoff in milliseconds
    // would lie far beyond the stamp of any current record.
    virtual void RemoveInstallTackerOlderThan(std::int64_t unixSeconds) = 0;
};

}  // namespace Wrenfield
