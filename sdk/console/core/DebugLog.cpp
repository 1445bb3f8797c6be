/*
 * Maps engine log types to the console's own numbers and formats times for log rows.
 */
#include "sdk/console/core/DebugLog.h"

#include <cstdio>

namespace Wrenfield::Utils::Debug::Console {

int DebugLog::TypeOf(engine::LogType type) {
    switch (type) {
        case engine::LogType::Error: return TYPE_ERROR;
        case engine::LogType::Assert: return TYPE_ASSERT;
        case engine::LogType::Warning: return TYPE_WARNING;
        case engine::LogType::Exception: return TYPE_EXCEPTION;
        // Types not listed above count as plain messages, so the number stays within 0 to 4.
        default: return TYPE_LOG;
    }
}

std::string FormatLogTime(const engine::DateTime& time) {
    char text[32];
    // Zero padding makes times with four-digit years sort correctly as text.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", time.Year(), time.Month(), time.Day(),
                  time.Hour(), time.Minute(), time.Second(), time.Millisecond());
    return text;
}

}  // namespace Wrenfield::Utils::Debug::Console
