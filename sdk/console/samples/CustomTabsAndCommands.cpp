#include "sdk/console/samples/CustomTabsAndCommands.h"

#include "sdk/console/core/DebugConsole.h"
#include "sdk/core/WrenLogger.h"

namespace Wrenfield::Base::Samples {

using Utils::Debug::Console::DebugConsole;

void CustomTabsAndCommands::Start() {
    DebugConsole::AddTab(TAB_NAME, tab);
    DebugConsole::AddCommand(COMMAND, "Changes some variable", ChangeValue, false);
}

void CustomTabsAndCommands::ChangeValue(const std::string& text) {
    // Pieces between single blanks, empty ones included: "cmd_name  5" has three.
    std::size_t pieces = 1;
    for (const char c : text) {
        if (c == ' ') ++pieces;
    }
    if (pieces != 2) {
        Logging::WrenLogger::Log("This command uses 1 argument");
        return;
    }
    // The value would be read from the second piece here.
}

}  // namespace Wrenfield::Base::Samples
