// ConsolePrefabs: the prefab builders of the developer console: the console itself
// ("DebugConsole"), its navigation button, its ten tab templates and their rows, the
// hit-area mark and the performance pop-up. Layout, labels and looks come from
// assets/console/DebugConsole.json (the console, its button, colours and limits) and
// DebugConsoleWindow.json (the tabs and rows, read when the window is first built); the
// builders add the behaviour and wire it.
//
//   ConsolePrefabs::RegisterInitializers();          // by the executable, before the first scene
//   engine::Prefabs::Instantiate("DebugConsole", &sdkRoot->GetTransform());
#pragma once

namespace Wrenfield::Utils::Debug::Console {

class ConsolePrefabs {
public:
    static constexpr const char* LAYOUT = "console/DebugConsole";
    static constexpr const char* WINDOW_LAYOUT = "console/DebugConsoleWindow";
    static constexpr const char* CONSOLE = "DebugConsole";

    // Registers every builder; later calls do nothing.
    static void Register();
    // Before the first scene: the builders and the console's log capture, so messages
    // are kept from application load on.
    static void RegisterInitializers();
};

}  // namespace Wrenfield::Utils::Debug::Console
