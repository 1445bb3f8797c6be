// AnimationState: plays animations on numbered tracks and poses a skeleton with them.
//
//   AnimationState state(skeletonData);
//   auto walk = state.SetAnimation(0, "walk", true);       // replaces track 0's animation
//   walk->OnComplete() += [](TrackEntry& e) { ... };       // at the end of every loop
//   state.AddAnimation(0, "wave", false, 0.5f);            // 0.5 s after walk's current loop ends
//   state.AddEmptyAnimation(0, 0.2f, 0.0f);                // then mix back to the setup pose
//   state.Update(Time::DeltaTime());
//   state.Apply(skeleton);
//   skeleton.UpdateWorldTransform();
//
// Tracks apply in increasing number; a higher track blends over the lower ones by its
// entry's alpha. Queued entries follow the last entry of their track: a delay above 0
// starts them that long after the previous entry's end (for a looping one, the end of
// the loop running when queued); a delay of 0 or less starts them that much before the
// end, less the mix duration, so that the mix ends by the end. Delays count in the
// previous entry's own track time. An entry replaced by one with a mix duration above 0
// fades out over that time (default mixes come from AnimationStateData); whatever only the
// replaced entry keyed returns to the setup pose.
//
// Events (on the entry, then the same on the state): start when an entry begins to play
// (raised in the next Update, so handlers added right after SetAnimation see it),
// interrupt when another replaces it, end when it stops being applied, dispose once it
// is dropped (its handlers are cleared then), complete each time it reaches its end
// (every loop), and its animation's timed events as play crosses them. Events are raised
// after the state is consistent, so handlers may set, add or clear animations. Mixing-out
// entries raise no timed events. An entry of the empty animation is complete at once.
//
// Times within TIME_EPSILON of a key, an end or a start count as reached, so that frame
// steps adding up to such a time in float arithmetic (ten 0.1 s frames) do reach it.
//
// Our own runtime: Debian packages no 2D skeletal-animation runtime.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

class Skeleton;

inline constexpr double TIME_EPSILON = 1e-5;  // seconds

class TrackEntry {
public:
    using EntryEvent = Event<TrackEntry&>;
    using TimedEvent = Event<TrackEntry&, const SkeletonEvent&>;

    const std::shared_ptr<const Animation>& GetAnimation() const { return animation_; }
    bool IsEmptyAnimation() const { return animation_ == Animation::Empty(); }
    int TrackIndex() const { return trackIndex_; }

    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    // While queued: the previous entry's track time at which this one starts. While
    // current: seconds left before its track time starts to run.
    float Delay() const { return static_cast<float>(delay_); }
    void SetDelay(float seconds) { delay_ = seconds; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }
    // Seconds played, scaled by the time scales; loops keep counting up.
    float TrackTime() const { return static_cast<float>(trackTime_); }
    void SetTrackTime(float seconds) { trackTime_ = seconds; }
    // The track is cleared when its last entry reaches this track time (infinite unless set).
    float TrackEnd() const { return static_cast<float>(trackEnd_); }
    void SetTrackEnd(float seconds) { trackEnd_ = seconds; }
    // The part of the animation played, in animation time; the end defaults to its duration.
    float AnimationStart() const { return animationStart_; }
    void SetAnimationStart(float seconds) { animationStart_ = seconds; }
    float AnimationEnd() const { return animationEnd_; }
    void SetAnimationEnd(float seconds) { animationEnd_ = seconds; }
    // AnimationEnd - AnimationStart.
    float Duration() const { return animationEnd_ - animationStart_; }
    // The animation time posed now (wrapped for loops, held at the end otherwise).
    float AnimationTime() const;
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha; }
    float MixDuration() const { return mixDuration_; }
    void SetMixDuration(float seconds) { mixDuration_ = seconds; }
    float MixTime() const { return static_cast<float>(mixTime_); }
    // Moves a running cross-fade along (a value at or past MixDuration ends it).
    void SetMixTime(float seconds) { mixTime_ = seconds; }

    // Track time has reached the duration (at once for the empty animation).
    bool IsComplete() const { return trackTime_ + TIME_EPSILON >= Duration(); }
    bool IsDisposed() const { return disposed_; }
    const std::shared_ptr<TrackEntry>& Next() const { return next_; }
    const std::shared_ptr<TrackEntry>& MixingFrom() const { return mixingFrom_; }

    EntryEvent& OnStart() { return start_; }
    EntryEvent& OnInterrupt() { return interrupt_; }
    EntryEvent& OnEnd() { return end_; }
    EntryEvent& OnDispose() { return dispose_; }
    EntryEvent& OnComplete() { return complete_; }
    TimedEvent& OnEvent() { return event_; }

    // Made by AnimationState.
    TrackEntry(int trackIndex, std::shared_ptr<const Animation> animation, bool loop);

