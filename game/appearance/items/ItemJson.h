// Lenient readers of the appearance data's JSON fields: a missing or mistyped field gives
// the fallback, so that one bad field is reported by its caller and loses nothing else.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "game/framework/EnumNames.h"
#include "engine/math/Vector2.h"
#include "sdk/core/WrenLogger.h"

namespace item_json {

using nlohmann::json;

// The asset goes in front of the message, as in "asset: message", so the log line says which data
// file to mend.
inline void Warn(std::string_view tag, std::string_view asset, const std::string& message) {
    Wrenfield::Logging::WrenLogger::LogWarning(std::string(asset) + ": " + message, tag);
}

// Missing and mistyped fields both give nullopt, so a caller can't tell them apart; a string
// yields whatever ParseEnum makes of it.
template <class E>
std::optional<E> EnumField(const json& item, const char* key) {
    if (!item.is_object()) return std::nullopt;
    auto it = item.find(key);
    if (it == item.end() || !it->is_string()) return std::nullopt;
    return ParseEnum<E>(it->get<std::string>());
}

template <class E>
E EnumOr(const json& item, const char* key, E fallback) {
    return EnumField<E>(item, key).value_or(fallback);
}

// An absent field and one holding an empty string look the same to the caller.
inline std::string Text(const json& item, const char* key) {
    if (!item.is_object()) return {};
    auto it = item.find(key);
    return it != item.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Returns a reference, not a copy: a found array lives inside `item`, which must outlive its use.
// The fallback is static so that its reference stays valid after the return.
inline const json& List(const json& item, const char* key) {
    static const json empty = json::array();
    if (!item.is_object()) return empty;
    auto it = item.find(key);
    return it != item.end() && it->is_array() ? *it : empty;
}

// Integers count as numbers, so 3 reads as 3.0f, but the string "3" gives the fallback.
inline float Number(const json& item, const char* key, float fallback = 0.0f) {
    if (!item.is_object()) return fallback;
    auto it = item.find(key);
    return it != item.end() && it->is_number() ? it->get<float>() : fallback;
}

// Just true and false are accepted; a 1 or "true" gives the fallback.
inline bool Flag(const json& item, const char* key, bool fallback = false) {
    if (!item.is_object()) return fallback;
    auto it = item.find(key);
    return it != item.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// A two-number array, else zero.
inline engine::Vector2 Pair(const json& item, const char* key) {
    if (!item.is_object()) return {};
    auto it = item.find(key);
    // The size is tested before the elements are indexed; [1, 2, 3] and [1, "2"] both give zero.
    if (it == item.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) return {};
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

}  // namespace item_json
