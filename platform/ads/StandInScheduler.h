// StandInScheduler: the one background thread on which the ad SDK stand-ins do their
// "network" work: a task runs once its delay has passed, tasks in due order (equal due
// times in submission order). What a task hands to the game goes through the main
// thread (NativeMessages, MainThreadQueue) unless the library it stands for raises
// that event on its own thread.
//
// Delays follow the wall clock until UseFrameClock: from then on they follow the seconds
// the main thread publishes with Tick once a frame (the game's unscaled time), so a
// headless run, which races through its frames, still sees an ad load take as many
// frames as in a window. Frame-clock tasks run only inside Tick, which returns once the
// tasks due by then have run: a task's work is done at a frame that depends only on when
// it was scheduled, its delay and the frame count.
//
//   StandInScheduler::After(std::chrono::milliseconds(300), [] { NativeMessages::Send(...); });
//   StandInScheduler::WaitIdle();     // tests: every task due so far has run
#pragma once
#include <chrono>
#include <functional>

namespace platform::ads {

class StandInScheduler {
public:
    static void After(std::chrono::milliseconds delay, std::function<void()> task);
    // Blocks until no task is waiting or running (wall clock only). Not from a task.
    static void WaitIdle();
    // Tests: drops the waiting tasks.
    static void Clear();

    static void UseFrameClock();
    // Main thread, once a frame: the frame clock's seconds; waits for the tasks due by then.
    static void Tick(double seconds);
};

}  // namespace platform::ads
