// TrackingDataManager: a store of maps, each kept as one JSON value under the caller's key
// (keys of enumerations by value name, numbers by their decimal text, as every saved map).
//
//   TrackingDataManager::Instance().SaveMap(visits, "RoomVisits");
//   auto visits = TrackingDataManager::Instance().GetMap<std::map<std::string, int>>("RoomVisits");
#pragma once

#include <string_view>

#include "game/framework/SavedDataHelper.h"

class TrackingDataManager {
public:
    static TrackingDataManager& Instance() {
        static TrackingDataManager instance;
        return instance;
    }

    template <class Map>
    void SaveMap(const Map& map, std::string_view key) {
        SavedDataHelper::SetAsJson(key, map);
    }

    // A new empty map when the key is absent, empty or does not read as one.
    template <class Map>
    Map GetMap(std::string_view key) const {
        return SavedDataHelper::GetFromJson<Map>(key);
    }

private:
    TrackingDataManager() = default;
};
