// Kill safety: a child process saves in a loop and is SIGKILLed at random moments; each
// time the main file must still load with the pairs of the last completed save (or of
// the one in flight, which may have completed before it could tell).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <random>

#include "tests/sdk/core_saveddata/SavedDataFixture.h"

namespace saveddata_test {
namespace {

using Wrenfield::SavedData;

constexpr const char* DIR_VARIABLE = "BIBBLES_SAVER_DIR";
constexpr const char* FD_VARIABLE = "BIBBLES_SAVER_FD";
constexpr int KILLS = 30;

void Report(int fd, int counter) {
    // One small write to a pipe is atomic, so the parent never reads half a number.
    [[maybe_unused]] const ssize_t n = ::write(fd, &counter, sizeof counter);
}

// Runs only inside the child the test below starts; it never ends on its own.
TEST(SavedDataKillSafety, DISABLED_ChildSavesUntilKilled) {
    const char* dir = std::getenv(DIR_VARIABLE);
    const char* fdText = std::getenv(FD_VARIABLE);
    if (!dir || !fdText) GTEST_SKIP() << "started by KilledWhileSavingTheFileStillLoads only";
    const int fd = std::atoi(fdText);
    engine::Application::SetDataPath(dir);
    engine::Preferences::Open(std::filesystem::path(dir) / "prefs.json");
    SavedData::Init();
    SavedData::WaitForPendingSaves();
    int counter = SavedData::GetInt("counter", 0);
    Report(fd, counter);
    for (;;) {
        ++counter;
        SavedData::SetInt("counter", counter);
        // Files of changing length: a torn write would show as a wrong length or tail.
        SavedData::SetString("blob", std::string(static_cast<std::size_t>(counter * 7919 % 150000), 'x'));
        SavedData::Save();
        SavedData::WaitForPendingSaves();
        Report(fd, counter);
    }
}

// Every number the child reported, reading until the pipe is closed.
std::vector<int> ReadReports(int fd, bool untilClosed, int timeoutMs) {
    std::vector<int> reports;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0) return reports;
        int value = 0;
        const ssize_t n = ::read(fd, &value, sizeof value);
        if (n <= 0) return reports;
        reports.push_back(value);
        if (!untilClosed) return reports;
    }
}

TEST(SavedDataKillSafety, KilledWhileSavingTheFileStillLoads) {
    testing_support::TempFolder dir;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayUs(0, 15000);
    int lastReported = -1;

    for (int kill = 0; kill < KILLS; ++kill) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        // Everything the child needs is made before fork: after it only exec is safe.
        const std::string dirVariable = std::string(DIR_VARIABLE) + "=" + dir.Path().string();
        const std::string fdVariable = std::string(FD_VARIABLE) + "=" + std::to_string(fds[1]);
        const std::string filter = "--gtest_filter=SavedDataKillSafety.DISABLED_ChildSavesUntilKilled";
        const char* argv[] = {self.c_str(), filter.c_str(), "--gtest_also_run_disabled_tests", nullptr};
        const char* envp[] = {dirVariable.c_str(), fdVariable.c_str(), nullptr};
        const int devNull = ::open("/dev/null", O_WRONLY);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            ::dup2(devNull, 1);
            ::dup2(devNull, 2);
            ::execve(self.c_str(), const_cast<char* const*>(argv), const_cast<char* const*>(envp));
            ::_exit(127);
        }
        ::close(devNull);
        ::close(fds[1]);

        // Kill only once the child has completed a save of its own.
        auto reports = ReadReports(fds[0], false, 10000);
        ASSERT_FALSE(reports.empty()) << "the child never reported a completed save";
        if (lastReported >= 0) {
            EXPECT_TRUE(reports[0] == lastReported || reports[0] == lastReported + 1)
                << "started from " << reports[0] << " after " << lastReported;
        }
        ::usleep(static_cast<useconds_t>(delayUs(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        for (int value : ReadReports(fds[0], true, 1000)) reports.push_back(value);
        ::close(fds[0]);
        const int reported = reports.back();

        const auto text = engine::Files::ReadText(dir.Path() / SavedData::SAVED_DATA_FILE);
        ASSERT_TRUE(text.has_value()) << "kill " << kill;
        const auto record = SavedData::ParseFileText(*text);
        ASSERT_TRUE(record.has_value()) << "kill " << kill << ": the main file does not parse";
        const auto pairs = record->ToDictionary();
        // Before its first loop save the child's file has neither key.
        const int saved = pairs.contains("counter") ? std::stoi(pairs.at("counter")) : 0;
        EXPECT_TRUE(saved == reported || saved == reported + 1) << "file holds " << saved << ", last reported "
                                                                 << reported;
        const std::size_t blob = pairs.contains("blob") ? pairs.at("blob").size() : 0;
        EXPECT_EQ(blob, static_cast<std::size_t>(saved * 7919 % 150000)) << "kill " << kill;
        lastReported = saved;
    }
}

}  // namespace
}  // namespace saveddata_test
