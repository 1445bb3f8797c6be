// EggRewardsData: the creature kinds whose egg is earned with restaurant stickers, one
// LockedEggRewardAnimal per kind, read from "EggRewardsData/EggRewardsData":
//
//   {"lockedAnimals": [{"animalType": "fox", "requiredStickersCount": 3,
//                       "animalEgg": {look}, "sticker": {look}, "lockIcon": {look},
//                       "collectableBarIcon": {look}, "popupLabel": {look}}, ...]}
//
//   const EggRewardsData rewards = EggRewardsData::Load(EggRewardsData::RESOURCE_PATH);
//   for (const auto& [kind, entry] : rewards.LockedAnimals()) ...   // list order
//
// animalType is a kind name or its number. An entry without a known kind is skipped and a
// kind listed twice keeps its first entry; both are logged. A missing or unreadable asset
// gives an empty list.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "engine/render/PlaceholderLook.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/OrderedMap.h"

struct LockedEggRewardAnimal {
    BabyTypes animalType = BabyTypes::None;
    engine::PlaceholderLook animalEgg;
    engine::PlaceholderLook sticker;
    engine::PlaceholderLook lockIcon;
    engine::PlaceholderLook collectableBarIcon;
    engine::PlaceholderLook popupLabel;
    int requiredStickersCount = 0;

    BabyTypes Type() const { return animalType; }
    const engine::PlaceholderLook& AnimalEgg() const { return animalEgg; }
    const engine::PlaceholderLook& UnlockSticker() const { return sticker; }
    const engine::PlaceholderLook& LockIcon() const { return lockIcon; }
    const engine::PlaceholderLook& CollectableBarIcon() const { return collectableBarIcon; }
    const engine::PlaceholderLook& PopupLabel() const { return popupLabel; }
    int RequiredStickerCount() const { return requiredStickersCount; }
};

class EggRewardsData {
public:
    static constexpr const char* RESOURCE_PATH = "EggRewardsData/EggRewardsData";

    static EggRewardsData Load(std::string_view resourcePath);
    static EggRewardsData FromJson(const nlohmann::json& asset);

    std::vector<LockedEggRewardAnimal> lockedAnimals;

    // Kind to entry in list order; built from the list on first use and kept.
    const OrderedMap<BabyTypes, LockedEggRewardAnimal>& LockedAnimals() const;
    const LockedEggRewardAnimal* Find(BabyTypes kind) const;
    std::vector<BabyTypes> Kinds() const;

private:
    mutable std::shared_ptr<OrderedMap<BabyTypes, LockedEggRewardAnimal>> byKind_;
};
