// Written here: no Debian library offers tweens for C++ objects; this is the timeline.
#include "engine/tween/TweenWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine::detail {

namespace {

// Play length of an endless tween. No finite position reaches it, so IsEnd stays false and the
// clamp in MoveTo has no upper bound.
constexpr double INFINITE = std::numeric_limits<double>::infinity();
// A step that crosses more whole loops of a sequence than this replays only the first
// and the last few: the ones between would show nothing anyone could see.
constexpr int MAX_WALKED_LOOPS = 4;

std::uint64_t lastSerial = 0;  // across worlds, so that no handle outlives its meaning

bool IsEnd(double position, double total) { return position >= total; }

}  // namespace

// --- TweenState ---------------------------------------------------------------------

double TweenState::PlayLength() const {
    // Tested before the loops, so a zero-length tween ends at once even when it is set to loop
    // endlessly. The delay is not part of this length: 1.5 s with 3 loops gives 4.5, and a loop
    // count of 0 plays as 1.
    if (duration <= 0.0f) return 0.0;
    if (loops < 0) return INFINITE;
    return static_cast<double>(duration) * std::max(loops, 1);
}

double TweenState::Span() const {
    // Unlike PlayLength this stays finite, since a sequence has to reserve a definite stretch of
    // time. A delay of 0.5 s and 3 loops of 1 s take 3.5 s.
    const int count = loops < 0 ? 1 : std::max(loops, 1);
    return static_cast<double>(delay) + static_cast<double>(duration) * count;
}

void TweenState::Bind(Object* object) {
    target = object;
    // Remembers that there was a target, so that a target destroyed later can be told from a tween
    // made without one. Advance and MoveTo kill only the former.
    hasTarget = object != nullptr;
    owner = nullptr;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        owner = go;
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        // With the owner set, a match by game object also finds the tweens that run on its
        // components.
        owner = &component->GetGameObject();
    }
}

bool TweenMatch::Matches(const TweenState& tween) const {
    switch (kind) {
        case Kind::All: return true;
        case Kind::Object: return tween.target.Id() == object || tween.owner.Id() == object;
        // The flag keeps a tween without an id from matching a search for the number 0.
        case Kind::IntId: return tween.hasIntId && tween.intId == intId;
        case Kind::StringId: return tween.hasStringId && tween.stringId == stringId;
    }
    return false;
}

// --- world --------------------------------------------------------------------------

TweenWorld& TweenWorld::Current() {
    static std::unique_ptr<TweenWorld> world;
    static std::uint64_t worldEpoch = 0;
    const std::uint64_t epoch = Engine::Instance().Epoch();
    // A new epoch replaces the whole world, and the old tweens go with it. Do not keep the
    // returned reference across a change of epoch.
    if (!world || worldEpoch != epoch) {
        world = std::make_unique<TweenWorld>();
        worldEpoch = epoch;
    }
    return *world;
}

TweenState& TweenWorld::Create(TweenKind kind, std::unique_ptr<TweenPlugin> plugin, float duration) {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        // Each state has its own heap block, so references and pointers to it stay valid when a
        // callback creates tweens and slots_ grows.
        slots_.push_back(std::make_unique<TweenState>());
    }
    TweenState& tween = *slots_[slot];
    tween = TweenState{};
    // Counted up before use, so the first serial is 1 and 0 can mark an empty slot in Find and
    // Compact.
    tween.serial = ++lastSerial;
    tween.slot = slot;
    tween.kind = kind;
    tween.plugin = std::move(plugin);
    // A sequence starts out linear so that its nested tweens keep their own timing; the default
    // ease would bend all of them.
    tween.ease = kind == TweenKind::Sequence ? Ease::Linear : defaultEase_;
    // NaN, infinite and negative durations become 0 here, before PlayLength or PointAt calculates
    // with them.
    if (!std::isfinite(duration) || duration < 0.0f) {
        Log::Warning("tweens: a duration of " + std::to_string(duration) + " s plays as 0");
        duration = 0.0f;
    }
    tween.duration = duration;
    // A new tween is top-level until AddToSequence marks it nested; the next Compact then drops it
    // from this list.
    roots_.push_back(slot);

    if (!systemAdded_) {
        systemAdded_ = true;
        // Registered once per world, with the first tween. The lambda asks for Current at every
        // frame and so holds no pointer to a world that may have been replaced.
        Engine::Instance().AddSystem(FramePhase::Animation, [] {
            TweenWorld::Current().Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
        });
    }
    return tween;
}

