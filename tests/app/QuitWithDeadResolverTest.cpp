// The game quits after one frame without waiting on the network, even when every name
// look-up hangs: the run goes under a stand-in name server (an LD_PRELOAD library whose
// look-ups never return, so nothing leaves this machine), and the saves of the run are
// still on disk afterwards.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "sdk/core/SavedData.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct ChildRun {
    bool exited = false;
    int code = -1;
    Clock::duration took{};
};

// A started `--frames 1` run of the game with every name look-up hanging.
struct Started {
    pid_t pid = -1;
    Clock::time_point start;
};

// `configured`: the configuration comes from names that need a look-up. Without it the
// game keeps its built-in servers, which lie under the reserved domain "invalid" and fail
// without asking the name server, so the run asks nothing that could hang.
Started StartOneFrame(const testing_support::TempFolder& dir, bool configured) {
    std::vector<std::string> args = {BIBBLES_EXE, "--headless", "--frames", "1", "--fixed-dt", "0.016667",
                                     "--data-dir", dir / "data", "--prefs", dir / "prefs.json"};
    if (configured) {
        const auto settings = dir / "settings.json";
        std::ofstream(settings) << R"({"config_url_1": "https://config-1.bibbles.test/", )"
                                << R"("config_url_2": "https://config-2.bibbles.test/"})";
        args.push_back("--settings");
        args.push_back(settings);
    }
    std::vector<std::string> env = {std::string("LD_PRELOAD=") + DEAD_RESOLVER};
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (!entry.starts_with("LD_PRELOAD=") && !entry.starts_with("BIBBLES_RESOLVER_DELAY_MS=")) env.push_back(entry);
    }
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    for (auto& e : env) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Started started;
    started.start = Clock::now();
    if (posix_spawn(&started.pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) started.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return started;
}

// Waits for both runs together, killing any still running `limit` after its start.
std::pair<ChildRun, ChildRun> WaitBoth(const Started& a, const Started& b, Clock::duration limit) {
    ChildRun runs[2];
    const Started* started[2] = {&a, &b};
    bool done[2] = {a.pid < 0, b.pid < 0};
    while (!done[0] || !done[1]) {
        for (int i = 0; i < 2; ++i) {
            if (done[i]) continue;
            int status = 0;
            if (::waitpid(started[i]->pid, &status, WNOHANG) == started[i]->pid) {
                runs[i].took = Clock::now() - started[i]->start;
                runs[i].exited = WIFEXITED(status);
                runs[i].code = runs[i].exited ? WEXITSTATUS(status) : -1;
                done[i] = true;
            } else if (Clock::now() - started[i]->start > limit) {
                ::kill(started[i]->pid, SIGKILL);
                ::waitpid(started[i]->pid, &status, 0);
                runs[i].took = Clock::now() - started[i]->start;
                done[i] = true;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return {runs[0], runs[1]};
}

TEST(QuitWithDeadResolver, OneFrameRunsEndPromptlyAndTheirSavesAreWritten) {
    testing_support::TempFolder dir;
    // Two runs: the second one's start-up save (session 2) is queued while the first
    // configuration download hangs in its name look-up. Each is timed against a twin that
    // asks no name server, started at the same moment: on a loaded machine a start-up alone
    // can take seconds, and both runs meet the same load.
    for (int session = 1; session <= 2; ++session) {
        testing_support::TempFolder twinDir;
        const Started hanging = StartOneFrame(dir, true);
        const Started twin = StartOneFrame(twinDir, false);
        ASSERT_GE(hanging.pid, 0);
        ASSERT_GE(twin.pid, 0);
        const auto [run, baseline] = WaitBoth(hanging, twin, std::chrono::seconds(20));
        ASSERT_TRUE(run.exited) << "run " << session << " was still running after 20 s";
        ASSERT_TRUE(baseline.exited) << "the twin of run " << session << " was still running after 20 s";
        EXPECT_EQ(run.code, 0);
        EXPECT_EQ(baseline.code, 0);
        // Far below the look-up that never ends, and the seconds a slow name server takes.
        EXPECT_LT(run.took - baseline.took, std::chrono::milliseconds(1500))
            << "run " << session << " took " << std::chrono::duration<double>(run.took).count() << " s, its twin "
            << std::chrono::duration<double>(baseline.took).count() << " s";
    }
    const auto record = Wrenfield::SavedData::GetSavedData(dir.Path() / "data");
    const auto pairs = record.ToDictionary();
    ASSERT_TRUE(pairs.contains("session_num"));
    EXPECT_EQ(pairs.at("session_num"), "2");
    EXPECT_FALSE(pairs.at("player_id").empty());
}

}  // namespace
