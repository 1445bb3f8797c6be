/*
 * Runs the game's music by moving clips and volumes between three single sources and the layered
 * room music. PlayMusic leads to SwitchTo, which records the new track and then starts or fades
 * whatever that track needs; restaurant, ambient and party music have entry points of their own.
 * Fades are tweens tied to the source's game object, so a new fade can find and replace the old
 * one. The audio load data has to be set before clips can be found.
 */
#include "game/framework/sound/MusicController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/framework/sound/SoundController.h"
#include "sdk/core/IndicatorManager.h"

// Leaves any parent first, so that what is marked to outlive scene loads is a root object.
// AddSources must run before LoadClips or FadeIn walk the layers, and the room music stays
// inactive until Track::Main asks for it.
void MusicController::ValidAwake() {
    if (GetTransform().Parent() != nullptr) GetTransform().SetParent(nullptr);
    engine::Object::DontDestroyOnLoad(&GetGameObject());
    if (mainMusic != nullptr) {
        mainMusic->AddSources();
        mainMusic->GetGameObject().SetActive(false);
    }
}

void MusicController::Start() {
    // The music plays through the sound service's mixer.
    if (SoundController* sounds = SoundController::Instance(); sounds && sounds->mixer) {
        const auto group = sounds->mixer->FindGroup("Music");
        for (engine::AudioSource* source : {sourceMusic, sourceAmbient, birthdayMusic}) {
            // Only a source without a mixer group is routed, so a group chosen beforehand stays.
            if (source && !source->OutputAudioMixerGroup()) source->SetOutputAudioMixerGroup(group);
        }
        if (mainMusic) {
            for (engine::AudioSource* layer : mainMusic->roomMusic.sources) {
                if (!layer->OutputAudioMixerGroup()) layer->SetOutputAudioMixerGroup(group);
            }
        }
    }
    LoadClips();
}

void MusicController::LoadClips() {
    // The flag is set only once the data is there, so a call that comes too early can be repeated
    // later.
    if (clipsLoaded_ || audioLoadData == nullptr) return;
    clipsLoaded_ = true;
    if (audioLoadData->loaded) {
        introSoundtrack = LoadClip(AUDIO_RESOURCES_PATH, audioLoadData->IntroAudioData().audioPath);
    }
    if (mainMusic == nullptr) return;
    for (const auto& [world, music] : mainMusic->AllSources()) {
        if (music->sources.empty()) continue;
        // Only the first layer takes its clip from the data; further layers keep the clips they
        // have. A room path of "Room" loads "Audio/Music/Room".
        music->sources.front()->SetClip(LoadClip(AUDIO_RESOURCES_PATH, audioLoadData->RoomAudioPath(world)));
    }
}

std::shared_ptr<engine::AudioClip> MusicController::LoadClip(const std::string& folder,
                                                             const std::optional<std::string>& path) {
    if (!path) return nullptr;
    return engine::AudioClip::Load(folder + *path);
}

// Two fades on one source would both write its volume, so earlier tweens on its object are killed
// first; that works because each fade sets the same object as its target. The weak reference lets
// a step pass quietly once the source is destroyed. With a null source nothing happens, and
// onComplete is not called.
void MusicController::FadeSource(engine::AudioSource* source, float from, float to, float duration,
                                 std::function<void()> onComplete) {
    if (source == nullptr) return;
    engine::Tweens::Kill(source->GetGameObject());
    engine::Ref<engine::AudioSource> ref = source;
    engine::Tween tween = engine::Tweens::Value(from, to, duration,
                                                [ref](const float& value) {
                                                    if (ref) ref->SetVolume(value);
                                                })
                              .SetEase(engine::Ease::Linear)
                              .SetTarget(&source->GetGameObject());
    if (onComplete) tween.OnComplete(std::move(onComplete));
}

void MusicController::PlaySoundtrack(const std::shared_ptr<engine::AudioClip>& clip) {
    if (sourceMusic == nullptr) return;
    sourceMusic->SetClip(clip);
    if (clip != nullptr) sourceMusic->Play();  // without a clip the music stays silent
    FadeSource(sourceMusic, 0.0f, 1.0f, FADE_EFFECT_DURATION);
}

