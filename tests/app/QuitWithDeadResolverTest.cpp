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

// One `--frames 1` run of the game with every name look-up hanging; killed after `limit`.
// The configuration comes from a name that needs a look-up: the built-in ones lie under the
// reserved domain "invalid", which fails without asking the name server.
ChildRun RunOneFrame(const testing_support::TempFolder& dir, Clock::duration limit) {
    const auto settings = dir / "settings.json";
    std::ofstream(settings) << R"({"config_url_1": "https://config-1.bibbles.test/", )"
                            << R"("config_url_2": "https://config-2.bibbles.test/"})";
    std::vector<std::string> args = {BIBBLES_EXE, "--headless", "--frames", "1", "--fixed-dt", "0.016667",
                                     "--data-dir", dir / "data", "--prefs", dir / "prefs.json",
                                     "--settings", settings};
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
    ChildRun run;
    pid_t pid = 0;
    const auto start = Clock::now();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() - start > limit) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            run.took = Clock::now() - start;
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    run.took = Clock::now() - start;
    run.exited = WIFEXITED(status);
    run.code = run.exited ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(QuitWithDeadResolver, OneFrameRunsEndPromptlyAndTheirSavesAreWritten) {
    testing_support::TempFolder dir;
    // Two runs: the second one's start-up save (session 2) is queued while the first
    // configuration download hangs in its name look-up.
    for (int session = 1; session <= 2; ++session) {
        const ChildRun run = RunOneFrame(dir, std::chrono::seconds(20));
        ASSERT_TRUE(run.exited) << "run " << session << " was still running after 20 s";
        EXPECT_EQ(run.code, 0);
        // Far below the look-up that never ends, and the seconds a slow name server takes.
        EXPECT_LT(run.took, std::chrono::seconds(2)) << "run " << session;
    }
    const auto record = Wrenfield::SavedData::GetSavedData(dir.Path() / "data");
    const auto pairs = record.ToDictionary();
    ASSERT_TRUE(pairs.contains("session_num"));
    EXPECT_EQ(pairs.at("session_num"), "2");
    EXPECT_FALSE(pairs.at("player_id").empty());
}

}  // namespace
