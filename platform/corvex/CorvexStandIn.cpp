/*
 * Answers the Java bridge's method calls in Invoke, from memory and a JSON file, under mutex_.
 * Results come back directly or, for the asynchronous getters and setters and the two request
 * methods, as JSON messages in outbox_, which an answer thread hands one by one to the listener's
 * sendToCorvex. A second thread, started by initAnrWatchdog, watches the main thread and puts its
 * stall reports in the same outbox_. Both threads wait on changed_ and leave when stopping_ is
 * set. Messages delivered while no listener is set are dropped.
 */
#include "platform/corvex/CorvexStandIn.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/threads/MainThreadQueue.h"
#include "platform/android/PlayerActivity.h"

namespace platform::corvex {
namespace {

using android::JavaArgs;
using android::JavaObject;
using android::JavaObjectRef;
using android::JavaValue;

class BridgeInstance : public JavaObject {
public:
    JavaValue Call(std::string_view method, JavaArgs args) override {
        return CorvexStandIn::Instance().Invoke(method, args);
    }
};

class BridgeClass : public android::JavaClass {
public:
    JavaValue CallStatic(std::string_view method, JavaArgs args) override {
        if (method == "getInstance") {
            android::Arg<JavaObjectRef>(args, 0, method);
            return instance_;
        }
        if (method == "getDeviceLanguage") return CorvexStandIn::Instance().Invoke(method, args);
        android::NoSuchMethod(CorvexStandIn::BRIDGE_CLASS, method);
    }

private:
    JavaObjectRef instance_ = std::make_shared<BridgeInstance>();
};

std::string EventMessage(const std::string& key, const std::string& value) {
    return nlohmann::json{{"key", key}, {"value", value}}.dump();
}

}  // namespace

CorvexStandIn& CorvexStandIn::Instance() {
    // Never destroyed: its threads may still be delivering while the process exits.
    static CorvexStandIn* standIn = new CorvexStandIn();
    return *standIn;
}

void CorvexStandIn::Install() {
    android::JavaRuntime::RegisterClass(BRIDGE_CLASS, std::make_shared<BridgeClass>());
    android::PlayerActivity::Install();
}

CorvexStandIn::~CorvexStandIn() { StopThreads(); }

void CorvexStandIn::Configure(Options options) {
    std::lock_guard lock(mutex_);
    options_ = std::move(options);
    // Makes the next LoadStorage read again, since the new options may name another file; values
    // held from the old one are cleared there.
    storageLoaded_ = false;
}

void CorvexStandIn::Reset() {
    StopThreads();
    std::lock_guard lock(mutex_);
    options_ = Options{};
    calls_.Clear();
    listener_.reset();
    eventObjectName_.clear();
    values_.clear();
    installTrackers_ = nlohmann::json::array();
    storageLoaded_ = false;
    outbox_.clear();
    holding_ = false;
    watchdogTimeout_.reset();
}

// Joins both threads with the lock released, because each loop needs mutex_ to see the flag and
// return. A delivery in progress finishes first, and undelivered messages stay in outbox_.
// Clearing the flag afterwards lets Queue and initAnrWatchdog start new threads.
void CorvexStandIn::StopThreads() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (answerThread_.joinable()) answerThread_.join();
    if (watchdogThread_.joinable()) watchdogThread_.join();
    std::lock_guard lock(mutex_);
    stopping_ = false;
}

void CorvexStandIn::HoldAnswers(bool hold) {
    {
        std::lock_guard lock(mutex_);
        holding_ = hold;
    }
    changed_.notify_all();
}

// Returns once no delivery is running and the outbox is empty, answers are held, or no answer
// thread exists. Not for use inside the listener, as sending_ stays true until the listener
// returns.
void CorvexStandIn::WaitForAnswers() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return (outbox_.empty() || holding_ || !answerThread_.joinable()) && !sending_; });
}

void CorvexStandIn::SendEvent(const std::string& key, const std::string& value) { Queue(EventMessage(key, value)); }

void CorvexStandIn::SendRaw(std::string message) { Queue(std::move(message)); }

