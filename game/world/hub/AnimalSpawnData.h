// The egg shop's records: one AnimalSpawnData per creature kind, read from the creature
// dataset asset, and ShopAnimalData, the shop's run-time entry of one kind.
//
//   {"spawnData": [{"animalType": "scientist", "displayName": "Scientist", "price": 40,
//                   "purchaseType": "Shop", "owned": false, "egg": {look}, "grownUp": {look},
//                   "lockKeySprite": {look}}, ...]}
//
// A kind listed twice keeps its first record (the second is logged); a record that does
// not read is logged and left out.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/PlaceholderLook.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/EnumNames.h"

// How a kind is obtained. 3 and 4 mark kinds owned from the start.
enum class PurchaseTypes : int { NonPurchasable = 0, Shop = 1, Toy = 2, OwnedFromStart = 3, OwnedFromStartSpecial = 4 };

template <>
struct EnumNames<PurchaseTypes> {
    using P = PurchaseTypes;
    static constexpr std::array<std::pair<P, std::string_view>, 5> entries{{
        {P::NonPurchasable, "NonPurchasable"}, {P::Shop, "Shop"}, {P::Toy, "Toy"},
        {P::OwnedFromStart, "OwnedFromStart"}, {P::OwnedFromStartSpecial, "OwnedFromStartSpecial"},
    }};
};

struct ItemSpawnData {
    int price = 0;
    PurchaseTypes purchaseType = PurchaseTypes::NonPurchasable;
    bool owned = false;

    int Price() const { return price; }
    PurchaseTypes Purchase() const { return purchaseType; }
    bool OwnedByDefault() const { return owned; }
    bool OwnedFromStart() const {
        return purchaseType == PurchaseTypes::OwnedFromStart || purchaseType == PurchaseTypes::OwnedFromStartSpecial;
    }
};

struct AnimalSpawnData : ItemSpawnData {
    std::string displayName;
    BabyTypes animalType = BabyTypes::None;
    engine::PlaceholderLook egg;
    engine::PlaceholderLook grownUp;
    engine::PlaceholderLook lockKeySprite;

    const std::string& DisplayName() const { return displayName; }
    BabyTypes AnimalType() const { return animalType; }
};

struct AnimalsSpawnDataset {
    static constexpr const char* ASSET = "data/creatures/AnimalsSpawnDataset";

    std::vector<std::shared_ptr<AnimalSpawnData>> spawnData;

    const AnimalSpawnData* Find(BabyTypes kind) const;
    static AnimalsSpawnDataset FromJson(const nlohmann::json& json, std::string_view asset);
    // The game's asset, read once.
    static const AnimalsSpawnDataset& Game();
};

struct ShopAnimalData {
    bool IsPurchased = false;
    std::shared_ptr<AnimalSpawnData> Data;
};