void MusicController::PlayMusic(Track newTrack) {
    if (newTrack == track && track != Track::None) return;
    SwitchTo(newTrack);
}

void MusicController::SwitchTo(Track newTrack) {
    LoadClips();  // a track asked for before the service's first frame
    const Track previous = track;
    // Stored before the switch because StopAndUnloadCelebrationMusic reads it to tell whether the
    // room is being left.
    track = newTrack;
    engine::Log::Info("Music track: " + EnumName(newTrack));
    const auto trackClip = [this](Track t) {
        return audioLoadData ? LoadClip(AUDIO_RESOURCES_PATH, audioLoadData->loaded ? audioLoadData->MinigamesAudioPath(t)
                                                                                    : std::nullopt)
                             : nullptr;
    };
    switch (newTrack) {
        // Leaving Main means fading the layers and the party music; any other track played on
        // sourceMusic, which is emptied after its fade. A track started within those 0.7 s
        // replaces the fade through FadeSource.
        case Track::None:
            if (previous == Track::Main) {
                if (mainMusic) mainMusic->FadeOut();
                StopAndUnloadCelebrationMusic();
            } else if (sourceMusic != nullptr) {
                engine::Ref<engine::AudioSource> music = sourceMusic;
                FadeSource(sourceMusic, 1.0f, 0.0f, FADE_EFFECT_DURATION, [music] {
                    if (!music) return;
                    music->SetClip(nullptr);
                    music->SetVolume(0.0f);
                    music->Stop();
                });
            }
            break;
        case Track::Intro:
            PlaySoundtrack(introSoundtrack);
            break;
        case Track::Main:
            if (mainMusic) {
                // ValidAwake left this object inactive, so it is switched on before FadeIn starts
                // its coroutine and plays the layers.
                mainMusic->GetGameObject().SetActive(true);
                mainMusic->FadeIn();
            }
            // The party music is loaded and started with the room, so that PlayCelebrationMusic
            // only has to raise its volume.
            LoadCelebrationMusic();
            break;
        case Track::Facepaint:
            if (previous == Track::Main && mainMusic) mainMusic->FadeOut();
            PlaySoundtrack(trackClip(newTrack));
            break;
        case Track::Mask:
        case Track::Restaurant:
            break;  // the restaurant's music comes from PlayRestaurantMusic
        default:
            PlaySoundtrack(trackClip(newTrack));
            break;
    }
}

// Sets the track itself instead of going through SwitchTo, so changing from one restaurant to
// another starts the new clip even though the track stays Restaurant. A path of "Diner" loads
// "Audio/Music/Food Mini-Game/Diner".
void MusicController::PlayRestaurantMusic(RestaurantType restaurant) {
    if (audioLoadData && audioLoadData->loaded) {
        PlaySoundtrack(LoadClip(std::string(AUDIO_RESOURCES_PATH) + FOOD_AUDIO_RESOURCES_FOLDER,
                                audioLoadData->RestaurantAudioPath(restaurant)));
    } else {
        PlaySoundtrack(nullptr);
    }
    if (track != Track::Restaurant) track = Track::Restaurant;
}

void MusicController::PlayAmbient(AmbientTrack ambient) {
    if (sourceAmbient == nullptr) return;
    // StopAmbient switches this object off when its fade ends, so it has to be on again before
    // Play.
    sourceAmbient->GetGameObject().SetActive(true);
    if (audioLoadData && audioLoadData->loaded) {
        sourceAmbient->SetClip(LoadClip(AMBIENT_RESOURCES_PATH, audioLoadData->AmbientAudioPath(ambient)));
    } else {
        sourceAmbient->SetClip(nullptr);
    }
    sourceAmbient->Play();
    FadeSource(sourceAmbient, 0.0f, 1.0f, FADE_EFFECT_DURATION);
}

