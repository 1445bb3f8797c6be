// Tween and TweenSequence: handles to running tweens, set up by chained setters.
//
//   Tween pop = Tweens::Scale(icon->GetTransform(), 1.2f, 0.25f)
//                   .SetEase(Ease::OutQuad)
//                   .SetLoops(2, LoopType::Yoyo)      // there and back: ends where it began
//                   .OnComplete([] { ... });
//   pop.Kill();                                        // safe on a finished tween too
//
//   TweenSequence hop = Tweens::Sequence();
//   hop.Append(Tweens::MoveY(t, 2.0f, 0.4f)).Join(Tweens::Scale(t, 0.8f, 0.4f))
//      .AppendInterval(0.1f).Append(Tweens::MoveY(t, 0.0f, 0.4f)).AppendCallback([] { ... });
//
// A handle is 16 bytes and never dangles: once its tween has ended (completed, killed, or
// its target destroyed) every call on it does nothing and IsActive() is false.
//
// Timeline. A tween waits its delay, then plays `loops` times its duration (-1: endless).
// Loop types: Restart jumps back to the start; Yoyo plays every second loop backwards, so
// each loop is one leg (2 loops there and back, 3 loops end at the end value);
// Incremental adds the change again every loop. The start value is read when the tween
// starts playing (after its delay), so a tween set up now starts from wherever the object
// is then. Callbacks (each On* adds one; several of a kind run in order):
//   OnStart         once, when it first starts playing (after the delay)
//   OnUpdate        after every step that moved it
//   OnStepComplete  at the end of every loop
//   OnComplete      once, at the end of the last loop
//   OnKill          once, when it is removed for any reason (also a destroyed target)
// A finished tween is removed at once unless SetAutoKill(false) keeps it for Restart.
//
// Sequences place tweens on one timeline: Append after everything so far, Join at the
// start of the last added, Insert at a time, Prepend before everything. Set a tween up
// completely before adding it; from then on the sequence plays it (its delay and loops
// count, endless loops become one), and it can be killed but not paused on its own.
// Callbacks inserted in a sequence run when the sequence passes their time going
// forwards. Speed-based tweens cannot be nested: they play as if the speed were a duration.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenPlugin.h"

namespace engine {

class Object;

enum class LoopType : std::uint8_t { Restart, Yoyo, Incremental };
// Fast: the shortest way to the end orientation. FastBeyond360: the Euler angles are
// interpolated as given, so (0, 0, 720) turns twice.
enum class RotateMode : std::uint8_t { Fast, FastBeyond360 };

namespace detail {
struct TweenState;
class TweenWorld;
}  // namespace detail

// What every handle can do. Ends (kills) and queries are safe on any handle.
class TweenRef {
public:
    TweenRef() = default;

    // Not yet killed (a finished tween kept by SetAutoKill(false) is still active).
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    bool IsPlaying() const;
    bool IsComplete() const;
    // In seconds; with includeLoops, the whole play (infinite for endless loops), without delay.
    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;
    int Loops() const;
    float Delay() const;

    void Pause();
    void Play();
    void TogglePause();
    // Back to the start value and playing again (waiting the delay again with includeDelay).
    void Restart(bool includeDelay = true);
    // Back to the start value, paused.
    void Rewind(bool includeDelay = true);
    // Jumps to the end as if played: OnUpdate, OnStepComplete, OnComplete run. Endless
    // loops end at the end of the current loop.
    void Complete();
    // complete: Complete() first (its callbacks run once), then kill.
    void Kill(bool complete = false);
    // To a time within the play (loops included, delay excluded), without callbacks;
    // at or past the end it completes.
    void Goto(float seconds, bool andPlay = false);

    friend bool operator==(const TweenRef& a, const TweenRef& b) {
        return a.slot_ == b.slot_ && a.serial_ == b.serial_;
    }

protected:
    detail::TweenState* State() const;

