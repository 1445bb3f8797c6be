/*
 * Fills an item's lock type, price and amount from JSON, one member at a time, so an unreadable
 * value costs only itself. ReadJson writes over what the object already holds and leaves a field
 * alone when its member is absent or wrong; FromJson starts from a fresh object, so there the
 * class defaults remain.
 */
#include "game/framework/data/BuyableScriptableObject.h"

#include "engine/core/Log.h"

namespace Draggable::Buyable {

namespace {

void Warn(std::string_view asset, const char* member) {
    engine::Log::Warning("Buyable item " + std::string(asset) + ": \"" + member + "\" does not read; kept the default");
}

// A fraction such as 2.5 or a quoted "30" is not an integer, so it is logged and the old value
// stays.
void ReadInt(const nlohmann::json& json, const char* member, int& value, std::string_view asset) {
    const auto it = json.find(member);
    if (it == json.end()) return;
    if (it->is_number_integer()) value = it->get<int>();
    else Warn(asset, member);
}

}  // namespace

void BuyableScriptableObject::ReadJson(const nlohmann::json& json, std::string_view assetName) {
    if (!json.is_object()) {
        engine::Log::Warning("Buyable item " + std::string(assetName) + " is not an object; kept the defaults");
        return;
    }
    if (const auto it = json.find("lockType"); it != json.end()) {
        // Stays empty unless the value names a known lock type: 3 gives Included, while 7 is
        // reported and leaves lockType unchanged.
        std::optional<::LockType> parsed;
        if (it->is_string()) parsed = ParseEnum<::LockType>(it->get<std::string>());
        if (it->is_number_integer() && IsDefined(static_cast<::LockType>(it->get<int>()))) {
            parsed = static_cast<::LockType>(it->get<int>());
        }
        if (parsed) lockType = *parsed;
        else Warn(assetName, "lockType");
    }
    ReadInt(json, "price", price, assetName);
    ReadInt(json, "amountGiven", amountGiven, assetName);
}

BuyableScriptableObject BuyableScriptableObject::FromJson(const nlohmann::json& json, std::string_view assetName) {
    BuyableScriptableObject item;
    item.ReadJson(json, assetName);
    return item;
}

}  // namespace Draggable::Buyable
