/*
 * Connects one creature's selected make-up to the saved player data and to the skins manager that
 * shows it; loading fills the per-type paint areas that each tool picked afterwards is applied
 * with.
 */
#include "game/appearance/makeup/AnimalMakeUpsManager.h"

#include "game/framework/PlayerDataManager.h"

void AnimalMakeUpsManager::SaveSkinData() { PlayerDataManager::Instance().SetAnimalFacePaint(Animal, SelectedItems); }

void AnimalMakeUpsManager::ApplyMakeUpSkin(const MakeUpToolData& tool) {
    const ItemMap replaced = AddNewItemAndGetRemovedItems(tool.Name(), tool.Type());
    SkinsManager().ApplyMakeUpSkin(Animal, tool, makeUpAreas_, &replaced);
}

void AnimalMakeUpsManager::RemoveSkin(engine::Skin& skin, const engine::Skin& skinToRemove) {
    for (const engine::SkinEntry& entry : skinToRemove.Entries()) skin.RemoveAttachment(entry.slotIndex, entry.name);
}

AnimalMakeUpsManager::ItemMap AnimalMakeUpsManager::LoadData() {
    makeUpAreas_.clear();
    // Entries of the same type are appended to one list, so without the clear above a repeated
    // load would double the areas.
    for (const MakeUpPaintAreaData& data : paintingArea) {
        auto& areas = makeUpAreas_[data.Type()];
        areas.insert(areas.end(), data.MakeUpAreas().begin(), data.MakeUpAreas().end());
    }
    SkinsManager().TryInitAnimalFullMakeUp(Animal);
    return PlayerDataManager::Instance().GetAnimalFacePaint(Animal);
}
