// SoundController: the game's sound effects. Each sound area (UI, creatures, toys, ...)
// has a list of SoundBase<T> entries, turned into a map kind -> clips; a kind plays one of
// its clips, a random one unless an index is given. Positioned and looping sounds play on
// pooled sources (listed in playingSounds until they end), the others once on one shared
// source.
//
//   auto* sounds = SoundController::Instance();
//   sounds->FadeOutSFX();          // at a scene cover: new sounds are refused ...
//   sounds->FadeInSFX();           // ... until the uncover, unless they ignore it
//
// The areas' typed play members sit on top of the generic members below; this holds the
// generic part, the two kinds of source and the fade.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/framework/EnumNames.h"
#include "game/framework/singletons/Singleton.h"
#include "game/framework/sound/SoundBase.h"

// A pooled source of the controller, placed where its sound is heard.
class SoundSource : public engine::Behaviour {
public:
    engine::AudioSource* source = nullptr;
};

class SoundController : public Singleton<SoundController> {
public:
    template <typename T>
    using SoundsMap = std::map<T, const SoundClips*>;

    static constexpr float SPATIAL_DEPTH = -5.5f;
    static constexpr float SFX_FADE_SECONDS = 0.5f;

    std::vector<SoundSource*> playingSounds;

    engine::AudioSource* SetUpSpatialAudioSource(const std::shared_ptr<engine::AudioClip>& clip, float volume,
                                                 float positionX, float fadeDuration, float delay,
                                                 float customClipDuration, float customPitch, bool looping,
                                                 bool ignoreSceneTransitionMuting);
    engine::AudioSource* SetUpOneShotAudioSource(const std::shared_ptr<engine::AudioClip>& clip, float volume,
                                                 float delay, float customClipDuration, float customPitch,
                                                 bool ignoreSceneTransitionMuting);
    void StopAudioSource(engine::AudioSource* source);

    // Fades every sound effect out (then stops them) and refuses new ones until FadeInSFX.
    void FadeOutSFX();
    void FadeInSFX();
    bool SFXFadedOut() const { return sfxFadedOut_; }

    void Update() override;

protected:
    void ValidAwake() override;

    // Adds kind -> clips for every entry in order; a kind listed twice stops the building
    // there with an error (the entries before it stay).
    template <typename T, typename Entry>
    void InitSoundsMap(SoundsMap<T>& map, const std::vector<Entry>& sounds);

    // Whether a pooled source plays one of the kind's clips now.
    template <typename T>
    bool IsSpatialSoundPlaying(const SoundsMap<T>& sounds, T soundType) const;

    template <typename T>
    engine::AudioSource* PlaySound(const SoundsMap<T>& sounds, T soundType, float volume, bool isSpatial,
                                   float positionX, float delay, float customClipDuration, float customPitch,
                                   float fadeDuration, bool isLooping, bool ignoreSceneTransitionMuting,
                                   int index = -1);

private:
    bool Refuses(const std::shared_ptr<engine::AudioClip>& clip, bool ignoreSceneTransitionMuting) const;
    SoundSource* TakePooledSource();
    void Recycle(SoundSource* sound);

    engine::AudioSource* oneShot_ = nullptr;
    std::vector<SoundSource*> pool_;
    bool sfxFadedOut_ = false;
};

// ----------------------------------------------------------------------------------

template <typename T, typename Entry>
void SoundController::InitSoundsMap(SoundsMap<T>& map, const std::vector<Entry>& sounds) {
    for (const Entry& entry : sounds) {
        const SoundBase<T>& sound = entry;
        const auto [it, added] = map.emplace(sound.Type(), &sound.Clips());
        if (!added) {
            engine::Log::Error("An item with the same key has already been added. Key: " + EnumName(sound.Type()));
            return;
        }
    }
}

template <typename T>
bool SoundController::IsSpatialSoundPlaying(const SoundsMap<T>& sounds, T soundType) const {
    const auto it = sounds.find(soundType);
    if (it == sounds.end()) return false;
    for (const SoundSource* sound : playingSounds) {
        if (sound == nullptr || sound->source == nullptr || !sound->source->IsPlaying()) continue;
        for (const auto& clip : *it->second) {
            if (clip != nullptr && clip == sound->source->Clip()) return true;
        }
    }
    return false;
}

template <typename T>
engine::AudioSource* SoundController::PlaySound(const SoundsMap<T>& sounds, T soundType, float volume,
                                                bool isSpatial, float positionX, float delay,
                                                float customClipDuration, float customPitch, float fadeDuration,
                                                bool isLooping, bool ignoreSceneTransitionMuting, int index) {
    const auto it = sounds.find(soundType);
    if (it == sounds.end()) {
        engine::Log::Error(EnumName(soundType) + " sound was not found in dictionary!");
        return nullptr;
    }
    const SoundClips& clips = *it->second;
    std::shared_ptr<engine::AudioClip> clip;
    if (index == -1 || index >= static_cast<int>(clips.size()) || index < 0) {
        if (!clips.empty()) clip = clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
    } else {
        clip = clips[static_cast<std::size_t>(index)];
    }
    if (isSpatial || isLooping) {
        return SetUpSpatialAudioSource(clip, volume, positionX, fadeDuration, delay, customClipDuration, customPitch,
                                       isLooping, ignoreSceneTransitionMuting);
    }
    return SetUpOneShotAudioSource(clip, volume, delay, customClipDuration, customPitch, ignoreSceneTransitionMuting);
}
