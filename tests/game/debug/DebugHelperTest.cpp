/*
 * Tests the copying of log entries into numbered text files in the data folder. Init clears files
 * left by an earlier run and writes out any lines held before it, and from then on main-thread
 * entries are appended until a file has grown past its limit and the next number is used. The
 * tests put files on disk directly and read them back byte for byte.
 */
#include "game/framework/helpers/DebugHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/app/Application.h"
#include "engine/threads/MainThreadQueue.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

class DebugHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Entries are kept only from the main thread, so the thread running the test has to be
        // registered as that one.
        engine::SetMainThread();
        engine::Application::SetDataPath(dir_.Path());
        DebugHelper::ResetForTests();
    }
    // Runs before dir_ is destroyed, so the helper is reset while its folder still exists.
    void TearDown() override { DebugHelper::ResetForTests(); }

    fs::path LogFile(int index) const { return dir_.Path() / ("forcedLogs" + std::to_string(index) + ".txt"); }
    std::string Read(int index) const {
        // Binary mode keeps line ends as written, so texts and sizes can be compared exactly.
        std::ifstream in(LogFile(index), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void Write(int index, const std::string& text) const { std::ofstream(LogFile(index), std::ios::binary) << text; }

    testing_support::TempFolder dir_;
};

TEST_F(DebugHelperTest, TheFirstInitDeletesTheLastRunsFilesUpToAGapAndStartsEmpty) {
    Write(0, "old zero\n");
    Write(1, "old one\n");
    // Number 2 is missing on purpose: deletion counts up from 0 and stops at the first gap, so
    // this file survives.
    Write(3, "old three\n");
    DebugHelper::Init();
    EXPECT_TRUE(fs::exists(LogFile(0)));
    EXPECT_EQ(Read(0), "");
    EXPECT_FALSE(fs::exists(LogFile(1)));
    EXPECT_EQ(Read(3), "old three\n");
    EXPECT_EQ(DebugHelper::CurrentFileIndex(), 0);

    engine::Log::Warning("abc");
    DebugHelper::Init();  // a room after the start menu: nothing truncated
    engine::Log::Write(engine::LogType::Exception, "boom", "at Thing()\n");
    // The parts are type, message and stack, with a line end added after them. The stack here has
    // its own line end, which makes the blank line.
    EXPECT_EQ(Read(0), "Warning | abc | \nException | boom | at Thing()\n\n");
}

TEST_F(DebugHelperTest, LinesHeldBeforeTheFirstInitAreWrittenFirst) {
    DebugHelper::HoldEarlyLines();
    engine::Log::Warning("before the data folder");
    // Holding applies the same thread rule, so this line is missing from the file later.
    std::thread([] { engine::Log::Info("from a worker"); }).join();
    EXPECT_FALSE(fs::exists(LogFile(0)));
    DebugHelper::Init();
    engine::Log::Info("after");
    EXPECT_EQ(Read(0), "Warning | before the data folder | \nLog | after | \n");
}

TEST_F(DebugHelperTest, AFileOfExactlyFourMebibytesStillTakesTheNextEntry) {
    DebugHelper::Init();
    // The size is looked at before writing and has to be above the limit to move on. At 4,194,304
    // exactly "b" still goes in; its 11 bytes take the file over, so "c" opens number 1.
    Write(0, std::string(DebugHelper::MAX_FILE_SIZE - 1, 'x'));
    engine::Log::Info("a");  // 4,194,303 bytes before it: written here
    EXPECT_EQ(DebugHelper::CurrentFileIndex(), 0);
    Write(0, std::string(DebugHelper::MAX_FILE_SIZE, 'x'));
    engine::Log::Info("b");
    EXPECT_EQ(DebugHelper::CurrentFileIndex(), 0);
    EXPECT_EQ(fs::file_size(LogFile(0)), DebugHelper::MAX_FILE_SIZE + std::string("Log | b | \n").size());
    engine::Log::Info("c");
    EXPECT_EQ(DebugHelper::CurrentFileIndex(), 1);
    EXPECT_EQ(Read(1), "Log | c | \n");
}

TEST_F(DebugHelperTest, TheSizeChecksOwnErrorIsWrittenOnceAfterTheEntryAndOtherThreadsAreLeftOut) {
    DebugHelper::Init();
    fs::remove(LogFile(0));  // its size cannot be read: the check logs an error
    engine::Log::Info("first");
    const std::string text = Read(0);
    EXPECT_EQ(text.rfind("Log | first | \nError | DebugHelper: cannot read the size of ", 0), 0u) << text;
    // Two line ends mean two entries: the error raised by the check did not set off another check
    // and another error.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);

    std::thread([] { engine::Log::Info("from a worker"); }).join();
    EXPECT_EQ(Read(0).find("from a worker"), std::string::npos);
}

}  // namespace
