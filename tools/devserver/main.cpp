// devserver: the local development server.
//
//   devserver --port 8080 [--config-dir DIR] [--server1 BEHAVIOUR] [--server2 BEHAVIOUR]
//             [--pellix-dir DIR] [--pellix-config BEHAVIOUR] [--pellix-track BEHAVIOUR]
//
// Serves the configuration documents of DIR as the first (/config1/) and the second
// (/config2/) configuration server, records error reports as the API server, and plays
// the analytics service (/api/v1/config and /pellix/track) from the --pellix-dir folder.
// tools/devserver/configs holds a document ("default.json") that answers for any app,
// tools/devserver/pellix an analytics configuration with rules for the built-in events.
// BEHAVIOUR: serve, fail, garbage, delay=SECONDS, or a mode and a delay ("fail,delay=3").
// Listens on 127.0.0.1 only; stops on SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/devserver/ApiService.h"
#include "tools/devserver/ConfigService.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/PellixService.h"

namespace {

void PrintUsage(std::FILE* out) {
    std::fprintf(out,
                 "usage: devserver --port PORT [--config-dir DIR] [--server1 BEHAVIOUR] [--server2 BEHAVIOUR]\n"
                 "                 [--pellix-dir DIR] [--pellix-config BEHAVIOUR] [--pellix-track BEHAVIOUR]\n"
                 "  PORT: 1 to 65535, or 0 for any free port (the first line printed names it)\n"
                 "  BEHAVIOUR: serve | fail | garbage | delay=SECONDS | MODE,delay=SECONDS\n"
                 "A game run uses the analytics service with a settings file such as\n"
                 "  {\"pellix_config_host\": \"http://127.0.0.1:PORT\"}   (bibbles --settings FILE)\n"
                 "and GET /_control/pellix/batches lists what it received.\n");
}

int Usage(const char* message) {
    std::fprintf(stderr, "devserver: %s\n", message);
    PrintUsage(stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int port = -1;
    std::string folder = ".";
    devserver::ConfigBehaviour behaviours[2];
    std::string pellixFolder = "tools/devserver/pellix";
    devserver::ConfigBehaviour pellixBehaviours[2];
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") {
            PrintUsage(stdout);
            return 0;
        }
        if (i + 1 >= argc) return Usage(("missing value after " + arg).c_str());
        const std::string value = argv[++i];
        if (arg == "--port") {
            char* end = nullptr;
            const long parsed = std::strtol(value.c_str(), &end, 10);
            if (*end != '\0' || value.empty() || parsed < 0 || parsed > 65535) {
                return Usage("the port must be 0 (any free port) to 65535");
            }
            port = static_cast<int>(parsed);
        } else if (arg == "--config-dir") {
            folder = value;
        } else if (arg == "--server1" || arg == "--server2") {
            auto behaviour = devserver::ConfigService::ParseBehaviour(value);
            if (!behaviour) return Usage(("unknown behaviour '" + value + "'").c_str());
            behaviours[arg == "--server1" ? 0 : 1] = *behaviour;
        } else if (arg == "--pellix-dir") {
            pellixFolder = value;
        } else if (arg == "--pellix-config" || arg == "--pellix-track") {
            auto behaviour = devserver::ConfigService::ParseBehaviour(value);
            if (!behaviour) return Usage(("unknown behaviour '" + value + "'").c_str());
            pellixBehaviours[arg == "--pellix-config" ? 0 : 1] = *behaviour;
        } else {
            return Usage(("unknown option " + arg).c_str());
        }
    }
    if (port < 0) return Usage("--port is required");

    // Block the stop signals before any thread starts, so that only sigwait sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    devserver::DevServer server;
    server.Add<devserver::ConfigService>("/config1/", folder).SetBehaviour(behaviours[0]);
    server.Add<devserver::ConfigService>("/config2/", folder).SetBehaviour(behaviours[1]);
    server.Add<devserver::ApiService>();
    auto& pellix = server.Add<devserver::PellixService>(pellixFolder);
    pellix.SetConfigBehaviour(pellixBehaviours[0]);
    pellix.SetTrackingBehaviour(pellixBehaviours[1]);
    if (server.Start(port) < 0) {
        std::fprintf(stderr, "devserver: cannot listen on %s:%d\n", devserver::DevServer::HOST, port);
        return 1;
    }
    std::printf("devserver listening on %s (configuration: %s/config1/ and %s/config2/, folder %s)\n",
                server.BaseUrl().c_str(), server.BaseUrl().c_str(), server.BaseUrl().c_str(), folder.c_str());
    std::fflush(stdout);

    int received = 0;
    sigwait(&stopSignals, &received);
    server.Stop();
    return 0;
}