TweenState* TweenWorld::Find(std::uint32_t slot, std::uint64_t serial) {
    if (serial == 0 || slot >= slots_.size()) return nullptr;
    TweenState& tween = *slots_[slot];
    // A killed tween is hidden from handles at once, although its slot is released only later.
    return tween.serial == serial && !tween.killed ? &tween : nullptr;
}

TweenState* TweenWorld::Resolve(const SequenceItem& item) { return Find(item.slot, item.serial); }

void TweenWorld::Compact() {
    // Ended slots must leave roots_ before they are freed: Create pushes a reused slot again, and
    // a leftover entry would advance the new tween twice in each step.
    std::erase_if(roots_, [this](std::uint32_t slot) {
        const TweenState& tween = *slots_[slot];
        return !tween.Alive() || tween.nested;
    });
    // Callbacks are destroyed after the sweep: their captures may call back into tweens.
    std::vector<TweenState> released;
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        TweenState& tween = *slots_[i];
        if (tween.serial == 0 || !tween.killed) continue;
        released.push_back(std::move(tween));
        tween = TweenState{};
        free_.push_back(i);
    }
}

void TweenWorld::Update(float deltaTime, float unscaledDeltaTime) {
    // Compact must not run while the loop below holds references into the slots, so a nested call
    // is turned away.
    if (updating_) {
        Log::Error("tweens: Update called from inside a tween callback; ignored");
        return;
    }
    Compact();
    updating_ = true;
    const std::size_t count = roots_.size();  // tweens made by callbacks start next step
    for (std::size_t i = 0; i < count; ++i) {
        TweenState& tween = *slots_[roots_[i]];
        if (!tween.Alive() || tween.nested || !tween.playing || tween.complete) continue;
        const float dt = tween.unscaled ? unscaledDeltaTime : deltaTime;
        // A negative step counts as 0, so a negative time scale holds the tween still and does not
        // play it backwards. A frame of 0.02 s at scale 0.5 advances 0.01 s.
        Advance(tween, std::max(0.0, static_cast<double>(dt) * tween.timeScale));
    }
    updating_ = false;
}

void TweenWorld::Advance(TweenState& tween, double step) {
    if (tween.hasTarget && !tween.target) {
        KillNow(tween);
        return;
    }
    // The part of the step left over after the delay is played in the same step. With a delay of 1
    // s, 0.9 s elapsed and a step of 0.25 s, the tween starts and moves 0.15 s.
    if (tween.delayElapsed < tween.delay) {
        tween.delayElapsed += step;
        if (tween.delayElapsed < tween.delay) return;
        step = tween.delayElapsed - tween.delay;
        tween.delayElapsed = tween.delay;
    }
    if (!tween.started && !Start(tween)) return;
    MoveTo(tween, tween.position + step, true);
}

bool TweenWorld::Start(TweenState& tween) {
    // Nothing in this file clears this again, so a restarted tween replays from the values
    // captured the first time and does not repeat the Start event.
    tween.started = true;
    tween.freshPass = true;
    if (tween.plugin) {
        if (!tween.plugin->Alive()) {
            KillNow(tween);
            return false;
        }
        // Capturing waits until the delay is over, so values changed between creation and start
        // are still taken into account.
        tween.plugin->Capture(tween.relative);
        if (tween.speedBased) {
            const float speed = tween.duration;
            // Up to this point duration holds a speed. After Capture it becomes seconds: a
            // distance of 10 at speed 4 lasts 2.5 s, and a speed of 0 gives an instant tween.
            // Clearing the flag keeps the result from being converted again.
            tween.duration = speed > 0.0f ? tween.plugin->Distance() / speed : 0.0f;
            tween.speedBased = false;
        }
    }
    Fire(tween, TweenEvent::Start);
    // A Start handler may kill the tween, so callers must stop when this returns false.
    return tween.Alive();
}

