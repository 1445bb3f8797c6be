/*
 * Calls the command line parser directly with lists of words, so no game process is started. One
 * test passes a long list of flags at once and reads the typed fields back; the other passes one
 * bad flag per case and compares the whole error text, so a reworded message has to be changed
 * here too.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

using app::ParseCommandLine;

TEST(CommandLineTest, ParsesEveryFlag) {
    std::string error;
    auto line = ParseCommandLine({"--headless", "--frames", "120", "--fixed-dt", "0.016667", "--data-dir", "D",
                                  "--prefs", "p.json", "--settings", "s.json", "--now", "2026-12-20T13:35:24Z",
                                  "--script", "play.txt", "--screenshot", "shot.png", "--seed", "-42"},
                                 error);
    ASSERT_TRUE(line) << error;
    EXPECT_TRUE(line->headless);
    EXPECT_EQ(line->frames, 120);
    EXPECT_DOUBLE_EQ(*line->fixedDt, 0.016667);
    EXPECT_EQ(*line->dataDir, "D");
    EXPECT_EQ(*line->prefsFile, "p.json");
    EXPECT_EQ(*line->settingsFile, "s.json");
    EXPECT_EQ(*line->now, "2026-12-20T13:35:24Z");
    EXPECT_EQ(*line->scriptFile, "play.txt");
    EXPECT_EQ(*line->screenshotFile, "shot.png");
    // A value that begins with a dash still belongs to the flag before it: "-42" is a seed, not an
    // unknown option.
    EXPECT_EQ(*line->seed, -42);
}

TEST(CommandLineTest, RejectsBadInputWithAReason) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames takes a whole number above 0, not 'ten'"},
        {{"--frames", "0"}, "--frames takes a whole number above 0, not '0'"},
        {{"--fixed-dt", "-1"}, "--fixed-dt takes seconds above 0 and at most 10, not '-1'"},
        {{"--seed", "1.5"}, "--seed takes a whole number, not '1.5'"},
        {{"--fly"}, "unknown option '--fly'"},
    };
    for (const auto& [args, expected] : cases) {
        // Fresh for each case, so a message left by the case before cannot satisfy the comparison.
        std::string error;
        EXPECT_FALSE(ParseCommandLine(args, error));
        EXPECT_EQ(error, expected);
    }
}
