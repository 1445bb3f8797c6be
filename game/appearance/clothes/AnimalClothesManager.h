// AnimalClothesManager: one creature's worn clothes while the dress-up activity dresses
// it. Every change is handed to the player's progress without writing it; SaveSkinData
// writes "AnimalClothes". A cloth of a type not yet worn takes off every worn item that
// shares one of its body slots; a cloth of a worn type simply replaces that one.
#pragma once

#include "game/appearance/clothes/ClothSkinsManager.h"
#include "game/appearance/items/AnimalItemsManagerBase.h"

class AnimalClothesManager final : public AnimalItemsManagerBase<ClothType, SlotAttachmentsData, ClothData,
                                                                 ClothSkinsManager, ClothSkinsCacheManager> {
public:
    ClothSkinsManager* skinsManager = nullptr;

    void SelectedItemsUpdated() override;
    void SaveSkinData() override;

    const SlotAttachmentsData& AttachmentsData() { return SkinsManager().AttachmentsData(); }
    // Puts the cached skins of the selected items on `skin` (the dress-up rebuilds its look).
    void RefreshSkinsFromCache(engine::Skin& skin);

protected:
    ClothSkinsManager& SkinsManager() override { return *skinsManager; }
    void OnProcessAddNewAndRemoveOldItem(ClothType newType, ItemMap& itemsToRemove) override;
    ItemMap LoadData() override;
};
