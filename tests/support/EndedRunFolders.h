// Folders that long test and benchmark runs keep in the temporary folder end in the process
// id of their run (bibbles_kill_anywhere_<pid>). A run that stops early (killed, timed out,
// crashed) cannot remove its own; the next run removes those whose process has ended:
//
//   RemoveFoldersOfEndedRuns(std::filesystem::temp_directory_path(), "bibbles_kill_anywhere_");
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// The process id that ends a folder's name after the prefix; 0 when the rest is no number.
inline pid_t RunOfFolder(std::string_view name, std::string_view prefix) {
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return 0;
    const std::string_view digits = name.substr(prefix.size());
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string_view::npos) return 0;
    return static_cast<pid_t>(std::stol(std::string(digits)));
}

inline void RemoveFoldersOfEndedRuns(const std::filesystem::path& base, std::string_view prefix) {
    std::error_code ec;
    std::vector<std::filesystem::path> ended;
    for (std::filesystem::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        const pid_t pid = RunOfFolder(it->path().filename().string(), prefix);
        // kill(pid, 0) fails with ESRCH only when no such process exists.
        if (pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH) ended.push_back(it->path());
    }
    for (const auto& folder : ended) std::filesystem::remove_all(folder, ec);
}

}  // namespace testing_support
