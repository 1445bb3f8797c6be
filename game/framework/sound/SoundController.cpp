/*
 * Turns a request for a sound kind into a clip playing on an audio source and takes the source
 * back when the sound ends. The Play calls go through PlaySound and SetUpSound, where Refuses may
 * drop the request, and end on either the one shared source or a pooled one. Pooled sounds stay in
 * playingSounds until Update or a stop recycles them, and a fresh playback number per use tells
 * old handles from current ones. ValidAwake has to run first, since it creates the shared source,
 * the kind maps and the pool. From FadeOutSFX until FadeInSFX, isFadingOut turns every new request
 * away.
 */
#include "game/framework/sound/SoundController.h"

#include <algorithm>
#include <cctype>

#include "engine/audio/AudioSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/framework/loading/SceneTransitionController.h"
#include "sdk/core/IndicatorManager.h"

namespace {

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

// A looping source the engine culled for the voice limit, though its own path is audible.
// (A source silenced on purpose, by its volume, its mute or a silent mixer group, is left
// alone, so that fades from silence and the sound switch keep working.)
bool CulledWhileLooping(const engine::AudioSource& source) {
    if (!source.Loop() || !source.IsVirtual() || source.Mute() || source.Volume() <= 0.0f) return false;
    const auto& group = source.OutputAudioMixerGroup();
    // A source routed to no group has no group gain that could silence it, so it counts as
    // audible.
    return group == nullptr || group->EffectiveGain() > 0.0f;
}

}  // namespace

// The playback number is copied at construction, so a pooled source must already carry its new
// number when the handle is built. Real numbers start at 1, which leaves 0 to mark a handle on the
// shared source or an empty one.
SoundHandle::SoundHandle(SoundSource* pooled, engine::AudioSource* shared)
    : sound_(pooled), source_(pooled != nullptr ? pooled->source : shared), playback_(pooled != nullptr ? pooled->playback : 0) {}

engine::AudioSource* SoundHandle::Source() const {
    if (playback_ == 0) return source_.Get();
    const SoundSource* sound = sound_.Get();
    // A handle from playback 7 finds 0 here once its source is recycled, and perhaps 12 after the
    // pool hands it out again. Neither equals 7, so the old handle yields null instead of reaching
    // a stranger's sound.
    if (sound == nullptr || sound->playback != playback_) return nullptr;
    return source_.Get();
}

bool SoundHandle::IsPlaying() const {
    const engine::AudioSource* audio = Source();
    return audio != nullptr && audio->IsPlayingOrScheduled();
}

// Shared one-shots are left alone because other sounds use the same source. The value is set as
// given, without the global factor, and InitialVolume keeps the requested volume, so a running
// global fade overwrites it on its next step.
void SoundHandle::SetVolume(float volume) const {
    if (!IsPooled()) return;
    if (engine::AudioSource* audio = Source()) audio->SetVolume(volume);
}

void SoundHandle::SetPitch(float pitch) const {
    if (!IsPooled()) return;
    if (engine::AudioSource* audio = Source()) audio->SetPitch(pitch);
}

float SoundController::GlobalAudioVolume() const { return Clamp01(globalAudioVolume); }

