/*
 * Loads the restaurant's sound list, indexes it by sound type when the component wakes and plays
 * its clips through the game's shared SoundController. Reactions and the customer's talk loop
 * share one voice, animalSound. They coordinate through animalLoopInterrupt: a reaction raises it,
 * and the loop, once its own wait ends, sits out the rest of the reaction before it talks again.
 * Awake has to run before PlaySound, which otherwise finds no entry for a sound.
 */
#include "game/restaurant/sound/FoodGameSoundController.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/framework/CollectionExtensions.h"
#include "game/framework/sound/SoundController.h"

namespace {

SoundController* Sounds() { return SoundController::Instance(); }

// Positioned at x 0 on a pooled source, so that the voice can be watched and stopped.
SoundParams Positioned(float volume) { return {.volume = volume, .isSpatial = true, .positionX = 0.0f}; }

}  // namespace

std::vector<FoodGameSoundController::FoodSoundEntry> FoodGameSoundController::LoadSounds(std::string_view resourcePath) {
    static bool clipsLoaded = false;
    // The flag takes the result of the load, so a clip list that failed is tried again on the next
    // call, while a loaded one is not read twice.
    if (!clipsLoaded) clipsLoaded = engine::AudioClip::LoadList(CLIPS_PATH);
    std::vector<FoodSoundEntry> entries;
    const auto json = engine::Resources::LoadJson(resourcePath);
    if (!json || !json->contains("soundList") || !(*json)["soundList"].is_array()) {
        engine::Log::Error("Restaurant sound list '" + std::string(resourcePath) + "' does not load");
        return entries;
    }
    for (const auto& item : (*json)["soundList"]) {
        const auto type = item.is_object() && item.value("type", nlohmann::json()).is_string()
                              ? ParseEnum<FoodGameSounds>(item["type"].get<std::string>())
                              : std::nullopt;
        if (!type) {
            engine::Log::Error("Restaurant sound list: an entry names no restaurant sound");
            continue;
        }
        FoodSoundEntry entry;
        entry.type = *type;
        entry.name = item.value("name", EnumName(*type));
        // Clips that are not strings or do not load are skipped one by one. The entry is kept even
        // if none is left, so soundsMap can lead to an empty clip list.
        for (const auto& clip : item.value("clips", nlohmann::json::array())) {
            if (!clip.is_string()) continue;
            if (auto loaded = engine::AudioClip::Load(clip.get<std::string>())) entry.clips.push_back(std::move(loaded));
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

void FoodGameSoundController::Awake() {
    if (sounds.empty()) sounds = LoadSounds(SOUNDS_PATH);
    soundsMap.clear();
    // The map holds pointers into the elements of sounds, so changing that vector later means
    // building the map again. With two entries of one type, emplace keeps the first.
    for (const FoodSoundEntry& entry : sounds) soundsMap.emplace(entry.Type(), &entry.Clips());
}

SoundHandle FoodGameSoundController::PlaySound(FoodGameSounds sound, float volume) {
    SoundController* controller = Sounds();
    if (controller == nullptr) return nullptr;
    const auto it = soundsMap.find(sound);
    if (it == soundsMap.end()) {
        engine::Log::Error("Restaurant sound " + EnumName(sound) + " has no entry");
        return nullptr;
    }
    return controller->PlayAudioClip(CollectionExtensions::GetRandomItemFromList(*it->second), Positioned(volume));
}

bool FoodGameSoundController::VoicePlaying() const { return animalSound && animalSound.IsPlaying(); }

// Returns true, and changes nothing, when a voice is playing and the caller passes isSameSound;
// the caller then starts no sound. Otherwise it stops a playing voice, marks a running loop as
// interrupted, even one that is between voices, and returns false.
bool FoodGameSoundController::CheckAndDisableAnimalSound(bool isSameSound) {
    if (VoicePlaying()) {
        if (isSameSound) return true;
        if (SoundController* controller = Sounds()) controller->StopAudioSource(animalSound);
        animalSound.Reset();
    }
    if (loopingAnimalSequence) animalLoopInterrupt = true;
    return false;
}

void FoodGameSoundController::PlayAnimalSound(FoodGameSounds sound, float volume) {
    if (CheckAndDisableAnimalSound(currentFoodSound == sound)) return;
    currentFoodSound = sound;
    animalSound = PlaySound(sound, volume);
}

void FoodGameSoundController::PlayAnimalSound(AnimalSounds sound, float volume) {
    if (CheckAndDisableAnimalSound(currentSound == sound)) return;
    currentSound = sound;
    SoundController* controller = Sounds();
    animalSound = controller != nullptr ? controller->PlayAnimalSound(sound, Positioned(volume)) : nullptr;
}

// Replaces both the running loop and the current voice: passing false below means that even the
// same sound is cut off and started anew.
void FoodGameSoundController::PlayLoopAnimalSound(AnimalSounds sound, std::function<bool()> playCheck) {
    animalLoopInterrupt = false;
    if (loopingAnimalSequence) StopCoroutine(loopingAnimalSequence);
    CheckAndDisableAnimalSound(false);
    currentSound = sound;
    loopingAnimalSequence = {};
    // A loop whose check already fails never starts, so a kept handle always names a
    // routine that is waiting.
    if (!playCheck || !playCheck()) return;
    loopingAnimalSequence = StartCoroutine(TalkLoop(sound, std::move(playCheck)));
}

// Each pass plays one clip and waits for its length. playCheck is asked between passes, so a clip
// that has begun is not cut short when the condition turns false.
engine::Routine FoodGameSoundController::TalkLoop(AnimalSounds sound, std::function<bool()> playCheck) {
    while (playCheck && playCheck()) {
        if (animalLoopInterrupt) {
            // The mark stays while the reaction plays, so that stopping the loop meanwhile
            // leaves the reaction alone.
            if (VoicePlaying() && animalSound.Source()->Clip() != nullptr) {
                // Waits for what is left of the reaction: if a 2 second clip began 0.7 seconds
                // before the loop woke, this waits 1.3 seconds.
                co_await engine::WaitForSeconds(animalSound.Source()->Clip()->Length() - animalSound.Source()->Time());
            } else {
                co_await engine::NextFrame();
            }
            animalLoopInterrupt = false;
        }
        SoundController* controller = Sounds();
        animalSound = controller != nullptr ? controller->PlayAnimalSound(sound, Positioned(1.0f)) : nullptr;
        if (animalSound && animalSound.Source()->Clip() != nullptr) {
            co_await engine::WaitForSeconds(animalSound.Source()->Clip()->Length());
        } else {
            // With no clip to wait for, this frame's pause keeps the loop from spinning inside one
            // frame while playCheck holds.
            co_await engine::NextFrame();
        }
    }
    // Clearing the handle at a natural end makes IsAnimalLoopPlaying false and keeps later
    // reactions from marking a loop that is gone.
    loopingAnimalSequence = {};
}

void FoodGameSoundController::StopAnimalLoopingSound(bool stopCurrentPlay) {
    if (loopingAnimalSequence) StopCoroutine(loopingAnimalSequence);
    loopingAnimalSequence = {};
    // Without stopCurrentPlay the loop ends but the clip in progress finishes.
    if (stopCurrentPlay && !animalLoopInterrupt && VoicePlaying()) {
        if (SoundController* controller = Sounds()) controller->StopAudioSource(animalSound);
        animalSound.Reset();
    }
}

void FoodGameSoundController::PlayEndGameSounds(bool won) {
    SoundController* controller = Sounds();
    if (controller == nullptr) return;
    if (!won) {
        PlaySound(FoodGameSounds::Lose, 0.6f);
        return;
    }
    // A win plays the entry's first clip, not a random one. An absent or empty entry is passed
    // over without a log message, and the room sound follows either way.
    const auto it = soundsMap.find(FoodGameSounds::Win);
    if (it != soundsMap.end() && !it->second->empty()) {
        controller->PlayAudioClip(it->second->front(), {.volume = 0.6f, .isSpatial = true, .positionX = 0.6f});
    }
    controller->PlayMainRoomToySound(MainRoomToysSounds::ChangingStationEnd);
}

void FoodGameSoundController::PlayTipsSound(int reward) {
    SoundController* controller = Sounds();
    if (controller == nullptr) return;
    // A reward of exactly 1 gets the pick-up sound; any other number, such as 2, takes the other
    // branch. The Tips sound follows both.
    if (reward == 1) {
        controller->PlayInteractionSound(InteractionSounds::CoinPickUp);
    } else {
        controller->PlayUISound(UISounds::EarnCoin);
    }
    PlaySound(FoodGameSounds::Tips, 0.6f);
}

void FoodGameSoundController::PlayCompleteFood() {
    // The handle is dropped, so this sound does not count as the voice and a later reaction does
    // not stop it.
    if (SoundController* controller = Sounds()) controller->PlayAnimalSound(AnimalSounds::EggHatch, Positioned(0.6f));
}
