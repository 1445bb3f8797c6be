// CorvexStandIn: a desktop stand-in for the maker's native tools library, reached through
// the Java bridge under the library's class name. It keeps its key/value storage and the
// cross-promotion install records in one JSON file, answers requests by "sendToCorvex"
// event messages from a thread of its own, and runs a stall watchdog that reports a main
// thread that stops draining its queue.
//
//   CorvexStandIn::Install();                  // once: registers the Java classes
//   CorvexStandIn::Instance().Configure({...}); // tests: app-set id, referrer, storage file
//   CorvexStandIn::Instance().HoldAnswers(true);  // tests: answers wait for ReleaseAnswers()
//
// The storage file defaults to "corvex_storage.json" in the application's data folder.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/android/CallRecorder.h"
#include "platform/android/JavaBridge.h"
#include "platform/android/PlayerActivity.h"

namespace platform::corvex {

class CorvexStandIn {
public:
    static constexpr const char* BRIDGE_CLASS = "com.wrenfield.tools.corvex.CorvexBridge";
    static constexpr const char* PLAYER_CLASS = android::PlayerActivity::CLASS_NAME;
    static constexpr const char* CURRENT_ACTIVITY_FIELD = android::PlayerActivity::CURRENT_ACTIVITY_FIELD;
    static constexpr const char* STORAGE_FILE = "corvex_storage.json";

    struct Options {
        std::string appSetId = "desktop-app-set-id";
        std::string installReferrer = "utm_source=(not%20set)&utm_medium=organic";
        std::optional<std::string> deviceLanguage;  // nothing: the system locale
        std::string installedApps;
        std::string sharedStoragePath;
        std::optional<std::filesystem::path> storageFile;  // nothing: in the data folder
        std::vector<std::string> packageData;              // texts "containsDataInPackage" finds
    };

    using Call = android::JavaCall;

    static CorvexStandIn& Instance();
    // Registers the bridge class and the player activity class with the Java runtime.
    static void Install();

    void Configure(Options options);
    // Stops the threads, forgets listener, calls and storage; the file stays.
    void Reset();

    void HoldAnswers(bool hold);
    // Blocks until every answer not held back has been handed to the listener.
    void WaitForAnswers();
    // Sends an event message of the caller's choosing from the answer thread.
    void SendEvent(const std::string& key, const std::string& value);
    void SendRaw(std::string message);

    std::vector<Call> Calls() const;
    std::vector<Call> CallsOf(const std::string& method) const;
    void ClearCalls();
    bool HasListener() const;
    std::optional<int> WatchdogTimeout() const;

    // What the Java bridge routes here.
    android::JavaValue Invoke(std::string_view method, android::JavaArgs args);

    ~CorvexStandIn();

private:
    CorvexStandIn() = default;
    void Record(std::string_view method, android::JavaArgs args);
    void Queue(std::string message);
    void AnswerLoop();
    void WatchdogLoop(int timeoutMs);
    void StopThreads();
    void LoadStorage();
    void SaveStorage();
    std::filesystem::path StorageFile() const;
    std::string AsyncAnswer(const std::string& operation, const std::string& key, const std::string& value) const;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    Options options_;
    android::CallRecorder<Call> calls_;
    android::JavaObjectRef listener_;
    std::string eventObjectName_;
    bool debugMode_ = false;
    std::string productionAppId_;
    std::string platformName_;

    std::map<std::string, std::string> values_;
    nlohmann::json installTrackers_ = nlohmann::json::array();
    bool storageLoaded_ = false;

    std::deque<std::string> outbox_;
    bool holding_ = false;
    bool sending_ = false;
    bool stopping_ = false;
    std::thread answerThread_;
    std::thread watchdogThread_;
    std::optional<int> watchdogTimeout_;
};

}  // namespace platform::corvex
