/*
 * Copies the engine's log into numbered text files. Log events reach
 * Application_logMessageReceived, which holds them in memory until Init has run and afterwards
 * checks the file size and appends. All functions share one State, whose currentFileIndex decides
 * the name FileName returns and so the file each step works on.
 */
#include "game/framework/helpers/DebugHelper.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/app/Application.h"
#include "engine/io/Files.h"
#include "engine/threads/MainThreadQueue.h"

namespace {

namespace fs = std::filesystem;

struct Entry {
    engine::LogType type;
    std::string text;
    std::string stackTrace;
};

// Lines held before the first file is open: enough for a start-up, and a bound for a
// run that never opens one.
constexpr std::size_t HELD_LINES_LIMIT = 4000;

struct State {
    bool initialized = false;
    int currentFileIndex = 0;
    std::optional<engine::SubscriptionId> subscription;
    // True while an entry is being written; messages that arrive meanwhile are queued instead of
    // starting a nested write.
    bool writing = false;
    std::vector<Entry> arrivedWhileWriting;
    std::vector<Entry> held;  // logged before Init, written first by it
};

// A function-local static is built on first use, so logging can be hooked up before other static
// objects exist.
State& S() {
    static State state;
    return state;
}

const char* LevelName(engine::LogType type) {
    switch (type) {
        case engine::LogType::Log: return "Log";
        case engine::LogType::Warning: return "Warning";
        case engine::LogType::Error: return "Error";
        case engine::LogType::Assert: return "Assert";
        case engine::LogType::Exception: return "Exception";
    }
    return "Log";
}

void Append(const Entry& entry) {
    // Failures are left unlogged: a log line about the log file would come back here.
    engine::Files::AppendText(DebugHelper::FileName(), std::string(LevelName(entry.type)) + " | " + entry.text +
                                                           " | " + entry.stackTrace + "\n");
}

void Subscribe() {
    S().subscription = engine::Log::Subscribe(
        [](const std::string& text, const std::string& stackTrace, engine::LogType type) {
            DebugHelper::Application_logMessageReceived(text, stackTrace, type);
        });
}

}  // namespace

std::string DebugHelper::FileName() {
    return (engine::Application::DataPath() / "forcedLogs").string() + std::to_string(S().currentFileIndex) + ".txt";
}

int DebugHelper::CurrentFileIndex() { return S().currentFileIndex; }

bool DebugHelper::Initialized() { return S().initialized; }

void DebugHelper::HoldEarlyLines() {
    // The stored subscription is the guard against a second one, which would write every line
    // twice. Init makes the same test.
    if (!S().subscription) Subscribe();
}

void DebugHelper::Init() {
    State& s = S();
    if (s.initialized) return;
    // Runs while initialized is still false, so with an early subscription its own errors are held
    // and written below.
    DeletePreviousFiles();
    s.currentFileIndex = 0;
    engine::Files::WriteText(FileName(), "");
    if (!s.subscription) Subscribe();
    // Must be set before the replay, or the handler would put each line back into held.
    s.initialized = true;
    std::vector<Entry> held;
    held.swap(s.held);
    for (const Entry& entry : held) Application_logMessageReceived(entry.text, entry.stackTrace, entry.type);
}

void DebugHelper::DeletePreviousFiles() {
    State& s = S();
    std::error_code ec;
    // The shared index is the loop counter because FileName reads it; Init sets it back to 0
    // afterwards. With files 0, 1 and 3 present the loop stops at 2 and file 3 stays.
    for (s.currentFileIndex = 0; fs::exists(FileName(), ec); ++s.currentFileIndex) {
        if (!fs::remove(FileName(), ec)) {
            engine::Log::Error("DebugHelper: cannot delete " + FileName() + ": " + ec.message());
            break;
        }
    }
}

void DebugHelper::TryCreatingNewFile() {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(FileName(), ec);
    if (ec) {
        engine::Log::Error("DebugHelper: cannot read the size of " + FileName() + ": " + ec.message());
        return;
    }
    // Only the index moves here. The size is checked before the append, so a file of exactly
    // 4194304 bytes still takes the next entry and ends up larger than the limit.
    if (size > MAX_FILE_SIZE) ++S().currentFileIndex;
}

void DebugHelper::Application_logMessageReceived(const std::string& text, const std::string& stackTrace,
                                                 engine::LogType type) {
    // The engine raises its log event on the thread that logged; only the main thread's
    // messages go into the files.
    if (!engine::IsMainThread()) return;
    State& s = S();
    if (!s.initialized) {
        // Once the limit is reached the newest lines are dropped, so the start of the run is what
        // is kept.
        if (s.held.size() < HELD_LINES_LIMIT) s.held.push_back({type, text, stackTrace});
        return;
    }
    if (s.writing) {
        s.arrivedWhileWriting.push_back({type, text, stackTrace});
        return;
    }
    s.writing = true;
    TryCreatingNewFile();
    Append({type, text, stackTrace});
    // What the writing itself logged goes in once, right after, unchecked.
    std::vector<Entry> late;
    // The swap empties the shared queue, so the loop walks a list that cannot change under it.
    // Since writing is still true, anything logged during these appends waits for the next
    // message.
    late.swap(s.arrivedWhileWriting);
    for (const Entry& entry : late) Append(entry);
    s.writing = false;
}

void DebugHelper::ResetForTests() {
    State& s = S();
    // Unsubscribing comes first because the reset below discards the id needed for it. Files on
    // disk are left alone.
    if (s.subscription) engine::Log::Unsubscribe(*s.subscription);
    s = State{};
}
