/*
 * Forwards playback requests to the SpineAnimationsController given to Init, which must come first
 * because the pointer is used unchecked. The wrapper does not own the controller, so the
 * controller has to outlive it. Only PlayAnimationWithSound adds behaviour of its own, tying a
 * looping clip to the life of its track entry.
 */
#include "game/framework/animation/AnimationWrapper.h"

#include "engine/core/Object.h"
#include "game/framework/sound/SoundController.h"

AnimationWrapper::Entry AnimationWrapper::PlayAnimation(const SpineAni& ani, bool loop) {
    return animController->PlayAnimation(ani, loop);
}

AnimationWrapper::Entry AnimationWrapper::QueueAnimation(const SpineAni& ani, bool loop) {
    return animController->AddToPlaySequence(ani, loop, 0.0f);
}

AnimationWrapper::Entry AnimationWrapper::QueueAnimation(const SpineAni& ani, bool loop,
                                                         std::function<void()> onComplete,
                                                         std::function<void()> onStart) {
    SpineAnimationsController::Callback complete;
    SpineAnimationsController::Callback start;
    // Wrapping an empty std::function would give a callback that looks set but throws
    // std::bad_function_call when run, so empty ones stay unset.
    if (onComplete) complete = [onComplete = std::move(onComplete)](engine::TrackEntry&) { onComplete(); };
    if (onStart) start = [onStart = std::move(onStart)](engine::TrackEntry&) { onStart(); };
    return animController->AddToPlaySequence(ani, std::move(complete), std::move(start), 0.0f, loop);
}

void AnimationWrapper::ResetTrack(SpineTrack& track) { animController->ResetTrack(track); }

void AnimationWrapper::PlayRandomAnimation(const std::vector<SpineAni>& list) {
    animController->PlayRandomAnimation(list, true);
}

void AnimationWrapper::PlayRandomLoopingAnimationsList(const std::vector<SpineAni>& list) {
    animController->LoopPlayAnimationList(list);
}

void AnimationWrapper::PlayRandomLoopingAnimationsListSound(const std::vector<SpineAniSound>& list) {
    animController->LoopPlayAnimationListSound(list);
}

AnimationWrapper::Entry AnimationWrapper::PlayAnimationWithSound(const SpineAniSound& ani, bool loop) {
    SoundHandle sound;
    SoundController* sounds = SoundController::Instance();
    if (ani.Clip() != nullptr && sounds != nullptr) {
        sound = sounds->PlayAudioClip(std::const_pointer_cast<engine::AudioClip>(ani.Clip()), {.isLooping = loop});
    }
    Entry entry = animController->PlayAnimation(ani, loop);
    // Only loops need a stop handler, since a clip played once runs out by itself.
    if (loop && ani.Clip() != nullptr && entry != nullptr) {
        // The handle is captured by value because this runs long after the function has returned.
        // The SoundController is looked up again, as it may be gone by then.
        entry->OnEnd() += [sound](engine::TrackEntry&) {
            SoundController* controller = SoundController::Instance();
            if (controller != nullptr) controller->StopAudioSource(sound);
        };
    }
    return entry;
}
