/*
 * Turns a sound list asset into typed entries and looks up pictures and clips by word. Load makes
 * an empty object and hands its vector to ReadList, which opens the JSON and passes each element
 * to ReadEntry; only accepted elements are appended, in file order. Refused elements and missing
 * assets are logged rather than returned, so the caller gets a shorter or empty list.
 */
#include "game/framework/sound/SoundListData.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace {

// Fills `entry` from one element of "soundList"; false (logged) when it cannot be used.
template <typename Entry>
bool ReadEntry(const nlohmann::json& json, const std::string& where, Entry& entry) {
    using Kind = typename Entry::Kind;
    if (!json.is_object() || !json.contains("type") || !json["type"].is_string()) {
        engine::Log::Error("The " + where + " has an entry without a \"type\"");
        return false;
    }
    const std::string typeName = json["type"].get<std::string>();
    const std::optional<Kind> kind = ParseEnum<Kind>(typeName);
    if (!kind) {
        engine::Log::Error("The " + where + " names an unknown sound kind '" + typeName + "'");
        return false;
    }
    entry.type = *kind;
    entry.name = json.value("name", typeName);
    if (json.contains("clips") && json["clips"].is_array()) {
        for (const auto& clipName : json["clips"]) {
            if (!clipName.is_string()) continue;
            // An entry whose clips all fail to load is still kept, so clips may be empty and
            // readers have to allow for that.
            if (auto clip = engine::AudioClip::Load(clipName.get<std::string>())) entry.clips.push_back(std::move(clip));
        }
    }
    // Only WordSound has a wordSprite, so a plain if would not compile for the other entries.
    if constexpr (std::is_same_v<Entry, WordSound>) {
        if (json.contains("wordSprite")) {
            std::string error;
            entry.wordSprite = engine::PlaceholderLook::FromJson(json["wordSprite"], &error);
            if (!entry.wordSprite) engine::Log::Error("The " + where + " has a bad picture for " + typeName + ": " + error);
        }
    }
    return true;
}

template <typename Entry>
void ReadList(std::string_view resourcePath, std::vector<Entry>& list) {
    const std::string where = "sound list '" + std::string(resourcePath) + "'";
    if (!engine::Resources::Exists(resourcePath)) {
        engine::Log::Error("The " + where + " is missing");
        return;
    }
    const auto json = engine::Resources::LoadJson(resourcePath);
    if (!json) return;  // the parse error is logged with the file
    if (!json->is_object() || !(*json)["soundList"].is_array()) {
        engine::Log::Error("The " + where + " has no \"soundList\" array");
        return;
    }
    for (const auto& element : (*json)["soundList"]) {
        Entry entry;
        if (ReadEntry(element, where, entry)) list.push_back(std::move(entry));
    }
}

}  // namespace

template <typename Entry>
std::shared_ptr<SoundListData<Entry>> SoundListData<Entry>::Load(std::string_view resourcePath) {
    auto data = std::make_shared<SoundListData>();
    ReadList(resourcePath, data->soundList);
    return data;
}

// The inherited Load returns a pointer to the base list, which lacks the word lookups, so this one
// hides it and creates the derived type.
std::shared_ptr<WordSoundListData> WordSoundListData::Load(std::string_view resourcePath) {
    auto data = std::make_shared<WordSoundListData>();
    ReadList(resourcePath, data->soundList);
    return data;
}

// The result points into soundList, so it holds only while this object lives and the list stays
// unchanged. The first entry of the word decides, even when it has no picture and a later
// duplicate has one.
const engine::PlaceholderLook* WordSoundListData::GetSpriteFromType(WordSounds word) const {
    for (const WordSound& entry : soundList) {
        if (entry.type == word) return entry.wordSprite ? &*entry.wordSprite : nullptr;
    }
    return nullptr;
}

std::shared_ptr<engine::AudioClip> WordSoundListData::GetAudioClipFromType(WordSounds word) const {
    for (const WordSound& entry : soundList) {
        if (entry.type == word) return entry.clips.empty() ? nullptr : entry.clips.front();
    }
    return nullptr;
}

// Load is defined in this file only, so an area without its line here fails to link.
template class SoundListData<AnimalSound>;
template class SoundListData<InteractionSound>;
template class SoundListData<MainRoomToySound>;
template class SoundListData<SecondRoomToySound>;
template class SoundListData<MinigameSound>;
template class SoundListData<UISound>;
template class SoundListData<PuppySound>;
template class SoundListData<BirthdaySound>;
template class SoundListData<LetterSound>;
template class SoundListData<WordSound>;
