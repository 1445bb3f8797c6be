// AnimatorSkeletonPlayer: shows an Animator's states on a skeleton: each state its base
// layer enters plays the skeleton's animation of the same name on track 0 (looping when
// the state loops); a state the skeleton has no animation for keeps what plays.
//
//   auto* player = go->AddComponent<AnimatorSkeletonPlayer>();
//   player->animator = animator;      // e.g. states Idle, Tapped, Resting
//   player->skeleton = skeleton;      // animations "Idle" and "Tapped"
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class SkeletonAnimation;
}  // namespace engine

class AnimatorSkeletonPlayer : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SkeletonAnimation> skeleton;

    void Start() override;
    void OnDestroy() override;
    // Plays `state`'s animation when the skeleton has one; false otherwise.
    bool Show(const std::string& state, bool loop);

private:
    engine::SubscriptionId entered_ = 0;
};
