// MakeUpSkinsCacheManager: the run-long cache of make-up item skins. Tools are read from
// "MakeUp/<Type>/<name>". In the rooms saved make-up is an ordinary item skin (only the
// types shown in the rooms); the make-up activity builds paint skins instead, whose
// materials show the tool's texture ("_ReplaceTex") through the mask the finger fills
// ("_MaskTex"), mirrored for places on the left ("_IsFlipped"). Eyelash places show
// through the mask of the paint place before them; a FadeIn type tints instead of masking.
//
//   auto& makeUp = MakeUpSkinsCacheManager::instance();
//   makeUp.AddMakeUpForPaint(kind, places, material, *tool, *templateSkin, areas, &replaced);
//
// Materials are named "<tool>_Material_<place>_<slot>", the place counted from 1 over the
// type's places, skipped ones included.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/appearance/items/ItemSkinsCacheManagerBase.h"
#include "game/appearance/makeup/MakeUpData.h"
#include "game/appearance/makeup/MakeUpPaintArea.h"

class MakeUpSkinsCacheManager final
    : public ItemSkinsCacheManagerBase<MakeUpType, MakeUpToolData, MakeUpSlotAttachmentData> {
public:
    static constexpr std::string_view REPLACE_TEXTURE_PROPERTY_NAME = "_ReplaceTex";
    static constexpr std::string_view MASK_TEXTURE_PROPERTY_NAME = "_MaskTex";
    using PaintAreas = std::map<MakeUpType, std::vector<std::shared_ptr<MakeUpPaintArea>>>;

    static MakeUpSkinsCacheManager& instance();
    static void ResetForTests();

    std::string AssetsFolder() const override { return "MakeUp/"; }
    bool AllowToRemoveWithSameName() const override { return true; }
    bool InitializeItemsFilter(const MakeUpSlotAttachmentData& attachments, MakeUpType type) override;

    // Every saved tool of the creature, whatever the rooms show.
    void TryInitAnimalMakeUpSkin(BabyTypes kind, const MakeUpSlotAttachmentData& attachments, const ItemMap* saved,
                                 const engine::Material& material, const TemplateSkins& templates);
    bool TryRemoveNonMainSceneMakeUpAssets(BabyTypes kind, const MakeUpSlotAttachmentData& attachments,
                                           const ItemMap& saved, const TemplateSkins& templates);

    void AddMakeUpForPaint(BabyTypes kind, const MakeUpSlotAttachment& slotAttachment, const engine::Material& material,
                           const MakeUpToolData& tool, const engine::Skin& templateSkin, const PaintAreas& areas,
                           const ItemMap* itemsToRemove);
    SkinPtr CreateMakeUpSkinForPaint(const MakeUpSlotAttachment& slotAttachment, const engine::Material& material,
                                     const MakeUpToolData& tool, const engine::Skin& templateSkin,
                                     const PaintAreas& areas);
    static void AddItemSkinToCustomSkin(BabyTypes kind, const engine::Skin& skin);

    SkinPtr CreateItemSkin(const MakeUpSlotAttachmentData& attachments, const engine::Material& material,
                           const MakeUpToolData& tool, const engine::Skin& templateSkin,
                           const std::string& skinName) override;
    void ProcessAttachmentAssetsLoad(const MakeUpSlotAttachmentData& attachments, MakeUpType type,
                                     const std::string& toolName,
                                     const std::vector<engine::SkinEntry>& entries) override;

    // The attachment last painted on a paint slot; eyelash places take its mask.
    std::shared_ptr<engine::Attachment> prevDrawMatAttachment;

protected:
    ItemPtr ReadItem(const engine::TextAsset& asset) override { return MakeUpToolData::Read(asset); }

private:
    void SetPaintAreas(const MakeUpSlotAttachment& slotAttachment, const SpineMakeUpAttachment& place,
                       const MakeUpToolData& tool, const engine::SkinEntry& entry, const ItemSprite& sprite,
                       std::shared_ptr<engine::Material> material, engine::Skin& skin, const PaintAreas& areas);
};
