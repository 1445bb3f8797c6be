// bibbles: the game, in a window when a display exists, or headless.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Startup.h"

namespace {

volatile std::sig_atomic_t stopSignal = 0;

void OnStopSignal(int) { stopSignal = 1; }

}  // namespace

int main(int argc, char** argv) {
    // Before anything is read: a stop asked for at any moment ends the run.
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto line = app::ParseCommandLine(args, error);
    if (!line) {
        std::fprintf(stderr, "bibbles: %s\n\n%s", error.c_str(), app::Usage());
        return 2;
    }
    if (line->help) {
        std::fputs(app::Usage(), stdout);
        return 0;
    }
    return app::RunGame(*line, [] { return stopSignal != 0; });
}
