/*
 * Turns the JSON asset of clip names into lists of entries, then answers look-ups from a kind,
 * such as a track or restaurant, to its path. Load fills the lists once; the first look-up in a
 * list builds a map from it and keeps that map, so the list must be final by then. The loaded flag
 * carries the outcome of Load to the later look-ups.
 */
#include "game/framework/sound/AudioLoadData.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace {

// Reads an enum by its name. An absent key gives the fallback silently, while a name that
// ParseEnum rejects gives it with an error, so a misspelt kind does not stop the rest from
// loading.
template <typename E>
E ReadKind(const nlohmann::json& json, const char* key, E fallback, const std::string& where) {
    if (!json.contains(key)) return fallback;
    // A value that is not a string is dumped to text, so a number 3 is tried, and if need be
    // logged, as '3'.
    const std::string name = json[key].is_string() ? json[key].get<std::string>() : json[key].dump();
    if (auto kind = ParseEnum<E>(name)) return *kind;
    engine::Log::Error("The " + where + " names an unknown " + key + " '" + name + "'");
    return fallback;
}

void ReadAudio(const nlohmann::json& json, AudioData& data, const std::string& where) {
    if (!json.is_object()) return;
    data.name = json.value("name", std::string());
    data.audioPath = json.value("audioPath", std::string());
    data.track = ReadKind(json, "track", Track::None, where);
}

// The extra callback reads the field that only this entry type has, and runs only for objects. An
// element of another kind still adds a default entry, so three elements give three entries in the
// asset's order.
template <typename Entry, typename Extra>
std::vector<Entry> ReadList(const nlohmann::json& json, const char* key, const std::string& where, Extra extra) {
    std::vector<Entry> list;
    if (!json.contains(key) || !json[key].is_array()) return list;
    for (const auto& element : json[key]) {
        Entry entry;
        ReadAudio(element, entry, where);
        if (element.is_object()) extra(element, entry);
        list.push_back(std::move(entry));
    }
    return list;
}

// The map of one list; a key that comes again keeps its first path, with a warning.
template <typename Key, typename Entry, typename KeyOf>
std::map<Key, std::string> BuildMap(const std::vector<Entry>& list, KeyOf keyOf, const char* listName) {
    std::map<Key, std::string> map;
    for (const Entry& entry : list) {
        // emplace leaves an existing key alone and reports false, which is what keeps the first
        // path.
        if (!map.emplace(keyOf(entry), entry.audioPath).second) {
            engine::Log::Warning(std::string("AudioLoadData: ") + listName + " lists " + EnumName(keyOf(entry)) +
                                 " twice; the first entry is kept");
        }
    }
    return map;
}

}  // namespace

// An entry with an empty path is still found and comes back as an empty string; only an absent key
// gives nullopt. The error is held back when loaded is false, because Load has already reported
// the cause.
template <typename Key>
std::optional<std::string> AudioLoadData::Find(const std::map<Key, std::string>& map, Key key,
                                               const char* list) const {
    const auto it = map.find(key);
    if (it != map.end()) return it->second;
    if (loaded) engine::Log::Error(std::string("AudioLoadData: ") + list + " has no entry for " + EnumName(key));
    return std::nullopt;
}

// The optional marks the map as built even when the list was empty. The leading :: in the lambda
// names the struct, which the member function of the same name hides inside the class.
const std::map<WorldTypeMusic, std::string>& AudioLoadData::RoomAudioData() const {
    if (!rooms_) rooms_ = BuildMap<WorldTypeMusic>(roomAudio, [](const ::RoomAudioData& e) { return e.worldType; }, "roomAudio");
    return *rooms_;
}

// The key is the track from the shared fields. Entries without a track read as Track::None, so a
// second one of them counts as a repeat.
const std::map<Track, std::string>& AudioLoadData::MinigamesAudioData() const {
    if (!minigames_) minigames_ = BuildMap<Track>(minigamesAudio, [](const AudioData& e) { return e.track; }, "minigamesAudio");
    return *minigames_;
}

const std::map<AmbientTrack, std::string>& AudioLoadData::AmbientAudioData() const {
    if (!ambients_) {
        ambients_ = BuildMap<AmbientTrack>(ambientAudio, [](const ::AmbientAudioData& e) { return e.ambientTrack; }, "ambientAudio");
    }
    return *ambients_;
}

const std::map<RestaurantType, std::string>& AudioLoadData::RestaurantAudioData() const {
    if (!restaurants_) {
        restaurants_ = BuildMap<RestaurantType>(
            restaurantsAudio, [](const ::RestaurantAudioData& e) { return e.restaurantType; }, "restaurantsAudio");
    }
    return *restaurants_;
}

std::optional<std::string> AudioLoadData::RoomAudioPath(WorldTypeMusic world) const {
    return Find(RoomAudioData(), world, "roomAudio");
}

std::optional<std::string> AudioLoadData::MinigamesAudioPath(Track track) const {
    return Find(MinigamesAudioData(), track, "minigamesAudio");
}

std::optional<std::string> AudioLoadData::AmbientAudioPath(AmbientTrack ambient) const {
    return Find(AmbientAudioData(), ambient, "ambientAudio");
}

std::optional<std::string> AudioLoadData::RestaurantAudioPath(RestaurantType restaurant) const {
    return Find(RestaurantAudioData(), restaurant, "restaurantsAudio");
}

std::shared_ptr<AudioLoadData> AudioLoadData::Load(std::string_view resourcePath) {
    auto data = std::make_shared<AudioLoadData>();
    const std::string where = "audio load data '" + std::string(resourcePath) + "'";
    std::optional<nlohmann::json> json;
    if (!engine::Resources::Exists(resourcePath)) {
        engine::Log::Error("The " + where + " is missing; the music stays silent");
    } else {
        json = engine::Resources::LoadJson(resourcePath);  // a parse error is logged with the file
        if (json && !json->is_object()) {
            engine::Log::Error("The " + where + " is not a JSON object; the music stays silent");
            json.reset();
        }
    }
    // A missing asset, a failed parse and a non-object all end here, with empty lists that callers
    // can still query.
    if (!json) {
        data->loaded = false;
        return data;
    }
    ReadAudio(json->value("intro", nlohmann::json::object()), data->intro, where);
    ReadAudio(json->value("bdayPartyAudio", nlohmann::json::object()), data->bdayPartyAudio, where);
    data->roomAudio = ReadList<::RoomAudioData>(*json, "roomAudio", where, [&](const nlohmann::json& e, ::RoomAudioData& d) {
        d.worldType = ReadKind(e, "worldType", WorldTypeMusic::Room, where);
    });
    data->minigamesAudio = ReadList<AudioData>(*json, "minigamesAudio", where, [](const nlohmann::json&, AudioData&) {});
    data->ambientAudio = ReadList<::AmbientAudioData>(*json, "ambientAudio", where, [&](const nlohmann::json& e, ::AmbientAudioData& d) {
        d.ambientTrack = ReadKind(e, "ambientTrack", AmbientTrack::None, where);
    });
    data->restaurantsAudio = ReadList<::RestaurantAudioData>(*json, "restaurantsAudio", where,
                                                           [&](const nlohmann::json& e, ::RestaurantAudioData& d) {
                                                               d.restaurantType = ReadKind(e, "restaurantType", RestaurantType::FastFood, where);
                                                           });
    return data;
}
