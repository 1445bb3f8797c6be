/*
 * Drives the animations and sounds of the court's cheerleaders and referee. BasketballCrowd::Start
 * initialises the figures and subscribes to the players' events; a clear shot ends in the happy
 * methods, a removal from the stage in the sad and whistle ones. A cheerleader's idle dance feeds
 * itself: IdleLoop queues a random dance and runs again when that dance completes, and a reaction
 * leads back into it through the neutral pose.
 */
#include "game/minigames/basketball/BasketballCheerleaders.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/framework/sound/SoundController.h"

namespace {

// Returns a random element, or nullptr for an empty list. The pointer leads into the list itself,
// so it must not be kept across a change to that vector.
template <class T>
const T* Pick(const std::vector<T>& list) {
    if (list.empty()) return nullptr;
    return &list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

float NeutralDelay() {
    return engine::Random::Range(BasketballAnimalBase::RANDOM_NEUTRAL_ANIM_DELAY_MIN,
                                 BasketballAnimalBase::RANDOM_NEUTRAL_ANIM_DELAY_MAX);
}

}  // namespace

// The public play methods return early when this is false, because they dereference animList and
// animController right after it. NeutralThenIdleLoop does not check and relies on its callers
// having done so.
bool BasketballCheerleader::CanPlay() const {
    const BasketballCheerleaderAnimationList* list = animList.Get();
    return GetGameObject().ActiveInHierarchy() && list != nullptr && list->IsInitialized && animController != nullptr;
}

void BasketballCheerleader::Init() {
    BasketballAnimalBase::Init();
    // Has to be set before IdleLoop, which reads it to decide whether the first dance gets its
    // sound.
    CanPlayIdleSounds = true;
    initialLocalPosition = GetTransform().LocalPosition();
    IdleLoop();
}

engine::Routine BasketballCheerleader::PlayIdleSoundAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (SoundController* sounds = SoundController::Instance()) {
        sounds->PlayMinigameSpatialSoundOnce(MinigameSounds::BasketballCheerleaderIdle,
                                             {.isSpatial = true, .positionX = GetTransform().Position().x});
    }
}

void BasketballCheerleader::IdleLoop() {
    if (!CanPlay()) return;
    BasketballCheerleaderAnimationList& list = *animList.Get();
    Queue(list.idle, true, 0.0f);
    const CheerleaderSpineAnimation* picked = Pick(list.idleAnimations);
    if (picked == nullptr || !picked->animation.IsSet()) return;
    if (picked->hasSound && CanPlayIdleSounds) {
        // The dance is queued behind the plain idle, so its sound is held back by that idle's
        // duration: a 2 s idle delays it by 2 s. If the duration can't be found it stays 0.
        float idleLength = 0.0f;
        if (engine::SkeletonComponent* body = skeleton.Get(); body && body->GetSkeletonData() && list.idle.IsSet()) {
            if (auto animation = body->GetSkeletonData()->FindAnimation(list.idle.refAni->animationName)) {
                idleLength = animation->Duration();
            }
        }
        StartCoroutine(PlayIdleSoundAfter(idleLength));
    }
    auto entry = animController->AddToPlaySequence(picked->animation, true, 0.0f);
    if (entry) {
        engine::Ref<BasketballCheerleader> self = this;
        // A completed dance picks the next one. The Ref is tested first in case the cheerleader is
        // gone by then.
        entry->OnComplete() += [self](engine::TrackEntry&) {
            if (self) self->IdleLoop();
        };
    }
}

void BasketballCheerleader::NeutralThenIdleLoop() {
    BasketballCheerleaderAnimationList& list = *animList.Get();
    if (!list.neutral.IsSet()) return;
    auto entry = animController->AddToPlaySequence(list.neutral, true, NeutralDelay());
    if (!entry) return;
    engine::Ref<BasketballCheerleader> self = this;
    // IdleLoop runs when neutral starts, not right away: it starts its sound timer at once, and
    // that timer would otherwise run during the random delay before neutral.
    entry->OnStart() += [self](engine::TrackEntry&) {
        if (self) self->IdleLoop();
    };
}

