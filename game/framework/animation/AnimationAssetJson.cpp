/*
 * Turns parsed JSON into the animation tables' value types. Each Reader getter looks its value up
 * through Member, checks the JSON type before converting, and reports a mismatch through Bad, so
 * shape errors end in a default value instead of an nlohmann type exception. Pair and AniList both
 * end in AniValue, which builds a single animation record. LoadTable and IsTable cover the steps
 * before that: fetching the document and checking that its root is an object.
 */
#include "game/framework/animation/AnimationAssetJson.h"

#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace animation_json {

namespace {

// Absent, null and "not inside an object" all come back as nullptr, which the getters treat as
// unset without logging. The pointer refers into the caller's document and is valid only while
// that document lives unchanged.
const nlohmann::json* Member(const nlohmann::json& object, std::string_view member) {
    if (!object.is_object()) return nullptr;
    const auto found = object.find(std::string(member));
    if (found == object.end() || found->is_null()) return nullptr;
    return &*found;
}

// The position in this array is the track number, so reordering it changes what the assets mean:
// {"track": "Movement"} gives track 3, the same as {"track": 3}.
constexpr std::array<std::string_view, 4> TRACK_NAMES{"Special", "Emotion", "Eat", "Movement"};

}  // namespace

void Reader::Bad(std::string_view where, std::string_view why) const {
    engine::Log::Error(std::string(asset) + ": " + std::string(where) + " " + std::string(why) + "; left unset");
}

SpineAni Reader::AniValue(const nlohmann::json& value, std::string_view where) const {
    if (!value.is_object()) {
        Bad(where, "is not an animation reference");
        return {};
    }
    SpineAni ani;
    if (const auto* track = Member(value, "track")) {
        // A negative integer fails this test and is not a string either, so it ends in the last
        // branch and is logged as not a track number.
        if (track->is_number_integer() && track->get<int>() >= 0) {
            ani.track = track->get<int>();
        } else if (track->is_string()) {
            const auto name = track->get<std::string>();
            int index = 0;
            for (; index < static_cast<int>(TRACK_NAMES.size()) && TRACK_NAMES[index] != name; ++index) {
            }
            if (index == static_cast<int>(TRACK_NAMES.size())) {
                Bad(where, "names an unknown track");
                // A bad track drops the whole record, even when its refAni is fine, so the
                // animation cannot end up on the default track by mistake.
                return {};
            }
            ani.track = index;
        } else {
            Bad(where, "has a track that is not a track number");
            return {};
        }
    }
    if (const auto* ref = Member(value, "refAni")) {
        if (!ref->is_string()) {
            Bad(where, "has a refAni that is not an animation name");
            return {};
        }
        ani.refAni = AnimationReferenceAsset::Named(ref->get<std::string>());
    }
    return ani;
}

SpineAni Reader::Ani(const nlohmann::json& object, std::string_view member) const {
    const auto* value = Member(object, member);
    return value ? AniValue(*value, member) : SpineAni{};
}

AnimalDirectionalAnimationData Reader::Pair(const nlohmann::json& object, std::string_view member) const {
    const auto* value = Member(object, member);
    if (value == nullptr) return {};
    if (!value->is_object()) {
        Bad(member, "is not a left and right pair");
        return {};
    }
    return {Ani(*value, "left"), Ani(*value, "right")};
}

std::vector<SpineAni> Reader::AniList(const nlohmann::json& object, std::string_view member) const {
    std::vector<SpineAni> list;
    const auto* value = Member(object, member);
    if (value == nullptr) return list;
    if (!value->is_array()) {
        Bad(member, "is not a list");
        return list;
    }
    // An entry that fails is still added, as an unset SpineAni: three items with a bad second one
    // give a list of three.
    for (const auto& item : *value) list.push_back(AniValue(item, member));
    return list;
}

BabyTypes Reader::Kind(const nlohmann::json& object, std::string_view member) const {
    const auto* value = Member(object, member);
    if (value == nullptr) return BabyTypes::None;
    if (value->is_number_integer()) {
        const auto kind = static_cast<BabyTypes>(value->get<int>());
        // An integer that matches no enumerator leaves the if chain here and reaches the same log
        // line as a value of the wrong type.
        if (IsDefined(kind)) return kind;
    } else if (value->is_string()) {
        if (auto kind = ParseEnum<BabyTypes>(value->get<std::string>())) return *kind;
    }
    Bad(member, "is not a creature kind");
    return BabyTypes::None;
}

std::string Reader::Text(const nlohmann::json& object, std::string_view member) const {
    const auto* value = Member(object, member);
    if (value == nullptr) return {};
    if (!value->is_string()) {
        Bad(member, "is not a text");
        return {};
    }
    return value->get<std::string>();
}

bool IsTable(const nlohmann::json& json, std::string_view assetName) {
    if (json.is_object()) return true;
    engine::Log::Error(std::string(assetName) + ": not a JSON object");
    return false;
}

std::optional<nlohmann::json> LoadTable(std::string_view resourcePath, std::string_view typeName) {
    auto json = engine::Resources::LoadJson(resourcePath);
    if (!json) engine::Log::Error(std::string(typeName) + ": no asset at '" + std::string(resourcePath) + "'");
    return json;
}

}  // namespace animation_json
