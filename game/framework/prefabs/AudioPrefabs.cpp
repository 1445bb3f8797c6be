/*
 * Builds the sound service, the music service and the animation curves, and registers each builder
 * under its prefab name. The two audio builders work alike: they read a JSON settings asset, add
 * the controller to the root they are given, fill its fields and hang their helper objects below
 * that root. Settings that fail to load become an empty object, so the fallback beside each key
 * decides the value.
 */
#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/resources/Resources.h"
#include "game/framework/animation/AnimationCurvesPrefab.h"
#include "game/framework/prefabs/FrameworkPrefabs.h"
#include "game/framework/sound/MusicController.h"
#include "game/framework/sound/SoundController.h"

namespace {

constexpr const char* SOUND_SETTINGS = "audio/SoundController";
constexpr const char* MUSIC_SETTINGS = "audio/MusicController";

// Creates a child object with a source that loops once played but does not start by itself. The
// controller that receives the pointer decides when it sounds.
engine::AudioSource* LoopingSource(const char* name, engine::Transform& parent, float volume = 1.0f) {
    auto* source = engine::GameObject::Create(name, &parent)->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetLoop(true);
    source->SetVolume(volume);
    return source;
}

template <typename List>
std::shared_ptr<const List> LoadList(const std::string& folder, const char* kinds) {
    // The two parts are joined without a separator, so the folder must end in a slash:
    // "audio/sounds/" and "UISounds" give "audio/sounds/UISounds".
    return List::Load(folder + kinds);
}

void BuildSoundController(engine::GameObject& root) {
    const nlohmann::json settings = engine::Resources::LoadJson(SOUND_SETTINGS).value_or(nlohmann::json::object());
    auto* sounds = root.AddComponent<SoundController>();
    // The fallback applies to a missing key only; a value of the wrong JSON type makes value()
    // throw.
    sounds->mixer = engine::AudioMixer::Load(settings.value("mixer", std::string("audio/mixer")));

    const std::string folder = settings.value("soundLists", std::string("audio/sounds/"));
    sounds->animalSoundsList = LoadList<AnimalSoundListData>(folder, "AnimalSounds");
    sounds->interactionSoundsList = LoadList<InteractionSoundListData>(folder, "InteractionSounds");
    sounds->mainRoomToysSoundsList = LoadList<MainRoomSoundListData>(folder, "MainRoomToysSounds");
    sounds->secondRoomToysSoundsList = LoadList<SecondRoomSoundListData>(folder, "SecondRoomToysSounds");
    sounds->minigameSoundsList = LoadList<MinigameSoundListData>(folder, "MinigameSounds");
    sounds->uiSoundsList = LoadList<UISoundListData>(folder, "UISounds");
    sounds->puppySoundsList = LoadList<PuppySoundListData>(folder, "PuppySounds");
    sounds->birthdaySoundsList = LoadList<BirthdaySoundListData>(folder, "BirthdaySounds");
    sounds->letterSoundsList = LoadList<LetterSoundListData>(folder, "LetterSounds");
    sounds->wordSoundsList = LoadList<WordSoundListData>(folder, "WordSounds");

    const nlohmann::json pooled = settings.value("pooledSource", nlohmann::json::object());
    SoundSourceTemplate& shape = sounds->soundSourceTemplate;
    // Each field serves as its own fallback, so a setting that is left out keeps the default of
    // SoundSourceTemplate.
    shape.spatialBlend = pooled.value("spatialBlend", shape.spatialBlend);
    shape.minDistance = pooled.value("minDistance", shape.minDistance);
    shape.maxDistance = pooled.value("maxDistance", shape.maxDistance);
    // Only the exact word "Logarithmic" selects that mode; a missing key or any other text gives
    // Linear.
    shape.rolloff = pooled.value("rolloff", std::string("Linear")) == "Logarithmic" ? engine::AudioRolloffMode::Logarithmic
                                                                                     : engine::AudioRolloffMode::Linear;
    engine::GameObject* pool = engine::GameObject::Create("SoundSources", &root.GetTransform());
    sounds->sourcesParent = &pool->GetTransform();
}

// The music service: a source for the tracks, one for the ambient loops (off until one
// plays), one for the party and the layered room music, its first layer's clip coming
// from the audio load data and the others' from the settings.
void BuildMusicController(engine::GameObject& root) {
    const nlohmann::json settings = engine::Resources::LoadJson(MUSIC_SETTINGS).value_or(nlohmann::json::object());
    auto* music = root.AddComponent<MusicController>();
    music->audioLoadData = AudioLoadData::Load(settings.value("audioLoadData", std::string(AudioLoadData::ASSET)));
    music->sourceMusic = LoopingSource("MusicSource", root.GetTransform());
    music->sourceAmbient = LoopingSource("AmbientSource", root.GetTransform(), 0.0f);
    music->sourceAmbient->GetGameObject().SetActive(false);
    music->birthdayMusic = LoopingSource("BirthdayMusic", root.GetTransform(), settings.value("birthdayStartVolume", 0.0f));

    auto* layered = engine::GameObject::Create("MainGameMusic", &root.GetTransform())->AddComponent<MainGameMusic>();
    const nlohmann::json room = settings.value("roomMusic", nlohmann::json::object());
    layered->roomMusic.volume = room.value("volume", 1.0f);
    int index = 0;
    // Without a "layers" key the fallback array still holds one empty entry, so one source is
    // built, ready for the first layer's clip from the audio load data. An explicit empty array
    // builds none.
    for (const auto& clip : room.value("layers", nlohmann::json::array({""}))) {
        // The index rises after use, so two layers are named Layer0 and Layer1.
        const std::string name = "Layer" + std::to_string(index++);
        engine::AudioSource* layer = LoopingSource(name.c_str(), layered->GetTransform());
        // An entry that is empty or no string gets no clip here, but its source is still added
        // below. That keeps positions in sources equal to positions in the settings: with an empty
        // entry first and a clip path second, the path's clip lands in sources[1].
        if (clip.is_string() && !clip.get<std::string>().empty()) layer->SetClip(engine::AudioClip::Load(clip.get<std::string>()));
        layered->roomMusic.sources.push_back(layer);
    }
    music->mainMusic = layered;
}

void BuildAnimationCurves(engine::GameObject& root) {
    root.AddComponent<AnimationCurvesPrefab>()->animationCurves =
        AnimationCurvesPrefab::LoadCurves(AnimationCurvesPrefab::CURVES_ASSET);
}

}  // namespace

// Has to run before one of these three prefabs is asked for by name.
void RegisterAudioPrefabs() {
    engine::Prefabs::Register("SoundController", BuildSoundController);
    engine::Prefabs::Register("MusicController", BuildMusicController);
    engine::Prefabs::Register("AnimationCurvesPrefab", BuildAnimationCurves);
}
