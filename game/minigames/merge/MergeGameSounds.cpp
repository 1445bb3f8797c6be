/*
 * Plays the merge game's sounds by kind and keeps each creature's voice to one held sound at a
 * time. LoadSounds turns the list asset into entries and SetMergeGameSounds stores their clips by
 * kind; until then the merge kinds find no clip and stay silent. A merge sound takes a random clip
 * of its kind to the SoundController, while UI, mini-game, interaction and creature kinds are
 * handed on as they are. A creature's voice plays through the same manager and holds the handle it
 * gets back, which decides whether its next sound may start.
 */
#include "game/minigames/merge/MergeGameSounds.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/framework/CollectionExtensions.h"
#include "game/framework/sound/SoundController.h"

namespace {

constexpr const char* TAG = "Merge sounds: ";

// One line per sound the merge game plays, with its area, so a run can be read back in order.
constexpr std::string_view Area(MergeGameSounds) { return "merge"; }
constexpr std::string_view Area(UISounds) { return "UI"; }
constexpr std::string_view Area(MinigameSounds) { return "minigame"; }
constexpr std::string_view Area(InteractionSounds) { return "interaction"; }
constexpr std::string_view Area(AnimalSounds) { return "creature"; }

// Area is chosen by the enum's type alone, so another sound enum needs its own Area overload
// before it compiles here.
template <typename E>
void Played(E type) {
    engine::Log::Info("Merge sound: " + std::string(Area(type)) + " " + std::string(EnumName(type)));
}

}  // namespace

// A source counts as busy while it plays and also while it merely holds a clip, so a silent source
// with a clip still blocks an unforced sound. Only a forced call has a side effect: it stops the
// previous source before answering true.
bool MergeCreatureVoice::IsAbleToPlaySound(const SoundHandle& previous, bool forceStop) {
    const engine::AudioSource* playing = previous.Source();
    if (playing == nullptr) return true;  // never started, or its sound has ended
    if (playing->IsPlaying() || playing->Clip() != nullptr) {
        if (!forceStop) return false;
        if (SoundController* sounds = SoundController::Instance()) sounds->StopAudioSource(previous);
    }
    return true;
}

void MergeCreatureVoice::Keep(const SoundHandle& source, float x) {
    engine::AudioSource* playing = source.Source();
    // A handle without a source, as after a missing clip, leaves the earlier handle in place
    // instead of wiping it.
    if (playing == nullptr) return;
    audioSource = source;
    playing->GetTransform().SetPosition({x, 0.0f, 0.0f});
}

void MergeCreatureVoice::PlayAnimalSound(AnimalSounds type, float volume, bool forceStop, bool playOnce, float x) {
    if (!IsAbleToPlaySound(forceStop)) return;
    MergeGameSoundsManager& sounds = MergeGameSoundsManager::Instance();
    if (playOnce) {
        // The once-only call gives back no handle, so audioSource still names the earlier sound
        // and the next busy check does not see this one.
        sounds.PlayAnimalSoundOnce(type, volume, x);
        return;
    }
    Keep(sounds.PlayAnimalSound(type, volume, true, x), x);
}

void MergeCreatureVoice::PlaySound(MergeGameSounds type, float volume, bool forceStop, float x) {
    // The check comes before the clip is picked, so a forced sound whose kind has no clip has
    // already stopped the previous one.
    if (!IsAbleToPlaySound(forceStop)) return;
    Keep(MergeGameSoundsManager::Instance().PlayMergeSpatialSound(type, volume, x), x);
}

MergeGameSoundsManager& MergeGameSoundsManager::Instance() {
    static MergeGameSoundsManager instance;
    return instance;
}

std::vector<MergeGameSound> MergeGameSoundsManager::LoadSounds(std::string_view resourcePath) {
    static bool clipsLoaded = false;
    // The flag is set only by a successful load: a failed one is tried again at the next call, a
    // good one is not repeated.
    if (!clipsLoaded) clipsLoaded = engine::AudioClip::LoadList(CLIPS_PATH);
    std::vector<MergeGameSound> list;
    const auto json = engine::Resources::LoadJson(resourcePath);
    if (!json || !json->contains("soundList") || !(*json)["soundList"].is_array()) {
        engine::Log::Error(std::string(TAG) + "the list '" + std::string(resourcePath) + "' does not load");
        return list;
    }
    int index = 0;
    for (const auto& item : (*json)["soundList"]) {
        const std::string where = "soundList[" + std::to_string(index++) + "]";
        // is_object is tested first because value() throws on anything but an object; a missing
        // type becomes a null value, which is no string and gives nullopt.
        const auto type = item.is_object() && item.value("type", nlohmann::json()).is_string()
                              ? ParseEnum<MergeGameSounds>(item["type"].get<std::string>())
                              : std::nullopt;
        if (!type) {
            engine::Log::Error(std::string(TAG) + where + " names no merge sound; skipped");
            continue;
        }
        MergeGameSound entry;
        entry.soundType = *type;
        entry.name = item.value("name", EnumName(*type));
        for (const auto& clip : item.value("clips", nlohmann::json::array())) {
            if (!clip.is_string()) continue;
            // A missing clip costs only itself. An entry naming three clips, one of them missing,
            // is kept with two; one that loses them all is still listed without clips, which Clip
            // and CheckSounds treat as silent.
            if (auto loaded = engine::AudioClip::Load(clip.get<std::string>())) {
                entry.clips.push_back(std::move(loaded));
            } else {
                engine::Log::Error(std::string(TAG) + where + " names the missing clip '" + clip.get<std::string>() + "'");
            }
        }
        list.push_back(std::move(entry));
    }
    return list;
}

