/*
 * Runs file reads, writes and appends on the shared worker pool and delivers their results through
 * routines started on the one FileWrapper. Requests for the same path wait in a queue and run one
 * after another, while different paths may run at the same time. A worker fills in the task,
 * raises its done flag and starts the next task of that path; the routine waiting on the flag then
 * calls the callback. SerializeWith and DeserializeWith add a conversion step on the pool before
 * the write or after the read.
 */
#include "sdk/core/FileWrapper.h"

#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/io/Files.h"
#include "engine/threads/WorkerPool.h"
#include "sdk/core/WrenLogger.h"

namespace Wrenfield {
namespace {

namespace fs = std::filesystem;
using engine::Files;

enum class Operation { Read, Write, Append };

struct FileTask {
    FileData data;
    Operation operation;
    // Raised with release after the worker's last write to data and read with acquire by the
    // routine, so code and contents are complete when the routine looks at them.
    std::atomic<bool> done{false};
};

// Work of the shared pool whose result a routine waits for.
template <typename Result>
struct WorkerResult {
    Result value{};
    std::atomic<bool> done{false};
};

// Guards pendingOperations, which the callers of Enqueue and the pool's threads both change.
std::mutex operationsMutex;
// The head of each queue is the task being run, and a path without work has no entry. Keys are the
// path text as given, so order is kept only between requests that spell the path alike.
std::map<std::string, std::deque<std::shared_ptr<FileTask>>> pendingOperations;
engine::Ref<FileWrapper> instance;

// The folder must exist already: writing somewhere unexpected is a failure, not a reason
// to make folders.
bool ParentFolderExists(const std::string& path, std::string& error) {
    // A bare name such as "notes.txt" has no parent part and passes without a folder check.
    const fs::path parent = fs::path(path).parent_path();
    if (parent.empty() || Files::FolderExists(parent)) return true;
    error = "Could not find a part of the path '" + path + "'.";
    return false;
}

// Runs on a pool thread. On failure the contents are replaced by the error text, so for a write or
// append the text to be stored is gone afterwards.
void RunBody(FileTask& task) {
    FileData& data = task.data;
    std::string error;
    bool ok = false;
    try {
        switch (task.operation) {
            case Operation::Read:
                if (!Files::FileExists(data.path)) {
                    data.contents = "File not found";
                    data.code = FileTaskCode::FileNotFound;
                    // Returns at once to keep FileNotFound, which the common ending below would
                    // turn into Error.
                    return;
                }
                if (auto text = Files::ReadText(data.path, &error)) {
                    data.contents = std::move(*text);
                    ok = true;
                }
                break;
            case Operation::Write:
                // Each step runs only if the one before succeeded, so error holds the message of
                // the step that failed.
                ok = ParentFolderExists(data.path, error) && Files::DeleteFile(data.path, &error) &&
                     Files::WriteText(data.path, data.contents, engine::Durability::Buffered, &error);
                break;
            case Operation::Append:
                ok = ParentFolderExists(data.path, error) &&
                     Files::AppendText(data.path, data.contents, engine::Durability::Buffered, &error);
                break;
        }
    } catch (const std::exception& e) {
        // An exception leaving this function would skip the done flag and EndStep, so the routine
        // would wait forever and the path's queue would stand still.
        ok = false;
        error = e.what();
    }
    data.code = ok ? FileTaskCode::Success : FileTaskCode::Error;
    if (!ok) data.contents = error;
}

// Declared ahead because EndStep and StartTask lead to each other: a finished task starts the
// next.
void StartTask(std::shared_ptr<FileTask> task);

// The task at the head of its path's queue has ended: the next one starts.
void EndStep(const std::string& path) {
    std::shared_ptr<FileTask> next;
    {
        std::lock_guard lock(operationsMutex);
        const auto it = pendingOperations.find(path);
        if (it == pendingOperations.end()) return;
        // The finished task is removed only now; while it ran, its place at the head kept Enqueue
        // from starting another task for the path.
        it->second.pop_front();
        if (it->second.empty()) {
            pendingOperations.erase(it);
        } else {
            next = it->second.front();
        }
    }
    // Started after the lock is released, since the submitted job itself ends by taking this
    // mutex, which is not recursive.
    if (next) StartTask(std::move(next));
}

void StartTask(std::shared_ptr<FileTask> task) {
    engine::WorkerPool::Shared().Submit([task] {
        // The flag is raised before the queue moves on, so a caller's answer does not wait for
        // later work on the same path. The captured pointer keeps the task alive throughout.
        RunBody(*task);
        task->done.store(true, std::memory_order_release);
        EndStep(task->data.path);
    });
}

void Enqueue(const std::shared_ptr<FileTask>& task) {
    bool startNow = false;
    {
        std::lock_guard lock(operationsMutex);
        auto& queue = pendingOperations[task->data.path];
        queue.push_back(task);
        // A size of 1 means nothing was running for this path. With one task running, a second
        // makes the size 2 and is left for EndStep to start.
        startNow = queue.size() == 1;
    }
    if (startNow) StartTask(task);
}

// Awaiters are made as named locals: GCC 12 destroys temporaries of a co_await expression
// twice, which would release the captured shared pointers once too often.
engine::Routine AnswerWhenDone(std::shared_ptr<FileTask> task) {
    auto finished = engine::WaitUntil([task] { return task->done.load(std::memory_order_acquire); });
    co_await finished;
    FileData& data = task->data;
    if (task->operation == Operation::Read) {
        if (data.read_callback) {
            // On failure contents holds an error text, so the reader is given an empty string
            // instead of mistaking it for file data.
            data.read_callback(data.code, data.code == FileTaskCode::Success ? data.contents : std::string());
        }
    } else if (data.write_callback) {
        data.write_callback(data.code);
    }
}

// Without an instance no routine can wait for the work; say so instead of going quiet.
bool RequireInstance(const std::string& path) {
    if (instance) return true;
    Logging::WrenLogger::LogError("FileWrapper: no FileWrapper in the scene; cannot handle '" + path + "'");
    return false;
}

void Request(Operation operation, const std::string& path, std::string contents, OnFileSavedCallback writeCallback,
             OnFileReadCallback readCallback) {
    // The path is tested first, so an empty one gives FileNotFound, for writes too, without the
    // missing-instance log. In both cases the callback runs before this call returns.
    if (path.empty() || !RequireInstance(path)) {
        const FileTaskCode code = path.empty() ? FileTaskCode::FileNotFound : FileTaskCode::Error;
        if (writeCallback) writeCallback(code);
        if (readCallback) readCallback(code, std::string());
        return;
    }
    auto task = std::make_shared<FileTask>();
    task->operation = operation;
    task->data.path = path;
    task->data.contents = std::move(contents);
    task->data.write_callback = std::move(writeCallback);
    task->data.read_callback = std::move(readCallback);
    // The work may finish before the routine first looks; the flag stays raised, so nothing is
    // missed.
    Enqueue(task);
    instance->StartCoroutine(AnswerWhenDone(task));
}

// Runs work on the pool and returns a shared result that the job and the waiting routine both
// hold. If work throws, value is a default Result, and done is raised either way so that the
// waiter always continues.
template <typename Result, typename Work>
std::shared_ptr<WorkerResult<Result>> RunOnWorker(Work work) {
    auto result = std::make_shared<WorkerResult<Result>>();
    engine::WorkerPool::Shared().Submit([result, work = std::move(work)]() mutable {
        try {
            result->value = work();
        } catch (const std::exception&) {
            result->value = Result{};
        }
        result->done.store(true, std::memory_order_release);
    });
    return result;
}

engine::Routine SerializeRoutine(std::string path, std::function<std::string()> toText, OnFileSavedCallback callback) {
    auto converted = RunOnWorker<std::string>(std::move(toText));
    auto convertedWait = engine::WaitUntil([converted] { return converted->done.load(std::memory_order_acquire); });
    co_await convertedWait;
    // Empty text counts as failure, whether toText returned it or threw. The file is not touched
    // in that case.
    if (converted->value.empty()) {
        if (callback) callback(FileTaskCode::Error);
        co_return;
    }
    // Shared with the write callback; NotCompleted marks that no answer has come yet.
    auto code = std::make_shared<FileTaskCode>(FileTaskCode::NotCompleted);
    // The write takes its place in the path's queue only now, after the conversion. A request for
    // the same path made in the meantime goes first.
    FileWrapper::WriteFileAsync(path, std::move(converted->value), [code](FileTaskCode result) { *code = result; });
    auto writtenWait = engine::WaitUntil([code] { return *code != FileTaskCode::NotCompleted; });
    co_await writtenWait;
    if (callback) callback(*code);
}

// Reads, parses on a pool thread, then calls done. The parse function must therefore be fit to run
// off the main thread.
engine::Routine DeserializeRoutine(std::string path, std::function<void(const std::string&)> parse,
                                   std::function<void()> done) {
    struct Read {
        FileTaskCode code = FileTaskCode::NotCompleted;
        std::string text;
    };
    auto read = std::make_shared<Read>();
    FileWrapper::ReadFileAsync(path, [read](FileTaskCode code, const std::string& text) {
        read->text = text;
        read->code = code;
    });
    auto readWait = engine::WaitUntil([read] { return read->code != FileTaskCode::NotCompleted; });
    co_await readWait;
    if (read->code == FileTaskCode::Success) {
        // The bool only gives RunOnWorker a result type; the routine waits for the flag and does
        // not look at the value.
        auto parsed = RunOnWorker<bool>([read, parse = std::move(parse)] {
            parse(read->text);
            return true;
        });
        auto parsedWait = engine::WaitUntil([parsed] { return parsed->done.load(std::memory_order_acquire); });
        co_await parsedWait;
    }
    // Also reached when the read failed or parse threw, so done means finished, not successful. It
    // is called without a test and must hold a function.
    done();
}

}  // namespace

FileWrapper* FileWrapper::Instance() { return instance.Get(); }

void FileWrapper::WriteFileAsync(const std::string& path, std::string contents, OnFileSavedCallback callback) {
    Request(Operation::Write, path, std::move(contents), std::move(callback), {});
}

void FileWrapper::AppendFileAsync(const std::string& path, std::string contents, OnFileSavedCallback callback) {
    Request(Operation::Append, path, std::move(contents), std::move(callback), {});
}

void FileWrapper::ReadFileAsync(const std::string& path, OnFileReadCallback callback) {
    Request(Operation::Read, path, {}, {}, std::move(callback));
}

void FileWrapper::SerializeWith(const std::string& path, std::function<std::string()> toText,
                                OnFileSavedCallback callback) {
    // Checked before the routine is started, because it runs on the instance; the failure is
    // answered at once.
    if (!RequireInstance(path)) {
        if (callback) callback(FileTaskCode::Error);
        return;
    }
    instance->StartCoroutine(SerializeRoutine(path, std::move(toText), std::move(callback)));
}

void FileWrapper::DeserializeWith(const std::string& path, std::function<void(const std::string&)> parse,
                                  std::function<void()> done) {
    if (!RequireInstance(path)) {
        done();
        return;
    }
    instance->StartCoroutine(DeserializeRoutine(path, std::move(parse), std::move(done)));
}

// Counts paths, not operations: three writes waiting on one path count as 1. An entry goes away
// when its last task ends.
std::size_t FileWrapper::PendingPathCount() {
    std::lock_guard lock(operationsMutex);
    return pendingOperations.size();
}

void FileWrapper::Awake() {
    // A later FileWrapper removes its own object and leaves the first one in charge.
    if (instance && instance.Get() != this) {
        engine::Object::Destroy(&GetGameObject());
        return;
    }
    instance = this;
    engine::Object::DontDestroyOnLoad(&GetGameObject());
}

void FileWrapper::OnDestroy() {
    // A rejected duplicate is destroyed as well and must not reset the reference to the live one.
    if (instance.Get() == this) instance.Reset();
}

}  // namespace Wrenfield
