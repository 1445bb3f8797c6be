#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Startup.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "tests/app/HeadlessRun.h"
#include "tests/support/TempFolder.h"

namespace {

// The executable's own road: a headless run that plays a script of touches.
TEST(ScriptedRunTest, HeadlessRunReplaysTheScriptsTouches) {
    testing_support::TempFolder dir;
    std::ofstream(dir / "play.txt") << "# a finger that taps, one that drags, one still held at the end\n"
                                       "0.1 tap 100 200\n"
                                       "0.2 drag 10 10 300 10 over 0.2\n"
                                       "0.3 hold 540 960 10\n";
    app::CommandLine line = app_test::HeadlessLine(dir.Path(), 20, 0.05);
    line.scriptFile = dir / "play.txt";

    engine::LogCapture capture(engine::LogCapture::Quiet);
    ASSERT_EQ(app::RunGame(line, {}), 0);
    EXPECT_FALSE(capture.ContainsFragment(engine::LogType::Warning, "unknown command"));
    // After 1 s only the hold is down, where the script put it.
    ASSERT_EQ(engine::Input::TouchCount(), 1);
    EXPECT_EQ(engine::Input::GetTouch(0).position, (engine::Vector2{540, 960}));
    EXPECT_STREQ(engine::AudioSystem::Backend().Name(), "null");
}

// A move of the wall clock past the dates a run accepts ends the run with one line and
// exit code 2, as such a --now does; a move inside them plays on.
TEST(ScriptedRunTest, AdvanceClockOutsideTheRunsDatesEndsTheRunWithCodeTwo) {
    struct Case {
        const char* seconds;
        int code;
        const char* line;
    };
    for (const Case& c : {Case{"86400", 0, "Wall clock moved on by 86400 s"},
                          Case{"3e11", 2, "advance-clock 3e11 would move the clock outside the dates"},
                          Case{"1e12", 2, "advance-clock 1e12 would move the clock outside the dates"}}) {
        SCOPED_TRACE(c.seconds);
        engine::Application::Reset();  // the quit of the run before
        testing_support::TempFolder dir;
        std::ofstream(dir / "clock.txt") << "@1 advance-clock " << c.seconds << "\n@3 quit\n";
        app::CommandLine line = app_test::HeadlessLine(dir.Path(), 6, 0.05);
        line.now = "2026-12-20T09:00:00Z";
        line.scriptFile = dir / "clock.txt";

        engine::LogCapture capture(engine::LogCapture::Quiet);
        EXPECT_EQ(app::RunGame(line, {}), c.code);
        EXPECT_TRUE(capture.ContainsFragment(c.code == 0 ? engine::LogType::Log : engine::LogType::Error, c.line));
        EXPECT_FALSE(capture.ContainsFragment(engine::LogType::Error, "log handler threw"));
    }
}

}  // namespace

namespace {

// A script's screenshot with a relative name lands in the data folder, whatever folder the
// game was started from; one whose folder does not exist is refused in one line, as the
// --screenshot flag refuses it, and no folder is made for it.
TEST(ScriptedRunTest, ScriptScreenshotsGoIntoTheDataFolderAndMakeNoFolders) {
    testing_support::TempFolder dir;
    testing_support::TempFolder startedFrom;
    const std::filesystem::path missing = dir.Path() / "no" / "such" / "folder";
    std::ofstream(dir / "play.txt") << "0.1 screenshot first.png\n"
                                       "0.2 screenshot " << (missing / "x.png").string() << "\n"
                                       "0.3 screenshot nested/x.png\n";
    app::CommandLine line = app_test::HeadlessLine(dir.Path(), 10, 0.05);
    line.scriptFile = dir / "play.txt";

    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(startedFrom.Path());
    engine::LogCapture capture(engine::LogCapture::Quiet);
    const int code = app::RunGame(line, {});
    std::filesystem::current_path(before);
    EXPECT_EQ(code, 1) << "the refused screenshots are failed checks";
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.Path() / "data" / "first.png"));
    EXPECT_TRUE(std::filesystem::is_empty(startedFrom.Path()));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "no"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "data" / "nested"));
    EXPECT_TRUE(capture.ContainsFragment(engine::LogType::Error, "screenshot '" + (missing / "x.png").string() +
                                                                     "': the folder '" + missing.string() +
                                                                     "' does not exist"));
}

}  // namespace
