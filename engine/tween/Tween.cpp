/*
 * Turns calls on a tween handle into reads and writes of its TweenState or into requests to the
 * current TweenWorld. Every call looks the state up afresh; when there is none, getters return
 * false or 0 and control calls do nothing. Simple settings are written straight into the state,
 * while pausing, restarting, completing, killing and seeking are left to the world. Delay,
 * speed-based, relative and From settings are refused once the tween has started. Sequence
 * builders hand a child tween, a callback or an interval to the world and return the sequence for
 * chaining.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenWorld.h"

namespace engine {

using detail::TweenState;
using detail::TweenWorld;

namespace {

// Settings that shape the timeline only take before the tween starts.
bool Settable(const TweenState* tween, const char* setting) {
    // A missing tween is refused without a warning. Callers may therefore use the pointer without
    // a null check of their own once this returns true.
    if (!tween) return false;
    if (!tween->started) return true;
    Log::Warning(std::string("tweens: ") + setting + " after the tween started is ignored");
    return false;
}

}  // namespace

// The result may be null and is not kept in the handle, so each method must test it before use.
TweenState* TweenRef::State() const { return TweenWorld::StateOf(*this); }

bool TweenRef::IsActive() const { return State() != nullptr; }

bool TweenRef::IsPlaying() const {
    const TweenState* tween = State();
    // A completed tween does not count as playing, even while its playing flag is still set.
    return tween && tween->playing && !tween->complete;
}

bool TweenRef::IsComplete() const {
    const TweenState* tween = State();
    return tween && tween->complete;
}

float TweenRef::Duration(bool includeLoops) const {
    const TweenState* tween = State();
    if (!tween) return 0.0f;
    return includeLoops ? static_cast<float>(tween->PlayLength()) : tween->duration;
}

float TweenRef::Elapsed(bool includeLoops) const {
    const TweenState* tween = State();
    if (!tween) return 0.0f;
    // The duration test also prevents a division by zero below.
    if (includeLoops || tween->duration <= 0.0f) return static_cast<float>(tween->position);
    const double d = tween->duration;
    // Takes the position within the current loop: with d = 2 and position 5, floor(2.5) * 2 = 4
    // leaves 1 second. The work is done in double and narrowed only at the end.
    return static_cast<float>(tween->position - std::floor(tween->position / d) * d);
}

int TweenRef::CompletedLoops() const {
    const TweenState* tween = State();
    return tween ? tween->completedLoops : 0;
}

int TweenRef::Loops() const {
    const TweenState* tween = State();
    return tween ? tween->loops : 0;
}

float TweenRef::Delay() const {
    const TweenState* tween = State();
    return tween ? tween->delay : 0.0f;
}

void TweenRef::Pause() {
    if (TweenState* tween = State()) TweenWorld::Current().SetPaused(*tween, true);
}

void TweenRef::Play() {
    if (TweenState* tween = State()) TweenWorld::Current().SetPaused(*tween, false);
}

void TweenRef::TogglePause() {
    // The current playing flag is passed as the wanted paused state, which flips it: a playing
    // tween gets true and pauses, a paused one gets false and plays.
    if (TweenState* tween = State()) TweenWorld::Current().SetPaused(*tween, tween->playing);
}

// Shares the world's Restart with Rewind; the two differ only in the last argument, true here and
// false there.
void TweenRef::Restart(bool includeDelay) {
    if (TweenState* tween = State()) TweenWorld::Current().Restart(*tween, includeDelay, true);
}

void TweenRef::Rewind(bool includeDelay) {
    if (TweenState* tween = State()) TweenWorld::Current().Restart(*tween, includeDelay, false);
}

void TweenRef::Complete() {
    if (TweenState* tween = State()) TweenWorld::Current().Complete(*tween);
}

void TweenRef::Kill(bool complete) {
    if (TweenState* tween = State()) TweenWorld::Current().Kill(*tween, complete);
}

void TweenRef::Goto(float seconds, bool andPlay) {
    if (TweenState* tween = State()) TweenWorld::Current().Goto(*tween, seconds, andPlay);
}

void TweenRef::ApplyEase(Ease ease, float overshoot) {
    if (TweenState* tween = State()) {
        tween->ease = ease;
        tween->overshoot = overshoot;
        // Drops any function from an earlier ApplyCustomEase, so it does not remain beside the
        // named ease.
        tween->customEase = nullptr;
    }
}

void TweenRef::ApplyCustomEase(std::function<float(float)> ease) {
    TweenState* tween = State();
    if (!tween) return;
    // Calling an empty std::function throws, so it is turned away here and the ease already set
    // stays in force.
    if (!ease) {
        Log::Warning("tweens: an empty ease function is ignored");
        return;
    }
    tween->customEase = std::move(ease);
}

void TweenRef::ApplyDelay(float seconds) {
    TweenState* tween = State();
    if (!Settable(tween, "SetDelay")) return;
    // Negative, NaN and infinite delays become 0. The isfinite test is needed because max alone
    // would let infinity through.
    tween->delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
}

void TweenRef::ApplyLoops(int loops, LoopType type) {
    TweenState* tween = State();
    if (!tween) return;
    // Unlike the delay, loops may change after the start, but not on a tween that belongs to a
    // sequence.
    if (tween->nested) {
        Log::Warning("tweens: SetLoops on a tween inside a sequence is ignored");
        return;
    }
    // Any negative count is stored as -1 and zero is raised to 1: -5 gives -1, 0 gives 1, 3 stays
    // 3.
    tween->loops = loops < 0 ? -1 : std::max(loops, 1);
    tween->loopType = type;
}

void TweenRef::ApplySpeedBased(bool speedBased) {
    TweenState* tween = State();
    if (!Settable(tween, "SetSpeedBased")) return;
    // Settable has already ruled out null. A sequence, or a tween without a plugin, has no value
    // whose distance could set a speed.
    if (tween->kind == detail::TweenKind::Sequence || !tween->plugin) {
        Log::Warning("tweens: only tweens of a value can be speed-based");
        return;
    }
    if (tween->nested) {
        Log::Warning("tweens: a tween inside a sequence cannot be speed-based");
        return;
    }
    tween->speedBased = speedBased;
}

void TweenRef::ApplyUnscaled(bool unscaled) {
    if (TweenState* tween = State()) tween->unscaled = unscaled;
}

void TweenRef::ApplyRelative(bool relative) {
    TweenState* tween = State();
    if (Settable(tween, "SetRelative")) tween->relative = relative;
}

void TweenRef::ApplyId(int id) {
    if (TweenState* tween = State()) {
        tween->intId = id;
        // The flag tells an id of 0 from no id at all. Number and string ids have separate fields,
        // so setting one leaves the other in place.
        tween->hasIntId = true;
    }
}

void TweenRef::ApplyId(std::string id) {
    if (TweenState* tween = State()) {
        tween->stringId = std::move(id);
        tween->hasStringId = true;
    }
}

void TweenRef::ApplyTarget(Object* target) {
    if (TweenState* tween = State()) tween->Bind(target);
}

void TweenRef::ApplyTimeScale(float scale) {
    // Negative scales become 0, while NaN and infinity fall back to normal speed, 1, and not to 0
    // as in ApplyDelay.
    if (TweenState* tween = State()) tween->timeScale = std::isfinite(scale) ? std::max(0.0f, scale) : 1.0f;
}

void TweenRef::ApplyAutoKill(bool autoKill) {
    if (TweenState* tween = State()) tween->autoKill = autoKill;
}

// A null value is allowed and selects the plugin's FromEnd; otherwise the given value goes to
// From. Either may refuse by returning false, which is logged as an error and not thrown.
void TweenRef::ApplyFrom(const TweenValue* value, bool relative) {
    TweenState* tween = State();
    if (!Settable(tween, "From")) return;
    if (!tween->plugin) {
        Log::Error("tweens: From needs a tween of a value");
        return;
    }
    const bool fits = value ? tween->plugin->From(*value, relative) : tween->plugin->FromEnd(relative);
    if (!fits) {
        Log::Error(value ? "tweens: From: the value has " + std::to_string(value->size) +
                               " components, which does not fit this tween"
                         : std::string("tweens: From is not available for this tween"));
    }
}

void TweenRef::AddCallback(int kind, std::function<void()> callback) {
    TweenState* tween = State();
    // The int is cast to TweenEvent unchecked, so callers must pass one of its values. Callbacks
    // are added to a list and do not replace earlier ones; an empty one is dropped without a
    // message.
    if (tween && callback) tween->callbacks.emplace_back(static_cast<detail::TweenEvent>(kind), std::move(callback));
}

Tween& Tween::SetOrientToPath(PathOrientation orientation) {
    TweenState* tween = State();
    // An ended tween is skipped quietly; the warning is for a live tween that has no plugin or
    // whose plugin declines the orientation.
    if (tween && !(tween->plugin && tween->plugin->Orient(orientation))) {
        Log::Warning("tweens: SetOrientToPath applies to path tweens only");
    }
    return *this;
}

// --- sequences ----------------------------------------------------------------------

namespace {

// A sequence that is gone is ignored silently, but a child that has ended is logged as an error.
// The null last argument marks this entry as a tween; AddCall does the reverse, with a null child
// and a callback.
void AddNested(TweenState* sequence, TweenWorld::Place place, double at, const TweenRef& tween) {
    if (!sequence) return;
    TweenState* child = TweenWorld::StateOf(tween);
    if (!child) {
        Log::Error("tweens: cannot add to a sequence: the tween has ended");
        return;
    }
    TweenWorld::Current().AddToSequence(*sequence, place, at, child, nullptr);
}

void AddCall(TweenState* sequence, TweenWorld::Place place, double at, std::function<void()> callback) {
    if (sequence) TweenWorld::Current().AddToSequence(*sequence, place, at, nullptr, std::move(callback));
}

}  // namespace

// Append, Prepend and Join pass 0.0 as the time, and the Place value tells them apart; only Insert
// passes on a time chosen by the caller.
TweenSequence& TweenSequence::Append(const TweenRef& tween) {
    AddNested(State(), TweenWorld::Place::Append, 0.0, tween);
    return *this;
}

TweenSequence& TweenSequence::Prepend(const TweenRef& tween) {
    AddNested(State(), TweenWorld::Place::Prepend, 0.0, tween);
    return *this;
}

TweenSequence& TweenSequence::Join(const TweenRef& tween) {
    AddNested(State(), TweenWorld::Place::Join, 0.0, tween);
    return *this;
}

TweenSequence& TweenSequence::Insert(float atSeconds, const TweenRef& tween) {
    AddNested(State(), TweenWorld::Place::Insert, atSeconds, tween);
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    // The last argument selects the end of the sequence with false and the front with true, as
    // PrependInterval passes.
    if (TweenState* sequence = State()) TweenWorld::Current().AddInterval(*sequence, seconds, false);
    return *this;
}

TweenSequence& TweenSequence::PrependInterval(float seconds) {
    if (TweenState* sequence = State()) TweenWorld::Current().AddInterval(*sequence, seconds, true);
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback) {
    AddCall(State(), TweenWorld::Place::Append, 0.0, std::move(callback));
    return *this;
}

TweenSequence& TweenSequence::PrependCallback(std::function<void()> callback) {
    // Goes in as an Insert at time 0, not with Place::Prepend as Prepend does for tweens.
    AddCall(State(), TweenWorld::Place::Insert, 0.0, std::move(callback));
    return *this;
}

TweenSequence& TweenSequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    AddCall(State(), TweenWorld::Place::Insert, atSeconds, std::move(callback));
    return *this;
}

}  // namespace engine
