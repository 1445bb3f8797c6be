// MusicController: the game's music, one service for the whole run. One track plays at a
// time; the main room's track is layered music; an ambient loop and the birthday party's
// music play on sources of their own.
//
//   auto* music = MusicController::Instance();
//   music->PlayMusic(Track::Intro);            // the start menu
//   music->PlayMusic(Track::Main);             // a room, once its creatures are placed
//   music->PlayCelebrationMusic();             // the party, over the lowered room music
//   music->StopCurrentTrack();                 // leaving: silence
//   music->SetMusicEnabled(MusicController::IsMusicEnabled());
//
// Every change of volume is a short fade. Clips come by resource path from the names in
// the audio load data: "Audio/Music/" + path for the intro, worlds and tracks, with
// "Food Mini-Game/" or "Birthday/" before the path for the restaurants and the party, and
// "Audio/Ambient/" + path for the ambient loops. A clip that cannot be found plays silence.
// The switch only sets the mixer's "MusicVolume": tracks keep switching while it is off.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/framework/GameLists.h"
#include "game/framework/singletons/Singleton.h"
#include "game/framework/sound/AudioLoadData.h"
#include "game/framework/sound/MainGameMusic.h"
#include "game/framework/sound/MusicTypes.h"

class MusicController : public Singleton<MusicController> {
public:
    static constexpr const char* MUSIC_MIXER_VOLUME_TAG = "MusicVolume";
    static constexpr float FADE_EFFECT_DURATION = 0.7f;
    static constexpr float BIRTHDAY_MUSIC_VOLUME = 0.6f;
    static constexpr float MAIN_MUSIC_PARTY_VOLUME = 0.43f;  // the room layers under the party
    static constexpr const char* AUDIO_RESOURCES_PATH = "Audio/Music/";
    static constexpr const char* AMBIENT_RESOURCES_PATH = "Audio/Ambient/";
    static constexpr const char* FOOD_AUDIO_RESOURCES_FOLDER = "Food Mini-Game/";
    static constexpr const char* BDAY_AUDIO_RESOURCES_FOLDER = "Birthday/";

    // --- set with the scene ---
    std::shared_ptr<const AudioLoadData> audioLoadData;
    engine::AudioSource* sourceMusic = nullptr;
    engine::AudioSource* sourceAmbient = nullptr;
    engine::AudioSource* birthdayMusic = nullptr;
    MainGameMusic* mainMusic = nullptr;

    // --- state ---
    bool isCelebMusicFadingOut = false;
    Track track = Track::None;
    std::shared_ptr<engine::AudioClip> introSoundtrack;

    Track CurrentTrack() const { return track; }
    MainGameMusic* MainMusic() const { return mainMusic; }

    // Switches to the track unless it plays already (from None every call switches).
    void PlayMusic(Track newTrack);
    void StopCurrentTrack() { PlayMusic(Track::None); }
    void PlayRestaurantMusic(RestaurantType restaurant);
    void PlayAmbient(AmbientTrack ambient);
    void StopAmbient(float duration, std::function<void()> onFadeComplete = nullptr);

    void PlayCelebrationMusic();
    void FadeOutCelebrationMusic();
    void StopAndUnloadCelebrationMusic();

    // The saved music switch (the Music indicator).
    static bool IsMusicEnabled();
    void SetMusicEnabled(bool enabled);

    void Start() override;

protected:
    void ValidAwake() override;

private:
    // The intro clip and the worlds' first layers, once.
    void LoadClips();
    void SwitchTo(Track newTrack);
    void PlaySoundtrack(const std::shared_ptr<engine::AudioClip>& clip);
    void FadeSource(engine::AudioSource* source, float from, float to, float duration,
                    std::function<void()> onComplete = nullptr);
    void LoadCelebrationMusic();
    // The clip at `folder` + path, or none when the path is missing (already logged).
    static std::shared_ptr<engine::AudioClip> LoadClip(const std::string& folder, const std::optional<std::string>& path);

    bool clipsLoaded_ = false;
};
