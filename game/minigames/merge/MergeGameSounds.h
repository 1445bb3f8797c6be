// MergeGameSoundsManager: the merge game's own sounds, kept for the scene's lifetime, and
// the way its UI, mini-game, creature and interaction sounds reach the SoundController.
//
//   auto& sounds = MergeGameSoundsManager::Instance();
//   sounds.SetMergeGameSounds(MergeGameSoundsManager::LoadSounds(MergeGameSoundsManager::SOUNDS_PATH));
//   sounds.PlayMergeSpatialSound(MergeGameSounds::ObstacleCrack, 1.0f, obstacleX);
//   sounds.PlayMergeSoundOnce(MergeGameSounds::PlatformFlyIn, 0.8f, 0.0f, 0.0f);
//   sounds.Clear();                                       // leaving: nothing merge-only plays
//
// The list (assets/minigames/merge/MergeGameSounds.json) has the shape of the game's sound
// lists with MergeGameSounds names as types; its clips are in the merge game's clip list
// (assets/minigames/merge/MergeClips.json). A kind without an entry is logged and stays
// silent. Without the sound service nothing plays.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "game/framework/EnumNames.h"
#include "game/framework/sound/SoundBase.h"
#include "game/framework/sound/SoundTypes.h"
#include "game/framework/sound/SoundHandle.h"

enum class MergeGameSounds : int {
    MergeSuccess = 0, ObstacleCrack = 1, BibbleSad = 2, LadybugFall = 3, EggHatch = 4, PlatformFlyIn = 5,
    InDanger = 6, BarFill = 7, StarCollect = 8, StarFly = 9, PowerUpAppear = 10, PowerUpUse = 11,
};

template <>
struct EnumNames<MergeGameSounds> {
    using M = MergeGameSounds;
    static constexpr std::array<std::pair<M, std::string_view>, 12> entries{{
        {M::MergeSuccess, "MergeSuccess"}, {M::ObstacleCrack, "ObstacleCrack"}, {M::BibbleSad, "BibbleSad"},
        {M::LadybugFall, "LadybugFall"}, {M::EggHatch, "EggHatch"}, {M::PlatformFlyIn, "PlatformFlyIn"},
        {M::InDanger, "InDanger"}, {M::BarFill, "BarFill"}, {M::StarCollect, "StarCollect"},
        {M::StarFly, "StarFly"}, {M::PowerUpAppear, "PowerUpAppear"}, {M::PowerUpUse, "PowerUpUse"},
    }};
};

struct MergeGameSound : SoundBase<MergeGameSounds> {
    MergeGameSounds soundType = MergeGameSounds::MergeSuccess;
    MergeGameSounds Type() const override { return soundType; }
};

class MergeGameSoundsManager {
public:
    static constexpr const char* SOUNDS_PATH = "minigames/merge/MergeGameSounds";
    static constexpr const char* CLIPS_PATH = "minigames/merge/MergeClips";

    static MergeGameSoundsManager& Instance();

    // The list asset's entries (with their clips loaded); a broken entry is logged and skipped.
    static std::vector<MergeGameSound> LoadSounds(std::string_view resourcePath);
    // The kinds that have no entry with a clip in `list`, each logged once by name.
    static std::vector<MergeGameSounds> CheckSounds(const std::vector<MergeGameSound>& list);

    void SetMergeGameSounds(const std::vector<MergeGameSound>& list);
    void Clear();
    bool HasSounds() const { return !mergeGameSounds_.empty(); }

    // A random clip of the kind, on a pooled source at positionX.
    SoundHandle PlayMergeSpatialSound(MergeGameSounds type, float volume, float positionX);
    SoundHandle PlayMergeSoundCustomPitch(MergeGameSounds type, float customPitch, float volume, bool isSpatial,
                                                   float positionX);
    // Skipped while the same clip plays.
    void PlayMergeSoundOnce(MergeGameSounds type, float volume, float customPitch, float positionX);

    void PlayUISound(UISounds type, float volume);
    void PlayMinigameSound(MinigameSounds type, float volume);
    void PlayInteractionSound(InteractionSounds type, float volume);
    SoundHandle PlayAnimalSound(AnimalSounds type, float volume, bool isSpatial, float positionX);
    void PlayAnimalSoundOnce(AnimalSounds type, float volume, float positionX);
    void PlayMinigameSoundOnce(MinigameSounds type, float volume, float positionX);

private:
    std::shared_ptr<engine::AudioClip> Clip(MergeGameSounds type) const;

    std::map<MergeGameSounds, SoundClips> mergeGameSounds_;
};

// A merge creature's voice: one sound at a time. A sound that is not forced waits while the
// last source the creature started still plays or holds its clip; a forced one stops it.
//
//   voice.PlayAnimalSound(AnimalSounds::AnimalPickup, 1.0f, false, false, x);  // skipped while busy
//   voice.PlaySound(MergeGameSounds::BibbleSad, 1.0f, true, x);                // stops the last one
class MergeCreatureVoice {
public:
    static bool IsAbleToPlaySound(const SoundHandle& previous, bool forceStop);
    bool IsAbleToPlaySound(bool forceStop) { return IsAbleToPlaySound(audioSource, forceStop); }
    // `playOnce`: a spatial once-only sound at x, which the voice does not keep.
    void PlayAnimalSound(AnimalSounds type, float volume, bool forceStop, bool playOnce, float x);
    void PlaySound(MergeGameSounds type, float volume, bool forceStop, float x);

    SoundHandle audioSource;

private:
    void Keep(const SoundHandle& source, float x);
};
