/*
 * Plays and measures a toy's animations by name, checking the skeleton and the clip first so that
 * a missing one is passed over quietly.
 */
#include "game/toys/base/ToySkeleton.h"

#include "engine/skeleton/Animation.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonComponent.h"

namespace ToySkeleton {

std::shared_ptr<engine::TrackEntry> Play(engine::SkeletonAnimation* skeleton, int track, const AnimationReference& animation,
                                         bool loop, bool add, float delay) {
    if (skeleton == nullptr || !animation) return nullptr;
    engine::AnimationState* tracks = skeleton->GetAnimationState();
    const engine::Skeleton* pose = skeleton->GetSkeleton();
    if (tracks == nullptr || pose == nullptr || !pose->Data().FindAnimation(animation->animationName)) return nullptr;
    // The delay counts for a queued animation alone; setting one replaces the track's at once and
    // ignores it.
    return add ? tracks->AddAnimation(track, animation->animationName, loop, delay)
               : tracks->SetAnimation(track, animation->animationName, loop);
}

float Length(const engine::SkeletonAnimation* skeleton, const AnimationReference& animation, float fallback) {
    const engine::Skeleton* pose = skeleton ? skeleton->GetSkeleton() : nullptr;
    if (pose == nullptr || !animation) return fallback;
    const auto clip = pose->Data().FindAnimation(animation->animationName);
    // The fallback stands for a missing clip; a clip of zero length still returns 0.
    return clip ? clip->Duration() : fallback;
}

}  // namespace ToySkeleton