void SoundController::ValidAwake() {
    if (GetTransform().Parent() != nullptr) GetTransform().SetParent(nullptr);
    engine::Object::DontDestroyOnLoad(&GetGameObject());
    if (sourcesParent == nullptr) sourcesParent = &GetTransform();
    if (source == nullptr) {
        auto* shared = engine::GameObject::Create("OneShotSource", &GetTransform());
        source = shared->AddComponent<engine::AudioSource>();
        source->SetPlayOnAwake(false);
    }
    // A group already assigned to the shared source is kept; only an unrouted one is sent to
    // "SFX".
    if (mixer != nullptr && source->OutputAudioMixerGroup() == nullptr) {
        source->SetOutputAudioMixerGroup(mixer->FindGroup("SFX"));
    }

    // The maps hold pointers to the clip vectors inside the list entries, not copies, so the lists
    // must stay alive and unmodified while the maps are in use. A list left null gives an empty
    // map, and requests for its kinds then log an error.
    InitSoundsMapFrom(animalSounds, animalSoundsList);
    InitSoundsMapFrom(interactionSounds, interactionSoundsList);
    InitSoundsMapFrom(mainRoomToysSounds, mainRoomToysSoundsList);
    InitSoundsMapFrom(secondRoomToysSounds, secondRoomToysSoundsList);
    InitSoundsMapFrom(minigameSounds, minigameSoundsList);
    InitSoundsMapFrom(uiSounds, uiSoundsList);
    InitSoundsMapFrom(puppySounds, puppySoundsList);
    InitSoundsMapFrom(birthdaySounds, birthdaySoundsList);
    InitSoundsMapFrom(letterSounds, letterSoundsList);
    InitSoundsMapFrom(wordSounds, wordSoundsList);

    // An inactive object is what marks a pooled source as free. MakePooledSource does not switch
    // it off, so this loop must, or TakePooledSource would pass over these sources and make more.
    for (int i = 0; i < AUDIO_SOURCES_POOL_SIZE; ++i) {
        SoundSource* sound = MakePooledSource();
        sound->GetGameObject().SetActive(false);
    }
}

template <typename T, typename List>
void SoundController::InitSoundsMapFrom(SoundsMap<T>& map, const std::shared_ptr<const List>& list) {
    if (list != nullptr) InitSoundsMap(map, list->Sounds());
}

// --- the Play family -------------------------------------------------------------------

SoundHandle SoundController::PlayUISound(UISounds type, const SoundParams& params) {
    return PlaySound(uiSounds, type, params);
}
SoundHandle SoundController::PlayAnimalSound(AnimalSounds type, const SoundParams& params, int index) {
    return PlaySound(animalSounds, type, params, index);
}
SoundHandle SoundController::PlayInteractionSound(InteractionSounds type, const SoundParams& params) {
    return PlaySound(interactionSounds, type, params);
}
SoundHandle SoundController::PlayMainRoomToySound(MainRoomToysSounds type, const SoundParams& params) {
    return PlaySound(mainRoomToysSounds, type, params);
}
SoundHandle SoundController::PlaySecondRoomToySound(SecondRoomToysSounds type, const SoundParams& params) {
    return PlaySound(secondRoomToysSounds, type, params);
}
SoundHandle SoundController::PlayMinigameSound(MinigameSounds type, const SoundParams& params) {
    return PlaySound(minigameSounds, type, params);
}
SoundHandle SoundController::PlayPuppySound(PuppySounds type, const SoundParams& params,
                                                     int specificSoundIndex) {
    return PlaySound(puppySounds, type, params, specificSoundIndex);
}
SoundHandle SoundController::PlayBirthdaySound(BirthdaySounds type, const SoundParams& params,
                                                        int specificSoundIndex) {
    return PlaySound(birthdaySounds, type, params, specificSoundIndex);
}
SoundHandle SoundController::PlayLetterSound(LetterSounds type, const SoundParams& params) {
    return PlaySound(letterSounds, type, params);
}
SoundHandle SoundController::PlayLetterSound(char letter, const SoundParams& params) {
    // std::toupper is undefined for negative values other than EOF, hence the cast through
    // unsigned char. A 'b' is then looked up as the name "B".
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    const std::optional<LetterSounds> type = ParseEnum<LetterSounds>(std::string(1, upper));
    if (!type) {
        engine::Log::Warning(std::string("Invalid letter '") + letter + "' - cannot play sound.");
        return {};
    }
    return PlaySound(letterSounds, *type, params);
}
SoundHandle SoundController::PlayWordSound(WordSounds type, const SoundParams& params) {
    return PlaySound(wordSounds, type, params);
}
SoundHandle SoundController::PlayAudioClip(const std::shared_ptr<engine::AudioClip>& clip,
                                                    const SoundParams& params) {
    return SetUpSound(clip, params);
}

