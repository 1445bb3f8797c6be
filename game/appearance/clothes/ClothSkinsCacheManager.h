// ClothSkinsCacheManager: the run-long cache of cloth item skins. Clothes are read from
// "Clothes/<Type>/<name>", the first pack's from "Clothes/IAP/ClothesPack1/<Type>/<name>";
// the restaurant's clothes are registered at run time as additional clothes, found like
// the others and never released by the rooms.
//
//   auto& clothes = ClothSkinsCacheManager::instance();
//   ClothSkinsCacheManager::ItemList hats = clothes.LoadItemsDataByType(ClothType::Hat);
//   clothes.AddClothToCustomSkin(*skin, attachments, material, *partyHat, *hatTemplate);
//
// A cloth's item skin is its type's template skin with one place per cloth part: part i
// draws place i with the material "<cloth>_Material_<i+1>".
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/appearance/clothes/ClothData.h"
#include "game/appearance/items/ItemSkinsCacheManagerBase.h"

class ClothSkinsCacheManager final : public ItemSkinsCacheManagerBase<ClothType, ClothData, SlotAttachmentsData> {
public:
    static constexpr std::string_view SetsFolder = "ClothesSets";
    static constexpr std::string_view PacksFolder = "IAP/";
    static constexpr std::string_view CLOTHES_PACK_1_FOLDER = "ClothesPack1/";

    static ClothSkinsCacheManager& instance();
    static void ResetForTests();

    std::string AssetsFolder() const override { return "Clothes/"; }
    bool AllowToRemoveWithSameName() const override { return false; }

    std::map<ClothType, ItemList> AdditionalClothes;
    std::vector<std::string> AdditionalClotheNames;
    void SetAdditionalClothes(std::map<ClothType, ItemList> clothes);

    // Regular items of the type, then its additional clothes, then the first pack's.
    ItemList LoadItemsDataByType(ClothType type) override;
    // Regular and first-pack items per type, without the additional clothes.
    ItemList LoadRegularClothesByTypes(const std::vector<ClothType>& types);
    std::vector<ClothSetData> LoadRegularClothSets();

    static std::string GetPackDressupDataFolder(ClothesPackItem pack);
    ItemList LoadPackItemsByType(ClothType type, const std::string& packFolder);
    ItemPtr LoadPackItem(ClothType type, const std::string& packFolder, const std::string& name);
    ItemPtr TryGetDataFromPack(ClothesPackItem pack, ClothType type, const std::string& name);

    void TryAddClothToCustomSkin(engine::Skin& skin, const std::string& name);
    void AddClothToCustomSkin(engine::Skin& skin, const SlotAttachmentsData& attachments,
                              const engine::Material& material, const ClothData& cloth,
                              const engine::Skin& templateSkin);
    static void RemoveClothFromCustomSkin(engine::Skin& skin, const engine::Skin& templateSkin);
    void TryRemoveItemFromCache(const std::string& name);

    bool InitializeItemsFilter(const SlotAttachmentsData&, ClothType) override { return true; }
    SkinPtr CreateItemSkin(const SlotAttachmentsData& attachments, const engine::Material& material,
                           const ClothData& cloth, const engine::Skin& templateSkin,
                           const std::string& skinName) override;
    void ProcessAttachmentAssetsLoad(const SlotAttachmentsData& attachments, ClothType type,
                                     const std::string& clothName,
                                     const std::vector<engine::SkinEntry>& entries) override;

protected:
    ItemPtr ReadItem(const engine::TextAsset& asset) override { return ClothData::Read(asset); }

private:
    ItemList LoadFolder(const std::string& folder);
};
