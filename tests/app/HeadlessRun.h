// The command line of a repeatable headless run whose data and preferences live in `dir`.
#pragma once

#include <filesystem>

#include "app/CommandLine.h"

namespace app_test {

inline app::CommandLine HeadlessLine(const std::filesystem::path& dir, long long frames, double fixedDt) {
    app::CommandLine line;
    line.headless = true;
    line.frames = frames;
    line.fixedDt = fixedDt;
    line.dataDir = (dir / "data").string();
    line.prefsFile = (dir / "prefs.json").string();
    return line;
}

}  // namespace app_test
