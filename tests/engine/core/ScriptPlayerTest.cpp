/*
 * Feeds short text scripts to the script player and checks which lines run, in which frame, and
 * which input is refused. A line begins with a time in seconds or, after "@", with a frame number,
 * followed by a verb and its arguments. The loops call Step before Frame, so loop index 0 belongs
 * to frame 1, and they collect log output after each step to learn when a line ran.
 */
#include "engine/core/ScriptPlayer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

class ScriptPlayerTest : public testing_support::EngineTest {
protected:
    // Frames of 0.5 s make the times in the scripts fall on whole frames.
    void SetUp() override { Reset(0.5); }
    void TearDown() override {
        // The player is one shared instance, so a script left in it would carry over into the next
        // test.
        ScriptPlayer::Instance().Clear();
        EngineTest::TearDown();
    }
};

TEST_F(ScriptPlayerTest, ALineTimedBeforeAnEarlierOneIsNamedAndRunsAfterIt) {
    LogCapture capture(LogCapture::Quiet);
    ASSERT_TRUE(ScriptPlayer::Instance().LoadText("@4 log A\n"
                                                  "@1 log B\n"
                                                  "1.0 log C\n"
                                                  "# seconds and frames are kept apart\n"
                                                  "0.5 log D\n"
                                                  "@6 log E\n"));
    EXPECT_TRUE(capture.ContainsFragment(LogType::Warning, "script line 2: timed before line 1"));
    EXPECT_TRUE(capture.ContainsFragment(LogType::Warning, "script line 5: timed before line 3"));
    EXPECT_FALSE(capture.ContainsFragment(LogType::Warning, "script line 6"));

    std::vector<std::pair<long long, std::string>> logged;
    // The warnings from loading are in the capture too and would otherwise be counted as output of
    // frame 0.
    capture.Clear();
    for (int frame = 0; frame < 8; ++frame) {
        ScriptPlayer::Instance().Step();
        for (const auto& entry : capture.Entries()) logged.emplace_back(frame, entry.text);
        capture.Clear();
        Frame();
    }
    ASSERT_EQ(logged.size(), 5u);
    EXPECT_EQ(logged[0].second, "A");
    EXPECT_EQ(logged[1].second, "B");
    EXPECT_EQ(logged[0].first, logged[1].first) << "B waits for A, then runs at once";
}

TEST_F(ScriptPlayerTest, AWaitingVerbHoldsTheLinesAfterItAndKeepsTheirDistance) {
    LogCapture capture(LogCapture::Quiet);
    bool ready = false;
    ScriptPlayer& player = ScriptPlayer::Instance();
    // The verb holds the script for as long as its handler returns false. The handler reads ready
    // by reference, so the loop can release it.
    player.OnWait("wait-ready", [&](const std::vector<std::string>&) { return ready; });
    ASSERT_TRUE(player.LoadText("1 wait-ready\n2 log after\n@20 log frame\n"));
    std::vector<std::pair<int, std::string>> logged;
    for (int frame = 0; frame < 30; ++frame) {
        if (frame == 10) ready = true;  // 5 s: held for 4 s
        player.Step();
        for (const auto& entry : capture.Entries()) logged.emplace_back(frame, entry.text);
        capture.Clear();
        Frame();
    }
    ASSERT_EQ(logged.size(), 2u);
    // The wait is reached at 1 s, index 2, and released at 5 s, index 10. The line meant for 2 s
    // moves by the same 4 s to 6 s, which is index 12.
    EXPECT_EQ(logged[0], (std::pair<int, std::string>{12, "after"})) << "1 s after the wait let go";
    EXPECT_EQ(logged[1].second, "frame");
    EXPECT_EQ(logged[1].first, 19 + 8) << "frame 20 (loop index 19) moved by the 8 frames held";
}

TEST_F(ScriptPlayerTest, ATimeThatIsNotAFiniteNumberIsRefused) {
    // Common number parsers accept "inf" and "nan", and 1e999 is beyond the range of a double, so
    // a successful parse is not enough to accept a time.
    for (const char* line : {"inf log x", "infs log x", "nan log x", "-1 log x", "@-1 log x", "1e999 log x"}) {
        std::string error;
        EXPECT_FALSE(ScriptPlayer::Instance().LoadText(line, &error)) << line;
        EXPECT_NE(error.find("script line 1"), std::string::npos) << error;
    }
}

TEST_F(ScriptPlayerTest, OnlyARegularFileIsReadAsAScript) {
    testing_support::TempFolder dir;
    // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here.
    // The player has to refuse it without waiting, or the test would hang.
    ASSERT_EQ(::mkfifo((dir.Path() / "fifo").c_str(), 0600), 0);
    for (const std::string& path : {dir.Path().string(), dir / "fifo", dir / "missing.script"}) {
        std::string error;
        EXPECT_FALSE(ScriptPlayer::Instance().LoadFile(path, &error)) << path;
        EXPECT_NE(error.find("cannot read script file"), std::string::npos) << error;
    }
}

}  // namespace
