// SpineAnimationsController: the game's playback object around one animated skeleton.
//
//   SpineAnimationsController animations(*skeletonAnimation);
//   animations.GetTrackByIndex(3).setTimeScale(0.5f);       // slow walking, for good
//   animations.PlayAnimation(walk, true);                   // plays at half speed
//   animations.AddToPlaySequence(wave, false, 0.0f);        // queued: normal speed
//   animations.LoopPlayAnimationList(idles);                // a random idle after each other
//
// Each track used through the controller has a SpineTrack, made on first use with an
// empty animation on that track. Animations set through the controller take the track's
// time scale; queued ones do not. The random operations require a non-empty list
// (std::out_of_range otherwise). Clips of SpineAniSound lists go to the clip player set
// with SetClipPlayer (the sound service), once at the start of each repetition.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "game/framework/animation/SpineAni.h"
#include "game/framework/animation/SpineTrack.h"

class SpineAnimationsController {
public:
    using Entry = std::shared_ptr<engine::TrackEntry>;
    using Callback = std::function<void(engine::TrackEntry&)>;
    // Plays a clip once at full volume, not positioned, without delay or loop.
    using ClipPlayer = std::function<void(const std::shared_ptr<const engine::AudioClip>& clip, float volume)>;

    explicit SpineAnimationsController(engine::SkeletonComponent& skeleton);
    SpineAnimationsController(const SpineAnimationsController&) = delete;
    SpineAnimationsController& operator=(const SpineAnimationsController&) = delete;

    static void SetClipPlayer(ClipPlayer player);

    // The animation state's overall time scale (1 without a skeleton).
    float TimeScale() const;
    SpineTrack& GetTrackByIndex(int index);

    Entry PlayAnimation(const SpineAni& ani, bool loop);
    // `endTime` above 0 ends (or loops) the animation at that time instead of its own end.
    Entry PlayAnimation(const AnimationReference& asset, int trackIndex, bool loop, float endTime = 0.0f);
    Entry PlayAnimationAtRandomTime(const SpineAni& ani, bool loop);

    Entry AddToPlaySequence(const AnimationReference& asset, int trackIndex, bool loop, float delay);
    Entry AddToPlaySequence(const SpineAni& ani, bool loop, float delay);
    Entry AddToPlaySequence(const SpineAni& ani, Callback completeCallback, Callback startCallback, float delay,
                            bool loop);
    // Parks an entry for a caller to watch; the controller never reads it.
    void TrackEntry(Entry entry) { trackableEntry = std::move(entry); }

    Entry PlayAnimationFromList(const std::vector<SpineAni>& list);
    void PlayRandomAnimation(const std::vector<SpineAni>& list, bool loop);
    // Plays one at random, and another at random whenever it completes, until something
    // else replaces it on its track.
    void LoopPlayAnimationList(const std::vector<SpineAni>& list);
    void LoopPlayAnimationListSound(const std::vector<SpineAniSound>& list);

    // Empties the track and leaves an empty animation as its current entry.
    void ClearTrack(SpineTrack& track);
    void ClearTrack(int index);
    // The same, after putting the skeleton back into its setup pose for one frame step.
    void ResetTrack(SpineTrack& track);
    void ResetTrack(int index);

    engine::Ref<engine::SkeletonComponent> skeletonAnimation;
    Entry trackableEntry;
    std::map<int, SpineTrack> tracks;

private:
    engine::AnimationState* State() const;
    Entry SetOnTrack(const AnimationReference& asset, int trackIndex, bool loop);
    Entry EmptyAfterClear(int index);
    Entry EmptyAfterReset(int index);
    template <typename T>
    static const T& PickAtRandom(const std::vector<T>& list);
    template <typename T>
    void LoopList(std::shared_ptr<const std::vector<T>> list);

    // Chained callbacks hold this weakly, so that none runs after the controller is gone.
    std::shared_ptr<SpineAnimationsController*> self_;
    static inline ClipPlayer clipPlayer_;
};
