// Log: the engine's one log sink. Every entry goes to stderr as one line prefixed by
// its level ("[warning] low battery") and is raised on MessageReceived.
//
//   Log::Info("scene loaded");
//   Log::Exception("save failed", stackTrace);
//   auto id = Log::Subscribe([](const std::string& text, const std::string& stack, LogType type) {...});
//   Log::Unsubscribe(id);
//
// Threads: any thread may log. MessageReceived is raised on the thread that logged,
// one entry at a time, so handlers must be cheap and thread-aware (post to the
// MainThreadQueue to touch game state). Subscribe through Log::Subscribe/Unsubscribe,
// which take the dispatch lock; subscribing on MessageReceived() directly is only safe
// while no other thread can log (start-up).
//
// Tests: a LogCapture records every entry while it lives.
//   LogCapture capture(LogCapture::Quiet);
//   ...;
//   EXPECT_TRUE(capture.Contains(LogType::Error, "Scene 'Shop' is not registered"));
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

enum class LogType { Log, Warning, Error, Exception, Assert };

// "info", "warning", "error", "exception", "assert": the stderr prefix.
const char* LogTypeName(LogType type);

// Outside text (a link, a path read from a file) cut to a length a log line can carry:
// the first `limit` bytes (never half a UTF-8 character), then "... (<n> bytes)" when
// there was more. Shorter text comes back as it is.
std::string LogExcerpt(std::string_view text, std::size_t limit = 256);

class Log {
public:
    using MessageEvent = Event<const std::string& /*text*/, const std::string& /*stackTrace*/, LogType>;
    using Handler = MessageEvent::Handler;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Exception(std::string_view message, std::string_view stackTrace = {});
    static void Assert(std::string_view message);
    static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

    static MessageEvent& MessageReceived();
    static SubscriptionId Subscribe(Handler handler);
    static void Unsubscribe(SubscriptionId id);

    static void SetStderrEnabled(bool enabled);
    static bool StderrEnabled();
};

struct LogEntry {
    LogType type;
    std::string text;
    std::string stackTrace;
};

// Records entries from every thread between construction and destruction.
class LogCapture {
public:
    enum Mode { Echo, Quiet };  // Quiet turns stderr off while the capture lives

    explicit LogCapture(Mode mode = Echo);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    // Exact text of one entry.
    bool Contains(std::string_view text) const;
    bool Contains(LogType type, std::string_view text) const;
    // Some entry of this type whose text holds the fragment.
    bool ContainsFragment(LogType type, std::string_view fragment) const;
    // Some entry of any type whose text or stack trace holds the fragment.
    bool Mentions(std::string_view fragment) const;
    std::size_t Count(LogType type) const;
    std::size_t Count() const;
    void Clear();

private:
    friend class Log;
    void Record(const LogEntry& entry);

    Mode mode_;
    bool stderrBefore_ = true;
    std::vector<LogEntry> entries_;
};

}  // namespace engine
