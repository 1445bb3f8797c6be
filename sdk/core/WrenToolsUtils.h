// The records the native tools library sends back, and the names its classes go by.
//
//   auto event = Utils::WrenToolsEventData::Parse(message);   // {"key": ..., "value": ...}
//   auto answer = Utils::WrenToolsAsyncData::Parse(event->value);
//
// Parse throws std::invalid_argument on text that is not JSON; members that are missing
// or not texts stay absent.
#pragma once
#include <optional>
#include <string>

namespace Wrenfield::Utils {

inline constexpr const char* ANDROID_NATIVE_BRIDGE_CLASS = "com.wrenfield.tools.corvex.CorvexBridge";
// The engine's Android player class; its class-level field holds the running activity.
inline constexpr const char* CORVEX_ACTIVITY_CLASS = "com.wrenfield.engine.player.PlayerActivity";
inline constexpr const char* CORVEX_ACTIVITY_FIELD = "currentActivity";
inline constexpr const char* CORVEX_LISTENER_INTERFACE = "com.wrenfield.tools.corvex.ICorvexListener";

struct WrenToolsEventData {
    std::optional<std::string> key;
    std::optional<std::string> value;

    static WrenToolsEventData Parse(const std::string& text);
};

struct WrenToolsAsyncData {
    static constexpr const char* EVENT_GET = "get";
    static constexpr const char* EVENT_SET = "set";
    static constexpr const char* EVENT_REMOVE = "remove";
    static constexpr const char* EVENT_FILE_SET = "file_set";
    static constexpr const char* EVENT_FILE_GET = "file_get";
    static constexpr const char* EVENT_FILE_REMOVE = "file_remove";

    std::optional<std::string> operation;
    std::optional<std::string> key;
    std::optional<std::string> value;

    static WrenToolsAsyncData Parse(const std::string& text);
};

}  // namespace Wrenfield::Utils
