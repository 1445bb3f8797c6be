// AnimalItemsManagerBase: the items of one family (clothes or make-up) that one creature
// wears while an activity dresses or paints it, one item name per type. It changes the
// selection as items go on and off, has the family's skins manager change the creature's
// skin to match, reports each change to the family and lets it save the selection.
//
//   clothes->LoadItemsData(BabyTypes::strawberry);
//   clothes->AddItem(*cap);                       // may take off what shares its slots
//   clothes->TryRemoveItems({ClothType::Hat}, false);
//   clothes->SaveSkinData();                      // writes the saved key
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/OrderedMap.h"
#include "game/framework/TempDataManager.h"

template <class TItemType, class TAttachmentsData, class TItemData, class TSkinsManager, class TCacheManager>
class AnimalItemsManagerBase : public engine::Behaviour {
public:
    using ItemMap = OrderedMap<TItemType, std::string>;

    void LoadItemsData(BabyTypes kind) {
        Animal = kind;
        SelectedItems = LoadData();
    }

    const ItemMap& CurrentItems() const { return SelectedItems; }

    void AddItem(const TItemData& item) {
        const ItemMap itemsToRemove = AddNewItemAndGetRemovedItems(item.Name(), item.Type());
        SkinsManager().AddItemToAnimalSkin(Animal, item, &itemsToRemove);
        SelectedItemsUpdated();
    }

    bool TryRemoveItem(TItemType type, bool _ignoreCache) {
        const std::string* name = SelectedItems.get(type);
        if (!name) return false;
        if (!SkinsManager().TryRemoveItemFromAnimalSkin(Animal, type, *name, _ignoreCache)) return false;
        SelectedItems.erase(type);
        return true;
    }

    bool TryRemoveItems(const std::vector<TItemType>& types, bool _ignoreCache) {
        bool removed = false;
        for (TItemType type : types) removed = TryRemoveItem(type, _ignoreCache) || removed;
        SelectedItemsUpdated();
        return removed;
    }

    void RemoveAllItems(bool _ignoreCache) {
        const BabyTypes kind = TempDataManager::instance().SelectedAnimalForActivity;
        for (const auto& [type, name] : SelectedItems) SkinsManager().TryRemoveItemFromAnimalSkin(kind, type, name, _ignoreCache);
        if (!_ignoreCache) SelectedItems.clear();
        SelectedItemsUpdated();
    }

    void ResetReferences() { SkinsManager().TryResetAnimalItemAssetRefs(Animal); }

    virtual void SelectedItemsUpdated() = 0;
    virtual void SaveSkinData() = 0;

protected:
    virtual TSkinsManager& SkinsManager() = 0;
    // Moves every selected item that cannot be worn with an item of the new type into
    // `itemsToRemove`.
    virtual void OnProcessAddNewAndRemoveOldItem(TItemType newType, ItemMap& itemsToRemove) = 0;
    virtual ItemMap LoadData() = 0;

    // Selects the new item; returns the items it replaces.
    ItemMap AddNewItemAndGetRemovedItems(const std::string& newName, TItemType newType) {
        ItemMap itemsToRemove;
        if (std::string* old = SelectedItems.get(newType)) {
            itemsToRemove.insert_or_assign(newType, *old);
            *old = newName;
        } else {
            OnProcessAddNewAndRemoveOldItem(newType, itemsToRemove);
            SelectedItems.insert_or_assign(newType, newName);
        }
        return itemsToRemove;
    }

    BabyTypes Animal = BabyTypes::None;
    ItemMap SelectedItems;
};