private:
    friend class AnimationState;

    std::shared_ptr<const Animation> animation_;
    int trackIndex_;
    bool loop_;
    bool startPending_ = true;
    bool started_ = false;
    bool advanced_ = false;
    bool disposed_ = false;
    double delay_ = 0.0;
    double trackTime_ = 0.0;
    double trackEnd_ = std::numeric_limits<double>::infinity();
    double mixTime_ = 0.0;
    float timeScale_ = 1.0f;
    float animationStart_ = 0.0f;
    float animationEnd_ = 0.0f;
    float alpha_ = 1.0f;
    float mixDuration_ = 0.0f;
    std::shared_ptr<TrackEntry> next_;
    std::shared_ptr<TrackEntry> mixingFrom_;
    EntryEvent start_, interrupt_, end_, dispose_, complete_;
    TimedEvent event_;
};

// Mix durations between pairs of animations, and the default for other pairs.
class AnimationStateData {
public:
    explicit AnimationStateData(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

    const std::shared_ptr<const SkeletonData>& SkeletonDataPtr() const { return data_; }
    float DefaultMix() const { return defaultMix_; }
    void SetDefaultMix(float seconds) { defaultMix_ = seconds; }
    // False (logged) when either animation is unknown.
    bool SetMix(std::string_view from, std::string_view to, float seconds);
    float GetMix(const Animation* from, const Animation* to) const;

private:
    struct Mix {
        const Animation* from;
        const Animation* to;
        float seconds;
    };
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Mix> mixes_;
    float defaultMix_ = 0.0f;
};

class AnimationState {
public:
    using Entry = std::shared_ptr<TrackEntry>;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    explicit AnimationState(std::shared_ptr<AnimationStateData> data);
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    AnimationStateData& Data() { return *data_; }

    // Null (logged) for an unknown animation or a negative track.
    Entry SetAnimation(int track, std::string_view animationName, bool loop);
    Entry SetAnimation(int track, std::shared_ptr<const Animation> animation, bool loop);
    Entry AddAnimation(int track, std::string_view animationName, bool loop, float delay);
    Entry AddAnimation(int track, std::shared_ptr<const Animation> animation, bool loop, float delay);
    // The empty animation mixes what the track showed back to the setup pose over
    // `mixDuration`, then the track is cleared.
    Entry SetEmptyAnimation(int track, float mixDuration);
    Entry AddEmptyAnimation(int track, float mixDuration, float delay);
    void SetEmptyAnimations(float mixDuration);
    // Drops the track's entries; the skeleton keeps its current pose.
    void ClearTrack(int track);
    void ClearTracks();

    // Null when nothing plays on the track.
    Entry GetCurrent(int track) const;
    int TrackCount() const { return static_cast<int>(tracks_.size()); }

    // Scales every track's time.
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }

    // Advances every track by `deltaSeconds` (negative counts as 0) and raises events.
    void Update(float deltaSeconds);
    // Poses the skeleton from the tracks; false when nothing was applied. The skeleton must
    // be of this state's skeleton data.
    bool Apply(Skeleton& skeleton);

    TrackEntry::EntryEvent& OnStart() { return start_; }
    TrackEntry::EntryEvent& OnInterrupt() { return interrupt_; }
    TrackEntry::EntryEvent& OnEnd() { return end_; }
    TrackEntry::EntryEvent& OnDispose() { return dispose_; }
    TrackEntry::EntryEvent& OnComplete() { return complete_; }
    TrackEntry::TimedEvent& OnEvent() { return event_; }

private:
    enum class Kind : std::uint8_t { Start, Interrupt, End, Dispose, Complete, Timed };
    struct Queued {
        Kind kind;
        Entry entry;
        const SkeletonEvent* event;  // Timed only; kept alive by the entry's animation
    };

    std::shared_ptr<const Animation> FindAnimation(std::string_view name) const;
    bool ValidTrack(int track) const;
    Entry NewEntry(int track, std::shared_ptr<const Animation> animation, bool loop, const TrackEntry* previous);
    Entry LastEntry(int track) const;
    void SetCurrent(int track, const Entry& entry);
    void Enqueue(int track, const Entry& entry, float delay);
    void Advance(const Entry& entry, double delta);
    void QueueTimed(const Entry& entry, double previous, double now, bool first);
    void Queue(Kind kind, const Entry& entry, const SkeletonEvent* event = nullptr);
    void Finish(const Entry& entry);
    void DisposeQueued(TrackEntry& entry);
    void Drain();

    std::shared_ptr<AnimationStateData> data_;
    std::vector<Entry> tracks_;
    std::vector<std::shared_ptr<const Animation>> resetPending_;
    std::vector<Queued> queue_;
    std::vector<const std::string*> attachments_;
    float timeScale_ = 1.0f;
    bool draining_ = false;
    bool loggedMismatch_ = false;
    TrackEntry::EntryEvent start_, interrupt_, end_, dispose_, complete_;
    TrackEntry::TimedEvent event_;
};

}  // namespace engine