TweenWorld::LoopPoint TweenWorld::PointAt(const TweenState& tween, double position) const {
    const double d = tween.duration;
    // A zero-length tween stands at its end value; this also keeps the divisions below away from
    // zero.
    if (d <= 0.0) return {0, 1.0};
    if (IsEnd(position, tween.PlayLength())) return {tween.EffectiveLoops() - 1, 1.0};
    const double whole = std::floor(position / d);
    double u = (position - whole * d) / d;
    int loop = static_cast<int>(whole);
    // Exactly on a loop boundary shows the end of the loop just played.
    if (u == 0.0 && loop > 0) {
        --loop;
        u = 1.0;
    }
    return {loop, u};
}

int TweenWorld::LoopsDoneAt(const TweenState& tween, double position) const {
    // Counts finished loops, so on a boundary it differs from PointAt: at position 4 with loops of
    // 2 s, two are done while loop 1 is still shown. A zero duration is answered here, before the
    // division.
    if (IsEnd(position, tween.PlayLength())) return tween.EffectiveLoops();
    return static_cast<int>(std::floor(position / tween.duration));
}

float TweenWorld::Progress(const TweenState& tween, double u) const {
    const float t = static_cast<float>(u);
    return tween.customEase ? tween.customEase(t) : Eases::Evaluate(tween.ease, t, tween.overshoot);
}

void TweenWorld::MoveTo(TweenState& tween, double position, bool fire) {
    // Checked again although Advance did so: Goto, Finish and nested tweens come here directly,
    // and a Start handler may have destroyed the target.
    if (tween.hasTarget && !tween.target) {
        KillNow(tween);
        return;
    }
    const double total = tween.PlayLength();
    position = std::clamp(position, 0.0, total);
    const double old = tween.position;
    if (tween.kind == TweenKind::Sequence) {
        MoveSequence(tween, old, position, fire);
    } else {
        ShowTweener(tween, position);
    }
    // The plugin may be found dead, or a callback inside the sequence may kill it, while the new
    // position is being shown.
    if (!tween.Alive()) return;
    tween.position = position;
    const int loopsDone = LoopsDoneAt(tween, position);
    const bool atEnd = IsEnd(position, total);
    // Silent and backward moves only bring the counters in line with the position. Clearing
    // complete here is what lets a rewound tween play and complete again.
    if (!fire || position < old) {
        tween.completedLoops = loopsDone;
        tween.complete = atEnd;
        return;
    }
    // Events come after the value is applied and the position stored, so handlers see the new
    // state. Each may kill the tween, hence the Alive checks between them.
    Fire(tween, TweenEvent::Update);
    // One StepComplete for each loop end crossed: a step from 0.5 to 2.5 with loops of 1 s fires
    // two, and completedLoops has the matching count during each call.
    while (tween.Alive() && tween.completedLoops < loopsDone) {
        ++tween.completedLoops;
        Fire(tween, TweenEvent::StepComplete);
    }
    if (!tween.Alive() || !atEnd || tween.complete) return;
    tween.complete = true;
    Fire(tween, TweenEvent::Complete);
    // A nested tween stays alive after completing, because its sequence may loop or rewind and
    // need it again.
    if (tween.Alive() && tween.autoKill && !tween.nested) KillNow(tween);
}

void TweenWorld::ShowTweener(TweenState& tween, double position) {
    if (!tween.plugin) return;  // a delayed call
    if (!tween.plugin->Alive()) {
        KillNow(tween);
        return;
    }
    const LoopPoint point = PointAt(tween, position);
    // On the way back the ease is evaluated at the mirrored point, so the motion retraces itself:
    // u 0.25 in loop 1 shows the same value as u 0.75 in loop 0.
    const bool reversed = tween.loopType == LoopType::Yoyo && point.loop % 2 == 1;
    const float k = Progress(tween, reversed ? 1.0 - point.u : point.u);
    // Only incremental loops pass their number on, for the plugin to shift the value by that many
    // whole loops.
    tween.plugin->Apply(k, tween.loopType == LoopType::Incremental ? point.loop : 0, reversed);
}

