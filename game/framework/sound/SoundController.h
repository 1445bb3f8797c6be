// SoundController: the game's sound effects, one service for the whole run. Each area
// (creatures, toys, mini-games, UI, ...) has a sound list asset whose entries give a kind
// its clips; a kind plays one of them, a random one unless the caller names one.
//
//   auto* sounds = SoundController::Instance();
//   sounds->PlayUISound(UISounds::ButtonClick);                       // once, shared source
//   SoundHandle hum = sounds->PlayMainRoomToySound(MainRoomToysSounds::MachineWorking,
//                                                  {.positionX = 2.0f, .isLooping = true});
//   sounds->StopAudioSourceWithFade(hum, 0.3f);
//   sounds->PlayAnimalSound(AnimalSounds::AnimalHappy, {}, 1);        // the second clip
//
// Plain requests play once on one shared source. Spatial or looping requests take a pooled
// source placed at (positionX, 0, -5.5) with a pitch drawn from 0.95..1.05 (or the
// caller's); the pool keeps 8 sources and grows while more play at once. Every Play
// returns a SoundHandle naming that one playback, or an empty handle when nothing
// started: the kind has no entry
// (logged), no clip, the effects are faded out around a scene change (every request), or
// the scene transition covers the screen (requests without ignoreSceneTransitionMuting).
//
// The sound switch is the saved indicator (IsSFXEnabled); SetSFXEnabled applies it to the
// global factor and the mixer's "SFXVolume". FadeOutSFX / FadeInSFX fade every effect out
// over half a second (then stop them all and silence the mixer) and back in.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "game/framework/CollectionExtensions.h"
#include "game/framework/EnumNames.h"
#include "game/framework/singletons/Singleton.h"
#include "game/framework/sound/SoundBase.h"
#include "game/framework/sound/SoundHandle.h"
#include "game/framework/sound/SoundListData.h"
#include "game/framework/sound/SoundTypes.h"

// A pooled source of the controller, placed where its sound is heard.
class SoundSource : public engine::Behaviour {
public:
    engine::AudioSource* source = nullptr;
    // Set just before an extra source is destroyed, so that it is never handed out again.
    bool IsBeingDestroyed = false;
    // The volume the caller asked for, before the global factor.
    float InitialVolume = 0.0f;

    // Which playback the source carries now: a fresh number each time the pool hands it
    // out, 0 while it rests in the pool.
    std::uint64_t playback = 0;

    engine::AudioSource* AudioSource() const { return source; }
};


// The 3D settings every pooled source is made with.
struct SoundSourceTemplate {
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    engine::AudioRolloffMode rolloff = engine::AudioRolloffMode::Linear;
};

// The shared parameters of the Play family (the `_volume` ... `_ignoreSceneTransitionMuting`
// of the game's sound calls), given by name: {.volume = 0.5f, .isLooping = true}.
struct SoundParams {
    float volume = 1.0f;               // before the global factor
    bool isSpatial = false;            // a pooled source at positionX instead of the shared one
    float positionX = 0.0f;            // world x of a pooled sound
    float delay = 0.0f;                // seconds before the sound starts
    float customClipDuration = 0.0f;   // > 0: plays exactly this long (audio clock)
    float customPitch = 0.0f;          // pooled sounds; <= 0 draws 0.95..1.05
    float fadeDuration = 0.0f;         // > 0: a pooled sound rises from silence over this long
    bool isLooping = false;            // always on a pooled source
    bool ignoreSceneTransitionMuting = false;  // plays while the transition covers the screen
};

class SoundController : public Singleton<SoundController> {
public:
    template <typename T>
    using SoundsMap = std::map<T, const SoundClips*>;

    static constexpr int AUDIO_SOURCES_POOL_SIZE = 8;
    static constexpr const char* SFX_MIXER_VOLUME_TAG = "SFXVolume";
    static constexpr float MIN_SFX_MIXER_VOLUME = -80.0f;  // dB: off
    static constexpr float MAX_SFX_MIXER_VOLUME = 0.0f;    // dB: on
    static constexpr float SPATIAL_DEPTH = -5.5f;
    static constexpr float MIN_RANDOM_PITCH = 0.95f;
    static constexpr float MAX_RANDOM_PITCH = 1.05f;

    // --- set with the scene (before the controller wakes) ------------------------------
    std::shared_ptr<engine::AudioMixer> mixer;
    engine::AudioSource* source = nullptr;  // the shared one-shot source
    SoundSourceTemplate soundSourceTemplate;
    engine::Transform* sourcesParent = nullptr;
    std::shared_ptr<const AnimalSoundListData> animalSoundsList;
    std::shared_ptr<const InteractionSoundListData> interactionSoundsList;
    std::shared_ptr<const MainRoomSoundListData> mainRoomToysSoundsList;
    std::shared_ptr<const SecondRoomSoundListData> secondRoomToysSoundsList;
    std::shared_ptr<const MinigameSoundListData> minigameSoundsList;
    std::shared_ptr<const UISoundListData> uiSoundsList;
    std::shared_ptr<const PuppySoundListData> puppySoundsList;
    std::shared_ptr<const BirthdaySoundListData> birthdaySoundsList;
    std::shared_ptr<const LetterSoundListData> letterSoundsList;
    std::shared_ptr<const WordSoundListData> wordSoundsList;

    // --- state ---------------------------------------------------------------------------
    float globalAudioVolume = 1.0f;
    float sourceFadeTimer = 0.0f;
    bool isFadingOut = false;
    engine::RoutineHandle fadeSoundRoutine;
    std::vector<SoundSource*> pooledSoundSources;  // the first 8 stay
    std::vector<SoundSource*> playingSounds;       // handed out, in start order
    std::uint64_t lastPlayback = 0;

