// TweenWorld: every tween of one engine lifetime, and the timeline that plays them.
// Internal to the tween library: game code uses Tweens (Tweens.h) and Tween handles.
//
// Tweens live in slots reused after they end; a handle names a slot and the serial the
// tween got at creation (serials are never reused, not even across engine resets), so a
// stale handle finds nothing. Slots are released only at the start of Update, never
// inside a callback, so a tween that a callback kills stays readable until the step ends.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/tween/TweenState.h"

namespace engine::detail {

// Which tweens a bulk call (Kill, IsTweening, ...) applies to.
struct TweenMatch {
    enum class Kind : std::uint8_t { All, Object, IntId, StringId };
    Kind kind = Kind::All;
    ObjectId object;
    int intId = 0;
    std::string_view stringId;

    // A tween matches an object when it is the tween's target, or the target's game object.
    bool Matches(const TweenState& tween) const;
};

class TweenWorld {
public:
    // The world of the current engine lifetime; a new one after every Engine::Initialize.
    static TweenWorld& Current();

    TweenWorld() = default;
    TweenWorld(const TweenWorld&) = delete;
    TweenWorld& operator=(const TweenWorld&) = delete;

    TweenState& Create(TweenKind kind, std::unique_ptr<TweenPlugin> plugin, float duration);
    TweenState* Find(std::uint32_t slot, std::uint64_t serial);

    template <typename Handle>
    static Handle HandleOf(const TweenState& tween) {
        Handle handle;
        handle.slot_ = tween.slot;
        handle.serial_ = tween.serial;
        return handle;
    }
    static TweenState* StateOf(const TweenRef& handle) { return Current().Find(handle.slot_, handle.serial_); }

    // Advances every playing tween; unscaled tweens take the second time.
    void Update(float deltaTime, float unscaledDeltaTime);

    // --- one tween ---
    void SetPaused(TweenState& tween, bool paused);
    void Restart(TweenState& tween, bool includeDelay, bool play);
    void Complete(TweenState& tween);
    void Kill(TweenState& tween, bool complete);
    void Goto(TweenState& tween, double seconds, bool andPlay);

    // --- sequences ---
    enum class Place : std::uint8_t { Append, Prepend, Join, Insert };
    // Adds a nested tween, or a callback when child is null.
    void AddToSequence(TweenState& sequence, Place place, double atSeconds, TweenState* child,
                       std::function<void()> callback);
    void AddInterval(TweenState& sequence, double seconds, bool prepend);

    // --- many tweens ---
    int Kill(const TweenMatch& match, bool complete);
    int Complete(const TweenMatch& match);
    int SetPaused(const TweenMatch& match, bool paused);
    bool IsTweening(const TweenMatch& match, bool playingOnly) const;
    // Live tweens that are not nested in a sequence.
    int ActiveCount() const;

    Ease DefaultEase() const { return defaultEase_; }
    void SetDefaultEase(Ease ease) { defaultEase_ = ease; }

private:
    struct LoopPoint {
        int loop;
        double u;  // 0..1 within the loop
    };

    void Compact();
    std::vector<TweenState*> Matching(const TweenMatch& match);
    bool Refuse(const TweenState& tween, const char* operation) const;
    void Advance(TweenState& tween, double step);
    bool Start(TweenState& tween);
    void MoveTo(TweenState& tween, double position, bool fire);
    void ShowTweener(TweenState& tween, double position);
    void MoveSequence(TweenState& sequence, double from, double to, bool fire);
    void DriveItems(TweenState& sequence, double from, double to, bool fire, bool includeStart);
    void ResetItems(TweenState& sequence);
    void NestedForward(TweenState& child, double time, bool fire);
    void NestedBackward(TweenState& child, double time);
    void Finish(TweenState& tween);
    void KillNow(TweenState& tween);
    void Fire(TweenState& tween, TweenEvent event);
    TweenState* Resolve(const SequenceItem& item);
    LoopPoint PointAt(const TweenState& tween, double position) const;
    int LoopsDoneAt(const TweenState& tween, double position) const;
    float Progress(const TweenState& tween, double u) const;
    double LocalTime(const TweenState& sequence, const LoopPoint& point) const;

    std::vector<std::unique_ptr<TweenState>> slots_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> roots_;  // slots of top-level tweens, in creation order
    bool updating_ = false;
    bool systemAdded_ = false;
    Ease defaultEase_ = Ease::OutQuad;
};

}  // namespace engine::detail