double TweenWorld::LocalTime(const TweenState& sequence, const LoopPoint& point) const {
    const bool reversed = sequence.loopType == LoopType::Yoyo && point.loop % 2 == 1;
    const double u = reversed ? 1.0 - point.u : point.u;
    // Linear stays in doubles: nested tweens must land exactly on their start times.
    const bool linear = !sequence.customEase && sequence.ease == Ease::Linear;
    const double k = linear ? u : Progress(sequence, u);
    // The clamp holds an ease that overshoots within the sequence. For 4 s in the second ping-pong
    // leg, u 0.25 gives local time 3.
    return std::clamp(k, 0.0, 1.0) * sequence.duration;
}

void TweenWorld::MoveSequence(TweenState& sequence, double from, double to, bool fire) {
    // A silent move to the same place also comes here, so that a rewind at position 0 still resets
    // the items.
    if (to < from || (to == from && !fire)) {
        // Rewinding: Goto, Restart, Rewind.
        if (to <= 0.0) {
            ResetItems(sequence);
            sequence.freshPass = true;
            return;
        }
        const LoopPoint target = PointAt(sequence, to);
        const LoopPoint current = PointAt(sequence, from);
        // Loops are not walked backwards. The items return to their start and are driven silently
        // to the target time, which gives the state that a fresh loop would have there.
        if (target.loop != current.loop) {
            ResetItems(sequence);
            DriveItems(sequence, 0.0, LocalTime(sequence, target), false, true);
        } else {
            DriveItems(sequence, LocalTime(sequence, current), LocalTime(sequence, target), false, false);
        }
        return;
    }
    if (sequence.duration <= 0.0f) {  // only callbacks and instant tweens, all at 0
        DriveItems(sequence, 0.0, 0.0, fire, sequence.freshPass);
        sequence.freshPass = false;
        return;
    }
    // On a fresh pass even a step of length 0 must go on, to fire the callbacks at time 0 and
    // start the tweens there.
    if (to == from && !sequence.freshPass) return;

    const LoopPoint first = PointAt(sequence, from);
    const LoopPoint last = PointAt(sequence, to);
    // Every loop touched is driven over its own part. With 2 s loops, a step from 1.5 to 4.5
    // drives 1.5 to 2, then 0 to 2, then 0 to 0.5.
    for (int loop = first.loop; loop <= last.loop; ++loop) {
        // Going from loop 0 to loop 100 walks 0 and 1, then 96 to 100.
        if (loop > first.loop + 1 && loop < last.loop - MAX_WALKED_LOOPS) {
            // Skip to a loop of the same parity, so that ping-pong legs keep their direction.
            const int skip = (last.loop - MAX_WALKED_LOOPS - loop) / 2 * 2;
            loop += skip;
        }
        bool includeStart = sequence.freshPass;
        if (loop > first.loop) {
            // Ping-pong legs continue from where the last one stopped; other loop types begin
            // again, so the nested tweens go back to their start first.
            if (sequence.loopType != LoopType::Yoyo) ResetItems(sequence);
            includeStart = true;
        }
        const LoopPoint a{loop, loop == first.loop ? first.u : 0.0};
        const LoopPoint b{loop, loop == last.loop ? last.u : 1.0};
        DriveItems(sequence, LocalTime(sequence, a), LocalTime(sequence, b), fire, includeStart);
        sequence.freshPass = false;
        if (!sequence.Alive()) return;
    }
}

