#include "game/framework/sound/SoundController.h"

#include <algorithm>

#include "engine/audio/AudioSettings.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace {

float PitchOr(float customPitch) { return customPitch > 0.0f ? customPitch : engine::Random::Range(0.95f, 1.05f); }

engine::Tween FadeVolume(engine::AudioSource& source, float volume, float seconds) {
    return engine::Tweens::Property(
        source, [](engine::AudioSource& s) { return s.Volume(); },
        [](engine::AudioSource& s, float v) { s.SetVolume(v); }, volume, seconds);
}

}  // namespace

void SoundController::ValidAwake() {
    if (GetTransform().Parent() != nullptr) GetTransform().SetParent(nullptr);
    engine::Object::DontDestroyOnLoad(&GetGameObject());
    auto* shared = engine::GameObject::Create("OneShotSource", &GetTransform());
    oneShot_ = shared->AddComponent<engine::AudioSource>();
    oneShot_->SetPlayOnAwake(false);
}

bool SoundController::Refuses(const std::shared_ptr<engine::AudioClip>& clip, bool ignoreSceneTransitionMuting) const {
    if (clip == nullptr) return true;
    return sfxFadedOut_ && !ignoreSceneTransitionMuting;
}

SoundSource* SoundController::TakePooledSource() {
    if (!pool_.empty()) {
        SoundSource* sound = pool_.back();
        pool_.pop_back();
        sound->GetGameObject().SetActive(true);
        return sound;
    }
    auto* object = engine::GameObject::Create("PooledSound", &GetTransform());
    auto* sound = object->AddComponent<SoundSource>();
    sound->source = object->AddComponent<engine::AudioSource>();
    sound->source->SetPlayOnAwake(false);
    return sound;
}

void SoundController::Recycle(SoundSource* sound) {
    engine::Tweens::Kill(*sound->source);
    sound->source->Stop();
    sound->source->SetLoop(false);
    sound->GetGameObject().SetActive(false);
    pool_.push_back(sound);
}

engine::AudioSource* SoundController::SetUpSpatialAudioSource(const std::shared_ptr<engine::AudioClip>& clip,
                                                              float volume, float positionX, float fadeDuration,
                                                              float delay, float customClipDuration,
                                                              float customPitch, bool looping,
                                                              bool ignoreSceneTransitionMuting) {
    if (Refuses(clip, ignoreSceneTransitionMuting)) return nullptr;
    SoundSource* sound = TakePooledSource();
    sound->GetTransform().SetPosition({positionX, 0.0f, SPATIAL_DEPTH});
    engine::AudioSource& source = *sound->source;
    source.SetClip(clip);
    source.SetLoop(looping);
    source.SetPitch(PitchOr(customPitch));
    source.SetVolume(fadeDuration > 0.0f ? 0.0f : volume);
    if (customClipDuration > 0.0f) {
        const double start = engine::AudioSettings::DspTime() + std::max(0.0f, delay);
        source.PlayScheduled(start);
        source.SetScheduledEndTime(start + customClipDuration);
    } else if (delay > 0.0f) {
        source.PlayDelayed(delay);
    } else {
        source.Play();
    }
    if (fadeDuration > 0.0f) FadeVolume(source, volume, fadeDuration);
    playingSounds.push_back(sound);
    return &source;
}

engine::AudioSource* SoundController::SetUpOneShotAudioSource(const std::shared_ptr<engine::AudioClip>& clip,
                                                              float volume, float delay, float /*customClipDuration*/,
                                                              float customPitch, bool ignoreSceneTransitionMuting) {
    if (Refuses(clip, ignoreSceneTransitionMuting) || oneShot_ == nullptr) return nullptr;
    oneShot_->SetPitch(PitchOr(customPitch));
    if (delay > 0.0f) {
        engine::Ref<engine::AudioSource> shared = oneShot_;
        engine::Tweens::DelayedCall(delay, [shared, clip, volume] {
            if (shared) shared->PlayOneShot(clip, volume);
        }).SetTarget(oneShot_);
    } else {
        oneShot_->PlayOneShot(clip, volume);
    }
    return oneShot_;
}

void SoundController::StopAudioSource(engine::AudioSource* source) {
    if (source != nullptr) source->Stop();
}

void SoundController::FadeOutSFX() {
    sfxFadedOut_ = true;
    for (SoundSource* sound : playingSounds) {
        engine::AudioSource* source = sound->source;
        engine::Tweens::Kill(*source);
        FadeVolume(*source, 0.0f, SFX_FADE_SECONDS).OnComplete([source] { source->Stop(); });
    }
}

void SoundController::FadeInSFX() { sfxFadedOut_ = false; }

void SoundController::Update() {
    // Sources whose sound has ended go back to the pool.
    std::erase_if(playingSounds, [this](SoundSource* sound) {
        if (sound->source->IsPlayingOrScheduled() || engine::Tweens::IsTweening(*sound->source)) return false;
        Recycle(sound);
        return true;
    });
}
