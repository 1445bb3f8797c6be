// BuyableScriptableObject: the data of an item the player buys or unlocks in the trays of
// the bath, feeding and gardening activities: how it unlocks, its coin price and how many
// uses one purchase gives. Tool, feeding and bath item data derive from it.
//
//   auto item = BuyableScriptableObject::FromJson(json);   // {"lockType": 1, "price": 30, "amountGiven": 3}
//   if (item.LockType() == LockType::Coins) Pay(item.Price());
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "game/framework/EnumNames.h"

// How a buyable item or a wearable is obtained: Included counts as unlocked; Special items
// are never sold by their own button (another part of the game unlocks them).
enum class LockType : int { Unlocked = 0, Coins = 1, Ad = 2, Included = 3, Special = 4 };

template <>
struct EnumNames<LockType> {
    static constexpr std::array<std::pair<LockType, std::string_view>, 5> entries{{
        {LockType::Unlocked, "Unlocked"}, {LockType::Coins, "Coins"}, {LockType::Ad, "Ad"},
        {LockType::Included, "Included"}, {LockType::Special, "Special"},
    }};
};

// Unlocked and Included items need nothing to be used.
inline bool IsFreeLockType(LockType type) { return type == LockType::Unlocked || type == LockType::Included; }

namespace Draggable::Buyable {

class BuyableScriptableObject {
public:
    virtual ~BuyableScriptableObject() = default;

    ::LockType LockType() const { return lockType; }
    int Price() const { return price; }
    int AmountGiven() const { return amountGiven; }

    // "lockType" (number or value name), "price", "amountGiven"; absent members keep their
    // defaults, and a member of the wrong kind is logged and kept at its default.
    void ReadJson(const nlohmann::json& json, std::string_view assetName = {});
    static BuyableScriptableObject FromJson(const nlohmann::json& json, std::string_view assetName = {});

protected:
    ::LockType lockType = ::LockType::Unlocked;
    int price = 0;
    int amountGiven = 1;
};

}  // namespace Draggable::Buyable
