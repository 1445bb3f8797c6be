/*
 * Log entries are followed along their three ways out: the stderr line, subscribed handlers and
 * LogCapture. These share global state, so the tests unsubscribe their handlers and let each
 * capture go out of scope, which turns stderr back on after a quiet one. Further tests log from
 * several threads and from handlers that themselves log or throw.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace engine;

TEST(Log, EachLevelReachesCaptureAndEventWithItsType) {
    struct Case {
        void (*write)(std::string_view);
        LogType type;
    };
    // Exception can also take a stack trace, so a lambda without captures wraps it to fit the
    // one-argument function pointer.
    const Case cases[] = {{Log::Info, LogType::Log},
                          {Log::Warning, LogType::Warning},
                          {Log::Error, LogType::Error},
                          {[](std::string_view m) { Log::Exception(m); }, LogType::Exception},
                          {Log::Assert, LogType::Assert}};
    LogCapture capture(LogCapture::Quiet);
    std::vector<LogType> raised;
    const auto id = Log::Subscribe([&](const std::string&, const std::string&, LogType type) { raised.push_back(type); });
    for (const auto& c : cases) c.write("message");
    Log::Unsubscribe(id);
    Log::Info("after unsubscribe");

    ASSERT_EQ(raised.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(raised[i], cases[i].type);
        EXPECT_TRUE(capture.Contains(cases[i].type, "message"));
    }
    // The extra entry is "after unsubscribe": the handler no longer sees it, but the capture still
    // does, giving 5 + 1 = 6.
    EXPECT_EQ(capture.Count(), std::size(cases) + 1);
    EXPECT_FALSE(capture.Contains("messag"));  // exact text, not a fragment
    EXPECT_TRUE(capture.ContainsFragment(LogType::Warning, "essa"));
}

TEST(Log, StderrGetsOneLinePerEntryWithLevelPrefix) {
    testing::internal::CaptureStderr();
    Log::Warning("low battery");
    // Line breaks in the message and the stack become " | " and the final one is dropped, so an
    // entry with several lines stays on one line.
    Log::Exception("save failed\nwhile writing", "at Save()\nat Quit()\n");
    const std::string out = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "[warning] low battery\n"
                   "[exception] save failed | while writing | at Save() | at Quit()\n");
}

TEST(Log, SilencedStderrStillCapturesAndQuietCaptureRestoresIt) {
    testing::internal::CaptureStderr();
    {
        LogCapture capture(LogCapture::Quiet);
        Log::Error("hidden");
        EXPECT_TRUE(capture.Contains(LogType::Error, "hidden"));
    }
    // The quiet capture has ended by now, so this switch alone must hide the next entry.
    Log::SetStderrEnabled(false);
    Log::Error("also hidden");
    Log::SetStderrEnabled(true);
    Log::Info("shown");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[info] shown\n");
}

TEST(Log, ExceptionCarriesStackTraceToHandlers) {
    LogCapture capture(LogCapture::Quiet);
    std::string stack;
    const auto id = Log::Subscribe([&](const std::string&, const std::string& s, LogType) { stack = s; });
    Log::Exception("boom", "at Egg::Hatch()");
    Log::Unsubscribe(id);
    EXPECT_EQ(stack, "at Egg::Hatch()");
    // The message is just "boom", so Mentions has to search the stack trace as well.
    EXPECT_TRUE(capture.Mentions("Egg::Hatch"));
}

TEST(Log, RaisedOnTheLoggingThreadAndSafeFromManyThreads) {
    LogCapture capture(LogCapture::Quiet);
    // Atomic because handlers run on the worker threads at the same time. If entries were handed
    // to the main thread instead, this would stay 0 rather than reach 8 * 200 = 1600.
    std::atomic<int> raisedOffMain{0};
    const auto mainId = std::this_thread::get_id();
    const auto id = Log::Subscribe([&](const std::string&, const std::string&, LogType) {
        if (std::this_thread::get_id() != mainId) ++raisedOffMain;
    });
    constexpr int THREADS = 8;
    constexpr int PER_THREAD = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < PER_THREAD; ++i) Log::Info("from worker");
        });
    }
    // Joining comes before Unsubscribe; otherwise late entries would miss the handler and the
    // count would fall short.
    for (auto& thread : threads) thread.join();
    Log::Unsubscribe(id);
    EXPECT_EQ(raisedOffMain.load(), THREADS * PER_THREAD);
    EXPECT_EQ(capture.Count(LogType::Log), static_cast<std::size_t>(THREADS * PER_THREAD));
}

TEST(Log, HandlersThatLogOrThrowDoNotHangOrBreakLogging) {
    LogCapture capture(LogCapture::Quiet);
    int calls = 0;
    const auto echo = Log::Subscribe([&](const std::string& text, const std::string&, LogType) {
        ++calls;
        Log::Info("echo of " + text);  // re-enters; the depth guard ends the chain
    });
    // Throws an int, so catching std::exception alone would not stop it from reaching the caller
    // of Log::Info.
    const auto thrower = Log::Subscribe([](const std::string&, const std::string&, LogType) { throw 1; });
    Log::Info("start");
    Log::Unsubscribe(echo);
    Log::Unsubscribe(thrower);
    Log::Info("still logging");
    EXPECT_GT(calls, 0);
    // A loose upper bound: it shows that the echo chain ends without fixing the exact depth.
    EXPECT_LT(calls, 10);
    EXPECT_TRUE(capture.Contains("still logging"));
}
