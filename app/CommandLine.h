// The command line of `bibbles`. Parsing is separate from running so that it can be
// tested, and so that a bad flag stops the program before anything starts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"

namespace app {

struct CommandLine {
    bool headless = false;
    bool x11Pointer = false;              // script gestures move the X server's pointer
    long long frames = 0;                 // 0: run until quit
    std::optional<double> fixedDt;        // seconds per frame
    std::optional<std::int64_t> seed;     // the random streams' seed (else the clock's)
    std::optional<std::string> dataDir;
    std::optional<std::string> prefsFile;
    std::optional<std::string> drawingStore;  // rendered drawings kept between runs
    std::optional<std::string> settingsFile;
    std::optional<std::string> now;       // ISO-8601 start of the wall clock
    std::optional<std::string> scriptFile;
    std::optional<std::string> screenshotFile;
    std::optional<std::string> openUrl;
    bool help = false;
};

// Returns the parsed line, or nullopt with `error` telling what was wrong.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

// The files the line names, checked before any is opened: the settings and script files
// must be regular files, a preferences file must be one when it exists, and a screenshot
// must go into a folder that exists. Anything else (a folder, a FIFO that would block,
// a device) is refused with a message naming the flag.
bool CheckInputFiles(const CommandLine& line, std::string& error);

// The wall-clock dates a run accepts (--now, and a script's advance-clock): the game looks
// a few years back and ahead of "now" (install records, offers, seasons), which must stay
// inside the clock's range.
engine::DateTime EarliestRunDate();
engine::DateTime LatestRunDate();
// "0100-01-01T00:00:00Z .. 9899-12-31T23:59:59Z"
std::string RunDatesText();

// Why a screenshot cannot be written to `file` ("'<file>': the folder '<folder>' does not
// exist"), or an empty text when its folder is there. No folder is ever made for one.
std::string ScreenshotFolderProblem(const std::filesystem::path& file);

const char* Usage();

}  // namespace app
