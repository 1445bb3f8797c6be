// Playing a toy's own animations on its skeleton, track by track. A toy without its
// skeleton, or a skeleton without the animation, plays nothing (and nothing is logged):
// the toy's logic runs on all the same.
//
//   ToySkeleton::Play(skeletonAnimation, 0, jumpAnim, false);          // replaces the track's
//   ToySkeleton::Play(skeletonAnimation, 0, idleAnim, true, true);     // queued after it
//   const float seconds = ToySkeleton::Length(skeletonAnimation, jumpAnim, 0.3f);
#pragma once

#include <memory>

#include "game/framework/animation/SpineAni.h"

namespace engine {
class SkeletonAnimation;
class TrackEntry;
}  // namespace engine

namespace ToySkeleton {

// Sets the animation on the track (add: queues it, starting `delay` after the one before);
// the track entry, or null when there is nothing to play.
std::shared_ptr<engine::TrackEntry> Play(engine::SkeletonAnimation* skeleton, int track, const AnimationReference& animation,
                                         bool loop, bool add = false, float delay = 0.0f);
// The animation's length on that skeleton, else `fallback`.
float Length(const engine::SkeletonAnimation* skeleton, const AnimationReference& animation, float fallback);

}  // namespace ToySkeleton