std::vector<MergeGameSounds> MergeGameSoundsManager::CheckSounds(const std::vector<MergeGameSound>& list) {
    std::vector<MergeGameSounds> silent;
    for (MergeGameSounds type : EnumValues<MergeGameSounds>()) {
        bool found = false;
        for (const MergeGameSound& entry : list) found = found || (entry.Type() == type && !entry.Clips().empty());
        if (found) continue;
        engine::Log::Error(std::string(TAG) + EnumName(type) + " has no clip; it stays silent");
        silent.push_back(type);
    }
    return silent;
}

void MergeGameSoundsManager::SetMergeGameSounds(const std::vector<MergeGameSound>& list) {
    mergeGameSounds_.clear();
    // Assignment replaces: of two entries of one kind the later one's clips win, they are not
    // joined.
    for (const MergeGameSound& entry : list) mergeGameSounds_[entry.Type()] = entry.Clips();
}

void MergeGameSoundsManager::Clear() { mergeGameSounds_.clear(); }

std::shared_ptr<engine::AudioClip> MergeGameSoundsManager::Clip(MergeGameSounds type) const {
    const auto it = mergeGameSounds_.find(type);
    if (it == mergeGameSounds_.end() || it->second.empty()) {
        engine::Log::Warning(std::string(TAG) + EnumName(type) + " has no clip to play");
        return nullptr;
    }
    return CollectionExtensions::GetRandomItemFromList(it->second);
}

SoundHandle MergeGameSoundsManager::PlayMergeSpatialSound(MergeGameSounds type, float volume, float positionX) {
    return PlayMergeSoundCustomPitch(type, 0.0f, volume, true, positionX);
}

SoundHandle MergeGameSoundsManager::PlayMergeSoundCustomPitch(MergeGameSounds type, float customPitch, float volume,
                                                                       bool isSpatial, float positionX) {
    SoundController* sounds = SoundController::Instance();
    auto clip = Clip(type);
    if (clip == nullptr) return nullptr;
    // Logged after the clip test but before the controller test, so the log lists a merge sound
    // that has a clip even when no controller is there to play it, and omits one without a clip.
    Played(type);
    if (sounds == nullptr) return nullptr;
    return sounds->PlayAudioClip(clip, {.volume = volume, .isSpatial = isSpatial, .positionX = positionX, .customPitch = customPitch});
}

void MergeGameSoundsManager::PlayMergeSoundOnce(MergeGameSounds type, float volume, float customPitch, float positionX) {
    SoundController* sounds = SoundController::Instance();
    auto clip = Clip(type);
    if (clip == nullptr) return;
    Played(type);
    if (sounds == nullptr) return;
    sounds->PlaySpatialAudioClipOnce(clip, {.volume = volume, .isSpatial = true, .positionX = positionX, .customPitch = customPitch});
}

void MergeGameSoundsManager::PlayUISound(UISounds type, float volume) {
    // For these kinds the log line marks the request, since no clip is looked up here.
    Played(type);
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayUISound(type, {.volume = volume});
}

void MergeGameSoundsManager::PlayMinigameSound(MinigameSounds type, float volume) {
    Played(type);
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayMinigameSound(type, {.volume = volume});
}

void MergeGameSoundsManager::PlayInteractionSound(InteractionSounds type, float volume) {
    Played(type);
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayInteractionSound(type, {.volume = volume});
}

SoundHandle MergeGameSoundsManager::PlayAnimalSound(AnimalSounds type, float volume, bool isSpatial, float positionX) {
    Played(type);
    SoundController* sounds = SoundController::Instance();
    return sounds ? sounds->PlayAnimalSound(type, {.volume = volume, .isSpatial = isSpatial, .positionX = positionX}) : nullptr;
}

void MergeGameSoundsManager::PlayAnimalSoundOnce(AnimalSounds type, float volume, float positionX) {
    Played(type);
    if (SoundController* sounds = SoundController::Instance()) {
        sounds->PlayAnimalSpatialSoundOnce(type, {.volume = volume, .isSpatial = true, .positionX = positionX});
    }
}

void MergeGameSoundsManager::PlayMinigameSoundOnce(MinigameSounds type, float volume, float positionX) {
    Played(type);
    if (SoundController* sounds = SoundController::Instance()) {
        sounds->PlayMinigameSpatialSoundOnce(type, {.volume = volume, .isSpatial = true, .positionX = positionX});
    }
}