// Compares clips by address, and only on sources in playingSounds, so the same clip sounding as a
// one-shot on the shared source is not noticed.
bool SoundController::IsClipPlayingOnPool(const engine::AudioClip* clip) const {
    for (const SoundSource* sound : playingSounds) {
        if (sound->source != nullptr && sound->source->IsPlaying() && sound->source->Clip().get() == clip) return true;
    }
    return false;
}

namespace {
// Forcing isSpatial puts the sound on the pool, the only place the "already playing" checks look.
// Working on a by-value copy leaves the caller's parameters unchanged.
SoundParams OncePooled(SoundParams params) {
    params.isSpatial = true;
    params.isLooping = false;
    params.fadeDuration = 0.0f;
    return params;
}
}  // namespace

void SoundController::PlaySpatialAudioClipOnce(const std::shared_ptr<engine::AudioClip>& clip,
                                               const SoundParams& params) {
    // A null clip skips the lookup and is turned away by Refuses.
    if (clip != nullptr && IsClipPlayingOnPool(clip.get())) return;
    SetUpSound(clip, OncePooled(params));
}

void SoundController::PlayAnimalSpatialSoundOnce(AnimalSounds type, const SoundParams& params) {
    // A kind missing from the map counts as not playing, so the call goes on to PlaySound, which
    // logs the missing entry.
    if (IsSpatialSoundPlaying(animalSounds, type)) return;
    PlaySound(animalSounds, type, OncePooled(params));
}

void SoundController::PlayMinigameSpatialSoundOnce(MinigameSounds type, const SoundParams& params) {
    if (IsSpatialSoundPlaying(minigameSounds, type)) return;
    PlaySound(minigameSounds, type, OncePooled(params));
}

// --- set-ups -------------------------------------------------------------------------

bool SoundController::Refuses(const std::shared_ptr<engine::AudioClip>& clip, bool ignoreSceneTransitionMuting) const {
    // The fade-out test comes before the flag is looked at, so ignoreSceneTransitionMuting lifts
    // only the transition's block. Where no transition controller exists, only a null clip or a
    // fade-out refuses.
    if (clip == nullptr || isFadingOut) return true;
    const SceneTransitionController* transition = SceneTransitionController::Instance();
    return transition != nullptr && transition->FadeActive && !ignoreSceneTransitionMuting;
}

SoundHandle SoundController::SetUpSound(const std::shared_ptr<engine::AudioClip>& clip, const SoundParams& params) {
    if (Refuses(clip, params.ignoreSceneTransitionMuting)) return {};
    // Position, custom pitch and fade are read only on the pooled path. A request that sets
    // fadeDuration but neither isSpatial nor isLooping therefore starts on the shared source
    // without a fade.
    if (params.isSpatial || params.isLooping) return SetUpSpatialAudioSource(clip, params);
    return SetUpOneShotAudioSource(clip, params);
}

SoundHandle SoundController::SetUpOneShotAudioSource(const std::shared_ptr<engine::AudioClip>& clip,
                                                     const SoundParams& params) {
    if (source == nullptr) return {};
    source->SetPitch(1.0f);
    // Above 1 the one-shot is made louder by its scale; the source keeps its volume.
    const float scale = GlobalAudioVolume() * params.volume;
    if (scale <= 1.0f) source->SetVolume(scale);
    if (params.customClipDuration > 0.0f) {
        source->SetClip(clip);
        // Start and end derive from one reading of the audio clock, so the length does not depend
        // on frame timing. With the clock at 10.0, a delay of 0.5 and a duration of 2, the sound
        // runs from 10.5 to 12.5.
        const double start = engine::AudioSettings::DspTime() + params.delay;
        source->PlayScheduled(start);
        source->SetScheduledEndTime(start + params.customClipDuration);
    } else if (params.delay > 0.0f) {
        // Timed and delayed requests use the source's single clip slot, so the next such request
        // replaces the clip set here. Immediate ones go through PlayOneShot and leave the slot
        // alone.
        source->SetClip(clip);
        source->PlayDelayed(params.delay);
    } else {
        source->PlayOneShot(clip, scale > 1.0f ? scale : 1.0f);
    }
    // This handle has playback 0: it never goes stale, and the stop methods ignore it.
    return SoundHandle(nullptr, source);
}