void MusicController::StopAmbient(float duration, std::function<void()> onFadeComplete) {
    if (sourceAmbient == nullptr) return;
    engine::Ref<engine::AudioSource> ambient = sourceAmbient;
    FadeSource(sourceAmbient, 1.0f, 0.0f, duration, [ambient, onFadeComplete = std::move(onFadeComplete)] {
        if (ambient) {
            ambient->Stop();
            ambient->SetClip(nullptr);
            ambient->SetVolume(0.0f);
            ambient->GetGameObject().SetActive(false);
        }
        // Outside the check on the source, so the callback does not depend on the source still
        // existing.
        if (onFadeComplete) onFadeComplete();
    });
}

void MusicController::LoadCelebrationMusic() {
    // A clip already in place means the party music is loaded, and entering Main again does not
    // restart it. Unloading clears the clip, which makes the next call load afresh.
    if (birthdayMusic == nullptr || birthdayMusic->Clip() != nullptr) return;
    birthdayMusic->GetGameObject().SetActive(true);
    if (audioLoadData && audioLoadData->loaded) {
        birthdayMusic->SetClip(LoadClip(std::string(AUDIO_RESOURCES_PATH) + BDAY_AUDIO_RESOURCES_FOLDER,
                                        audioLoadData->BdayPartyAudioData().audioPath));
    }
    birthdayMusic->Play();
}

void MusicController::PlayCelebrationMusic() {
    // During the unloading fade a new fade would kill that tween, and its completion is what
    // clears the flag.
    if (isCelebMusicFadingOut) return;
    FadeSource(birthdayMusic, 0.0f, BIRTHDAY_MUSIC_VOLUME, FADE_EFFECT_DURATION);
    if (mainMusic) mainMusic->SetMusicVolume(WorldTypeMusic::Room, MAIN_MUSIC_PARTY_VOLUME);
}

// Fades from the present volume, so there is no jump if the party was still rising. The clip stays
// loaded and playing at zero, ready for PlayCelebrationMusic to raise it again.
void MusicController::FadeOutCelebrationMusic() {
    if (isCelebMusicFadingOut || birthdayMusic == nullptr) return;
    FadeSource(birthdayMusic, birthdayMusic->Volume(), 0.0f, FADE_EFFECT_DURATION);
    if (mainMusic) mainMusic->ResetMusicVolume(WorldTypeMusic::Room);
}

void MusicController::StopAndUnloadCelebrationMusic() {
    if (mainMusic) mainMusic->ResetMusicVolume(WorldTypeMusic::Room);
    if (birthdayMusic == nullptr) return;
    const float volume = birthdayMusic->Volume();
    // Coming from SwitchTo this is already the new track, None, so the clip is dropped when the
    // fade ends. If Main is still the track, the clip stays loaded and plays on at volume zero.
    const Track remembered = track;
    isCelebMusicFadingOut = true;
    engine::Ref<engine::AudioSource> party = birthdayMusic;
    engine::Tweens::Kill(birthdayMusic->GetGameObject());
    engine::Tweens::Value(1.0f, 0.0f, FADE_EFFECT_DURATION,
                          [party, volume](const float& value) {
                              // The tween runs from 1 to 0 as a share of the starting volume: from
                              // 0.6, the halfway value 0.5 gives 0.3.
                              if (party) party->SetVolume(volume * value);
                          })
        .SetEase(engine::Ease::Linear)
        .SetTarget(&birthdayMusic->GetGameObject())
        .OnComplete([this, party, remembered] {
            if (remembered != Track::Main && party) {
                party->SetClip(nullptr);
                party->SetVolume(0.0f);
                party->Stop();
                party->GetGameObject().SetActive(false);
            }
            isCelebMusicFadingOut = false;
        });
}

bool MusicController::IsMusicEnabled() {
    using namespace Wrenfield::Indicators;
    return IndicatorManager::GetController(IndicatorType::Music).Value();
}

// Without a sound service the call does nothing.
void MusicController::SetMusicEnabled(bool enabled) {
    if (SoundController* sounds = SoundController::Instance()) sounds->ToggleMixerParameter(MUSIC_MIXER_VOLUME_TAG, enabled);
}