std::vector<CorvexStandIn::Call> CorvexStandIn::Calls() const { return calls_.All(); }

std::vector<CorvexStandIn::Call> CorvexStandIn::CallsOf(const std::string& method) const { return calls_.Of(method); }

void CorvexStandIn::ClearCalls() { calls_.Clear(); }

bool CorvexStandIn::HasListener() const {
    std::lock_guard lock(mutex_);
    return listener_ != nullptr;
}

std::optional<int> CorvexStandIn::WatchdogTimeout() const {
    std::lock_guard lock(mutex_);
    return watchdogTimeout_;
}

void CorvexStandIn::Record(std::string_view method, JavaArgs args) {
    calls_.Add(android::JavaCall::Of(method, args));
}

void CorvexStandIn::Queue(std::string message) {
    {
        std::lock_guard lock(mutex_);
        outbox_.push_back(std::move(message));
        // The thread starts with the first message. Once StopThreads has joined it, it is no
        // longer joinable, so the next message starts a new one.
        if (!answerThread_.joinable()) answerThread_ = std::thread([this] { AnswerLoop(); });
    }
    changed_.notify_all();
}

void CorvexStandIn::AnswerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || (!holding_ && !outbox_.empty()); });
        if (stopping_) return;
        std::string message = std::move(outbox_.front());
        outbox_.pop_front();
        // The copied reference keeps the listener alive during the call even if another is set
        // meanwhile. The lock is released for the call so that the listener can call back into
        // Invoke.
        JavaObjectRef listener = listener_;
        sending_ = true;
        lock.unlock();
        if (listener) {
            // An exception leaving a thread's function would end the process, so the listener's
            // are logged here and the loop goes on.
            try {
                const JavaValue args[] = {message};
                listener->Call("sendToCorvex", args);
            } catch (const std::exception& error) {
                engine::Log::Error(std::string("Corvex stand-in: the listener failed: ") + error.what());
            }
        }
        lock.lock();
        sending_ = false;
        changed_.notify_all();
    }
}

void CorvexStandIn::WatchdogLoop(int timeoutMs) {
    // One ping at a time waits on the main thread's queue; a ping older than the time-out
    // is a stall, reported once until the main thread catches up.
    auto answered = std::make_shared<std::atomic<bool>>(true);
    bool reported = false;
    auto sentAt = std::chrono::steady_clock::now();
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (answered->load()) {
            answered->store(false);
            reported = false;
            sentAt = std::chrono::steady_clock::now();
            // The closure shares ownership of the flag, so a ping still queued after this thread
            // ends writes to valid memory.
            engine::MainThreadQueue::Post([answered] { answered->store(true); });
        } else if (!reported && std::chrono::steady_clock::now() - sentAt >= std::chrono::milliseconds(timeoutMs)) {
            reported = true;
            // Queue can't be called here: it locks mutex_, which this loop already holds, so its
            // steps are repeated.
            outbox_.push_back(EventMessage(
                "receivedANR", "Application not responding: the main thread did not answer for " +
                                   std::to_string(timeoutMs) + " ms"));
            if (!answerThread_.joinable()) answerThread_ = std::thread([this] { AnswerLoop(); });
            changed_.notify_all();
        }
        // A time-out of 5000 ms is checked every 500 ms, so a stall is reported roughly 5.0 to 5.5
        // seconds after its ping; a time-out of 50 ms is checked every 10 ms, the lower limit. A
        // notify on changed_ can wake the loop sooner, which does not matter because the age is
        // measured from sentAt.
        changed_.wait_for(lock, std::chrono::milliseconds(std::max(10, timeoutMs / 10)));
    }
}

std::filesystem::path CorvexStandIn::StorageFile() const {
    return options_.storageFile.value_or(engine::Application::DataPath() / STORAGE_FILE);
}