void TweenWorld::DriveItems(TweenState& sequence, double from, double to, bool fire, bool includeStart) {
    std::vector<SequenceItem>& items = sequence.items;  // fixed once the sequence started
    // The direction is that of the local time. It can run backwards while the sequence advances,
    // in a ping-pong leg or under an ease that dips.
    if (to >= from) {
        for (std::size_t i = 0; i < items.size() && sequence.Alive(); ++i) {
            SequenceItem& item = items[i];
            // Items are sorted by start, so no later one can be due.
            if (item.start > to) break;
            if (item.callback) {
                // The range is open at from, so a callback where two steps meet fires once: at 0.5
                // it belongs to the step from 0 to 0.5, not to the next. includeStart closes the
                // range when a pass begins.
                if (fire && (item.start > from || (includeStart && item.start >= from))) {
                    std::function<void()> callback = item.callback;
                    callback();
                }
                continue;
            }
            TweenState* child = Resolve(item);
            if (!child) continue;
            // Clamping to the span lets a long step land exactly on the end of the child. After
            // that the time equals lastTime, and the finished child is left alone.
            const double time = std::clamp(to - item.start, 0.0, item.span);
            if (time == item.lastTime) continue;
            item.lastTime = time;
            NestedForward(*child, time, fire);
        }
        return;
    }
    // Later items are undone first, so where two tweens drive the same value, the earlier one
    // writes last and its value stands. Callbacks do not fire in this direction.
    for (std::size_t i = items.size(); i-- > 0;) {
        SequenceItem& item = items[i];
        if (item.callback || item.lastTime < 0.0) continue;
        TweenState* child = Resolve(item);
        if (!child) continue;
        // A time of -1 marks an item the sequence has not reached; it also makes the next forward
        // pass drive the child at time 0.
        const double time = to < item.start ? -1.0 : std::clamp(to - item.start, 0.0, item.span);
        if (time == item.lastTime) continue;
        item.lastTime = time;
        NestedBackward(*child, time);
    }
}

void TweenWorld::ResetItems(TweenState& sequence) {
    for (std::size_t i = sequence.items.size(); i-- > 0;) {
        SequenceItem& item = sequence.items[i];
        if (item.callback || item.lastTime < 0.0) continue;
        item.lastTime = -1.0;
        if (TweenState* child = Resolve(item)) NestedBackward(*child, -1.0);
    }
}

void TweenWorld::NestedForward(TweenState& child, double time, bool fire) {
    // The time counts from the start of the item and includes the child's delay: with a delay of
    // 0.5 s, time 0.3 only waits and time 1.5 is position 1. The child's own time scale and
    // playing flag are not consulted.
    if (time < child.delay) {
        child.delayElapsed = time;
        return;
    }
    child.delayElapsed = child.delay;
    if (!child.started && !Start(child)) return;
    MoveTo(child, time - child.delay, fire);
}

void TweenWorld::NestedBackward(TweenState& child, double time) {
    // A child that has not started has captured nothing and changed nothing, so there is nothing
    // to put back.
    if (!child.started) return;
    child.delayElapsed = std::max(0.0, std::min(time, static_cast<double>(child.delay)));
    MoveTo(child, std::max(0.0, time - child.delay), false);
    // Back at its start, a nested sequence must fire its callbacks at time 0 again on the next
    // pass.
    if (time <= 0.0) child.freshPass = true;
}

void TweenWorld::Fire(TweenState& tween, TweenEvent event) {
    // Handlers added while these run wait for the next time; copies, since a handler may
    // add handlers and so move the list.
    const std::size_t count = tween.callbacks.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (tween.callbacks[i].first != event) continue;
        std::function<void()> callback = tween.callbacks[i].second;
        // Handlers of the same event all run, even when one of them kills the tween.
        if (callback) callback();
    }
}

void TweenWorld::KillNow(TweenState& tween) {
    if (!tween.Alive()) return;
    // Set before the children and the Kill handlers run, so that a handler which kills the tween
    // again changes nothing. The slot itself is released by Compact.
    tween.killed = true;
    tween.playing = false;
    for (const SequenceItem& item : tween.items) {
        if (TweenState* child = Resolve(item)) KillNow(*child);
    }
    Fire(tween, TweenEvent::Kill);
}