SoundSource* SoundController::MakePooledSource() {
    engine::GameObject* object = engine::GameObject::Create("PooledSound", sourcesParent);
    auto* sound = object->AddComponent<SoundSource>();
    sound->source = object->AddComponent<engine::AudioSource>();
    engine::AudioSource& audio = *sound->source;
    audio.SetPlayOnAwake(false);
    audio.SetSpatialBlend(soundSourceTemplate.spatialBlend);
    audio.SetMinDistance(soundSourceTemplate.minDistance);
    audio.SetMaxDistance(soundSourceTemplate.maxDistance);
    audio.SetRolloffMode(soundSourceTemplate.rolloff);
    if (mixer != nullptr) audio.SetOutputAudioMixerGroup(mixer->FindGroup("SFX"));
    // New sources go at the end, which keeps the first eight permanent, because StopAllSounds
    // trims from the back.
    pooledSoundSources.push_back(sound);
    return sound;
}

// Hands out the first inactive source, or makes another when all are busy, so a ninth simultaneous
// sound enlarges the pool rather than cutting one off. lastPlayback only counts up, so each
// hand-out gets a number no earlier handle holds.
SoundSource* SoundController::TakePooledSource() {
    for (SoundSource* sound : pooledSoundSources) {
        if (!sound->GetGameObject().ActiveSelf() && !sound->IsBeingDestroyed) {
            sound->GetGameObject().SetActive(true);
            sound->playback = ++lastPlayback;
            return sound;
        }
    }
    SoundSource* made = MakePooledSource();
    made->playback = ++lastPlayback;
    return made;
}

SoundHandle SoundController::SetUpSpatialAudioSource(const std::shared_ptr<engine::AudioClip>& clip,
                                                     const SoundParams& params) {
    SoundSource* sound = TakePooledSource();
    sound->GetTransform().SetPosition({params.positionX, 0.0f, SPATIAL_DEPTH});
    engine::AudioSource& audio = *sound->source;
    audio.SetPitch(params.customPitch > 0.0f ? params.customPitch
                                             : engine::Random::Range(MIN_RANDOM_PITCH, MAX_RANDOM_PITCH));
    audio.SetClip(clip);
    // A sound with a fade starts at zero so that it is not heard at full volume before the tween's
    // first step.
    audio.SetVolume(params.fadeDuration > 0.0f ? 0.0f : GlobalAudioVolume() * params.volume);
    audio.SetLoop(params.isLooping);
    // Stored without the global factor because FadeSoundRoutine multiplies it in on each step;
    // storing the product would apply the factor twice.
    sound->InitialVolume = params.volume;
    audio.SetTime(0.0f);
    if (params.customClipDuration > 0.0f) {
        const double start = engine::AudioSettings::DspTime() + params.delay;
        audio.PlayScheduled(start);
        audio.SetScheduledEndTime(start + params.customClipDuration);
    } else if (params.delay > 0.0f) {
        audio.PlayDelayed(params.delay);
    } else {
        audio.Play();
    }
    // The fade gets the same delay as the sound, so the rise begins when the sound does and not
    // during the silence before it.
    if (params.fadeDuration > 0.0f) FadeSourceVolume(audio, params.fadeDuration, params.volume, params.delay);
    // Update, the global fade and StopAllSounds reach a pooled sound only through this list. Left
    // out of it, the source would stay active and never return to the pool.
    playingSounds.push_back(sound);
    return SoundHandle(sound, nullptr);
}

