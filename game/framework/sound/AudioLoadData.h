// AudioLoadData (stand-in): the names of the music clips, read from the data asset
// assets/audio/AudioLoadData.json. It holds what the music service looks up; the scene
// data's own version of this asset replaces it.
//
//   auto data = AudioLoadData::Load(AudioLoadData::ASSET);
//   if (auto path = data->MinigamesAudioPath(Track::Jumper)) clip = Load("Audio/Music/" + *path);
//
// The asset:
//   {"intro": {"name": "Intro", "track": "Intro", "audioPath": "Intro"},
//    "bdayPartyAudio": {...},
//    "roomAudio": [{"name": ..., "track": "Main", "audioPath": "Room", "worldType": "Room"}],
//    "minigamesAudio": [{"name": ..., "track": "Jumper", "audioPath": "Jumper"}],
//    "ambientAudio": [{... "ambientTrack": "Forest"}],
//    "restaurantsAudio": [{... "restaurantType": "Diner"}]}
// The look-up maps are built from the lists on first use. A kind listed twice keeps its
// first entry and logs an error naming it; a kind without an entry logs an error naming it
// and gives none, so the music plays silence. A missing asset is logged once, by Load, and
// its look-ups then give none quietly.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/framework/GameLists.h"
#include "game/framework/sound/MusicTypes.h"

struct AudioData {
    std::string name;  // a label for editing
    Track track = Track::None;
    std::string audioPath;
};

struct RoomAudioData : AudioData {
    WorldTypeMusic worldType = WorldTypeMusic::Room;
};

struct AmbientAudioData : AudioData {
    AmbientTrack ambientTrack = AmbientTrack::None;
};

struct RestaurantAudioData : AudioData {
    RestaurantType restaurantType = RestaurantType::FastFood;
};

class AudioLoadData {
public:
    static constexpr const char* ASSET = "audio/AudioLoadData";

    AudioData intro;
    AudioData bdayPartyAudio;
    std::vector<RoomAudioData> roomAudio;
    std::vector<AudioData> minigamesAudio;
    std::vector<AmbientAudioData> ambientAudio;
    std::vector<RestaurantAudioData> restaurantsAudio;
    bool loaded = true;  // false when the asset was missing or unreadable

    const AudioData& IntroAudioData() const { return intro; }
    const AudioData& BdayPartyAudioData() const { return bdayPartyAudio; }

    std::optional<std::string> RoomAudioPath(WorldTypeMusic world) const;
    std::optional<std::string> MinigamesAudioPath(Track track) const;
    std::optional<std::string> AmbientAudioPath(AmbientTrack ambient) const;
    std::optional<std::string> RestaurantAudioPath(RestaurantType restaurant) const;

    // Never nullptr: an empty, not-loaded set (logged) when the asset cannot be read.
    static std::shared_ptr<AudioLoadData> Load(std::string_view resourcePath);

private:
    template <typename Key>
    std::optional<std::string> Find(const std::map<Key, std::string>& map, Key key, const char* list) const;

    mutable std::optional<std::map<WorldTypeMusic, std::string>> rooms_;
    mutable std::optional<std::map<Track, std::string>> minigames_;
    mutable std::optional<std::map<AmbientTrack, std::string>> ambients_;
    mutable std::optional<std::map<RestaurantType, std::string>> restaurants_;
};
