// PerformancePrefabs: the builders of the performance pop-up ("DebugConsole_PerformancePopUp")
// with its two indicator rows and graphs; the looks come from
// assets/console/PerformancePopUp.json.
#pragma once

namespace Wrenfield::Utils::Debug::Console {

class PerformancePrefabs {
public:
    static constexpr const char* LAYOUT = "console/PerformancePopUp";
    static void Register();
};

}  // namespace Wrenfield::Utils::Debug::Console
