// WrenTools: the SDK's one front end to the maker's native tools library. It asks the
// native side for the app-set id, the install referrer, the device language and memory
// figures; keeps key/value pairs in the native storage, always encrypted; and reads and
// tidies the cross-promotion install records other apps of the maker leave there.
//
//   WrenTools::onReceivedInstallReferer += [](const InstallRefererData& r) { ... };  // first
//   WrenTools::instance()->RequestInstallReferer();                                  // then ask
//   WrenTools::instance()->SetValueAsync("coins", "12", [](bool ok) { ... });
//   WrenTools::instance()->GetValueAsync("coins", [](const std::string& v) { ... }, "0");
//
// A scene component with one live instance that survives scene loads; a second one
// destroys its object. Asynchronous operations on one key run one after another in the
// order asked; operations on different keys run side by side. Everything runs on the main
// thread except the encryption of asynchronous values, which runs on worker tasks.
#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "sdk/core/AES.h"
#include "sdk/core/IWrenToolsNativeBridge.h"
#include "sdk/core/InstallRefererData.h"
#include "sdk/core/InstallTrackerData.h"
#include "sdk/core/WrenToolsUtils.h"

namespace Wrenfield {

class WrenTools : public engine::Behaviour {
public:
    static constexpr const char* EVENT_ON_RECEIVED_DEVICE_APP_SET_ID = "receivedDeviceAppSetId";
    static constexpr const char* EVENT_ON_RECEIVED_INSTALL_REFERER = "receivedInstallReferer";
    static constexpr const char* EVENT_ON_RECEIVED_VALUE_ASYNC = "receivedAsyncValue";
    static constexpr const char* EVENT_ON_RECEIVED_ANR = "receivedANR";
    static constexpr int INSTALL_RECORD_MAX_AGE_HOURS = 72;

    static inline engine::Event<const std::string&> onReceivedDeviceAppSetId;
    static inline engine::Event<const std::string&> onReceivedANR;
    static inline engine::Event<const InstallRefererData&> onReceivedInstallReferer;

    static WrenTools* instance();
    static IWrenToolsNativeBridge* backend();
    // The class-level language query of the native library, without an instance.
    static std::string GetDeviceLanguage();
    // Answers of asynchronous operations not yet taken.
    static const std::vector<Utils::WrenToolsAsyncData>& receivedAsyncValues();

    // Before the first instance: the back end it will use in place of the native one.
    static void UseBackend(std::unique_ptr<IWrenToolsNativeBridge> backend);
    // Tests: forget the instance, the back end, queues and subscribers.
    static void ResetForTests();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetDebugMode(bool enabled);
    void SetPlatformName(const std::string& platformName);
    void SetProductionAppId(const std::string& productionAppId);

    void SetValue(const std::string& key, const std::string& value);
    std::string GetValue(const std::string& key, const std::string& defaultValue);
    void RemoveValue(const std::string& key);
    void RemoveValueAsync(const std::string& key);
    void GetValueAsync(const std::string& key, std::function<void(const std::string&)> callback,
                       const std::string& defaultValue);
    void SetValueAsync(const std::string& key, const std::string& value,
                       std::function<void(bool)> callback = nullptr);

    bool ContainsDataInPackage(const std::string& data);
    void RequestDeviceId();
    void RequestInstallReferer();
    std::string EncryptAES256(const std::string& data);
    std::string DecryptAES256(const std::string& data);
    int GetCurrentlyUsedMemory();
    int GetTotalAvailableMemory();
    std::optional<std::string> GetSharedPrefValue(const std::string& key);
    std::optional<std::string> GetSharedStoragePath();
    std::string GetInstalledAppsString();

    std::optional<std::vector<InstallTrackerData>> GetInstallTrackerByTarget(const std::string& target);
    void SaveInstallTracker(const InstallTrackerData& record);
    void RemoveInstallTackerByTarget(const std::string& target);
    void RemoveInstallTackerBySource(const std::string& source);
    void RemoveInstallTackerOlderThan(std::int64_t unixSeconds);
    void SendEvent(const InstallTrackerData& record);

    // Entry of the native side's event messages (on the main thread).
    void OnReceiveNativeEvent(const std::string& message);
    void TryInvokeEvent(const std::string& key, const std::string& value);

    // Number of keys with operations queued or running.
    std::size_t PendingKeys() const { return pending_operations.size(); }

private:
    using Operation = std::function<engine::Routine()>;

    void InitializeBackend();
    void CheckInstallRecords();
    void Enqueue(const std::string& key, Operation operation);
    void Finish(const std::string& key);
    engine::Routine RunGet(std::string key, std::function<void(const std::string&)> callback,
                           std::string defaultValue);
    engine::Routine RunSet(std::string key, std::string value, std::function<void(bool)> callback);
    engine::Routine Run(std::string key, Operation operation);
    std::optional<std::string> TryEncrypt(const std::string& text);

    std::shared_ptr<Cryptography::AES> aes;
    std::map<std::string, std::deque<Operation>> pending_operations;
};

}  // namespace Wrenfield
