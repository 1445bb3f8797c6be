// MakeUpSkinsManager: a scene's make-up component. The rooms set up and release the saved
// make-up of their creatures through it (only the types shown in the rooms); the make-up
// activity paints with it. Its fields are read from DEFAULT_PATH when the scene does not
// set them before the component wakes.
//
//   makeUp->InitializeAnimalsItemSkins(kindsInRoom);
//   makeUp->ApplyMakeUpSkin(kind, *tool, areas, &replaced);      // the activity paints
#pragma once

#include <memory>
#include <string>

#include "game/appearance/items/ItemSkinsManagerBase.h"
#include "game/appearance/makeup/MakeUpSkinsCacheManager.h"

class MakeUpSkinsManager final
    : public ItemSkinsManagerBase<MakeUpType, MakeUpSlotAttachmentData, MakeUpToolData, MakeUpSkinsCacheManager> {
public:
    static constexpr std::string_view DEFAULT_PATH = "data/appearance/MakeUpSkinsManager";

    std::shared_ptr<const MakeUpSlotAttachmentData> makeUpAttachmentData;
    std::shared_ptr<engine::Material> drawMaterial;
    std::shared_ptr<engine::Material> spineMaterial;
    std::shared_ptr<engine::Material> spineTintMaterial;
    std::shared_ptr<engine::SkeletonDataAsset> skeletonDataAsset;

    const MakeUpSlotAttachmentData& AttachmentsData() const override;

    void TryInitAnimalFullMakeUp(BabyTypes kind);
    void ApplyMakeUpSkin(BabyTypes kind, const MakeUpToolData& tool, const MakeUpSkinsCacheManager::PaintAreas& areas,
                         const ItemMap* itemsToRemove);
    void TryRemoveNonMainSceneMakeUpAssets(BabyTypes kind);

protected:
    std::shared_ptr<engine::SkeletonDataAsset> SkeletonDataAsset() const override;
    MakeUpSkinsCacheManager& CacheManager() const override { return MakeUpSkinsCacheManager::instance(); }
    const engine::Material& SpineMaterial() const override;
    AnimalsItems GetItemsData() const override;
    ItemMap GetAnimalItemsData(BabyTypes kind) const override;
    std::string RoomTag() const override { return "MakeUpSkinsManager"; }

private:
    void LoadDefaults() const;
};