void CorvexStandIn::LoadStorage() {
    if (storageLoaded_) return;
    // Set before reading, so a missing or damaged file is looked at once, not on every call.
    storageLoaded_ = true;
    values_.clear();
    installTrackers_ = nlohmann::json::array();
    const auto path = StorageFile();
    if (!engine::Files::FileExists(path)) return;
    const auto text = engine::Files::ReadText(path);
    // Parsing without exceptions yields a discarded value for malformed text, which is_object
    // rejects along with an unreadable file.
    const auto stored = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!stored.is_object()) {
        engine::Log::Error("Corvex stand-in: the storage file " + path.string() + " is damaged; starting empty");
        return;
    }
    if (auto it = stored.find("values"); it != stored.end() && it->is_object()) {
        for (const auto& [key, value] : it->items()) {
            if (value.is_string()) values_[key] = value.get<std::string>();
        }
    }
    // Records are taken unchecked, which is why the tracker methods test is_object on each.
    if (auto it = stored.find("install_trackers"); it != stored.end() && it->is_array()) installTrackers_ = *it;
}

void CorvexStandIn::SaveStorage() {
    const nlohmann::json stored{{"values", values_}, {"install_trackers", installTrackers_}};
    const auto path = StorageFile();
    std::string error;
    engine::Files::CreateFolder(path.parent_path());
    const auto temporary = path.string() + ".tmp";
    // Writes a neighbouring temporary file, then moves it over the real one. If the write fails,
    // the Move is not tried and the earlier file stays; the values in memory keep the change
    // either way.
    if (!engine::Files::WriteText(temporary, stored.dump(1, '\t'), engine::Durability::Flushed, &error) ||
        !engine::Files::Move(temporary, path, true, &error)) {
        engine::Log::Error("Corvex stand-in: cannot write " + path.string() + ": " + error);
    }
}

std::string CorvexStandIn::AsyncAnswer(const std::string& operation, const std::string& key,
                                       const std::string& value) const {
    const nlohmann::json answer{{"operation", operation}, {"key", key}, {"value", value}};
    // The answer is JSON text inside a JSON message, so the receiver parses twice. For
    // getValueAsync with "coins" and default "0" and nothing stored, the inner text is
    // {"key":"coins","operation":"get","value":"0"}.
    return EventMessage("receivedAsyncValue", answer.dump());
}