void TweenWorld::Finish(TweenState& tween) {
    if (!tween.Alive() || tween.complete) return;
    // Any remaining delay is skipped, but Start still runs, so that the values are captured before
    // the end is shown.
    tween.delayElapsed = tween.delay;
    if (!tween.started && !Start(tween)) return;
    if (!tween.Endless()) {
        MoveTo(tween, tween.PlayLength(), true);
        return;
    }
    const double d = tween.duration;
    // An endless tween has no end to move to, so it plays to the end of its current loop and is
    // completed by hand below. With loops of 2 s, position 3 moves to 4.
    MoveTo(tween, (std::floor(tween.position / d) + 1.0) * d, true);
    if (!tween.Alive() || tween.complete) return;
    tween.complete = true;
    Fire(tween, TweenEvent::Complete);
    if (tween.Alive() && tween.autoKill && !tween.nested) KillNow(tween);
}

// --- control ------------------------------------------------------------------------

bool TweenWorld::Refuse(const TweenState& tween, const char* operation) const {
    if (!tween.nested) return false;
    Log::Warning(std::string("tweens: ") + operation + " on a tween inside a sequence does nothing; the sequence plays it");
    return true;
}

void TweenWorld::SetPaused(TweenState& tween, bool paused) {
    if (Refuse(tween, paused ? "Pause" : "Play")) return;
    tween.playing = !paused;
}

void TweenWorld::Restart(TweenState& tween, bool includeDelay, bool play) {
    if (Refuse(tween, play ? "Restart" : "Rewind")) return;
    // Puts back the start value without events. A tween that has not started has nothing to put
    // back.
    if (tween.started) MoveTo(tween, 0.0, false);
    if (!tween.Alive()) return;
    tween.position = 0.0;
    tween.completedLoops = 0;
    // For a zero-length tween position 0 is also the end, so MoveTo has just set this; left set,
    // Update would skip the tween.
    tween.complete = false;
    tween.freshPass = true;
    tween.delayElapsed = includeDelay ? 0.0 : tween.delay;
    tween.playing = play;
}

void TweenWorld::Complete(TweenState& tween) {
    if (Refuse(tween, "Complete")) return;
    Finish(tween);
}

void TweenWorld::Kill(TweenState& tween, bool complete) {
    // Finish may already have killed the tween through autoKill, and KillNow then does nothing.
    // Nested tweens are not refused here, so one can be taken out of its sequence.
    if (complete) Finish(tween);
    KillNow(tween);
}

void TweenWorld::Goto(TweenState& tween, double seconds, bool andPlay) {
    if (Refuse(tween, "Goto")) return;
    // A jump to the end or beyond fires the completion events and does not read andPlay. A jump to
    // an earlier position is silent. The seconds do not count the delay.
    if (IsEnd(seconds, tween.PlayLength())) {
        Finish(tween);
        return;
    }
    tween.delayElapsed = tween.delay;
    if (!tween.started && !Start(tween)) return;
    MoveTo(tween, std::max(0.0, seconds), false);
    tween.playing = andPlay;
}

// --- sequences ----------------------------------------------------------------------

void TweenWorld::AddToSequence(TweenState& sequence, Place place, double atSeconds, TweenState* child,
                               std::function<void()> callback) {
    const char* refusal = nullptr;
    // The item list must not change after the start, because DriveItems holds a reference to it
    // while callbacks run.
    if (sequence.started) {
        refusal = "the sequence has already started";
    } else if (child == &sequence) {
        refusal = "a sequence cannot hold itself";
    } else if (child && child->nested) {
        refusal = "the tween is already in a sequence";
    } else if (child && child->started) {
        refusal = "the tween has already started";
    } else if (!child && !callback) {
        refusal = "the tween has ended or the callback is empty";
    }
    if (refusal) {
        Log::Error(std::string("tweens: cannot add to a sequence: ") + refusal);
        return;
    }
    if (child && child->speedBased) {
        Log::Warning("tweens: a speed-based tween in a sequence plays its speed as a duration");
        // The distance is known only once the child has started, but the sequence needs its length
        // now.
        child->speedBased = false;
    }
    if (child && child->loops < 0) {
        Log::Warning("tweens: a tween with endless loops plays one loop inside a sequence");
        child->loops = 1;
    }
    const double span = child ? child->Span() : 0.0;
    double start = 0.0;
    switch (place) {
        // Append A of 1 s and B of 2 s: B starts at 1 and the sequence lasts 3 s. Joining C of 4 s
        // also starts it at 1, which extends the sequence to 5 s.
        case Place::Append: start = sequence.duration; break;
        case Place::Join: start = sequence.lastInsertStart; break;
        case Place::Insert: start = std::max(0.0, atSeconds); break;
        case Place::Prepend:
            // Everything already present moves back by the length of the new item, which takes the
            // start at 0.
            for (SequenceItem& item : sequence.items) item.start += span;
            sequence.duration += static_cast<float>(span);
            break;
    }
    SequenceItem item;
    item.start = start;
    item.span = span;
    item.callback = std::move(callback);
    if (child) {
        item.slot = child->slot;
        item.serial = child->serial;
        child->nested = true;
    }
    // Upper bound places the item after those with the same start, so they run in the order they
    // were added.
    auto at = std::upper_bound(sequence.items.begin(), sequence.items.end(), start,
                               [](double s, const SequenceItem& other) { return s < other.start; });
    sequence.items.insert(at, std::move(item));
    sequence.duration = std::max(sequence.duration, static_cast<float>(start + span));
    sequence.lastInsertStart = start;
}

