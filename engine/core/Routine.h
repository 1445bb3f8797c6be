// Routine: a waiting sequence written as a C++20 coroutine, started on a Behaviour.
//
//   Routine Blink(SpriteRenderer* sprite) {
//       for (int i = 0; i < 3; ++i) {
//           sprite->SetEnabled(false);
//           co_await WaitForSeconds(0.2f);
//           sprite->SetEnabled(true);
//           co_await NextFrame();
//       }
//       co_await Hatch();                 // another routine, run to its end
//   }
//   behaviour->StartCoroutine(Blink(sprite));
//
// A started routine runs at once up to its first wait. Waits registered in a frame are
// checked from the next frame on (end-of-frame and fixed-step waits excepted), which is
// what makes the frame on which a routine resumes predictable from the frame time.
// Only the main thread starts, resumes or stops routines.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class Behaviour;

// Names one started routine; stays valid (and reads as finished) after it ends.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind : std::uint8_t {
    None,           // ready to run
    Seconds,        // scaled game time
    RealSeconds,    // unscaled real time
    NextFrame,
    EndOfFrame,
    FixedStep,
    Until,          // predicate true
    Routine,        // another started routine finished
};

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double until = 0.0;                 // Seconds / RealSeconds
    std::int64_t notBeforeFrame = 0;    // first frame on which the wait is checked
    std::int64_t fixedStep = 0;         // FixedStep: resume after this step count
    std::function<bool()> predicate;    // Until
    std::uint64_t routineId = 0;        // Routine
};

// Shared by a started routine and every nested routine it awaits.
struct RoutineState {
    std::uint64_t id = 0;
    Behaviour* owner = nullptr;
    std::coroutine_handle<> leaf;  // the innermost suspended coroutine
    RoutineWait wait;
    bool done = false;
    bool failed = false;  // an exception escaped: the whole routine ends
};

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> parent;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it inside the caller until it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle caller) noexcept {
        handle_.promise().state = caller.promise().state;
        handle_.promise().parent = caller;
        caller.promise().state->leaf = handle_;
        return handle_;
    }
    void await_resume() const noexcept {}

    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
// The common part of every wait: record it in the routine's state and suspend.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h);  // false: no need to wait after all
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits `seconds` of scaled game time.
detail::WaitAwaiter WaitForSeconds(double seconds);
// Waits `seconds` of unscaled time (still the engine's time: fixed in tests).
detail::WaitAwaiter WaitForSecondsRealtime(double seconds);
// Resumes on the next frame.
detail::WaitAwaiter NextFrame();
// Resumes at the end of this frame, after rendering.
detail::WaitAwaiter WaitForEndOfFrame();
// Resumes after the next fixed step.
detail::WaitAwaiter WaitForFixedUpdate();
// Resumes on the first frame the predicate holds (checked once a frame).
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate);
detail::WaitAwaiter WaitWhile(std::function<bool()> predicate);
// Resumes when another started routine has finished (at once if it already has).
detail::WaitAwaiter WaitForRoutine(RoutineHandle other);

}  // namespace engine
