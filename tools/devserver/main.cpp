// devserver: the local development server. `devserver --help` lists its flags and
// tools/devserver/README.md describes its services and endpoints.
//
// Serves the configuration documents of a folder as the first (/config1/) and the second
// (/config2/) configuration server, records error reports as the API server, and plays
// the analytics service (/api/v1/config and /pellix/track) from another folder, and keeps
// the console's online snapshots (/saved_data_manager/...) in a third. The first two
// folders default to the repository's tools/devserver/configs and tools/devserver/pellix,
// wherever the server is started from. Listens on 127.0.0.1 only; stops on SIGINT or
// SIGTERM.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tools/devserver/ApiService.h"
#include "tools/devserver/ConfigService.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/PellixService.h"
#include "tools/devserver/SnapshotService.h"

namespace {

// The folder of this program's sources, compiled in so that the default folders do not
// depend on where the server is started.
std::filesystem::path DefaultFolder(const char* name) {
    return std::filesystem::path(DEVSERVER_SOURCE_DIR) / name;
}

// The error_code overload keeps a missing or unusable temporary directory from throwing, and
// "/tmp" takes its place.
std::filesystem::path DefaultSnapshotFolder() {
    std::error_code ec;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    return (ec ? std::filesystem::path("/tmp") : temp) / "bibbles-devserver-snapshots";
}

// The three %s in the text take the configuration, analytics and snapshot folders in that order,
// so a default added to the text needs its argument at the same position. The caller picks the
// stream: stdout when help was asked for, stderr after a mistake.
void PrintUsage(std::FILE* out) {
    const std::string configs = DefaultFolder("configs").string();
    const std::string pellix = DefaultFolder("pellix").string();
    std::fprintf(out,
                 "usage: devserver --port PORT [options]\n"
                 "  --port PORT                1 to 65535, or 0 for any free port (the first line printed names it)\n"
                 "  --config-dir DIR           configuration documents of /config1/ and /config2/\n"
                 "                             (default %s)\n"
                 "  --server1 BEHAVIOUR        how /config1/ answers (default serve)\n"
                 "  --server2 BEHAVIOUR        how /config2/ answers (default serve)\n"
                 "  --pellix-dir DIR           the analytics service's configuration documents\n"
                 "                             (default %s)\n"
                 "  --pellix-config BEHAVIOUR  how /api/v1/config answers (default serve)\n"
                 "  --pellix-track BEHAVIOUR   how /pellix/track answers (default serve)\n"
                 "  --snapshot-dir DIR         where the online snapshots are kept (default %s)\n"
                 "  --snapshot-user NAME       the development user name of the snapshot login\n"
                 "  --snapshot-password TEXT   its password (without both, every login fails)\n"
                 "  --snapshots SBEHAVIOUR     how /saved_data_manager/ answers (default serve)\n"
                 "  --help                     this text\n"
                 "BEHAVIOUR: serve | fail | garbage | delay=SECONDS | MODE,delay=SECONDS\n"
                 "SBEHAVIOUR: serve | failed | unauthenticated | fail | charset | text, optionally ,delay=SECONDS\n"
                 "The game uses it with a settings file such as tools/devserver/bibbles-settings.json\n"
                 "(bibbles --settings FILE). While it runs:\n"
                 "  GET /_control/api/reports          the saved-data error reports received\n"
                 "  GET /_control/pellix/batches       the analytics batches received\n"
                 "  GET /_control/config1/?behaviour=B  (also config2, pellix/config, pellix/track)\n"
                 "  GET /_control/snapshots?behaviour=SB\n",
                 configs.c_str(), pellix.c_str(), DefaultSnapshotFolder().string().c_str());
}

// Returns the exit status 2 so that main can report a mistake and leave in one statement. The
// message may be a temporary string's buffer, since it is used only during the call.
int Usage(const char* message) {
    std::fprintf(stderr, "devserver: %s\n", message);
    PrintUsage(stderr);
    return 2;
}

}  // namespace

