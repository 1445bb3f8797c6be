/*
 * Puts text in a colour tag and hands the line to the SDK debug log, with Write as the one way out
 * for all three levels. Format only composes text and logs nothing, so its result must be passed
 * to one of them.
 */
#include "sdk/eventservice/PellixLog.h"

#include "sdk/core/SDKDebug.h"
#include "sdk/core/WrenLogger.h"
#include "sdk/console/core/DebugConsole.h"

namespace Wrenfield::EventService {

namespace {

void Write(std::string_view colour, std::string_view text) {
    // For example, colour "FF0000" and text "x" give "<color=#FF0000>x</color>"; the colour comes
    // without its number sign.
    std::string line = "<color=#";
    line.append(colour).append(">").append(text).append("</color>");
    SDKDebug::Log(SDKDebug::ServiceName::Pellix, line);
}

}  // namespace

void PellixLog::Info(std::string_view text) {
    if (Utils::Debug::Console::DebugConsole::console_open()) Write("808080", text);
}

void PellixLog::Request(std::string_view text) { Write("00FF00", text); }

void PellixLog::Error(std::string_view text) { Write("FF0000", text); }

std::string PellixLog::Format(std::string_view pattern, std::string_view operation, std::string_view second,
                              std::string_view third) {
    // An omitted second or third text is still passed, as an empty one, so the argument list has
    // four entries whatever the pattern uses.
    return Logging::WrenLogger::Compose(pattern, {CLASS_NAME, std::string(operation), std::string(second),
                                                  std::string(third)});
}

}  // namespace Wrenfield::EventService