    SoundsMap<AnimalSounds> animalSounds;
    SoundsMap<InteractionSounds> interactionSounds;
    SoundsMap<MainRoomToysSounds> mainRoomToysSounds;
    SoundsMap<SecondRoomToysSounds> secondRoomToysSounds;
    SoundsMap<MinigameSounds> minigameSounds;
    SoundsMap<UISounds> uiSounds;
    SoundsMap<PuppySounds> puppySounds;
    SoundsMap<BirthdaySounds> birthdaySounds;
    SoundsMap<LetterSounds> letterSounds;
    SoundsMap<WordSounds> wordSounds;

    float GlobalAudioVolume() const;
    bool IsFadingOut() const { return isFadingOut; }
    const SoundsMap<AnimalSounds>& AnimalSoundsMap() const { return animalSounds; }
    const SoundsMap<SecondRoomToysSounds>& SecondRoomToysSoundsMap() const { return secondRoomToysSounds; }

    // --- the Play family -----------------------------------------------------------------
    SoundHandle PlayUISound(UISounds type, const SoundParams& params = {});
    SoundHandle PlayAnimalSound(AnimalSounds type, const SoundParams& params = {}, int index = -1);
    SoundHandle PlayInteractionSound(InteractionSounds type, const SoundParams& params = {});
    SoundHandle PlayMainRoomToySound(MainRoomToysSounds type, const SoundParams& params = {});
    SoundHandle PlaySecondRoomToySound(SecondRoomToysSounds type, const SoundParams& params = {});
    SoundHandle PlayMinigameSound(MinigameSounds type, const SoundParams& params = {});
    SoundHandle PlayPuppySound(PuppySounds type, const SoundParams& params = {},
                               int specificSoundIndex = -1);
    SoundHandle PlayBirthdaySound(BirthdaySounds type, const SoundParams& params = {},
                                  int specificSoundIndex = -1);
    SoundHandle PlayLetterSound(LetterSounds type, const SoundParams& params = {});
    // The letter upper-cased, read as a LetterSounds name; anything else is logged.
    SoundHandle PlayLetterSound(char letter, const SoundParams& params = {});
    SoundHandle PlayWordSound(WordSounds type, const SoundParams& params = {});
    // A clip the caller holds (mini-games and toys with lists of their own).
    SoundHandle PlayAudioClip(const std::shared_ptr<engine::AudioClip>& clip, const SoundParams& params = {});

    // A pooled sound, not looping and without fade, unless that clip (any clip of the kind)
    // already plays on a pooled source. isSpatial, fadeDuration and isLooping are not used.
    void PlaySpatialAudioClipOnce(const std::shared_ptr<engine::AudioClip>& clip, const SoundParams& params = {});
    void PlayAnimalSpatialSoundOnce(AnimalSounds type, const SoundParams& params = {});
    void PlayMinigameSpatialSoundOnce(MinigameSounds type, const SoundParams& params = {});

    // Stops and recycles that pooled sound if it still plays; a spent or empty handle and
    // a one-shot on the shared source are left alone.
    void StopAudioSource(const SoundHandle& playing);
    // Fades it to silence first; 0 or less stops at once.
    void StopAudioSourceWithFade(const SoundHandle& playing, float fadeDuration);

    void FadeOutSFX();
    void FadeInSFX();

    // The saved sound switch (the Sounds indicator).
    static bool IsSFXEnabled();
    void SetSFXEnabled(bool enabled);
    // The mixer parameter to 0 dB (true) or -80 dB (false).
    void ToggleMixerParameter(const std::string& parameterTag, bool enabled);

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
    SoundHandle PlaySound(const SoundsMap<T>& sounds, T soundType, const SoundParams& params, int index = -1);

private:
    template <typename T, typename List>
    void InitSoundsMapFrom(SoundsMap<T>& map, const std::shared_ptr<const List>& list);

    bool Refuses(const std::shared_ptr<engine::AudioClip>& clip, bool ignoreSceneTransitionMuting) const;
    SoundHandle SetUpSound(const std::shared_ptr<engine::AudioClip>& clip, const SoundParams& params);
    SoundHandle SetUpOneShotAudioSource(const std::shared_ptr<engine::AudioClip>& clip, const SoundParams& params);
    SoundHandle SetUpSpatialAudioSource(const std::shared_ptr<engine::AudioClip>& clip, const SoundParams& params);
    SoundSource* MakePooledSource();
    SoundSource* TakePooledSource();
    void Recycle(SoundSource& sound);
    void FadeSourceVolume(engine::AudioSource& target, float duration, float volume, float delay,
                          std::function<void()> onComplete = nullptr);
    bool IsClipPlayingOnPool(const engine::AudioClip* clip) const;
    engine::Routine FadeSoundRoutine(float initial, float target, float oneShotVolume, std::function<void()> onDone);
    void StopFadeRoutine();
    void StopAllSounds();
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
    for (const auto& clip : *it->second) {
        if (clip != nullptr && IsClipPlayingOnPool(clip.get())) return true;
    }
    return false;
}

template <typename T>
SoundHandle SoundController::PlaySound(const SoundsMap<T>& sounds, T soundType, const SoundParams& params, int index) {
    const auto it = sounds.find(soundType);
    if (it == sounds.end()) {
        engine::Log::Error(EnumName(soundType) + " sound was not found in dictionary!");
        return {};
    }
    const SoundClips& clips = *it->second;
    // -1 (or any index outside the list) draws one; an empty list gives no clip.
    const std::shared_ptr<engine::AudioClip> clip = index < 0 || index >= static_cast<int>(clips.size())
                                                        ? CollectionExtensions::GetRandomItemFromList(clips)
                                                        : clips[static_cast<std::size_t>(index)];
    return SetUpSound(clip, params);
}
