/*
 * Tests the two ways work crosses between threads: actions handed to the MainThreadExecutor, and
 * file requests that FileWrapper finishes in the background. In both, results reach the test while
 * Frame() runs, so the tests queue something, run frames and then look at plain local variables
 * that need no lock. The executor tests also cover exceptions, messages from native threads and
 * the executor's removal. The file tests cover the order of requests on one path, error codes and
 * JSON records.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/threads/MainThreadQueue.h"
#include "engine/threads/WorkerPool.h"
#include "sdk/core/FileWrapper.h"
#include "sdk/core/ICorvexListener.h"
#include "sdk/core/MainThreadExecutor.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using Wrenfield::FileTaskCode;
using Wrenfield::FileWrapper;
using Wrenfield::MainThreadExecutor;

class ExecutorTest : public testing_support::EngineTest {};

TEST_F(ExecutorTest, ActionsFromAWorkerRunOnTheMainThreadNextFrame) {
    EXPECT_EQ(MainThreadExecutor::Instance(), nullptr);
    MainThreadExecutor::Init();
    MainThreadExecutor* executor = MainThreadExecutor::Instance();
    ASSERT_NE(executor, nullptr);
    EXPECT_EQ(executor->GetGameObject().Name(), "[MainThreadExecutor]");

    std::vector<std::string> ran;
    std::thread::id ranOn;
    std::thread worker([&] {
        // The lambdas capture locals by reference, which works because the test stays in scope
        // until the frame below has run them.
        executor->Execute([&] {
            ran.push_back("from worker");
            ranOn = std::this_thread::get_id();
            // Queued while the queue is being worked off, this action still runs in the same
            // frame, right after the one that added it.
            executor->Execute([&] { ran.push_back("queued by the action"); });
        });
    });
    worker.join();
    // The worker has ended and nothing has run yet, so Execute only queues and doesn't call the
    // action on the calling thread.
    EXPECT_TRUE(ran.empty());
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"from worker", "queued by the action"}));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(ExecutorTest, AThrowingActionLeavesTheRestForTheNextFrame) {
    engine::LogCapture log(engine::LogCapture::Quiet);
    MainThreadExecutor::Init();
    MainThreadExecutor* executor = MainThreadExecutor::Instance();
    int after = 0;
    executor->Execute([] { throw std::runtime_error("action failed"); });
    executor->Execute([&] { ++after; });
    // The exception ends this frame's pass over the queue. The throwing action is gone by then, so
    // the next frame starts with the second action instead of failing again.
    Frame();
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(log.Mentions("action failed"));
    Frame();
    EXPECT_EQ(after, 1);

    // Destroying the object must also clear the static instance, or later callers would get a
    // pointer to a dead component.
    engine::Object::DestroyImmediate(&executor->GetGameObject());
    EXPECT_EQ(MainThreadExecutor::Instance(), nullptr);
}

// The native library calls back from its own threads while the main thread creates and
// destroys objects: finding the executor must not read the main thread's object registry.
TEST_F(ExecutorTest, MessagesFromANativeThreadArriveInOrderWhileObjectsComeAndGo) {
    MainThreadExecutor::Init();
    std::vector<std::string> got;
    // Only the main thread touches this vector, as the callback runs inside Frame(), so no lock is
    // needed although the messages start on another thread.
    Wrenfield::ICorvexListener listener([&](const std::string& message) { got.push_back(message); });
    constexpr int COUNT = 200;
    std::atomic<bool> sent{false};
    std::thread native([&] {
        for (int i = 0; i < COUNT; ++i) listener.sendToCorvex(std::to_string(i));
        sent = true;
    });
    // Runs until the sender has finished, and for at least 10 frames, so objects are created while
    // messages come in even if the thread is quick.
    for (int i = 0; !sent || i < 10; ++i) {
        engine::GameObject::Create("Filler");
        Frame();
    }
    native.join();
    // Messages sent after the loop's last frame are still queued here; without this frame the
    // count could fall short of 200.
    Frame();
    ASSERT_EQ(got.size(), static_cast<std::size_t>(COUNT));
    for (int i = 0; i < COUNT; ++i) EXPECT_EQ(got[i], std::to_string(i));
}

// Once the executor is gone (engine reset, quit), messages still reach the main thread.
TEST_F(ExecutorTest, WithoutTheExecutorMessagesGoThroughTheEnginesQueue) {
    MainThreadExecutor::Init();
    // The listener below is made when no executor exists any more, so its message has to find
    // another way to the main thread.
    engine::Object::DestroyImmediate(&MainThreadExecutor::Instance()->GetGameObject());
    std::vector<std::string> got;
    Wrenfield::ICorvexListener listener([&](const std::string& message) { got.push_back(message); });
    std::thread native([&] { listener.sendToCorvex("late"); });
    native.join();
    Frame();
    EXPECT_EQ(got, std::vector<std::string>{"late"});
}

class FileWrapperTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The static FileWrapper calls in these tests work through this component, so it has to
        // exist before the first request.
        engine::GameObject::Create("Files")->AddComponent<FileWrapper>();
    }

    // Frames until the condition holds; the workers get a moment between frames.
    bool FramesUntil(const std::function<bool()>& done) {
        // Gives up after 500 frames and returns false, so a lost callback fails the caller's
        // ASSERT instead of hanging the test. The second check skips the sleep once the condition
        // holds.
        for (int i = 0; i < 500 && !done(); ++i) {
            Frame();
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    std::string File(const char* name) const { return dir_ / name; }

    testing_support::TempFolder dir_;
};

TEST_F(FileWrapperTest, WritesToOnePathRunInRequestOrder) {
    std::vector<FileTaskCode> codes;
    for (const char* text : {"one", "two", "three"}) {
        // Each write replaces the whole file, so the final text tells which one ran last: anything
        // but "three" means the requests overtook each other.
        FileWrapper::WriteFileAsync(File("a.txt"), text, [&](FileTaskCode code) { codes.push_back(code); });
    }
    ASSERT_TRUE(FramesUntil([&] { return codes.size() == 3; }));
    EXPECT_EQ(codes, std::vector<FileTaskCode>(3, FileTaskCode::Success));
    EXPECT_EQ(engine::Files::ReadText(File("a.txt")), "three");
    // Polled rather than checked once, since the path's entry may be dropped a little after the
    // last callback.
    EXPECT_TRUE(FramesUntil([] { return FileWrapper::PendingPathCount() == 0; }));
}

TEST_F(FileWrapperTest, AWriteThenAnAppendThenAReadSeeEachOther) {
    FileWrapper::WriteFileAsync(File("log.txt"), "a");
    // Requests without a callback still take their place in the path's order: the read further
    // down must see "a" and "b" together.
    FileWrapper::AppendFileAsync(File("log.txt"), "b");
    FileWrapper::AppendFileAsync(File("new.txt"), "c");
    std::optional<std::pair<FileTaskCode, std::string>> read;
    FileWrapper::ReadFileAsync(File("log.txt"), [&](FileTaskCode code, const std::string& text) {
        read.emplace(code, text);
    });
    // The answer comes from the frame loop, never during the request.
    engine::WorkerPool::Shared().WaitIdle();
    EXPECT_FALSE(read.has_value());
    ASSERT_TRUE(FramesUntil([&] { return read.has_value(); }));
    EXPECT_EQ(read->first, FileTaskCode::Success);
    EXPECT_EQ(read->second, "ab");
    EXPECT_EQ(engine::Files::ReadText(File("new.txt")), "c");
}

TEST_F(FileWrapperTest, FailuresComeBackAsCodes) {
    struct Answer {
        // These starting values can't be mistaken for an answer: a failed read gives an empty
        // text, which differs from "unset", and a finished task never leaves NotCompleted in these
        // checks.
        FileTaskCode code = FileTaskCode::NotCompleted;
        std::string text = "unset";
    };
    Answer missing, noFolder, emptyRead, emptyWrite;
    FileWrapper::ReadFileAsync(File("missing.txt"), [&](FileTaskCode code, const std::string& text) {
        missing = {code, text};
    });
    FileWrapper::WriteFileAsync(File("no/such/folder/x.txt"), "x", [&](FileTaskCode code) { noFolder.code = code; });
    // An empty path is answered inside the call itself, so its results are checked before any
    // frame has run. The two requests above need frames.
    FileWrapper::ReadFileAsync("", [&](FileTaskCode code, const std::string& text) { emptyRead = {code, text}; });
    FileWrapper::WriteFileAsync("", "x", [&](FileTaskCode code) { emptyWrite.code = code; });
    EXPECT_EQ(emptyRead.code, FileTaskCode::FileNotFound);  // answered at once
    EXPECT_EQ(emptyRead.text, "");
    EXPECT_EQ(emptyWrite.code, FileTaskCode::FileNotFound);

    ASSERT_TRUE(FramesUntil([&] {
        return missing.code != FileTaskCode::NotCompleted && noFolder.code != FileTaskCode::NotCompleted;
    }));
    EXPECT_EQ(missing.code, FileTaskCode::FileNotFound);
    EXPECT_EQ(missing.text, "");
    EXPECT_EQ(noFolder.code, FileTaskCode::Error);
    // The write must not create missing parent folders; it reports Error and leaves the disk as it
    // was.
    EXPECT_FALSE(engine::Files::FolderExists(dir_.Path() / "no"));
}

struct Settings {
    int volume = 0;
    std::string name;
};
// Generates the to_json and from_json functions that nlohmann::json finds by the type's name.
// Reading this way requires both keys and throws if one is absent or has the wrong type.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Settings, volume, name)

TEST_F(FileWrapperTest, RecordsGoThroughJsonFiles) {
    std::optional<FileTaskCode> written;
    FileWrapper::Serialize(File("settings.json"), Settings{7, "loud"}, [&](FileTaskCode code) { written = code; });
    ASSERT_TRUE(FramesUntil([&] { return written.has_value(); }));
    EXPECT_EQ(*written, FileTaskCode::Success);

    struct Outcome {
        // Kept apart from the record because an empty record is a valid answer: called tells
        // "failed" from "not answered yet".
        bool called = false;
        std::optional<Settings> record;
    };
    Outcome good, missing, wrongShape;
    auto into = [](Outcome& outcome) {
        // The callback holds a reference to its Outcome, so the three outcomes must outlive the
        // frames that deliver the answers.
        return [&outcome](std::optional<Settings> record) {
            outcome.called = true;
            outcome.record = std::move(record);
        };
    };
    // Valid JSON of the wrong shape: volume is a text where an int is expected, and name is
    // missing. The conversion error has to come back as an empty record.
    ASSERT_TRUE(engine::Files::WriteText(File("wrong.json"), R"({"volume": "loud"})"));
    FileWrapper::Deserialize<Settings>(File("settings.json"), into(good));
    FileWrapper::Deserialize<Settings>(File("missing.json"), into(missing));
    FileWrapper::Deserialize<Settings>(File("wrong.json"), into(wrongShape));
    ASSERT_TRUE(FramesUntil([&] { return good.called && missing.called && wrongShape.called; }));
    ASSERT_TRUE(good.record.has_value());
    EXPECT_EQ(good.record->volume, 7);
    EXPECT_EQ(good.record->name, "loud");
    EXPECT_FALSE(missing.record.has_value());
    EXPECT_FALSE(wrongShape.record.has_value());
}

TEST_F(FileWrapperTest, ASecondWrapperRemovesItself) {
    FileWrapper* first = FileWrapper::Instance();
    ASSERT_NE(first, nullptr);
    // The Ref turns false once its object is destroyed, so it can be tested after the frame, where
    // a plain pointer would dangle.
    engine::Ref<engine::GameObject> second = engine::GameObject::Create("More files");
    second->AddComponent<FileWrapper>();
    Frame();
    EXPECT_FALSE(second);
    EXPECT_EQ(FileWrapper::Instance(), first);
}

}  // namespace