    void ApplyEase(Ease ease, float overshoot);
    void ApplyCustomEase(std::function<float(float)> ease);
    void ApplyDelay(float seconds);
    void ApplyLoops(int loops, LoopType type);
    void ApplySpeedBased(bool speedBased);
    void ApplyUnscaled(bool unscaled);
    void ApplyRelative(bool relative);
    void ApplyId(int id);
    void ApplyId(std::string id);
    void ApplyTarget(Object* target);
    void ApplyTimeScale(float scale);
    void ApplyAutoKill(bool autoKill);
    void ApplyFrom(const TweenValue* value, bool relative);
    void AddCallback(int kind, std::function<void()> callback);

private:
    friend class detail::TweenWorld;
    std::uint32_t slot_ = 0;
    std::uint64_t serial_ = 0;  // 0 never names a tween
};

// The chained setters, returning the handle's own type.
template <typename Self>
class TweenSetters : public TweenRef {
public:
    Self& SetEase(Ease ease) {
        ApplyEase(ease, Eases::DEFAULT_OVERSHOOT);
        return Me();
    }
    // overshoot: back's overshoot (1.70158 by default); other eases ignore it.
    Self& SetEase(Ease ease, float overshoot) {
        ApplyEase(ease, overshoot);
        return Me();
    }
    // Any function of progress 0..1 (0 at 0 and 1 at 1 unless it means to jump).
    Self& SetEase(std::function<float(float)> ease) {
        ApplyCustomEase(std::move(ease));
        return Me();
    }
    // A curve over 0..1 (an AnimationCurve): the progress is curve.Evaluate(t).
    template <typename Curve>
        requires requires(const Curve& c, float t) {
            { c.Evaluate(t) } -> std::convertible_to<float>;
        }
    Self& SetEase(const Curve& curve) {
        ApplyCustomEase([curve](float t) { return static_cast<float>(curve.Evaluate(t)); });
        return Me();
    }
    Self& SetDelay(float seconds) {
        ApplyDelay(seconds);
        return Me();
    }
    // loops: how many times to play (-1 endless).
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        ApplyLoops(loops, type);
        return Me();
    }
    // The duration given at creation is a speed (units, degrees or path units per second).
    Self& SetSpeedBased(bool speedBased = true) {
        ApplySpeedBased(speedBased);
        return Me();
    }
    // Plays on unscaled time, ignoring Time::TimeScale.
    Self& SetUnscaled(bool unscaled = true) {
        ApplyUnscaled(unscaled);
        return Me();
    }
    // The end value is an offset from the start value.
    Self& SetRelative(bool relative = true) {
        ApplyRelative(relative);
        return Me();
    }
    Self& SetId(int id) {
        ApplyId(id);
        return Me();
    }
    Self& SetId(std::string id) {
        ApplyId(std::move(id));
        return Me();
    }
    // Binds the tween to an object: it ends quietly when the object dies, and
    // Tweens::Kill(object) finds it. Creators of property tweens set it already.
    Self& SetTarget(Object* target) {
        ApplyTarget(target);
        return Me();
    }
    Self& SetTimeScale(float scale) {
        ApplyTimeScale(scale);
        return Me();
    }
    Self& SetAutoKill(bool autoKill) {
        ApplyAutoKill(autoKill);
        return Me();
    }
    // Plays from the end value given at creation back to the current value; the end
    // value shows at once.
    Self& From(bool relative = false) {
        ApplyFrom(nullptr, relative);
        return Me();
    }
    // Plays from this value to the end value; it shows at once. The type must be the
    // tween's own (Euler angles for rotations).
    template <TweenableValue T>
    Self& From(const T& value, bool relative = false) {
        const TweenValue packed = PackTweenValue(value);
        ApplyFrom(&packed, relative);
        return Me();
    }

    Self& OnStart(std::function<void()> callback) { return Add(0, std::move(callback)); }
    Self& OnUpdate(std::function<void()> callback) { return Add(1, std::move(callback)); }
    Self& OnStepComplete(std::function<void()> callback) { return Add(2, std::move(callback)); }
    Self& OnComplete(std::function<void()> callback) { return Add(3, std::move(callback)); }
    Self& OnKill(std::function<void()> callback) { return Add(4, std::move(callback)); }

private:
    Self& Me() { return static_cast<Self&>(*this); }
    Self& Add(int kind, std::function<void()> callback) {
        AddCallback(kind, std::move(callback));
        return Me();
    }
};

class Tween final : public TweenSetters<Tween> {
public:
    // Path tweens only: turn the object along the path.
    Tween& SetOrientToPath(PathOrientation orientation);
};

class TweenSequence final : public TweenSetters<TweenSequence> {
public:
    TweenSequence& Append(const TweenRef& tween);
    TweenSequence& Prepend(const TweenRef& tween);
    TweenSequence& Join(const TweenRef& tween);
    TweenSequence& Insert(float atSeconds, const TweenRef& tween);
    TweenSequence& AppendInterval(float seconds);
    TweenSequence& PrependInterval(float seconds);
    TweenSequence& AppendCallback(std::function<void()> callback);
    TweenSequence& PrependCallback(std::function<void()> callback);
    TweenSequence& InsertCallback(float atSeconds, std::function<void()> callback);
};

}  // namespace engine
