/*
 * Keeps one tools component alive for the app and connects it to a native back end. Stored keys
 * and values are encrypted before they reach the back end and decrypted on return. Asynchronous
 * reads and writes queue up per key and run as routines that look once per frame for their answer.
 * Those answers, like the other native messages, come in through OnReceiveNativeEvent, which
 * either raises an event or parks the answer in a shared list. Awake has to run first, since it
 * sets up both the back end and the cipher.
 */
#include "sdk/core/WrenTools.h"

#include <atomic>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/threads/WorkerPool.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "sdk/analytics/PellixListener.h"
#include "sdk/core/AppConfig.h"
#include "sdk/core/PlatformUtils.h"
#include "sdk/core/SDKDebug.h"
#include "sdk/core/SavedData.h"
#include "sdk/core/SystemUtils.h"
#include "sdk/core/WrenLogger.h"
#include "sdk/core/WrenToolsAndroid.h"

namespace Wrenfield {
namespace {

// These variables belong to the program, not to the component: they stay as they are when the
// component is destroyed, and ResetForTests puts them back.
std::unique_ptr<IWrenToolsNativeBridge> wrenTools;
std::unique_ptr<IWrenToolsNativeBridge> chosenBackend;
bool isInitialized = false;
WrenTools* liveInstance = nullptr;
// Answers that have arrived but that no routine has collected yet. TryInvokeEvent adds at the end
// and TakeAnswer searches from the front, so the oldest match goes first.
std::vector<Utils::WrenToolsAsyncData> asyncValues;

// A text worked out on a worker task; the routine polls `done` once per frame.
struct TaskResult {
    std::atomic<bool> done{false};
    std::optional<std::string> text;  // nothing: the work failed
};

// The worker and the waiting routine share ownership of the result, so either one may finish with
// it first. A std::exception from the work is reported as a missing text.
std::shared_ptr<TaskResult> OnWorker(std::function<std::string()> work) {
    auto result = std::make_shared<TaskResult>();
    engine::WorkerPool::Shared().Submit([result, work = std::move(work)] {
        try {
            result->text = work();
        } catch (const std::exception&) {
            result->text.reset();
        }
        // Set last, with release order: the routine's acquire load then sees the finished `text`,
        // which has no lock of its own.
        result->done.store(true, std::memory_order_release);
    });
    return result;
}

auto Completed(const std::shared_ptr<TaskResult>& task) {
    return [task] { return task->done.load(std::memory_order_acquire); };
}

// Takes the first answer with this key and operation out of the list.
std::optional<Utils::WrenToolsAsyncData> TakeAnswer(const std::string& key, const char* operation) {
    for (auto it = asyncValues.begin(); it != asyncValues.end(); ++it) {
        // The operation is compared too, so a read's answer is never taken for a write's answer
        // under the same key.
        if (it->key == key && it->operation == operation) {
            // Moved out before the erase, which destroys the element and makes the iterator
            // invalid.
            Utils::WrenToolsAsyncData answer = std::move(*it);
            asyncValues.erase(it);
            return answer;
        }
    }
    return std::nullopt;
}

}  // namespace

WrenTools* WrenTools::instance() { return liveInstance; }
IWrenToolsNativeBridge* WrenTools::backend() { return wrenTools.get(); }
const std::vector<Utils::WrenToolsAsyncData>& WrenTools::receivedAsyncValues() { return asyncValues; }

// Goes to WrenToolsAndroid directly, so it needs no Awake, and a back end given to UseBackend has
// no influence on it.
std::string WrenTools::GetDeviceLanguage() { return WrenToolsAndroid::QueryDeviceLanguage(); }

// Takes effect only if called before the Awake that creates the back end; once `wrenTools` is set,
// Awake no longer looks at the chosen one.
void WrenTools::UseBackend(std::unique_ptr<IWrenToolsNativeBridge> backend) { chosenBackend = std::move(backend); }

void WrenTools::ResetForTests() {
    wrenTools.reset();
    chosenBackend.reset();
    isInitialized = false;
    liveInstance = nullptr;
    asyncValues.clear();
    onReceivedDeviceAppSetId.Clear();
    onReceivedANR.Clear();
    onReceivedInstallReferer.Clear();
}

void WrenTools::Awake() {
    // A second component removes its own game object and leaves before it touches the shared
    // state, so the first one stays in charge.
    if (liveInstance != nullptr && liveInstance != this) {
        engine::Object::Destroy(&GetGameObject());
        return;
    }
    liveInstance = this;
    if (!wrenTools) {
        wrenTools = chosenBackend ? std::move(chosenBackend) : std::make_unique<WrenToolsAndroid>();
    }
    // Shared, because running routines and their worker tasks hold the cipher too and may still
    // need it after the component is gone.
    aes = std::make_shared<Cryptography::AES>();
    InitializeBackend();
    // Detached first, so that the object no longer hangs under a parent that may go away with its
    // scene.
    GetTransform().SetParent(nullptr);
    engine::Object::DontDestroyOnLoad(&GetGameObject());
}

void WrenTools::Start() {
    // A duplicate turned away in Awake must not set up the debug service, should its Start still
    // run.
    if (liveInstance != this) return;
    SDKDebug::InitDebugService(SDKDebug::ServiceName::WrenTools);
    if (SDKDebug::IsServiceInTestMode(SDKDebug::ServiceName::WrenTools)) SetDebugMode(true);
}

void WrenTools::OnDestroy() {
    // The check matters when a duplicate is destroyed: it must not clear the pointer to the live
    // component.
    if (liveInstance == this) liveInstance = nullptr;
}

void WrenTools::InitializeBackend() {
    // The flag outlasts the component, so one created later in the same run reuses the back end
    // without a second Init or another look at the install records.
    if (isInitialized) return;
    asyncValues.clear();
    try {
        wrenTools->Init(GetGameObject().Name());
    } catch (const std::exception& failure) {
        // No native side this run: every operation answers with its default.
        Logging::WrenLogger::LogError(std::string("WrenTools: the native tools library is not available: ") + failure.what());
    }
    // Reached after a failed Init as well: the failure is logged, the setup goes on, and Init is
    // not tried again because the flag below is still set.
    SetPlatformName(PlatformUtils::GetCurrentPlatformName());
    wrenTools->SetProductionAppId(AppConfig::production_app_id());
    // Set before the install check, so an exception from that check does not lead to a second
    // Init.
    isInitialized = true;
    CheckInstallRecords();
}

void WrenTools::CheckInstallRecords() {
    if (!SavedData::first_run()) return;
    // Old records are removed before the lookup, so a stale one is not reported. If the maximum
    // age were 24 hours and the clock stood at 1,000,000 seconds, the limit would be 1,000,000 -
    // 86,400 = 913,600.
    const auto oldest = engine::DateTime::UtcNow() - engine::TimeSpan::FromHours(INSTALL_RECORD_MAX_AGE_HOURS);
    RemoveInstallTackerOlderThan(oldest.ToUnixTimeSeconds());
    const std::string bundleId = SystemUtils::GetBundleID();
    if (auto records = GetInstallTrackerByTarget(bundleId); records && !records->empty()) {
        // Only the first record for this app is reported, even if the list holds more. The removal
        // below then covers all records for this target, and also runs when nothing was found.
        SendEvent(records->front());
    }
    RemoveInstallTackerByTarget(bundleId);
}

void WrenTools::SetDebugMode(bool enabled) { wrenTools->SetDebugMode(enabled); }
void WrenTools::SetPlatformName(const std::string& name) { wrenTools->SetPlatformName(name); }
void WrenTools::SetProductionAppId(const std::string& id) { wrenTools->SetProductionAppId(id); }

std::optional<std::string> WrenTools::TryEncrypt(const std::string& text) {
    try {
        return aes->Encrypt(text);
    } catch (const std::exception& failure) {
        Logging::WrenLogger::LogError(std::string("WrenTools: encryption failed: ") + failure.what());
        return std::nullopt;
    }
}

void WrenTools::SetValue(const std::string& key, const std::string& value) {
    // The encrypted key is the storage name, and reading and removal encrypt the key afresh. They
    // find the value only as long as Encrypt gives the same text for the same key.
    const auto sealedKey = TryEncrypt(key);
    const auto sealedValue = TryEncrypt(value);
    // Both must have succeeded; otherwise nothing is written and the stored value stays as it was.
    // TryEncrypt has already logged the reason.
    if (sealedKey && sealedValue) wrenTools->SetValue(*sealedKey, *sealedValue);
}

std::string WrenTools::GetValue(const std::string& key, const std::string& defaultValue) {
    try {
        // If the back end answers with the default, that text goes through Decrypt as well. A
        // std::exception from encrypting, reading or decrypting ends in the same result,
        // `defaultValue`, and nothing is logged.
        const std::string stored = wrenTools->GetValue(aes->Encrypt(key), defaultValue);
        return aes->Decrypt(stored);
    } catch (const std::exception&) {
        return defaultValue;
    }
}

// Removal sends the encrypted key, the form under which SetValue stored the value.
void WrenTools::RemoveValue(const std::string& key) {
    if (const auto sealedKey = TryEncrypt(key)) wrenTools->RemoveValue(*sealedKey);
}

void WrenTools::RemoveValueAsync(const std::string& key) {
    if (const auto sealedKey = TryEncrypt(key)) wrenTools->RemoveValueAsync(*sealedKey);
}

void WrenTools::GetValueAsync(const std::string& key, std::function<void(const std::string&)> callback,
                              const std::string& defaultValue) {
    // Checked here so that the caller gets the error at once, not a routine some frames later.
    // SetValueAsync does accept an empty callback.
    if (!callback) throw std::invalid_argument("WrenTools::GetValueAsync needs a callback");
    Enqueue(key, [this, key, callback = std::move(callback), defaultValue] { return RunGet(key, callback, defaultValue); });
}

void WrenTools::SetValueAsync(const std::string& key, const std::string& value, std::function<void(bool)> callback) {
    Enqueue(key, [this, key, value, callback = std::move(callback)] { return RunSet(key, value, callback); });
}

void WrenTools::Enqueue(const std::string& key, Operation operation) {
    // `fresh` is true only when the key had no queue, which means nothing is running for it. After
    // set "a", get "a", set "b", both sets start at once and the get waits for the first set. This
    // keeps answers apart, as they are matched by key and operation alone.
    auto [entry, fresh] = pending_operations.try_emplace(key);
    entry->second.push_back(std::move(operation));
    // The operation stays at the front of the queue while it runs; Finish removes it afterwards.
    if (fresh) StartCoroutine(Run(key, entry->second.front()));
}

// Takes the operation by value: Finish pops the queue's copy while this routine is still active,
// and the routine must not depend on that element.
engine::Routine WrenTools::Run(std::string key, Operation operation) {
    co_await operation();
    Finish(key);
}

void WrenTools::Finish(const std::string& key) {
    auto entry = pending_operations.find(key);
    if (entry == pending_operations.end()) return;
    entry->second.pop_front();
    if (entry->second.empty()) {
        // An empty queue must not remain in the map. The next Enqueue would find the key present,
        // take it for busy and start nothing.
        pending_operations.erase(entry);
    } else {
        StartCoroutine(Run(key, entry->second.front()));
    }
}

engine::Routine WrenTools::RunGet(std::string key, std::function<void(const std::string&)> callback,
                                  std::string defaultValue) {
    // The worker tasks capture this copy and not `this`, so the encryption does not depend on the
    // component still being there.
    auto cipher = aes;
    auto sealedKey = OnWorker([cipher, key] { return cipher->Encrypt(key); });
    co_await engine::WaitUntil(Completed(sealedKey));
    if (!sealedKey->text) {
        // Never ask the native side under an empty key.
        callback(defaultValue);
        co_return;
    }
    // The encrypted key goes out with the request and is what the answer is matched by, so the
    // plain key plays no part from here on.
    wrenTools->GetValueAsync(*sealedKey->text, defaultValue);

    std::optional<std::string> taken;
    while (!taken) {
        if (auto answer = TakeAnswer(*sealedKey->text, Utils::WrenToolsAsyncData::EVENT_GET)) {
            // An answer without a value becomes an empty text, which also ends the loop, and then
            // goes through decryption like any other.
            taken = answer->value.value_or(std::string());
        }
        co_await engine::NextFrame();
    }
    auto opened = OnWorker([cipher, stored = *taken] { return cipher->Decrypt(stored); });
    co_await engine::WaitUntil(Completed(opened));
    co_await engine::NextFrame();
    // The default is used when decryption failed. The callback runs before Finish, so the next
    // operation on this key starts only after it has returned.
    callback(opened->text.value_or(defaultValue));
}

engine::Routine WrenTools::RunSet(std::string key, std::string value, std::function<void(bool)> callback) {
    auto cipher = aes;
    auto sealedKey = OnWorker([cipher, key] { return cipher->Encrypt(key); });
    // Both encryptions are submitted before either is awaited, so they can overlap and the two
    // waits together last about as long as the slower one.
    auto sealedValue = OnWorker([cipher, value] { return cipher->Encrypt(value); });
    co_await engine::WaitUntil(Completed(sealedKey));
    co_await engine::WaitUntil(Completed(sealedValue));
    if (!sealedKey->text || !sealedValue->text) {
        // Writing under the empty text would overwrite another value's slot.
        if (callback) callback(false);
        co_return;
    }
    wrenTools->SetValueAsync(*sealedKey->text, *sealedValue->text);

    bool confirmed = false;
    while (!confirmed) {
        // Only the arrival of the answer counts; its value is not read. The callback's true
        // therefore means that the back end replied, and false that encryption failed before
        // anything was sent.
        confirmed = TakeAnswer(*sealedKey->text, Utils::WrenToolsAsyncData::EVENT_SET).has_value();
        co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
    if (callback) callback(true);
}

bool WrenTools::ContainsDataInPackage(const std::string& data) { return wrenTools->ContainsDataInPackage(data); }
void WrenTools::RequestDeviceId() { wrenTools->RequestDeviceId(); }

void WrenTools::RequestInstallReferer() {
    InstallRefererData saved;
    // With saved data the event is raised inside this call and the back end is not asked, so
    // handlers have to be added before calling.
    if (InstallRefererData::TryGetFromSavedData(saved)) {
        onReceivedInstallReferer.Invoke(saved);
        return;
    }
    wrenTools->RequestInstallReferer();
}

std::string WrenTools::EncryptAES256(const std::string& data) { return wrenTools->encryptAES256(data); }
std::string WrenTools::DecryptAES256(const std::string& data) { return wrenTools->decryptAES256(data); }
int WrenTools::GetCurrentlyUsedMemory() { return wrenTools->GetCurrentlyUsedMemory(); }
int WrenTools::GetTotalAvailableMemory() { return wrenTools->GetTotalAvailableMemory(); }
std::optional<std::string> WrenTools::GetSharedPrefValue(const std::string& key) {
    return wrenTools->GetSharedPrefsValue(key);
}
std::optional<std::string> WrenTools::GetSharedStoragePath() { return wrenTools->GetSharedStoragePath(); }
std::string WrenTools::GetInstalledAppsString() { return wrenTools->GetInstalledAppsString(); }

std::optional<std::vector<InstallTrackerData>> WrenTools::GetInstallTrackerByTarget(const std::string& target) {
    const auto text = wrenTools->GetInstallTrackerByTarget(target);
    // No answer and an empty answer both become nullopt before any parsing. A list parsed from
    // other text may still be empty, which is why CheckInstallRecords tests for both.
    if (!text || text->empty()) return std::nullopt;
    return InstallTrackerData::ListFromJson(*text);
}

void WrenTools::SaveInstallTracker(const InstallTrackerData& record) { wrenTools->SaveInstallTracker(record); }
void WrenTools::RemoveInstallTackerByTarget(const std::string& target) { wrenTools->RemoveInstallTackerByTarget(target); }
void WrenTools::RemoveInstallTackerBySource(const std::string& source) { wrenTools->RemoveInstallTackerBySource(source); }
void WrenTools::RemoveInstallTackerOlderThan(std::int64_t unixSeconds) {
    wrenTools->RemoveInstallTackerOlderThan(unixSeconds);
}

void WrenTools::SendEvent(const InstallTrackerData& record) { PellixListener::TrackInstall(record); }

void WrenTools::OnReceiveNativeEvent(const std::string& message) {
    // Empty messages and messages without a key are dropped silently; a key without a value is
    // passed on with an empty text.
    if (message.empty()) return;
    const auto event = Utils::WrenToolsEventData::Parse(message);
    if (!event.key) return;
    TryInvokeEvent(*event.key, event.value.value_or(std::string()));
}

void WrenTools::TryInvokeEvent(const std::string& key, const std::string& value) {
    try {
        if (key == EVENT_ON_RECEIVED_DEVICE_APP_SET_ID) {
            onReceivedDeviceAppSetId.Invoke(value);
        } else if (key == EVENT_ON_RECEIVED_INSTALL_REFERER) {
            // An empty text is handed on as "no value", so the event is still raised when the
            // native side has no referrer to give.
            const InstallRefererData referrer(value.empty() ? std::nullopt : std::optional<std::string>(value));
            onReceivedInstallReferer.Invoke(referrer);
        } else if (key == EVENT_ON_RECEIVED_VALUE_ASYNC) {
            // Raises no event: the value is itself a packed answer, kept in the list until the
            // waiting RunGet or RunSet collects it.
            asyncValues.push_back(Utils::WrenToolsAsyncData::Parse(value));
        } else if (key == EVENT_ON_RECEIVED_ANR) {
            onReceivedANR.Invoke(value);
        } else {
            Logging::WrenLogger::LogWarning("Event not registered. Received Key = " + key + ", Values = " + value + ".");
        }
    } catch (const std::out_of_range&) {
        // Handlers run inside the try, so an std::out_of_range thrown by one of them ends up here
        // too. Other exceptions go on to the caller of OnReceiveNativeEvent.
        Logging::WrenLogger::LogError("Failed invoking '" + key + "' event. Too few event arguments provided.");
    }
}

}  // namespace Wrenfield
