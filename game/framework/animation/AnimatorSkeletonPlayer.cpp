/*
 * Mirrors layer 0 of an Animator on a skeleton by playing the animation that has the same name as
 * the entered state. Start subscribes to state changes and OnDestroy unsubscribes.
 */
#include "game/framework/animation/AnimatorSkeletonPlayer.h"

#include <string>

#include "engine/animator/Animator.h"
#include "engine/skeleton/SkeletonComponent.h"

void AnimatorSkeletonPlayer::Start() {
    engine::Animator* states = animator.Get();
    if (states == nullptr) return;
    engine::Ref<AnimatorSkeletonPlayer> self = this;
    entered_ = states->StateEntered() += [self](int layer, const std::string& state) {
        AnimatorSkeletonPlayer* player = self.Get();
        if (player == nullptr || layer != 0 || !player->animator) return;
        player->Show(state, player->animator->GetCurrentStateInfo(0).loop);
    };
    // The state that is already active raises no further event for this new subscriber, so it is
    // shown by hand.
    const engine::AnimatorStateInfo now = states->GetCurrentStateInfo(0);
    Show(now.name, now.loop);
}

void AnimatorSkeletonPlayer::OnDestroy() {
    if (engine::Animator* states = animator.Get(); states != nullptr && entered_ != 0) states->StateEntered() -= entered_;
    entered_ = 0;
}

bool AnimatorSkeletonPlayer::Show(const std::string& state, bool loop) {
    engine::SkeletonAnimation* body = skeleton.Get();
    if (body == nullptr || state.empty()) return false;
    body->Initialize(false);
    // States without an animation of that name are skipped, and whatever is playing continues.
    if (!body->IsValid() || !body->GetSkeletonData()->FindAnimation(state)) return false;
    body->GetAnimationState()->SetAnimation(0, state, loop);
    return true;
}