void TweenWorld::AddInterval(TweenState& sequence, double seconds, bool prepend) {
    if (sequence.started) {
        Log::Error("tweens: cannot add an interval: the sequence has already started");
        return;
    }
    seconds = std::max(0.0, seconds);
    if (prepend) {
        // The join point shifts along with the items, so a following Join still lines up with the
        // last one added. An interval at the end only extends the duration: after 3 s plus 0.5 s,
        // the next Append starts at 3.5.
        for (SequenceItem& item : sequence.items) item.start += seconds;
        sequence.lastInsertStart += seconds;
    }
    sequence.duration += static_cast<float>(seconds);
}

// --- many tweens --------------------------------------------------------------------

std::vector<TweenState*> TweenWorld::Matching(const TweenMatch& match) {
    // A snapshot, so callbacks may create tweens while the caller goes through it. The pointers
    // hold because ended slots are not released until Compact.
    std::vector<TweenState*> found;
    for (const auto& slot : slots_) {
        if (slot->Alive() && match.Matches(*slot)) found.push_back(slot.get());
    }
    // Top-level tweens first: ending a sequence ends its nested tweens with it.
    std::stable_partition(found.begin(), found.end(), [](const TweenState* t) { return !t->nested; });
    return found;
}

int TweenWorld::Kill(const TweenMatch& match, bool complete) {
    int count = 0;
    for (TweenState* tween : Matching(match)) {
        if (!tween->Alive()) continue;  // ended by an earlier one's callbacks or its sequence
        Kill(*tween, complete);
        ++count;
    }
    return count;
}

int TweenWorld::Complete(const TweenMatch& match) {
    int count = 0;
    for (TweenState* tween : Matching(match)) {
        // Nested tweens are passed over without the warning that the single-tween call logs.
        if (!tween->Alive() || tween->nested || tween->complete) continue;
        Finish(*tween);
        ++count;
    }
    return count;
}

int TweenWorld::SetPaused(const TweenMatch& match, bool paused) {
    int count = 0;
    for (TweenState* tween : Matching(match)) {
        // playing differs from paused when the tween is already in the wanted state, so only real
        // changes are counted.
        if (tween->nested || tween->playing != paused) continue;
        tween->playing = !paused;
        ++count;
    }
    return count;
}

bool TweenWorld::IsTweening(const TweenMatch& match, bool playingOnly) const {
    for (const auto& slot : slots_) {
        const TweenState& tween = *slot;
        if (!tween.Alive() || tween.complete || !match.Matches(tween)) continue;
        // A nested tween is moved by its sequence, so its own playing flag is not asked.
        if (!playingOnly || tween.nested || tween.playing) return true;
    }
    return false;
}

int TweenWorld::ActiveCount() const {
    int count = 0;
    // Paused tweens count too, as do completed ones that were kept alive.
    for (const auto& slot : slots_) count += slot->Alive() && !slot->nested ? 1 : 0;
    return count;
}

}  // namespace engine::detail
