// MainThreadQueue: hands work from any thread to the main thread.
//
//   WorkerPool::Shared().Submit([] {
//       auto text = Load();
//       MainThreadQueue::Post([text] { Show(text); });   // runs on the main thread
//   });
//
// The engine calls Drain() once per frame on the main thread. Drain runs what was queued
// when it started, in posting order; actions posted while it runs wait for the next
// drain, so an action that re-posts itself cannot stall a frame. An action that throws
// is logged and the others still run.
//
// IsMainThread() is true on the thread that set itself with SetMainThread(); until then,
// on the thread that started the process.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>

namespace engine {

class MainThreadQueue {
public:
    using Action = std::function<void()>;

    static void Post(Action action);
    // Runs the actions queued so far; returns how many ran.
    static std::size_t Drain();
    static std::size_t Pending();
    // Blocks until something is queued or the time is up; true when something is.
    // Lets a headless loop or a test wait for a worker without sleeping.
    static bool WaitForWork(std::chrono::milliseconds timeout);
    // Drops queued actions without running them (tests, engine reset).
    static void Clear();
};

bool IsMainThread();
void SetMainThread();

}  // namespace engine
