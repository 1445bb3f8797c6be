// AudioLoadData: the names of the music and ambient clips per room, mini-game, restaurant
// and ambient loop, read from the data asset assets/audio/AudioLoadData.json.
//
//   auto data = AudioLoadData::Load(AudioLoadData::ASSET);
//   if (auto path = data->MinigamesAudioPath(Track::Jumper)) clip = Load("Audio/Music/" + *path);
//   const auto& rooms = data->RoomAudioData();   // WorldTypeMusic -> path, built once
//
// The asset:
//   {"intro": {"name": "Intro", "track": "Intro", "audioPath": "Intro"},
//    "bdayPartyAudio": {...},
//    "roomAudio": [{"name": ..., "track": "Main", "audioPath": "Room", "worldType": "Room"}],
//    "minigamesAudio": [{"name": ..., "track": "Jumper", "audioPath": "Jumper"}],
//    "ambientAudio": [{... "ambientTrack": "Forest"}],
//    "restaurantsAudio": [{... "restaurantType": "Diner"}]}
// The four maps are built from their lists on first read, one pair per entry in list order,
// and kept: later reads return the same map. A key listed twice is an editing slip: the
// first entry is kept and the second logged as a warning naming the key. A kind without an
// entry logs an error naming it and gives none, so the music plays silence. A missing asset
// is logged once, by Load, and its look-ups then give none quietly.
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
    std::vector<::RoomAudioData> roomAudio;
    std::vector<AudioData> minigamesAudio;
    std::vector<::AmbientAudioData> ambientAudio;
    std::vector<::RestaurantAudioData> restaurantsAudio;
    bool loaded = true;  // false when the asset was missing or unreadable

    const AudioData& IntroAudioData() const { return intro; }
    const AudioData& BdayPartyAudioData() const { return bdayPartyAudio; }

    // The maps, each built on its first read and the same object afterwards.
    const std::map<WorldTypeMusic, std::string>& RoomAudioData() const;
    const std::map<Track, std::string>& MinigamesAudioData() const;
    const std::map<AmbientTrack, std::string>& AmbientAudioData() const;
    const std::map<RestaurantType, std::string>& RestaurantAudioData() const;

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