void SoundController::FadeSourceVolume(engine::AudioSource& target, float duration, float volume, float delay,
                                       std::function<void()> onComplete) {
    if (duration <= 0.0f) {
        target.SetVolume(GlobalAudioVolume() * volume);
        if (onComplete) onComplete();
        return;
    }
    // Ends an earlier fade on this object first, since two tweens would otherwise write the same
    // volume. SetTarget below ties the new tween to the object so that this call and Recycle can
    // find it.
    engine::Tweens::Kill(target.GetGameObject());
    engine::Ref<engine::AudioSource> ref = &target;
    engine::Tween tween = engine::Tweens::Value(target.Volume(), volume, duration,
                                                [this, ref](const float& value) {
                                                    // The reference is tested because an extra pooled
                                                    // source can be destroyed while the tween exists.
                                                    // During a fade-out the write is skipped, as
                                                    // FadeSoundRoutine sets the volumes then.
                                                    if (ref && !isFadingOut) ref->SetVolume(value);
                                                })
                              .SetDelay(delay)
                              .SetEase(engine::Ease::Linear)
                              .SetTarget(&target.GetGameObject());
    if (onComplete) tween.OnComplete(std::move(onComplete));
}

// --- stopping ----------------------------------------------------------------------------

void SoundController::Recycle(SoundSource& sound) {
    // Returns a source to the pool but does not touch playingSounds; each caller removes the entry
    // itself, because it is walking that list at the time. Tweens are killed first so that a
    // leftover fade cannot change the volume of the next sound, and resetting playback to 0 makes
    // the outstanding handles stale.
    engine::AudioSource& audio = *sound.source;
    engine::Tweens::Kill(sound.GetGameObject());
    audio.SetVolume(0.0f);
    audio.Stop();
    audio.SetClip(nullptr);
    sound.InitialVolume = 0.0f;
    sound.playback = 0;
    sound.GetGameObject().SetActive(false);
}

void SoundController::StopAudioSource(const SoundHandle& playing) {
    // A handle whose sound has ended or whose source has been reused gives a null Source, so
    // stopping twice does nothing the second time.
    if (!playing.IsPooled() || playing.Source() == nullptr) return;
    const SoundSource* own = playing.sound_.Get();
    std::erase_if(playingSounds, [&](SoundSource* sound) {
        if (sound != own) return false;
        Recycle(*sound);
        return true;
    });
}

void SoundController::StopAudioSourceWithFade(const SoundHandle& playing, float fadeDuration) {
    if (!playing.IsPooled()) return;
    engine::AudioSource* audio = playing.Source();
    if (audio == nullptr) return;
    if (fadeDuration <= 0.0f) {
        StopAudioSource(playing);
        return;
    }
    // The fade's tween dies with a recycle, and the stop checks the handle again, so a
    // source handed to another sound meanwhile keeps that sound.
    FadeSourceVolume(*audio, fadeDuration, 0.0f, 0.0f, [this, playing] { StopAudioSource(playing); });
}

void SoundController::StopAllSounds() {
    for (SoundSource* sound : playingSounds) Recycle(*sound);
    playingSounds.clear();
    sourceFadeTimer = 0.0f;
    // Runs after playingSounds is cleared, so no pointer to a destroyed extra remains there. If
    // the pool has grown to 11, the last three go and the original eight stay.
    while (pooledSoundSources.size() > static_cast<std::size_t>(AUDIO_SOURCES_POOL_SIZE)) {
        SoundSource* extra = pooledSoundSources.back();
        extra->IsBeingDestroyed = true;
        engine::Object::Destroy(&extra->GetGameObject());
        pooledSoundSources.pop_back();
    }
    if (source != nullptr) {
        source->SetVolume(0.0f);
        source->Stop();
        source->SetClip(nullptr);
    }
    // Leaves the mixer parameter at its off level, so effects routed through it stay silent until
    // something switches it on again.
    ToggleMixerParameter(SFX_MIXER_VOLUME_TAG, false);
}

// --- the global fade -----------------------------------------------------------------------

