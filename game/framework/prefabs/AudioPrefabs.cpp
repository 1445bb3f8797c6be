#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/resources/Resources.h"
#include "game/framework/animation/AnimationCurvesPrefab.h"
#include "game/framework/prefabs/FrameworkPrefabs.h"
#include "game/framework/sound/SoundController.h"

namespace {

constexpr const char* SOUND_SETTINGS = "audio/SoundController";

template <typename List>
std::shared_ptr<const List> LoadList(const std::string& folder, const char* kinds) {
    return List::Load(folder + kinds);
}

void BuildSoundController(engine::GameObject& root) {
    const nlohmann::json settings = engine::Resources::LoadJson(SOUND_SETTINGS).value_or(nlohmann::json::object());
    auto* sounds = root.AddComponent<SoundController>();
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
    shape.spatialBlend = pooled.value("spatialBlend", shape.spatialBlend);
    shape.minDistance = pooled.value("minDistance", shape.minDistance);
    shape.maxDistance = pooled.value("maxDistance", shape.maxDistance);
    shape.rolloff = pooled.value("rolloff", std::string("Linear")) == "Logarithmic" ? engine::AudioRolloffMode::Logarithmic
                                                                                     : engine::AudioRolloffMode::Linear;
    engine::GameObject* pool = engine::GameObject::Create("SoundSources", &root.GetTransform());
    sounds->sourcesParent = &pool->GetTransform();
}

void BuildAnimationCurves(engine::GameObject& root) {
    root.AddComponent<AnimationCurvesPrefab>()->animationCurves =
        AnimationCurvesPrefab::LoadCurves(AnimationCurvesPrefab::CURVES_ASSET);
}

}  // namespace

void RegisterAudioPrefabs() {
    engine::Prefabs::Register("SoundController", BuildSoundController);
    engine::Prefabs::Register("AnimationCurvesPrefab", BuildAnimationCurves);
}
