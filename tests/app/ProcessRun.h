// Starting the real `bibbles` executable from a test, for what only a process shows:
// its exit code, its output, how it meets signals and a second copy of itself.
//
//   ProcessRun run = StartBibbles({"--headless", "--frames", "3"}, dir / "out.txt");
//   const int code = run.Wait(10.0);   // -1: still running after 10 s (then killed)
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace app_test {

class ProcessRun {
public:
    ProcessRun(pid_t pid, std::filesystem::path output) : pid_(pid), output_(std::move(output)) {}
    ProcessRun(ProcessRun&& other) noexcept : pid_(other.pid_), output_(std::move(other.output_)) { other.pid_ = -1; }
    ~ProcessRun() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    pid_t Pid() const { return pid_; }

    // The exit code; 128 + N for a signal; -1 when it had not ended within the time.
    int Wait(double seconds) {
        if (pid_ <= 0) return code_;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (;;) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                return code_;
            }
            if (std::chrono::steady_clock::now() >= deadline) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    void Signal(int signal) const {
        if (pid_ > 0) ::kill(pid_, signal);
    }

    std::string Output() const {
        std::ifstream in(output_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Waits until the output holds `text`.
    bool WaitForOutput(const std::string& text, double seconds) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            if (Output().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

private:
    pid_t pid_;
    std::filesystem::path output_;
    int code_ = -1;
};

// Starts bibbles with `args`, its stdout and stderr both into `output`, in the folder of
// `output`: what the run writes by a relative name (a script's screenshots) stays there.
inline ProcessRun StartBibbles(const std::vector<std::string>& args, const std::filesystem::path& output) {
    std::vector<std::string> words = {BIBBLES_EXECUTABLE};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string outputPath = std::filesystem::absolute(output).string();
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const std::string folder = std::filesystem::absolute(output).parent_path().string();
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = -1;
    if (::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return ProcessRun(pid, output);
}

}  // namespace app_test
