// AnimalMakeUpsManager: one creature's make-up while the make-up activity paints it. On
// loading it shows all the creature's saved make-up (rooms show only some types); each
// tool the player picks replaces the one of its type. SaveSkinData writes "AnimalMakeUp";
// TryRemoveNonMainSceneMakeUpAssets then takes off the types the rooms do not show, which
// the saved data keeps.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "game/appearance/items/AnimalItemsManagerBase.h"
#include "game/appearance/makeup/MakeUpSkinsManager.h"

class AnimalMakeUpsManager final : public AnimalItemsManagerBase<MakeUpType, MakeUpSlotAttachmentData, MakeUpToolData,
                                                                 MakeUpSkinsManager, MakeUpSkinsCacheManager> {
public:
    MakeUpSkinsManager* skinsManager = nullptr;
    std::vector<MakeUpPaintAreaData> paintingArea;

    void SelectedItemsUpdated() override {}
    void SaveSkinData() override;

    void ApplyMakeUpSkin(const MakeUpToolData& tool);
    void TryRemoveNonMainSceneMakeUpAssets() { SkinsManager().TryRemoveNonMainSceneMakeUpAssets(Animal); }
    // Removes from `skin` every entry (slot, placeholder name) that `skinToRemove` has.
    static void RemoveSkin(engine::Skin& skin, const engine::Skin& skinToRemove);

    const MakeUpSkinsCacheManager::PaintAreas& MakeUpAreas() const { return makeUpAreas_; }
    void SetMakeUpAreas(MakeUpSkinsCacheManager::PaintAreas areas) { makeUpAreas_ = std::move(areas); }

protected:
    MakeUpSkinsManager& SkinsManager() override { return *skinsManager; }
    void OnProcessAddNewAndRemoveOldItem(MakeUpType, ItemMap&) override {}
    ItemMap LoadData() override;

private:
    MakeUpSkinsCacheManager::PaintAreas makeUpAreas_;
};
