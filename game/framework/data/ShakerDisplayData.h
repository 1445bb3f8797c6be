// ShakerDisplayData: the pictures of each creature kind's shaker and baby for the shaker
// shelf toy and the creature pickers, in shelf order, and the picture of a shaker not
// earned yet. Loaded from assets/data/shakers/ShakerDisplayData.json.
//
//   auto shakers = Data::ShakerDisplayData::Load();
//   bool earned = false;
//   const PlaceholderLook& look = shakers->GetAssociatedShakerSprite(BabyTypes::fox, earned);
//   BabyTypes third = shakers->GetCachedBabyByIndex(2);
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/render/PlaceholderLook.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/OrderedMap.h"

namespace Data {

struct BabyShakerSpriteLink {
    engine::PlaceholderLook babySprite;
    engine::PlaceholderLook shakerSprite;
};

// The kinds and their pictures, in the order set with the data.
struct RunnerBabySelectionData {
    OrderedMap<BabyTypes, BabyShakerSpriteLink> babyDisplayData;
};

class ShakerDisplayData {
public:
    static constexpr const char* ASSET_PATH = "data/shakers/ShakerDisplayData";

    RunnerBabySelectionData runnerBabySelectionData;
    engine::PlaceholderLook shakerMissingSprite;

    // The asset; nullopt (logged) when it is missing or malformed.
    static std::optional<ShakerDisplayData> Load(std::string_view path = ASSET_PATH);
    static std::optional<ShakerDisplayData> FromJson(const nlohmann::json& json, std::string* error = nullptr);

    int GetMemberCount() const { return static_cast<int>(runnerBabySelectionData.babyDisplayData.size()); }
    // The kind's shaker when the player has earned it (earned = true), else the missing one.
    const engine::PlaceholderLook& GetAssociatedShakerSprite(BabyTypes kind, bool& earned) const;
    // The kind's baby picture; a default look for a kind without an entry.
    engine::PlaceholderLook GetAssociatedBabySprite(BabyTypes kind) const;
    // The kind at that position; an index out of range logs an error and gives None.
    BabyTypes GetCachedBabyByIndex(int index) const;
    // The kind's position; None or a kind without an entry logs an error and gives -1.
    int GetCachedBabyIndex(BabyTypes kind) const;
};

}  // namespace Data
