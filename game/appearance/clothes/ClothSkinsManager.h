// ClothSkinsManager: a scene's clothes component. The rooms set up and release the worn
// clothes of their creatures through it; the clothing wrapper, the party hats and the
// restaurant dress skins with it. Its data (`data`) is read from
// ClothesManagerData::DEFAULT_PATH when the scene does not set it before the component wakes.
//
//   auto* clothes = room->AddComponent<ClothSkinsManager>();
//   clothes->InitializeAnimalsItemSkins(kindsInRoom);
//   auto hidden = clothes->RemoveAndGetSlotItems(kind, ClothingSlot::Head, true);
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/appearance/clothes/ClothSkinsCacheManager.h"
#include "game/appearance/items/ItemSkinsManagerBase.h"

class ClothSkinsManager final
    : public ItemSkinsManagerBase<ClothType, SlotAttachmentsData, ClothData, ClothSkinsCacheManager> {
public:
    using ClothItem = std::pair<ClothType, std::string>;

    std::shared_ptr<const ClothesManagerData> data;

    const SlotAttachmentsData& AttachmentsData() const override;
    std::shared_ptr<const RestaurantClothesData> MasterChefItems() const { return Data().masterChefItems; }

    void LoadAdditionalClothes();
    void AddClothToCustomSkin(engine::Skin& skin, const ClothData& cloth);
    void RemoveCustomSkinCloth(engine::Skin& skin, const ClothData& cloth);
    // Takes off the creature's worn items of every type covering the body slot; returns
    // them in the order of the types' slot lists.
    std::vector<ClothItem> RemoveAndGetSlotItems(BabyTypes kind, ClothingSlot slot, bool ignoreCache);
    std::vector<ClothItem> RemoveAndGetSlotItems(BabyTypes kind, ClothType clothType, bool ignoreCache);
    void TryAddClothToCustomSkinFromCache(engine::Skin& skin, const std::string& name);

protected:
    std::shared_ptr<engine::SkeletonDataAsset> SkeletonDataAsset() const override;
    ClothSkinsCacheManager& CacheManager() const override { return ClothSkinsCacheManager::instance(); }
    const engine::Material& SpineMaterial() const override;
    AnimalsItems GetItemsData() const override;
    ItemMap GetAnimalItemsData(BabyTypes kind) const override;
    std::vector<std::string> GetItemsToIgnoreUnload() const override {
        return ClothSkinsCacheManager::instance().AdditionalClotheNames;
    }
    void OnInitialize() override;
    std::string RoomTag() const override { return "ClothSkinsManager"; }

private:
    const ClothesManagerData& Data() const;
};
