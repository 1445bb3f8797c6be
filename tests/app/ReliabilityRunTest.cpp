// The executable meeting what a newcomer's machine holds: bad paths, a second copy of
// itself, and saved data that was partly lost or damaged.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

#include "app/Startup.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "sdk/core/SavedData.h"
#include "tests/app/HeadlessRun.h"
#include "tests/app/ProcessRun.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using app_test::StartBibbles;
using engine::Files;

// Builds the arguments of a run whose data lives under `dir`, with a fixed clock and time step. It
// adds no `--frames`, so a caller that passes none gets a run that goes on until it is signalled.
// `--headless` has to stay first: the window test removes it by position.
std::vector<std::string> GameArgs(const fs::path& dir, std::vector<std::string> more) {
    std::vector<std::string> args = {"--headless", "--fixed-dt", "0.016667", "--now", "2026-12-20T09:00:00Z",
                                     "--data-dir", (dir / "data").string()};
    // A caller's own `--prefs` takes the place of the default one, so the flag is not given twice.
    if (std::find(more.begin(), more.end(), "--prefs") == more.end()) {
        args.insert(args.end(), {"--prefs", (dir / "prefs.json").string()});
    }
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST(ReliabilityRunTest, ABadInputPathEndsTheRunAtOnceWithExitTwo) {
    testing_support::TempFolder dir;
    fs::create_directory(dir.Path() / "folder");
    // Opening a FIFO for reading normally blocks until a writer appears, and nothing writes to
    // this one, so a run that simply opened it would hang.
    ASSERT_EQ(::mkfifo((dir.Path() / "fifo").c_str(), 0600), 0);
    const std::string folder = (dir.Path() / "folder").string();
    const std::string fifo = (dir.Path() / "fifo").string();
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The fragments are matched anywhere in the output. `/proc/self/mem` can be opened, but
    // reading from its start fails, which covers an error that comes after a successful open.
    // "/tmp/../" names the root without being spelled "/", so comparing the text alone would miss
    // it.
    const std::vector<Case> cases = {
        {{"--settings", folder}, "--settings"},
        {{"--prefs", folder}, "--prefs"},
        {{"--script", folder}, "--script"},
        {{"--settings", fifo}, "--settings"},
        {{"--prefs", fifo}, "--prefs"},
        {{"--script", fifo}, "--script"},
        {{"--settings", "/proc/self/mem"}, "cannot be read"},
        {{"--now", "0001-01-01T00:00:00Z"}, "0100-01-01T00:00:00Z .. 9899-12-31T23:59:59Z"},
        {{"--now", "9999-12-31T23:00:00Z"}, "outside the dates a run accepts"},
        {{"--screenshot", ""}, "--screenshot needs a file name"},
        {{"--screenshot", (dir.Path() / "missing" / "shot.png").string()}, "does not exist"},
        {{"--open-url", ""}, "--open-url needs a deep link"},
        {{"--data-dir", "/"}, "is the file system's root"},
        {{"--data-dir", "/tmp/../"}, "is the file system's root"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        auto args = GameArgs(dir.Path(), c.args);
        // Bounds a run that accepts the bad path: it stops after three frames instead of playing
        // on.
        args.insert(args.end(), {"--frames", "3"});
        auto run = StartBibbles(args, dir.Path() / "out.txt");
        // A hang shows as no exit at all; a crash as a signal's code.
        ASSERT_EQ(run.Wait(10.0), 2);
        // Each start truncates `out.txt`, so this text belongs to the current case alone.
        const std::string output = run.Output();
        EXPECT_NE(output.find(c.message), std::string::npos) << output;
        // `rfind` with position 0 can match only at the very start, so this is a "starts with"
        // check.
        EXPECT_EQ(output.rfind("bibbles: ", 0), 0u) << "the reason comes first:\n" << output;
    }
}

TEST(ReliabilityRunTest, OneGameADataFolderAndACrashedOneLocksNobodyOut) {
    testing_support::TempFolder dir;
    auto first = StartBibbles(GameArgs(dir.Path(), {}), dir.Path() / "first.txt");
    // The second copy may start only once the first is well into its start-up; without this wait
    // the two could race for the folder.
    ASSERT_TRUE(first.WaitForOutput("Loading config", 20.0)) << first.Output();

    // Separate preferences leave the data folder as the thing both copies share, so the refusal
    // must come from that.
    auto args = GameArgs(dir.Path(), {"--prefs", (dir.Path() / "other-prefs.json").string(), "--frames", "3"});
    auto second = StartBibbles(args, dir.Path() / "second.txt");
    // A folder in use has its own exit code, 3, apart from the 2 of a bad path.
    ASSERT_EQ(second.Wait(10.0), 3);
    const std::string message = second.Output();
    EXPECT_NE(message.find("'" + (dir.Path() / "data").string() + "'"), std::string::npos) << message;
    EXPECT_NE(message.find("(process " + std::to_string(first.Pid()) + ")"), std::string::npos) << message;

    // The first one played on unharmed and quits cleanly on SIGTERM.
    EXPECT_EQ(first.Wait(0.2), -1);
    // A `Wait` that returned -1 has neither ended the process nor forgotten its id, so the signal
    // still reaches it.
    first.Signal(SIGTERM);
    ASSERT_EQ(first.Wait(10.0), 0);
    EXPECT_EQ(first.Output().find("error"), std::string::npos) << first.Output();

    auto crashed = StartBibbles(GameArgs(dir.Path(), {}), dir.Path() / "crashed.txt");
    ASSERT_TRUE(crashed.WaitForOutput("Loading config", 20.0));
    // SIGKILL cannot be caught, so the game gets no chance to clean up in the folder. `Wait`
    // reports it as 128 + 9 = 137, and the next run must still start there.
    crashed.Signal(SIGKILL);
    ASSERT_EQ(crashed.Wait(10.0), 128 + SIGKILL);
    auto next = StartBibbles(GameArgs(dir.Path(), {"--frames", "3"}), dir.Path() / "next.txt");
    EXPECT_EQ(next.Wait(20.0), 0) << next.Output();
}

// The forced log holds the run from its first lines (the saved data's start among them),
// not from the start menu on.
TEST(ReliabilityRunTest, TheForcedLogHoldsTheRunFromItsStart) {
    testing_support::TempFolder dir;
    // The folder is new, so the run finds no saved data and logs the creation line looked for
    // below.
    auto run = StartBibbles(GameArgs(dir.Path(), {"--frames", "5"}), dir.Path() / "out.txt");
    ASSERT_EQ(run.Wait(30.0), 0) << run.Output();
    const auto forced = Files::ReadText(dir.Path() / "data" / "forcedLogs0.txt");
    ASSERT_TRUE(forced) << run.Output();
    EXPECT_NE(forced->find("Log | SavedData doesn't exist, creating new. | "), std::string::npos) << *forced;
}

// With a display that cannot be opened SDL may fall back to a driver that shows nothing;
// the person waiting for a window is told. (SDL_VIDEODRIVER forces that fallback here.)
TEST(ReliabilityRunTest, AWindowThatCannotBeShownIsNamedInOneLine) {
    testing_support::TempFolder dir;
    // The child inherits this process's environment, so the variables are changed here and their
    // old values kept; nullopt marks one that was not set.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
    for (const auto& [name, value] : {std::pair{"DISPLAY", ":77"}, std::pair{"SDL_VIDEODRIVER", "offscreen"}}) {
        const char* old = std::getenv(name);
        // The old value is copied into a string before `setenv`, which may invalidate the pointer
        // from `getenv`.
        saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        ::setenv(name, value, 1);
    }
    std::vector<std::string> args = GameArgs(dir.Path(), {"--frames", "3"});
    args.erase(args.begin());  // not --headless
    auto run = StartBibbles(args, dir.Path() / "out.txt");
    // Restored right after the spawn, since the child already has its own copy, and before the
    // first assertion that could leave the test early.
    for (const auto& [name, old] : saved) old ? ::setenv(name, old->c_str(), 1) : ::unsetenv(name);
    ASSERT_EQ(run.Wait(30.0), 0) << run.Output();
    const std::string output = run.Output();
    if (output.find("No window:") != std::string::npos) GTEST_SKIP() << "this SDL has no offscreen driver";
    EXPECT_NE(output.find("SDL uses its 'offscreen' video driver, so no window is shown"), std::string::npos) << output;
}

// A relative --data-dir is kept absolute: the run (and the preferences, which remember
// the folder) must not follow whatever the current folder is later.
TEST(ReliabilityRunTest, ARelativeDataFolderIsKeptAsAnAbsolutePath) {
    testing_support::TempFolder dir;
    const fs::path before = fs::current_path();
    // `RunGame` runs inside the test process, so this moves the current folder for the whole
    // process; it is put back before an assertion can end the test.
    fs::current_path(dir.Path());
    app::CommandLine line = app_test::HeadlessLine(dir.Path(), 3, 0.016667);
    line.dataDir = "base/data";
    engine::LogCapture capture(engine::LogCapture::Quiet);
    const int code = app::RunGame(line, {});
    fs::current_path(before);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(engine::Application::DataPath(), dir.Path() / "base" / "data");
    const auto prefs = Files::ReadText(dir.Path() / "prefs.json");
    ASSERT_TRUE(prefs);
    // The quotes make the match cover a complete JSON string, so a longer path that merely begins
    // with this one does not pass.
    EXPECT_NE(prefs->find("\"" + (dir.Path() / "base" / "data").string() + "\""), std::string::npos) << *prefs;
}

// A player of three sessions, copied aside, then started on a new machine (no
// preferences) with the file set lost or damaged in each of four ways.
TEST(ReliabilityRunTest, APlayerSurvivesLostAndDamagedSavedDataFiles) {
    using Wrenfield::SavedData;
    testing_support::TempFolder dir;
    const fs::path player = dir.Path() / "player";
    // Three runs in one folder bring the session counter to 3, the number the cases below build
    // on.
    for (int session = 0; session < 3; ++session) {
        auto run = StartBibbles(GameArgs(player, {"--frames", "60"}), dir.Path() / "out.txt");
        ASSERT_EQ(run.Wait(30.0), 0) << run.Output();
    }
    // A file that is missing or does not parse gives an empty dictionary; the `at` calls on it
    // then throw, which fails the test.
    auto pairs = [](const fs::path& file) {
        const auto text = Files::ReadText(file);
        const auto record = text ? SavedData::ParseFileText(*text) : std::nullopt;
        return record ? record->ToDictionary() : SavedData::Dictionary{};
    };
    const std::string playerId = pairs(player / "data" / SavedData::SAVED_DATA_FILE).at("player_id");
    // The backup must already hold session 3, because the cases that lose just the main file
    // expect play to continue from there.
    ASSERT_EQ(pairs(player / "data" / SavedData::SAVED_DATA_FILE_BACKUP).at("session_num"), "3");

    // Cuts the JSON off after 150 bytes and returns what is left, for comparison with the file set
    // aside later. It relies on the saved file being longer than that: `resize_file` would pad a
    // shorter one with zeros.
    auto truncate = [](const fs::path& file) {
        fs::resize_file(file, 150);
        return *Files::ReadText(file);
    };
    struct Case {
        const char* name;
        bool keepPreferences;
        bool damageBackup;
        std::function<std::optional<std::string>(const fs::path& main)> damage;  // the damaged main's text
        // False expects the old player id and session 3 + 1 = 4; true expects a different id and
        // session 1.
        bool newPlayer;
    };
    // Case a returns nullopt because a deleted file leaves no text to set aside. Case c is the one
    // that damages the backup too, so nothing is left to continue from and a new player is
    // expected.
    const std::vector<Case> cases = {
        {"a: main deleted", false, false, [](const fs::path& main) { fs::remove(main); return std::nullopt; }, false},
        {"b: main without pairs", false, false,
         [](const fs::path& main) { Files::WriteText(main, R"({"foo": 1})"); return std::optional<std::string>(R"({"foo": 1})"); },
         false},
        {"c: both truncated", false, true, [&](const fs::path& main) { return std::optional(truncate(main)); }, true},
        {"d: preferences kept, main truncated", true, false,
         [&](const fs::path& main) { return std::optional(truncate(main)); }, false},
    };
    // Each case starts again from the copy, in the player's own folder: the preferences
    // remember where the data folder was.
    const fs::path aside = dir.Path() / "aside";
    // Has to be taken before the loop, since every case deletes the player's folder first.
    fs::copy(player, aside, fs::copy_options::recursive);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Despite the name, this is the original folder; the untouched copy is `aside`.
        const fs::path copy = player;
        // Clears what the case before left, its `.corrupt` files included, so a stale one cannot
        // satisfy the checks at the end.
        ASSERT_TRUE(Files::DeleteFolder(copy, dir.Path()));
        fs::copy(aside, copy, fs::copy_options::recursive);
        const fs::path data = copy / "data";
        if (!c.keepPreferences) fs::remove(copy / "prefs.json");
        // The damaged text is captured before the run, because the game writes a new main file in
        // its place.
        const auto damagedMain = c.damage(data / SavedData::SAVED_DATA_FILE);
        const auto damagedBackup = c.damageBackup ? std::optional(truncate(data / SavedData::SAVED_DATA_FILE_BACKUP))
                                                  : std::nullopt;

        auto run = StartBibbles(GameArgs(copy, {"--frames", "60"}), copy / "out.txt");
        ASSERT_EQ(run.Wait(30.0), 0) << run.Output();
        const auto now = pairs(data / SavedData::SAVED_DATA_FILE);
        if (c.newPlayer) {
            EXPECT_NE(now.at("player_id"), playerId);
            EXPECT_EQ(now.at("session_num"), "1");
        } else {
            EXPECT_EQ(now.at("player_id"), playerId);
            EXPECT_EQ(now.at("session_num"), "4");
        }
        // `ReadText` gives an empty optional when the `.corrupt` file is missing, which does not
        // equal the damaged text, so the check covers both existence and content.
        if (damagedMain) {
            EXPECT_EQ(Files::ReadText(data / "saved_data.json.corrupt"), damagedMain);
        }
        if (damagedBackup) {
            EXPECT_EQ(Files::ReadText(data / "saved_data_backup.json.corrupt"), damagedBackup);
        }
    }
}

}  // namespace
