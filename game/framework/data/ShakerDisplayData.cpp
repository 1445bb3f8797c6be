/*
 * Reads which pictures belong to each baby kind and answers lookups by kind or by position.
 * Parsing is all or nothing: the first bad entry ends it with a reason, which Load logs together
 * with the path. The shaker lookup also asks PlayerDataManager whether the player has the shaker,
 * so its answer can change while the data stays the same. The two index methods follow the map's
 * iteration order and undo each other for listed kinds.
 */
#include "game/framework/data/ShakerDisplayData.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/framework/PlayerDataManager.h"

namespace Data {

namespace {

// The member is required here: absence is an error just like a look that does not parse. `look` is
// written only on success.
bool ReadLook(const nlohmann::json& json, const char* member, engine::PlaceholderLook& look, std::string* error) {
    const auto it = json.find(member);
    if (it == json.end()) {
        if (error) *error = std::string("no \"") + member + "\"";
        return false;
    }
    std::string reason;
    auto parsed = engine::PlaceholderLook::FromJson(*it, &reason);
    if (!parsed) {
        if (error) *error = std::string(member) + ": " + reason;
        return false;
    }
    look = *parsed;
    return true;
}

}  // namespace

std::optional<ShakerDisplayData> ShakerDisplayData::FromJson(const nlohmann::json& json, std::string* error) {
    auto fail = [error](const std::string& reason) -> std::optional<ShakerDisplayData> {
        if (error) *error = reason;
        return std::nullopt;
    };
    if (!json.is_object()) return fail("not an object");
    ShakerDisplayData data;
    std::string reason;
    if (!ReadLook(json, "shakerMissingSprite", data.shakerMissingSprite, &reason)) return fail(reason);
    const auto selection = json.find("runnerBabySelectionData");
    if (selection == json.end() || !selection->is_object()) return fail("no \"runnerBabySelectionData\"");
    const auto entries = selection->find("babyDisplayData");
    if (entries == selection->end() || !entries->is_array()) return fail("no \"babyDisplayData\" list");
    for (const auto& entry : *entries) {
        // The tests run left to right, so "kind" is looked up only in an object and read only as a
        // string. Whatever fails them ends as an empty optional, as does an unknown name.
        const auto kind = entry.is_object() && entry.contains("kind") && entry["kind"].is_string()
                              ? ParseEnum<BabyTypes>(entry["kind"].get<std::string>())
                              : std::nullopt;
        if (!kind) return fail("an entry without a known \"kind\": " + entry.dump());
        // Checked before the insert because insert_or_assign would silently replace the first
        // entry with the second.
        if (data.runnerBabySelectionData.babyDisplayData.contains(*kind)) {
            return fail("\"" + EnumName(*kind) + "\" is listed twice");
        }
        BabyShakerSpriteLink link;
        if (!ReadLook(entry, "babySprite", link.babySprite, &reason) ||
            !ReadLook(entry, "shakerSprite", link.shakerSprite, &reason)) {
            return fail(EnumName(*kind) + ": " + reason);
        }
        data.runnerBabySelectionData.babyDisplayData.insert_or_assign(*kind, std::move(link));
    }
    return data;
}

std::optional<ShakerDisplayData> ShakerDisplayData::Load(std::string_view path) {
    const auto json = engine::Resources::LoadJson(path);
    if (!json) {
        engine::Log::Error("Shaker display data \"" + std::string(path) + "\" is missing");
        return std::nullopt;
    }
    std::string error;
    auto data = FromJson(*json, &error);
    if (!data) engine::Log::Error("Shaker display data \"" + std::string(path) + "\" does not read: " + error);
    return data;
}

const engine::PlaceholderLook& ShakerDisplayData::GetAssociatedShakerSprite(BabyTypes kind, bool& earned) const {
    const BabyShakerSpriteLink* link = runnerBabySelectionData.babyDisplayData.get(kind);
    // `earned` needs both the player's shaker and an entry for the kind. The next line relies on
    // that: `link` is dereferenced only when `earned` is true, so it cannot be null there. The
    // returned reference points into this object and must not outlive it.
    earned = PlayerDataManager::Instance().HasShaker(kind) && link != nullptr;
    return earned ? link->shakerSprite : shakerMissingSprite;
}

// Returns by value because the fallback for an unlisted kind is a temporary look. Unlike the
// shaker lookup, it does not ask what the player has earned.
engine::PlaceholderLook ShakerDisplayData::GetAssociatedBabySprite(BabyTypes kind) const {
    const BabyShakerSpriteLink* link = runnerBabySelectionData.babyDisplayData.get(kind);
    return link != nullptr ? link->babySprite : engine::PlaceholderLook{};
}

BabyTypes ShakerDisplayData::GetCachedBabyByIndex(int index) const {
    // With three entries, 0 to 2 are valid. The check must come before std::advance, which would
    // otherwise step past the end of the map.
    if (index < 0 || index >= GetMemberCount()) {
        engine::Log::Error("Trying to access Baby shaker data with incorrect index " + std::to_string(index) +
                           ". Returning 'None'...");
        return BabyTypes::None;
    }
    auto it = runnerBabySelectionData.babyDisplayData.begin();
    std::advance(it, index);
    return it->first;
}

// Counts entries until the kind turns up, so the third entry gives 2. Both None and an unlisted
// kind give -1, which GetCachedBabyByIndex in turn rejects and answers with None.
int ShakerDisplayData::GetCachedBabyIndex(BabyTypes kind) const {
    if (kind == BabyTypes::None) {
        engine::Log::Error("Trying to access Baby shaker data with incorrect Baby type. Returning 'None'...");
        return -1;
    }
    int index = 0;
    for (const auto& [entry, link] : runnerBabySelectionData.babyDisplayData) {
        if (entry == kind) return index;
        ++index;
    }
    engine::Log::Error("No baby shaker data entry found, returning 'None'");
    return -1;
}

}  // namespace Data
