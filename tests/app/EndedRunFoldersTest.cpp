// Folders left by runs that stopped early go at the next run; those of running processes
// and names that hold no process id stay.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/EndedRunFolders.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RemoveFoldersOfEndedRuns;

// The id of a process that has ended (and been reaped).
pid_t EndedProcess() {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

TEST(EndedRunFoldersTest, OnlyFoldersOfEndedProcessesWithThePrefixGo) {
    testing_support::TempFolder base;
    const std::string ended = std::to_string(EndedProcess());
    const std::string running = std::to_string(::getpid());
    for (const std::string& name : {"run_" + ended, "run_" + running, "run_" + ended + "x", std::string("run_"), "other_" + ended}) {
        fs::create_directories(base.Path() / name / "data");
    }
    RemoveFoldersOfEndedRuns(base.Path(), "run_");
    EXPECT_FALSE(fs::exists(base.Path() / ("run_" + ended)));
    for (const std::string& kept : {"run_" + running, "run_" + ended + "x", std::string("run_"), "other_" + ended}) {
        EXPECT_TRUE(fs::exists(base.Path() / kept / "data")) << kept;
    }
    RemoveFoldersOfEndedRuns(base.Path() / "missing", "run_");  // no folder: nothing happens
}

}  // namespace
