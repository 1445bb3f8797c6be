// AnimationWrapper: the object through which creature states, dialogs, toys and the
// birthday party play a skeleton's animations; every operation forwards to the game's
// SpineAnimationsController.
//
//   AnimationWrapper animations;
//   animations.Init(controller);
//   animations.PlayAnimation(walk, true);
//   animations.QueueAnimation(wave, false, [] { ... } /*each completion*/, nullptr);
//   animations.PlayAnimationWithSound(singWithClip, true);   // the loop's sound stops with it
//
// A looping animation played with its sound keeps the sound looping on a pooled source
// until that animation's entry ends (replaced or cleared), which stops the sound.
#pragma once

#include <functional>
#include <vector>

#include "game/framework/animation/SpineAni.h"
#include "game/framework/animation/SpineAnimationsController.h"

class AnimationWrapper {
public:
    using Entry = SpineAnimationsController::Entry;

    SpineAnimationsController* animController = nullptr;

    AnimationWrapper& Init(SpineAnimationsController& controller) {
        animController = &controller;
        return *this;
    }

    Entry PlayAnimation(const SpineAni& ani, bool loop);
    // Queued on its track to follow the animation playing now.
    Entry QueueAnimation(const SpineAni& ani, bool loop);
    // The same; onStart runs when it starts, onComplete each time it completes.
    Entry QueueAnimation(const SpineAni& ani, bool loop, std::function<void()> onComplete,
                         std::function<void()> onStart);
    void ResetTrack(SpineTrack& track);
    // One of them, uniformly at random, looping.
    void PlayRandomAnimation(const std::vector<SpineAni>& list);
    // A random one, and another whenever it completes, without end.
    void PlayRandomLoopingAnimationsList(const std::vector<SpineAni>& list);
    void PlayRandomLoopingAnimationsListSound(const std::vector<SpineAniSound>& list);
    Entry PlayAnimationWithSound(const SpineAniSound& ani, bool loop);
};
