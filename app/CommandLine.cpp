/*
 * Turns the program's arguments into a CommandLine and refuses bad ones with a message.
 * ParseCommandLine judges the text alone and touches no files; CheckInputFiles then takes the
 * parsed line and asks the file system about the paths in it. Both put the reason for a refusal in
 * `error`, naming the flag concerned, and leave `error` alone on success. The run's date limits
 * are given both as dates and as text, and the two forms have to agree.
 */
#include "app/CommandLine.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <cstdint>

namespace app {
namespace {

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "12x" yields 12 but leaves the end pointer on the x and is refused. Empty text, leading blanks,
// a leading plus and values out of T's range fail as well.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// What is wrong with the path as an input file; empty when it is a regular file (or,
// with mayBeMissing, when nothing is there yet).
std::string FileProblem(const std::string& path, bool mayBeMissing) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // Only absence is forgiven; a path that fails for another reason, such as a folder without
        // search permission, is still reported.
        if (errno == ENOENT && mayBeMissing) return {};
        return std::strerror(errno);
    }
    if (S_ISDIR(info.st_mode)) return "it is a folder";
    if (!S_ISREG(info.st_mode)) return "it is not a regular file";
    return {};
}

}  // namespace

// ParseCommandLine matches its flags by hand, so an option added there needs its line here too.
const char* Usage() {
    return "Usage: bibbles [options]\n"
           "  --headless            run without a window\n"
           "  --frames N            stop after N frames and quit cleanly\n"
           "  --fixed-dt SECONDS    every frame takes this long (repeatable runs)\n"
           "  --data-dir DIR        the application's data folder\n"
           "  --prefs FILE          the preferences store's file\n"
           "  --drawing-store DIR   where rendered drawings are kept between runs (a window's\n"
           "                        default: the user's cache folder; headless: none)\n"
           "  --settings FILE       build settings (bundle id, version, servers, secrets)\n"
           "  --now ISO-8601        where the wall clock starts, e.g. 2026-12-20T13:35:24Z\n"
           "  --script FILE         timed input and console commands\n"
           "  --screenshot FILE     write a PNG of the last frame (with --frames)\n"
           "  --open-url URL        start as if opened by this deep link\n"
           "  --seed N              seed every random draw of the engine and the game\n"
           "  --x11-pointer         play the script's taps and drags with the X pointer (XTEST),\n"
           "                        unpaced, as repeatable as a headless run (window tests)\n"
           "  --help                this text\n";
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Takes the argument after the flag and moves i onto it, so the loop's own step goes on to
        // the next flag. The argument is taken as it stands, leading dashes included, which lets
        // "--seed -5" through. A flag given twice keeps its last value.
        auto value = [&](std::optional<std::string>& into) {
            if (i + 1 >= args.size()) {
                error = flag + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        std::optional<std::string> text;
        if (flag == "--headless") {
            line.headless = true;
        } else if (flag == "--x11-pointer") {
            line.x11Pointer = true;
        } else if (flag == "--help" || flag == "-h") {
            line.help = true;
        } else if (flag == "--frames") {
            if (!value(text)) return std::nullopt;
            // Zero is refused because frames == 0 already stands for a run without a limit.
            if (!ParseNumber(*text, line.frames) || line.frames <= 0) {
                error = "--frames takes a whole number above 0, not '" + *text + "'";
                return std::nullopt;
            }
        } else if (flag == "--fixed-dt") {
            if (!value(text)) return std::nullopt;
            double dt = 0;
            // from_chars also reads "nan" and "inf". No ordered comparison with NaN is true, so
            // !(dt > 0.0) catches it where dt <= 0.0 would not; infinity fails the upper bound.
            if (!ParseNumber(*text, dt) || !(dt > 0.0) || dt > 10.0) {
                error = "--fixed-dt takes seconds above 0 and at most 10, not '" + *text + "'";
                return std::nullopt;
            }
            line.fixedDt = dt;
        } else if (flag == "--data-dir") {
            if (!value(line.dataDir)) return std::nullopt;
            if (line.dataDir->empty()) {
                error = "--data-dir needs a folder, not an empty text";
                return std::nullopt;
            }
        } else if (flag == "--prefs") {
            if (!value(line.prefsFile)) return std::nullopt;
        } else if (flag == "--drawing-store") {
            if (!value(line.drawingStore)) return std::nullopt;
            if (line.drawingStore->empty()) {
                error = "--drawing-store needs a folder, not an empty text";
                return std::nullopt;
            }
        } else if (flag == "--settings") {
            if (!value(line.settingsFile)) return std::nullopt;
        } else if (flag == "--now") {
            if (!value(line.now)) return std::nullopt;
        } else if (flag == "--script") {
            if (!value(line.scriptFile)) return std::nullopt;
        } else if (flag == "--screenshot") {
            if (!value(line.screenshotFile)) return std::nullopt;
            if (line.screenshotFile->empty()) {
                error = "--screenshot needs a file name, not an empty text";
                return std::nullopt;
            }
        } else if (flag == "--open-url") {
            if (!value(line.openUrl)) return std::nullopt;
            if (line.openUrl->empty()) {
                error = "--open-url needs a deep link such as babies://deeplink/open, not an empty text";
                return std::nullopt;
            }
        } else if (flag == "--seed") {
            if (!value(text)) return std::nullopt;
            std::int64_t seed = 0;
            if (!ParseNumber(*text, seed)) {
                error = "--seed takes a whole number, not '" + *text + "'";
                return std::nullopt;
            }
            line.seed = seed;
        } else {
            error = "unknown option '" + flag + "'";
            return std::nullopt;
        }
    }
    // Checked after the loop so that the two flags clash in either order.
    if (line.x11Pointer && line.headless) {
        error = "--x11-pointer needs a window; it cannot go with --headless";
        return std::nullopt;
    }
    return line;
}

bool CheckInputFiles(const CommandLine& line, std::string& error) {
    struct Input {
        const char* flag;
        // A reference, so the table copies no paths; `line` outlives it.
        const std::optional<std::string>& path;
        bool mayBeMissing;
    };
    for (const Input& input : {Input{"--settings", line.settingsFile, false}, Input{"--script", line.scriptFile, false},
                               Input{"--prefs", line.prefsFile, true}}) {
        if (!input.path) continue;
        const std::string problem = FileProblem(*input.path, input.mayBeMissing);
        if (!problem.empty()) {
            error = std::string(input.flag) + " '" + *input.path + "' cannot be read: " + problem;
            return false;
        }
    }
    if (line.dataDir) {
        // Saved Data resets and snapshot loads delete inside the data folder.
        std::error_code ec;
        // Links and ".." are resolved first, so that "/usr/.." or a link to "/" is seen as the
        // root, which has no relative part. The folder need not exist yet: weakly_canonical
        // resolves the part that does and normalises the rest.
        const auto folder = std::filesystem::weakly_canonical(std::filesystem::absolute(*line.dataDir, ec), ec);
        if (!ec && !folder.has_relative_path()) {
            error = "--data-dir '" + *line.dataDir + "' is the file system's root: give the game a folder of its own";
            return false;
        }
    }
    if (line.screenshotFile) {
        if (const std::string problem = ScreenshotFolderProblem(*line.screenshotFile); !problem.empty()) {
            error = "--screenshot " + problem;
            return false;
        }
    }
    return true;
}

namespace {
constexpr int EARLIEST_RUN_YEAR = 100;
constexpr int LATEST_RUN_YEAR = 9899;
}  // namespace

engine::DateTime EarliestRunDate() { return engine::DateTime(EARLIEST_RUN_YEAR, 1, 1, engine::DateTimeKind::Utc); }

engine::DateTime LatestRunDate() {
    return engine::DateTime(LATEST_RUN_YEAR, 12, 31, 23, 59, 59, engine::DateTimeKind::Utc);
}

std::string RunDatesText() {
    // The year is padded by hand: "0" + "100" gives "0100". This holds only while the earliest
    // year has three digits and the latest four. The months, days and times repeat those in
    // EarliestRunDate and LatestRunDate.
    return "0" + std::to_string(EARLIEST_RUN_YEAR) + "-01-01T00:00:00Z .. " + std::to_string(LATEST_RUN_YEAR) +
           "-12-31T23:59:59Z";
}

std::string ScreenshotFolderProblem(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    // A bare name such as "shot.png" has an empty parent path; it refers to the current folder, so
    // that is the one tested.
    if (folder.empty()) folder = ".";
    std::error_code ec;
    // With an error_code, a failed lookup answers false instead of throwing.
    if (std::filesystem::is_directory(folder, ec)) return {};
    return "'" + file.string() + "': the folder '" + folder.string() + "' does not exist";
}

}  // namespace app