// Reads and checks the options before it creates any service. The exit status is 0 after --help or
// a stop signal, 1 when the server cannot listen and 2 for a wrong command line.
int main(int argc, char** argv) {
    // Marks the port as not given; 0 cannot do so because it asks for any free port.
    int port = -1;
    std::string folder = DefaultFolder("configs").string();
    devserver::ConfigBehaviour behaviours[2];
    std::string pellixFolder = DefaultFolder("pellix").string();
    // Index 0 is the configuration endpoint and index 1 the tracking endpoint.
    devserver::ConfigBehaviour pellixBehaviours[2];
    std::string snapshotFolder = DefaultSnapshotFolder().string();
    std::string snapshotUser;
    std::string snapshotPassword;
    devserver::SnapshotBehaviour snapshotBehaviour;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Tested before a value is demanded, as help is the one option without one. Options are
        // handled in order, so a mistake further left is reported instead of the help.
        if (arg == "--help" || arg == "-h") {
            PrintUsage(stdout);
            return 0;
        }
        // Checked once for all remaining options, so even an unknown option at the end is reported
        // as lacking a value.
        if (i + 1 >= argc) return Usage(("missing value after " + arg).c_str());
        // The increment consumes the value, whatever it looks like: in "--port --help" the second
        // word is taken as the port and refused.
        const std::string value = argv[++i];
        if (arg == "--port") {
            char* end = nullptr;
            const long parsed = std::strtol(value.c_str(), &end, 10);
            // "80x" stops the parse at 'x' and is refused. An empty value would pass the end test
            // and count as 0, hence the separate check. A number too large for long is clamped by
            // strtol and fails the range test.
            if (*end != '\0' || value.empty() || parsed < 0 || parsed > 65535) {
                return Usage("the port must be 0 (any free port) to 65535");
            }
            port = static_cast<int>(parsed);
        } else if (arg == "--config-dir") {
            folder = value;
        } else if (arg == "--server1" || arg == "--server2") {
            auto behaviour = devserver::ConfigService::ParseBehaviour(value);
            if (!behaviour) return Usage(("unknown behaviour '" + value + "'").c_str());
            // A repeated option overwrites the earlier value, so the last one counts.
            behaviours[arg == "--server1" ? 0 : 1] = *behaviour;
        } else if (arg == "--pellix-dir") {
            pellixFolder = value;
        } else if (arg == "--pellix-config" || arg == "--pellix-track") {
            auto behaviour = devserver::ConfigService::ParseBehaviour(value);
            if (!behaviour) return Usage(("unknown behaviour '" + value + "'").c_str());
            pellixBehaviours[arg == "--pellix-config" ? 0 : 1] = *behaviour;
        } else if (arg == "--snapshot-dir") {
            snapshotFolder = value;
        } else if (arg == "--snapshot-user") {
            snapshotUser = value;
        } else if (arg == "--snapshot-password") {
            snapshotPassword = value;
        } else if (arg == "--snapshots") {
            auto behaviour = devserver::SnapshotService::ParseBehaviour(value);
            if (!behaviour) return Usage(("unknown behaviour '" + value + "'").c_str());
            snapshotBehaviour = *behaviour;
        } else {
            return Usage(("unknown option " + arg).c_str());
        }
    }
    if (port < 0) return Usage("--port is required");
    // These two folders must already exist, as their documents are read from them. With an
    // error_code, a path that cannot be examined counts as no folder instead of throwing.
    for (const std::string* dir : {&folder, &pellixFolder}) {
        std::error_code ec;
        if (!std::filesystem::is_directory(*dir, ec)) return Usage(("no folder '" + *dir + "'").c_str());
    }

    {
        std::error_code ec;
        std::filesystem::create_directories(snapshotFolder, ec);
        // Tests the result and not the return value of create_directories, which is also false
        // when the folder was already there.
        if (!std::filesystem::is_directory(snapshotFolder, ec)) {
            return Usage(("cannot make the folder '" + snapshotFolder + "'").c_str());
        }
    }

    // Block the stop signals before any thread starts, so that only sigwait sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Threads inherit this mask from the thread that creates them. A signal that arrives before
    // sigwait stays pending and is picked up there, so an early stop request during start-up is
    // not lost.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    devserver::DevServer server;
    // Both configuration servers read the same folder and differ only in path and behaviour. Every
    // behaviour is set before Start, so that the first request already meets it.
    server.Add<devserver::ConfigService>("/config1/", folder).SetBehaviour(behaviours[0]);
    server.Add<devserver::ConfigService>("/config2/", folder).SetBehaviour(behaviours[1]);
    server.Add<devserver::ApiService>();
    auto& pellix = server.Add<devserver::PellixService>(pellixFolder);
    pellix.SetConfigBehaviour(pellixBehaviours[0]);
    pellix.SetTrackingBehaviour(pellixBehaviours[1]);
    server.Add<devserver::SnapshotService>(snapshotFolder, snapshotUser, snapshotPassword).SetBehaviour(snapshotBehaviour);
    // A negative result means that the server could not listen.
    if (server.Start(port) < 0) {
        std::fprintf(stderr, "devserver: cannot listen on %s:%d\n", devserver::DevServer::HOST, port);
        return 1;
    }
    // The address comes from the server and not from the port variable, which still holds 0 when
    // any free port was asked for.
    std::printf("devserver listening on %s (configuration: %s/config1/ and %s/config2/, folder %s)\n",
                server.BaseUrl().c_str(), server.BaseUrl().c_str(), server.BaseUrl().c_str(), folder.c_str());
    // Output to a pipe is buffered in blocks, so without the flush a program that started this one
    // and waits for the line would not see it while the server runs.
    std::fflush(stdout);

    int received = 0;
    // The main thread sleeps here until SIGINT or SIGTERM arrives. Stop is then called in ordinary
    // code, free of the limits on what a signal handler may do.
    sigwait(&stopSignals, &received);
    server.Stop();
    return 0;
}
