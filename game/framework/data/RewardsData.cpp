/*
 * Fills the reward values from one JSON asset and keeps the result in a single slot that
 * Instance() and ResetForTests() share. The number fields come from the macro lists in the header,
 * so a field added there gets its member, its getter and its reading here together. FromJson gives
 * an object even for damaged input, so callers need no null check.
 */
#include "game/framework/data/RewardsData.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/framework/EnumNames.h"

namespace {

std::shared_ptr<const RewardsData>& Cached() {
    static std::shared_ptr<const RewardsData> data;
    return data;
}

// An int field takes only whole numbers, so 2.5 is logged and refused, while a float field takes 2
// as well as 2.5. On refusal `value` is left alone.
template <typename T>
void ReadNumber(const nlohmann::json& json, const char* member, T& value, std::string_view asset) {
    auto it = json.find(member);
    if (it == json.end()) return;
    const bool ok = std::is_integral_v<T> ? it->is_number_integer() : it->is_number();
    if (!ok) {
        engine::Log::Error(std::string(asset) + ": \"" + member + "\" is not a number");
        return;
    }
    value = it->get<T>();
}

ClothReward ReadCloth(const nlohmann::json& json, std::string_view asset) {
    ClothReward cloth;
    // An entry that is not an object still gives a default reward, a Hat with an empty name, and
    // the caller adds it, so later entries keep their positions.
    if (!json.is_object()) return cloth;
    if (auto type = json.find("Type"); type != json.end()) {
        if (type->is_number_integer()) {
            cloth.Type = static_cast<ClothType>(type->get<int>());
        } else if (auto named = type->is_string() ? ParseEnum<ClothType>(type->get<std::string>()) : std::nullopt) {
            cloth.Type = *named;
        } else {
            engine::Log::Error(std::string(asset) + ": a cloth reward's \"Type\" is no cloth type");
        }
    }
    if (auto name = json.find("Name"); name != json.end() && name->is_string()) cloth.Name = name->get<std::string>();
    return cloth;
}

}  // namespace

std::shared_ptr<const RewardsData> RewardsData::FromJson(const nlohmann::json& json, std::string_view assetName) {
    auto data = std::make_shared<RewardsData>();
    if (!json.is_object()) {
        engine::Log::Error(std::string(assetName) + ": not a JSON object");
        return data;
    }
// #field turns the member's name into the JSON key: giftBoxCoins is read from "giftBoxCoins", not
// from its getter's name giftBoxCoinsReward.
#define READ_FIELD(field, Property) ReadNumber(json, #field, data->field, assetName);
    REWARDS_INT_FIELDS(READ_FIELD)
    REWARDS_FLOAT_FIELDS(READ_FIELD)
#undef READ_FIELD
    if (auto packs = json.find("mergeMinigameClothRewards"); packs != json.end() && packs->is_array()) {
        for (const auto& pack : *packs) {
            ClothPackReward rewards;
            if (auto list = pack.find("rewards"); pack.is_object() && list != pack.end() && list->is_array()) {
                for (const auto& cloth : *list) rewards.rewards.push_back(ReadCloth(cloth, assetName));
            }
            // A pack without a usable list is added empty, so the packs after it keep their index.
            data->mergeMinigameClothRewards.push_back(std::move(rewards));
        }
    }
    return data;
}

std::shared_ptr<const RewardsData> RewardsData::Instance() {
    auto& cached = Cached();
    if (cached) return cached;
    auto json = engine::Resources::LoadJson(RESOURCE_PATH);
    if (!json) engine::Log::Error(std::string("RewardsData: no asset at '") + RESOURCE_PATH + "'");
    // A missing asset is read as an empty object, which leaves the defaults. That result fills the
    // slot too, so the error is not logged at each call.
    cached = FromJson(json.value_or(nlohmann::json::object()), RESOURCE_PATH);
    return cached;
}

// Empties only the slot: pointers already handed out keep their data, and the next Instance()
// reads the asset again.
void RewardsData::ResetForTests() { Cached().reset(); }
