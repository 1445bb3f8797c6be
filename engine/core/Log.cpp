/*
 * Turns each log call into one entry and delivers it in two stages. Write first prints the entry
 * to stderr and records it in the live captures under sinkMutex, then releases that lock and
 * raises the event under dispatchMutex. Where both locks are held, dispatchMutex is taken first;
 * taking them the other way round could deadlock. A LogCapture adds itself to the shared list when
 * built and removes itself when destroyed, and its queries read the entries under the same
 * sinkMutex.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

// Handlers that log re-enter the dispatch; past this depth entries only reach the sinks,
// so a handler that always logs cannot recurse forever.
constexpr int MAX_DISPATCH_DEPTH = 4;

struct LogState {
    std::mutex sinkMutex;  // stderr and the captures
    std::vector<LogCapture*> captures;
    std::recursive_mutex dispatchMutex;  // the event; recursive so handlers may log
    Log::MessageEvent messageReceived;
    std::atomic<bool> stderrEnabled{true};
};

// Never destroyed: worker threads may still log while static destructors run.
LogState& State() {
    static LogState* state = new LogState();
    return *state;
}

// Counted per thread, so deep nesting in a handler on one thread does not cut off dispatch for
// entries logged by another.
thread_local int dispatchDepth = 0;

// Trailing line breaks are dropped, inner ones become " | " and carriage returns vanish, so
// "a\r\nb\n" is appended as "a | b" and the entry stays on one line.
void AppendFlattened(std::string& out, std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    for (char c : text) {
        if (c == '\n') {
            out += " | ";
        } else if (c != '\r') {
            out += c;
        }
    }
}

std::string FormatLine(LogType type, std::string_view message, std::string_view stackTrace) {
    std::string line;
    // 16 covers the fixed parts at their longest: "[exception] " takes 12, " | " takes 3 and the
    // newline 1. Each inner line break needs two bytes more, for which the string grows if it
    // must.
    line.reserve(message.size() + stackTrace.size() + 16);
    line += '[';
    line += LogTypeName(type);
    line += "] ";
    AppendFlattened(line, message);
    if (!stackTrace.empty()) {
        line += " | ";
        AppendFlattened(line, stackTrace);
    }
    line += '\n';
    return line;
}

}  // namespace

std::string LogExcerpt(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return std::string(text);
    // text[cut] exists because the text is longer than limit. For "aé" (3 bytes) and limit 2, the
    // byte at 2 is a continuation byte, so cut falls to 1 and the result is "a... (3 bytes)".
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // a continuation byte
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Log: return "info";
        case LogType::Warning: return "warning";
        case LogType::Error: return "error";
        case LogType::Exception: return "exception";
        case LogType::Assert: return "assert";
    }
    return "log";
}

void Log::Info(std::string_view message) { Write(LogType::Log, message); }
void Log::Warning(std::string_view message) { Write(LogType::Warning, message); }
void Log::Error(std::string_view message) { Write(LogType::Error, message); }
void Log::Assert(std::string_view message) { Write(LogType::Assert, message); }
void Log::Exception(std::string_view message, std::string_view stackTrace) {
    Write(LogType::Exception, message, stackTrace);
}

void Log::Write(LogType type, std::string_view message, std::string_view stackTrace) {
    LogState& state = State();
    const LogEntry entry{type, std::string(message), std::string(stackTrace)};
    {
        std::lock_guard lock(state.sinkMutex);
        if (state.stderrEnabled.load(std::memory_order_relaxed)) {
            const std::string line = FormatLine(type, message, stackTrace);
            std::fwrite(line.data(), 1, line.size(), stderr);
        }
        for (LogCapture* capture : state.captures) capture->Record(entry);
    }
    // sinkMutex is already released here, since a handler that logs locks it again and it is not
    // recursive. A handler that logs on every entry is raised at depths 0 to 3; the fifth nested
    // Write finds depth 4 and returns.
    if (dispatchDepth >= MAX_DISPATCH_DEPTH) return;
    std::lock_guard lock(state.dispatchMutex);
    ++dispatchDepth;
    try {
        state.messageReceived.Invoke(entry.text, entry.stackTrace, type);
    } catch (...) {
        // A failing handler must not take the logging thread down with it.
        std::lock_guard sinkLock(state.sinkMutex);
        if (state.stderrEnabled.load(std::memory_order_relaxed)) {
            std::fputs("[error] log handler threw\n", stderr);
        }
    }
    // Reached after a throwing handler too, because the catch above swallows everything; a depth
    // left raised would in time stop dispatch on this thread.
    --dispatchDepth;
}

Log::MessageEvent& Log::MessageReceived() { return State().messageReceived; }

SubscriptionId Log::Subscribe(Handler handler) {
    LogState& state = State();
    // Waits for a dispatch under way on another thread, while a handler may still subscribe from
    // inside its own call because the mutex is recursive.
    std::lock_guard lock(state.dispatchMutex);
    return state.messageReceived.Subscribe(std::move(handler));
}

void Log::Unsubscribe(SubscriptionId id) {
    LogState& state = State();
    std::lock_guard lock(state.dispatchMutex);
    state.messageReceived.Unsubscribe(id);
}

void Log::SetStderrEnabled(bool enabled) { State().stderrEnabled.store(enabled); }
bool Log::StderrEnabled() { return State().stderrEnabled.load(); }

LogCapture::LogCapture(Mode mode) : mode_(mode) {
    LogState& state = State();
    std::lock_guard lock(state.sinkMutex);
    // Each capture restores the state it found here, so overlapping Quiet captures must end in
    // reverse order of creation.
    stderrBefore_ = state.stderrEnabled.load();
    if (mode_ == Quiet) state.stderrEnabled.store(false);
    state.captures.push_back(this);
}

LogCapture::~LogCapture() {
    LogState& state = State();
    std::lock_guard lock(state.sinkMutex);
    // Done under the lock, so no Write is recording into this capture now and none can reach it
    // afterwards.
    std::erase(state.captures, this);
    if (mode_ == Quiet) state.stderrEnabled.store(stderrBefore_);
}

// Write calls this with sinkMutex held, so it must not lock that mutex itself.
void LogCapture::Record(const LogEntry& entry) { entries_.push_back(entry); }

std::vector<LogEntry> LogCapture::Entries() const {
    // The lock covers only the copy; the queries below search that copy while other threads go on
    // logging.
    std::lock_guard lock(State().sinkMutex);
    return entries_;
}

namespace {

template <typename Predicate>
std::size_t CountEntries(const std::vector<LogEntry>& entries, Predicate predicate) {
    return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), predicate));
}

// An empty fragment is found in every text.
bool Holds(const std::string& text, std::string_view fragment) { return text.find(fragment) != std::string::npos; }

}  // namespace

bool LogCapture::Contains(std::string_view text) const {
    return CountEntries(Entries(), [&](const LogEntry& e) { return e.text == text; }) > 0;
}

bool LogCapture::Contains(LogType type, std::string_view text) const {
    return CountEntries(Entries(), [&](const LogEntry& e) { return e.type == type && e.text == text; }) > 0;
}

bool LogCapture::ContainsFragment(LogType type, std::string_view fragment) const {
    return CountEntries(Entries(), [&](const LogEntry& e) { return e.type == type && Holds(e.text, fragment); }) > 0;
}

bool LogCapture::Mentions(std::string_view fragment) const {
    return CountEntries(Entries(), [&](const LogEntry& e) {
               return Holds(e.text, fragment) || Holds(e.stackTrace, fragment);
           }) > 0;
}

std::size_t LogCapture::Count(LogType type) const {
    return CountEntries(Entries(), [&](const LogEntry& e) { return e.type == type; });
}

std::size_t LogCapture::Count() const {
    // Takes the lock itself to read the size without copying the entries.
    std::lock_guard lock(State().sinkMutex);
    return entries_.size();
}

void LogCapture::Clear() {
    std::lock_guard lock(State().sinkMutex);
    entries_.clear();
}

}  // namespace engine