engine::Routine SoundController::FadeSoundRoutine(float initial, float target, float oneShotVolume,
                                                  std::function<void()> onDone) {
    // The timer gains twice the frame time, so reaching 1 takes half a second. Fading from 1 to 0,
    // a timer of 0.25 gives a factor of 0.75, and a sound with InitialVolume 0.8 is set to 0.6.
    while (sourceFadeTimer <= 1.0f) {
        globalAudioVolume = initial + Clamp01(sourceFadeTimer) * (target - initial);
        const float factor = GlobalAudioVolume();
        for (SoundSource* sound : playingSounds) sound->source->SetVolume(factor * sound->InitialVolume);
        if (source != nullptr) source->SetVolume(factor * oneShotVolume);
        sourceFadeTimer += 2.0f * engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
    // Runs after the loop has ended, so the timer reset inside StopAllSounds cannot start the fade
    // over.
    if (onDone) onDone();
    fadeSoundRoutine = {};
    sourceFadeTimer = 0.0f;
    // The last step rarely lands exactly on 1; the timer may jump from 0.97 past the end, leaving
    // the factor just short. Assigning the target settles it.
    globalAudioVolume = target;
}

void SoundController::StopFadeRoutine() {
    // A stopped coroutine never reaches its own clean-up lines, so the handle and timer are reset
    // here. The next fade reads the timer as its starting point and would begin partway through
    // otherwise.
    if (fadeSoundRoutine) StopCoroutine(fadeSoundRoutine);
    fadeSoundRoutine = {};
    sourceFadeTimer = 0.0f;
}

void SoundController::FadeOutSFX() {
    if (IsSFXEnabled()) {
        StopFadeRoutine();
        // The shared source has no InitialVolume, so its present volume is captured as the level
        // to scale down from.
        const float oneShotVolume = source != nullptr ? source->Volume() : 1.0f;
        fadeSoundRoutine = StartCoroutine(FadeSoundRoutine(1.0f, 0.0f, oneShotVolume, [this] { StopAllSounds(); }));
    } else {
        StopAllSounds();
    }
    // Set on both paths, and it stays set after the fade has finished: new sounds are refused
    // until FadeInSFX clears it.
    isFadingOut = true;
}

void SoundController::FadeInSFX() {
    if (IsSFXEnabled()) {
        StopFadeRoutine();
        // Clears whatever an interrupted fade-out left playing. It also turns the mixer parameter
        // off, so the switch back on has to come after it.
        StopAllSounds();
        fadeSoundRoutine = StartCoroutine(FadeSoundRoutine(0.0f, 1.0f, 1.0f, nullptr));
        ToggleMixerParameter(SFX_MIXER_VOLUME_TAG, true);
    }
    isFadingOut = false;
}

// --- the switch ------------------------------------------------------------------------------

bool SoundController::IsSFXEnabled() {
    using namespace Wrenfield::Indicators;
    return IndicatorManager::GetController(IndicatorType::Sounds).Value();
}

void SoundController::SetSFXEnabled(bool enabled) {
    // Changes only the live factor and the mixer; the saved indicator is not written here. Pooled
    // sounds already playing are not stopped, and keep the source volume they have.
    globalAudioVolume = enabled ? 1.0f : 0.0f;
    ToggleMixerParameter(SFX_MIXER_VOLUME_TAG, enabled);
}

void SoundController::ToggleMixerParameter(const std::string& parameterTag, bool enabled) {
    if (mixer != nullptr) mixer->SetFloat(parameterTag, enabled ? MAX_SFX_MIXER_VOLUME : MIN_SFX_MIXER_VOLUME);
}

// --- recycling -------------------------------------------------------------------------------

void SoundController::Update() {
    std::erase_if(playingSounds, [this](SoundSource* sound) {
        engine::AudioSource& audio = *sound->source;
        // Tested before the end-of-sound check, so that a culled loop is restarted in place and
        // keeps its entry and playback number, leaving the caller's handle valid.
        if (CulledWhileLooping(audio)) {
            audio.Play();
            audio.SetVolume(sound->InitialVolume < 0.1f ? 1.0f : sound->InitialVolume);
            return false;
        }
        // A sound still waiting for its delay or scheduled start counts as playing.
        if (audio.IsPlayingOrScheduled() || !sound->GetGameObject().ActiveSelf()) return false;
        // Recycling and removal happen in the same pass, so a source marked free never lingers in
        // the list, where a later hand-out would add it a second time.
        Recycle(*sound);
        return true;
    });
}
