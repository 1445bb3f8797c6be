/*
 * Plays the console the way a tester would: taps bring up a hidden text field, typed text unlocks
 * the console or runs a command, and engine log messages flow into the logs tab. The fixture's
 * Press, Frame, Enter and Unlock supply the input, and the checks read DebugConsole's static
 * state, the saved data and the row counts. OpenConsole comes before any input, and Enter needs
 * the field to be up, which takes seven presses and a frame while the console is locked.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "sdk/console/core/ConsoleButton.h"
#include "tests/sdk/console/ConsoleFixture.h"

namespace {

using testing_support::ConsoleTest;
using Wrenfield::SavedData;
using Wrenfield::Utils::Debug::Console::ActionButton;
using Wrenfield::Utils::Debug::Console::ConsoleButton;

class DebugConsoleTest : public ConsoleTest {};

TEST_F(DebugConsoleTest, SevenPressesInARowBringUpTheField) {
    OpenConsole();
    Press(6, true);
    // The false press breaks the run. The true presses add up to 12 by the next check, yet the
    // field stays hidden, and one more makes seven in a row since the break.
    Press(1, false);
    Press(6, true);
    Frame();
    EXPECT_FALSE(FieldShown());
    Press(1, true);
    Frame();
    EXPECT_TRUE(FieldShown());
    EXPECT_TRUE(Console().input_active());
    // The count starts from 0 again once the field is up, so the presses that opened it do not
    // count toward a later opening.
    EXPECT_EQ(ActionButton::ActionCounted, 0);
}

TEST_F(DebugConsoleTest, FieldClosesAfterFifteenSecondsOfUnscaledTimeEvenWhenPaused) {
    OpenConsole();
    // With a scale of 0 scaled time stands still, so a countdown on it would never end and the
    // field would stay up.
    engine::Time::SetTimeScale(0.0f);
    Press(7, true);
    Frame();
    Frames(148);  // 14.8 s at 0.1 s a frame
    EXPECT_TRUE(FieldShown());
    // 148 frames leave the field up and 150 close it. The limit is bracketed rather than hit
    // exactly, because summed 0.1 s steps carry rounding.
    Frames(2);
    EXPECT_FALSE(FieldShown());
    EXPECT_FALSE(Console().input_active());
}

TEST_F(DebugConsoleTest, OnlyTheWholeUnlockTextOpensAndCloseLocksAgain) {
    OpenConsole();
    Press(7, true);
    Frame();
    Enter("bibbles-console x");
    EXPECT_FALSE(DebugConsole::console_open());
    EXPECT_FALSE(FieldShown());  // a wrong text closes the field

    Unlock();
    EXPECT_TRUE(DebugConsole::console_open());
    EXPECT_TRUE(Console().console->GetGameObject().ActiveSelf());
    // The state is saved as 1 or 0 under one key; a saved 1 is what makes the next start reopen
    // the console.
    EXPECT_EQ(SavedData::GetString(DebugConsole::KEY_SAVED_STATE), "1");

    Enter("close");
    EXPECT_FALSE(DebugConsole::console_open());
    EXPECT_EQ(SavedData::GetString(DebugConsole::KEY_SAVED_STATE), "0");
}

TEST_F(DebugConsoleTest, KeyComesFromTheBuildSettingWhenOneIsGiven) {
    // The setting holds the digest of the text, not the text itself, and once it is given the
    // development text stops unlocking.
    engine::BuildSettings::Set(DebugConsole::KEY_SETTING, DebugConsole::Digest("release text"));
    OpenConsole();
    Unlock();  // the development text
    EXPECT_FALSE(DebugConsole::console_open());
    // The failed unlock closed the field, so it has to be brought up again before the next text.
    Press(7, true);
    Frame();
    Enter("release text");
    EXPECT_TRUE(DebugConsole::console_open());
}

TEST_F(DebugConsoleTest, OpenConsoleReopensAtTheNextStart) {
    // Has to be saved before OpenConsole, which plays the part of the next start.
    SavedData::SetInt(DebugConsole::KEY_SAVED_STATE, 1);
    OpenConsole();
    EXPECT_TRUE(DebugConsole::console_open());
    EXPECT_TRUE(FieldShown());
}

TEST_F(DebugConsoleTest, LockedCommandsRunInTheFieldWhichStaysUp) {
    OpenConsole();
    int runs = 0;
    // The handler gets the whole entered text, command name included. It captures runs by
    // reference, so it must not be called after this test returns. The trailing true makes the
    // command usable while locked.
    DebugConsole::AddCommand("ping", "Pings", [&](const std::string& text) {
        EXPECT_EQ(text, "ping twice");
        ++runs;
    }, true);
    DebugConsole::AddCommand("pong", "Pongs", [&](const std::string&) { ++runs; });
    Press(7, true);
    Frame();
    Enter("ping twice");
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(FieldShown());
    EXPECT_FALSE(DebugConsole::console_open());
    Enter("pong");  // not usable while locked: the field closes
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(FieldShown());
}

TEST_F(DebugConsoleTest, HelpListsCommandsInFirstRegistrationOrder) {
    OpenConsole();
    Unlock();
    Enter("help");
    ASSERT_FALSE(Texts(Logs()).empty());
    EXPECT_EQ(Texts(Logs()).back(),
              "List of all available commands:\n'performance' - Enables performance graph\n"
              "'close' - Closes console\n'help' - List of all commands\n"
              "'privacy' - Sets a privacy flag: 'privacy age-over on|off', 'privacy consent on|off'");

    // Registering a known name again swaps its description but keeps its place: 'close' still
    // stands right before 'help'.
    DebugConsole::AddCommand("close", "Shuts it", [](const std::string&) {});
    Enter("help");
    EXPECT_NE(Texts(Logs()).back().find("\n'close' - Shuts it\n'help'"), std::string::npos);

    // The first word alone is looked up, so the message names 'foo' and not 'foo bar'.
    Enter("foo bar");
    EXPECT_EQ(Texts(Logs()).back(), "Command 'foo' not found, use 'help' to get all commands");
}

TEST_F(DebugConsoleTest, CallsWithoutAConsoleFailWithAnError) {
    DebugConsole::AddCommand("x", "y", [](const std::string&) {});
    EXPECT_EQ(DebugConsole::AddTab("X", "DebugConsole_ContentLogs"), nullptr);
    EXPECT_TRUE(log.ContainsFragment(engine::LogType::Error, "DebugConsole.AddCommand: there is no console"));
}

TEST_F(DebugConsoleTest, MessagesWaitUntilOpeningAndTheQueueIsCapped) {
    OpenConsole();
    // The last message is number 104, so 105 are sent against a cap of 100. The oldest five are
    // dropped, which leaves number 5 at the front.
    for (std::size_t i = 0; i < DebugConsole::MAX_QUEUED_LOGS + 5; ++i) engine::Log::Info("queued " + std::to_string(i));
    EXPECT_EQ(DebugConsole::logsQueue().size(), DebugConsole::MAX_QUEUED_LOGS);
    EXPECT_EQ(DebugConsole::logsQueue().front().logString, "queued 5");
    Unlock();
    EXPECT_TRUE(DebugConsole::logsQueue().empty());
    EXPECT_EQ(Texts(Logs()).back().rfind("queued 104\n", 0), 0u);
}

TEST_F(DebugConsoleTest, RepeatsCountOnTheNewestRowOnly) {
    OpenConsole();
    Unlock();
    // Unlocking may already have left rows, so the counts are taken relative to this one.
    const int before = Rows(Logs());
    for (int i = 0; i < 10; ++i) engine::Log::Error("disk full");
    EXPECT_EQ(Rows(Logs()), before + 1);
    EXPECT_EQ(Logs().lastLogEntry()->counter, 10);
    // A different message in between ends the run. The second "disk full" gets a row of its own:
    // one folded row, one warning and one new error make three.
    engine::Log::Warning("low memory");
    engine::Log::Error("disk full");
    EXPECT_EQ(Rows(Logs()), before + 3);
}

TEST_F(DebugConsoleTest, LogsIndicatorTurnsRedOnErrorsAndWarningsDoNotUndoIt) {
    OpenConsole();
    Unlock();
    ConsoleButton* logs = Console().console->GetButtonForTab("Logs");
    // An assert leaves the mark off; a warning is the first message here to switch it on.
    engine::Log::Assert("an assert");
    EXPECT_FALSE(logs->WarningEnabled());
    engine::Log::Warning("first warning");
    EXPECT_TRUE(logs->WarningEnabled());
    EXPECT_EQ(logs->WarningColor(), engine::Color(1, 0.92156863f, 0.015686275f, 1));
    engine::Log::Error("an error");
    EXPECT_EQ(logs->WarningColor(), engine::Color(1, 0, 0, 1));
    engine::Log::Warning("later warning");
    EXPECT_EQ(logs->WarningColor(), engine::Color(1, 0, 0, 1));
    EXPECT_TRUE(logs->HasError);
    // The console's own mark follows the tab's colour.
    EXPECT_EQ(Console().console->warningImage->GetColor(), engine::Color(1, 0, 0, 1));
}

TEST_F(DebugConsoleTest, PausedLogsDropMessages) {
    OpenConsole();
    Unlock();
    Logs().ChangePauseState();
    const int before = Rows(Logs());
    engine::Log::Info("dropped");
    EXPECT_EQ(Rows(Logs()), before);
    EXPECT_EQ(Logs().stop_button_text->GetText(), "Continue Logs");
}

TEST_F(DebugConsoleTest, HeaderShowsGameSceneTimeAndFrameRate) {
    engine::Application::SetVersion("1.4.0");
    OpenConsole();
    Unlock();
    Frame();
    const std::string& header = Console().HeaderText();
    EXPECT_EQ(header.rfind("Game ID: com.wrenfield.bibbles, v:1.4.0\nScene ID: ", 0), 0u) << header;
    EXPECT_NE(header.find("\nCurrent time: "), std::string::npos);
    EXPECT_NE(header.find("   FPS: 10"), std::string::npos);  // 0.1 s frames
}

}  // namespace
