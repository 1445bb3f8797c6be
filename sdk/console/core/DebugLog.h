// DebugLog: one captured log message, as the developer console keeps and shows it;
// DebugConsoleCommand: one typed command of the console.
//
//   DebugLog log{"MainRoom", engine::Clock::Now(), "saved", "", DebugLog::TYPE_LOG};
//   DebugConsoleCommand help{"help", "List of all commands", [](const std::string& all) { ... }};
#pragma once

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/time/DateTime.h"

namespace Wrenfield::Utils::Debug::Console {

struct DebugLog {
    // The engine's log types by their number, which is also the colour slot of a row.
    static constexpr int TYPE_ERROR = 0;
    static constexpr int TYPE_ASSERT = 1;
    static constexpr int TYPE_WARNING = 2;
    static constexpr int TYPE_LOG = 3;
    static constexpr int TYPE_EXCEPTION = 4;

    std::string sceneName;
    engine::DateTime time;
    std::string logString;
    std::string stackTrace;
    int type = TYPE_LOG;

    static int TypeOf(engine::LogType type);
};

struct DebugConsoleCommand {
    // Gets the whole entered text, the command's name included.
    using CommandCallback = std::function<void(const std::string& text)>;

    std::string command;
    std::string description;
    CommandCallback commandCallback;
};

// "yyyy-MM-dd HH:mm:ss.fff"
std::string FormatLogTime(const engine::DateTime& time);

}  // namespace Wrenfield::Utils::Debug::Console
