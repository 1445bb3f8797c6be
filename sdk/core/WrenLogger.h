// WrenLogger: the SDK's logging facade. Every call goes straight to the engine's log
// (engine::Log) with its level, from any thread.
//
//   using Wrenfield::Logging::WrenLogger;
//   WrenLogger::Log("Config loaded");                       // information
//   WrenLogger::LogWarning("slow answer", "AppConfig");     // "AppConfig: slow answer"
//   WrenLogger::LogError(std::string("bad key ") + key);
//   WrenLogger::LogException(e);                            // a caught std::exception
//   WrenLogger::LogFormat(engine::LogType::Log, "{0} of {1}", 3, 5);   // "3 of 5"
//
// The logging configuration asset ("LogConfig" under the resources) can be read through
// WrenLogger::LogConfig(), but no output consults it.
#pragma once

#include <cstdint>
#include <exception>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/text/Invariant.h"

namespace Wrenfield::Logging {

// Flags: a LogConfig selects any combination.
enum class LogType : int { Info = 1, Warning = 2, Error = 4, Format = 8, Exception = 16 };

constexpr LogType operator|(LogType a, LogType b) {
    return static_cast<LogType>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr LogType operator&(LogType a, LogType b) {
    return static_cast<LogType>(static_cast<int>(a) & static_cast<int>(b));
}

// The logging configuration asset: {"selectedlogType": <flags as an int>}.
struct LogConfig {
    static constexpr LogType ALL = static_cast<LogType>(~0);
    LogType selectedlogType = ALL;

    // True when every given flag is selected.
    bool IsLogTypeEnabled(LogType flags) const;
};

class WrenLogger {
public:
    static void Log(std::string_view message, std::string_view tag = {}, const engine::Object* context = nullptr);
    static void LogWarning(std::string_view message, std::string_view tag = {},
                           const engine::Object* context = nullptr);
    static void LogError(std::string_view message, std::string_view tag = {}, const engine::Object* context = nullptr);
    static void LogException(const std::exception& failure, const engine::Object* context = nullptr);
    // The exception in flight, for catch (...) blocks.
    static void LogException(std::exception_ptr failure, const engine::Object* context = nullptr);

    // "{0}", "{1}", ... are replaced by the arguments' text; "{{" and "}}" give braces.
    template <typename... Args>
    static void LogFormat(engine::LogType type, std::string_view format, const Args&... args) {
        const std::vector<std::string> texts{ArgumentText(args)...};
        engine::Log::Write(type, Compose(format, texts));
    }
    static std::string Compose(std::string_view format, const std::vector<std::string>& arguments);

    // Loaded from the resource "LogConfig" on first use, a default one when there is none.
    static const Logging::LogConfig& LogConfig();
    // Forgets the cached asset (tests).
    static void ResetLogConfig();

private:
    template <typename T>
    static std::string ArgumentText(const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_floating_point_v<T>) {
            return engine::text::ToString(static_cast<double>(value));
        } else if constexpr (std::is_integral_v<T>) {
            return engine::text::ToString(static_cast<std::int64_t>(value));
        } else {
            std::ostringstream out;
            out << value;
            return out.str();
        }
    }
};

}  // namespace Wrenfield::Logging