// The argument is ignored. With no happy animation listed, the figure still goes on to neutral and
// back to the idle loop.
void BasketballCheerleader::PlayHappyAnimation(bool) {
    if (!CanPlay()) return;
    BasketballCheerleaderAnimationList& list = *animList.Get();
    animController->ResetTrack(list.TrackEmotion ? list.TrackEmotion->index : static_cast<int>(AnimationTrack::Emotion));
    if (const CheerleaderSpineAnimation* happy = Pick(list.cheerleaderHappyAnimations)) Play(happy->animation, happy->isLooping);
    NeutralThenIdleLoop();
}

void BasketballCheerleader::PlaySadAnimation() {
    if (!CanPlay()) return;
    BasketballCheerleaderAnimationList& list = *animList.Get();
    animController->ResetTrack(list.TrackEmotion ? list.TrackEmotion->index : static_cast<int>(AnimationTrack::Emotion));
    Play(list.idle, true);
    if (const CheerleaderSpineAnimation* sad = Pick(list.cheerleaderSadAnimations)) Play(sad->animation, false);
    NeutralThenIdleLoop();
}

bool BasketballReferee::CanPlay() const {
    const BasketballRefereeAnimationList* list = animList.Get();
    return GetGameObject().ActiveInHierarchy() && list != nullptr && list->IsInitialized && animController != nullptr;
}

void BasketballReferee::PlayWhistleAnimation() {
    if (!CanPlay()) return;
    BasketballRefereeAnimationList& list = *animList.Get();
    animController->ResetTrack(list.TrackEmotion ? list.TrackEmotion->index : static_cast<int>(AnimationTrack::Emotion));
    Play(list.whistleAndYellowCard.animation, false);
    // The referee needs no callback to settle down: idle and then neutral follow the whistle,
    // while neutral and then idle follow a cheer.
    Queue(list.idle, true, 0.0f);
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayMinigameSound(MinigameSounds::BasketballReferee);
    Queue(list.neutral, true, 0.0f);
}

void BasketballReferee::PlayHappyAnimation() {
    if (!CanPlay()) return;
    BasketballRefereeAnimationList& list = *animList.Get();
    animController->ResetTrack(list.TrackEmotion ? list.TrackEmotion->index : static_cast<int>(AnimationTrack::Emotion));
    if (const RefereeSpineAnimation* happy = Pick(list.refereeHappyAnimations)) Play(happy->animation, false);
    Queue(list.neutral, true, 0.0f);
    Queue(list.idle, true, 0.0f);
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayAnimalSound(AnimalSounds::AnimalYaaYY);
}

void BasketballCrowd::Start() {
    for (const auto& figure : cheerleaders) {
        if (BasketballCheerleader* live = figure.Get()) live->Init();
    }
    if (BasketballReferee* live = referee.Get()) live->Init();
    // The handlers hold a Ref and test it, so a shot reported after the crowd is gone does
    // nothing.
    engine::Ref<BasketballCrowd> self = this;
    for (const auto& player : players) {
        if (BasketballPlayer* live = player.Get()) {
            live->OnClearShot += [self](engine::Vector3) {
                if (self) self->Cheer();
            };
            live->OnRemoveFromStage += [self](BasketballPlayer*) {
                if (self) self->Sulk();
            };
        }
    }
}

void BasketballCrowd::Cheer() {
    for (const auto& figure : cheerleaders) {
        if (BasketballCheerleader* live = figure.Get()) live->PlayHappyAnimation();
    }
    if (BasketballReferee* live = referee.Get()) live->PlayHappyAnimation();
}

void BasketballCrowd::Sulk() {
    for (const auto& figure : cheerleaders) {
        if (BasketballCheerleader* live = figure.Get()) live->PlaySadAnimation();
    }
    if (BasketballReferee* live = referee.Get()) live->PlayWhistleAnimation();
}