JavaValue CorvexStandIn::Invoke(std::string_view method, JavaArgs args) {
    std::unique_lock lock(mutex_);
    // Recorded before the method is matched, so calls that fail or are unknown show up too.
    Record(method, args);
    const auto text = [&](std::size_t index) { return android::StringArg(args, index, method); };

    if (method == "getDeviceLanguage") {
        return options_.deviceLanguage.value_or(engine::Application::SystemLocale());
    }
    if (method == "setEventObjectName") return eventObjectName_ = text(0), JavaValue{};
    if (method == "setEventDispatcherListener") return listener_ = android::Arg<JavaObjectRef>(args, 0, method), JavaValue{};
    if (method == "init") {
        LoadStorage();
        return {};
    }
    if (method == "initAnrWatchdog") {
        const int timeout = android::Arg<std::int32_t>(args, 0, method);
        // While the watchdog runs, a later call and its time-out are ignored.
        if (!watchdogThread_.joinable()) {
            watchdogTimeout_ = timeout;
            watchdogThread_ = std::thread([this, timeout] { WatchdogLoop(timeout); });
        }
        return {};
    }
    if (method == "setDebugMode") return debugMode_ = android::Arg<bool>(args, 0, method), JavaValue{};
    if (method == "setProductionAppId") return productionAppId_ = text(0), JavaValue{};
    if (method == "setPlatformName") return platformName_ = text(0), JavaValue{};

    // The methods below may use stored data, so the file is loaded here even if init was never
    // called.
    LoadStorage();
    if (method == "setValue") {
        values_[text(0)] = text(1);
        SaveStorage();
        return {};
    }
    if (method == "getValue") {
        auto it = values_.find(text(0));
        return it != values_.end() ? it->second : text(1);
    }
    if (method == "removeValue" || method == "removeValueAsync") {
        // The file is rewritten only when the key existed. removeValueAsync is also done on return
        // and queues no answer.
        if (values_.erase(text(0)) > 0) SaveStorage();
        return {};
    }
    if (method == "getValueAsync") {
        auto it = values_.find(text(0));
        const std::string answer = AsyncAnswer("get", text(0), it != values_.end() ? it->second : text(1));
        // Queue locks mutex_ itself, so it has to be released first; the answer was built while
        // values_ was still protected.
        lock.unlock();
        Queue(answer);
        return {};
    }
    if (method == "setValueAsync") {
        values_[text(0)] = text(1);
        SaveStorage();
        const std::string answer = AsyncAnswer("set", text(0), text(1));
        lock.unlock();
        Queue(answer);
        return {};
    }
    if (method == "requestDeviceId" || method == "requestInstallReferer") {
        const std::string message = method == "requestDeviceId"
                                        ? EventMessage("receivedDeviceAppSetId", options_.appSetId)
                                        : EventMessage("receivedInstallReferer", options_.installReferrer);
        lock.unlock();
        Queue(message);
        return {};
    }
    if (method == "containsDataInPackage") {
        const std::string data = text(0);
        for (const auto& entry : options_.packageData) {
            if (entry.find(data) != std::string::npos) return true;
        }
        return false;
    }
    if (method == "getInstalledAppsString") return options_.installedApps;
    if (method == "getCurrentlyUsedMemory") return static_cast<std::int32_t>(engine::Application::UsedMemoryMB().value_or(-1));
    if (method == "getTotalAvailableMemory") return static_cast<std::int32_t>(engine::Application::DeviceMemoryMB());
    if (method == "getSharedStoragePath") return options_.sharedStoragePath;
    if (method == "getSharedPrefsValue") {
        if (args.empty()) return {};
        auto it = values_.find(text(0));
        return it != values_.end() ? JavaValue(it->second) : JavaValue{};
    }
    if (method == "getInstallTrackerByTarget") {
        nlohmann::json matching = nlohmann::json::array();
        for (const auto& record : installTrackers_) {
            if (record.is_object() && record.value("target", "") == text(0)) matching.push_back(record);
        }
        return matching.empty() ? JavaValue{} : JavaValue(matching.dump());
    }
    if (method == "saveInstallTrackerData") {
        auto record = nlohmann::json::parse(text(0), nullptr, false);
        if (!record.is_object()) throw android::JavaException("saveInstallTrackerData: not a JSON object");
        installTrackers_.push_back(std::move(record));
        SaveStorage();
        return {};
    }
    if (method == "removeInstallTrackerByTarget" || method == "removeInstallTrackerBySource" ||
        method == "removeInstallTrackerOlderThan") {
        // Collects the records to keep and replaces the list only if the size differs, so a call
        // that removes nothing doesn't write the file. Records that aren't objects are dropped by
        // whichever removal runs.
        nlohmann::json kept = nlohmann::json::array();
        for (const auto& record : installTrackers_) {
            bool remove = false;
            if (!record.is_object()) {
                remove = true;
            } else if (method == "removeInstallTrackerByTarget") {
                remove = record.value("target", "") == text(0);
            } else if (method == "removeInstallTrackerBySource") {
                const std::string source = record.value("source", "");
                // Matches the full source or the part before its first ';': a record with
                // "ads;spring" goes for "ads;spring" and for "ads", not for "spring". Without a
                // ';', find gives npos and substr keeps the whole text.
                remove = source == text(0) || source.substr(0, source.find(';')) == text(0);
            } else {
                // The limit itself is kept: with 1000, a timestamp of 999 goes and 1000 stays. A
                // record without a timestamp counts as 0.
                remove = record.value("timestamp", std::int64_t{0}) < android::Arg<std::int64_t>(args, 0, method);
            }
            if (!remove) kept.push_back(record);
        }
        if (kept.size() != installTrackers_.size()) {
            installTrackers_ = std::move(kept);
            SaveStorage();
        }
        return {};
    }
    android::NoSuchMethod(BRIDGE_CLASS, method);
}

}  // namespace platform::corvex
