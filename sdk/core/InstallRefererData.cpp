/*
 * Turns a referrer text into a record of three optional fields and moves that record to and from
 * the saved-data store as JSON. The parsing constructor also saves, so building a record from a
 * given text replaces the stored one. TryGetFromSavedData goes the other way through FromJson, and
 * one field table keeps the two JSON directions in step.
 */
#include "sdk/core/InstallRefererData.h"

#include <map>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/net/Url.h"
#include "sdk/core/SavedData.h"
#include "sdk/core/WrenLogger.h"

using Wrenfield::SavedData;
using Wrenfield::Logging::WrenLogger;

namespace {

struct Field {
    const char* jsonKey;
    std::optional<std::string> InstallRefererData::*member;
};

// Both ToJson and FromJson loop over this table, so a field left out here would be neither saved
// nor restored. These are the keys of the saved record, not the utm_ names of the referrer.
constexpr Field FIELDS[] = {
    {"name", &InstallRefererData::name},
    {"medium", &InstallRefererData::medium},
    {"source", &InstallRefererData::source},
};

}  // namespace

InstallRefererData::InstallRefererData(const std::optional<std::string>& referrer) {
    if (!referrer) return;
    // Decoding first lets a wholly escaped referrer work: "utm_source%3Dx%26utm_medium%3Dy"
    // becomes two ordinary pairs. The views below point into this string, so it must outlive the
    // loop.
    const std::string decoded = engine::Url::UnescapeDataString(*referrer);
    std::map<std::string, std::string, std::less<>> pairs;
    std::string_view rest = decoded;
    while (true) {
        const auto cut = rest.find('&');
        const std::string_view pair = rest.substr(0, cut);
        const auto equals = pair.find('=');
        if (equals == std::string_view::npos) {
            WrenLogger::LogWarning("InstallRefererData: skipped the pair '" + std::string(pair) +
                                   "' without '=' in the install referrer");
        } else {
            const std::string_view key = pair.substr(0, equals);
            // The value ends at a second '=': "a=b=c" gives "b". Without one, find returns npos
            // and the huge count is clamped by substr to the end of the pair.
            const std::string_view value = pair.substr(equals + 1, pair.find('=', equals + 1) - equals - 1);
            // emplace leaves an existing entry alone, so the first of two equal names wins.
            if (!pairs.emplace(key, value).second) {
                WrenLogger::LogWarning("InstallRefererData: skipped the repeated name '" + std::string(key) +
                                       "' in the install referrer");
            }
        }
        // Tested after the pair is handled, so the last pair, which has no '&' behind it, still
        // counts.
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    auto take = [&pairs](const char* key) -> std::optional<std::string> {
        auto it = pairs.find(key);
        if (it == pairs.end()) return std::nullopt;
        return it->second;
    };
    name = take(NAME_KEY);
    medium = take(MEDIUM_KEY);
    source = take(SOURCE_KEY);
    // Runs even when none of the three names was found; the record of nulls then overwrites an
    // earlier one.
    SavedData::SetJSON(SAVED_DATA_KEY, ToJson());
}

bool InstallRefererData::TryGetFromSavedData(InstallRefererData& result) {
    if (!SavedData::HasKey(SAVED_DATA_KEY)) return false;
    auto saved = FromJson(SavedData::GetJSON(SAVED_DATA_KEY, ""));
    if (!saved) {
        WrenLogger::LogWarning(std::string("InstallRefererData: the saved '") + SAVED_DATA_KEY +
                               "' is not a referrer record");
        // result has not been touched on either false path.
        return false;
    }
    result = std::move(*saved);
    return true;
}

std::string InstallRefererData::ToJson() const {
    nlohmann::ordered_json value = nlohmann::ordered_json::object();
    for (const Field& field : FIELDS) {
        const auto& member = this->*field.member;
        value[field.jsonKey] = member ? nlohmann::ordered_json(*member) : nlohmann::ordered_json(nullptr);
    }
    // A store's referrer is outside text: bytes that are not UTF-8 become U+FFFD rather
    // than failing the write.
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<InstallRefererData> InstallRefererData::FromJson(const std::string& text) {
    // With exceptions off, bad JSON yields a discarded value, which is_object() rejects.
    const auto value = nlohmann::json::parse(text, nullptr, false);
    if (!value.is_object()) return std::nullopt;
    InstallRefererData record;
    for (const Field& field : FIELDS) {
        auto it = value.find(field.jsonKey);
        if (it == value.end() || it->is_null()) continue;
        // One mistyped field rejects the whole record, while a missing or null field is merely
        // absent.
        if (!it->is_string()) return std::nullopt;
        record.*field.member = it->get<std::string>();
    }
    return record;
}

std::string InstallRefererData::ToString() const {
    return "Name: '" + name.value_or("") + "', medium: '" + medium.value_or("") + "', source: '" +
           source.value_or("") + "'";
}
