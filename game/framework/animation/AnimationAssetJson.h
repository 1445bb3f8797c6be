// Reading the animation tables' JSON form.
//
//   {"track": 3, "refAni": "walk"}                            a SpineAni ("track" may be a
//                                                             track name: "Movement")
//   {"left": {...}, "right": {...}}                           a directional pair
//   "babyType": 24 or "goth"                                  a creature kind
//
// A member that is absent leaves the value unset; a member of the wrong shape is logged
// with the asset's name and also left unset, so one bad entry costs only itself.
#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/framework/BabyTypes.h"
#include "game/framework/animation/AnimalDirectionalAnimationData.h"
#include "game/framework/animation/SpineAni.h"

namespace animation_json {

struct Reader {
    std::string_view asset;  // for the log

    SpineAni Ani(const nlohmann::json& object, std::string_view member) const;
    AnimalDirectionalAnimationData Pair(const nlohmann::json& object, std::string_view member) const;
    std::vector<SpineAni> AniList(const nlohmann::json& object, std::string_view member) const;
    BabyTypes Kind(const nlohmann::json& object, std::string_view member) const;
    std::string Text(const nlohmann::json& object, std::string_view member) const;

    SpineAni AniValue(const nlohmann::json& value, std::string_view where) const;
    void Bad(std::string_view where, std::string_view why) const;
};

// False (logged with the asset's name) when `json` is not an object.
bool IsTable(const nlohmann::json& json, std::string_view assetName);
// The asset's JSON by resource path; none (logged) when it is missing.
std::optional<nlohmann::json> LoadTable(std::string_view resourcePath, std::string_view typeName);

// Table::FromJson of the asset at `resourcePath`, or null (logged).
template <typename Table>
std::shared_ptr<const Table> Load(std::string_view resourcePath, std::string_view typeName) {
    const auto json = LoadTable(resourcePath, typeName);
    return json ? Table::FromJson(*json, resourcePath) : nullptr;
}

}  // namespace animation_json
