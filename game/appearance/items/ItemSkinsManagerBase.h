// ItemSkinsManagerBase: the scene component through which rooms, the creature manager
// and the activities put one item family on the creatures' skeletons, take items off,
// and release or keep the item assets when a scene is left. It finds the family's
// template skins (one per item type) in the creature skeleton data when it wakes, knows
// where every creature's saved items come from, and hands each operation to the family's
// item skin cache.
//
//   clothes->InitializeAnimalsItemSkins({BabyTypes::strawberry});   // before spawning
//   clothes->TryUnloadAllAnimalsItemAssets(keptCreatures);           // leaving the room
//
// What the unload and reset calls never touch: the items GetItemsToIgnoreUnload names,
// the items of kept creatures (and any item a kept creature also wears), textures another
// cached skin still shows, the template skins and the skeleton data.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonDataAsset.h"
#include "game/appearance/AnimalSkinsManager.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/EnumNames.h"
#include "game/framework/OrderedMap.h"
#include "game/framework/RoomCallLog.h"
#include "sdk/core/WrenLogger.h"

template <class T, class TAttachmentsData, class TItemData, class TCacheManager>
class ItemSkinsManagerBase : public engine::Behaviour {
public:
    using SkinPtr = std::shared_ptr<engine::Skin>;
    using ItemMap = OrderedMap<T, std::string>;
    using AnimalsItems = OrderedMap<BabyTypes, ItemMap>;
    using TemplateSkins = std::map<T, SkinPtr>;

    void Awake() override { Initialize(); }

    // Reads the skeleton data and finds the template skins; runs once (on waking, or
    // earlier when a caller needs the manager before that).
    void Initialize() {
        if (initialized_) return;
        initialized_ = true;
        auto asset = SkeletonDataAsset();
        SkeletonData = asset ? asset->GetSkeletonData(true) : nullptr;
        ItemTemplatesCache = GetItemTemplateSkins();
        OnInitialize();
    }

    // --- what a family supplies ---------------------------------------------------------
    virtual const TAttachmentsData& AttachmentsData() const = 0;

    // --- set-up ---------------------------------------------------------------------------
    void InitializeAnimalsItemSkins(const std::vector<BabyTypes>& kinds) {
        Initialize();
        AnimalSkinsManager::instance().TrySetDataAsset(SkeletonDataAsset());
        AnimalsItems inRoom;
        for (const auto& [kind, items] : GetItemsData()) {
            if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end()) inRoom.insert_or_assign(kind, items);
        }
        CacheManager().TryInitAnimalsItemSkins(AttachmentsData(), inRoom, SpineMaterial(), ItemTemplatesCache);
    }

    void InitializeAnimalItemSkins(BabyTypes kind) {
        Initialize();
        AnimalSkinsManager::instance().TrySetDataAsset(SkeletonDataAsset());
        CacheManager().TryInitAnimalItemSkins(AttachmentsData(), kind, GetAnimalItemsData(kind), SpineMaterial(),
                                              ItemTemplatesCache);
    }

    // --- one item -------------------------------------------------------------------------
    void AddItemToAnimalSkin(BabyTypes kind, const TItemData& item, const ItemMap* itemsToRemove) {
        Initialize();
        const SkinPtr templateSkin = TemplateOf(item.Type());
        if (!templateSkin) return;
        CacheManager().AddItem(kind, AttachmentsData(), SpineMaterial(), item, *templateSkin, itemsToRemove);
    }

    bool TryRemoveItemFromAnimalSkin(BabyTypes kind, T type, const std::string& itemName, bool _ignoreCache) {
        Initialize();
        const SkinPtr templateSkin = TemplateOf(type);
        if (!templateSkin) return false;
        return CacheManager().TryRemoveItem(kind, *templateSkin, itemName, _ignoreCache);
    }

    // --- release --------------------------------------------------------------------------
    void TryUnloadAllAnimalsItemAssets() {
        const AnimalsItems items = GetItemsData();
        for (const auto& [kind, itemMap] : items) UnloadItemsAndSkin(kind, items);
    }

    void TryUnloadAllAnimalsItemAssets(const std::vector<BabyTypes>& _animalsToIgnore) {
        std::vector<std::string> keep = GetItemsToIgnoreUnload();
        const AnimalsItems items = GetItemsData();
        for (BabyTypes kept : _animalsToIgnore) {
            if (const ItemMap* itemMap = items.get(kept)) {
                for (const auto& [type, name] : *itemMap) keep.push_back(name);
            }
        }
        for (const auto& [kind, itemMap] : items) {
            const bool kept = std::find(_animalsToIgnore.begin(), _animalsToIgnore.end(), kind) != _animalsToIgnore.end();
            for (const auto& [type, name] : itemMap) {
                if (kept) {
                    CacheManager().TryResetItemAssetsRefs(name);
                } else if (std::find(keep.begin(), keep.end(), name) == keep.end()) {
                    CacheManager().TryUnloadItemAssets(name);
                }
            }
        }
    }

    void TryUnloadAllAnimalItemAssets(BabyTypes kind) { UnloadItemsAndSkin(kind, GetItemsData()); }

    void TryResetAllAnimalsItemAssetRefs() {
        for (const auto& [kind, itemMap] : GetItemsData()) TryResetAnimalItemAssetRefs(itemMap);
    }

    void TryResetAnimalItemAssetRefs(BabyTypes kind) {
        const AnimalsItems items = GetItemsData();
        if (const ItemMap* itemMap = items.get(kind)) TryResetAnimalItemAssetRefs(*itemMap);
    }

    // --- the room's calls -----------------------------------------------------------------
    // The room start calls this; it notes itself for the room's order tests.
    void InitializeSkins(const std::vector<BabyTypes>& kinds) {
        RoomCallLog::Record(RoomTag() + ".InitializeSkins");
        InitializeAnimalsItemSkins(kinds);
    }
    // The type's template skin, or null.
    SkinPtr TemplateOf(T type) const {
        auto it = ItemTemplatesCache.find(type);
        return it == ItemTemplatesCache.end() ? nullptr : it->second;
    }
    const TemplateSkins& Templates() const { return ItemTemplatesCache; }

protected:
    virtual std::shared_ptr<engine::SkeletonDataAsset> SkeletonDataAsset() const = 0;
    virtual TCacheManager& CacheManager() const = 0;
    virtual const engine::Material& SpineMaterial() const = 0;
    virtual AnimalsItems GetItemsData() const = 0;
    virtual ItemMap GetAnimalItemsData(BabyTypes kind) const = 0;
    virtual std::vector<std::string> GetItemsToIgnoreUnload() const { return {}; }
    virtual void OnInitialize() {}
    virtual std::string RoomTag() const = 0;

    std::shared_ptr<const engine::SkeletonData> SkeletonData;
    TemplateSkins ItemTemplatesCache;

private:
    TemplateSkins GetItemTemplateSkins() const {
        TemplateSkins templates;
        for (T type : EnumValues<T>()) {
            const std::string name = AttachmentsData().GetSpineSkinTemplateName(type);
            SkinPtr skin = SkeletonData && !name.empty() ? SkeletonData->FindSkin(name) : nullptr;
            if (!skin) {
                Wrenfield::Logging::WrenLogger::LogWarning("No template skin \"" + name + "\" for the item type " +
                                                           EnumName(type) + " in the creature skeleton");
            }
            templates[type] = skin;
        }
        return templates;
    }

    void UnloadItemsAndSkin(BabyTypes kind, const AnimalsItems& items) {
        const ItemMap* itemMap = items.get(kind);
        if (!itemMap) return;
        const std::vector<std::string> keep = GetItemsToIgnoreUnload();
        for (const auto& [type, name] : *itemMap) {
            if (std::find(keep.begin(), keep.end(), name) == keep.end()) CacheManager().TryUnloadItemAssets(name);
        }
    }

    void TryResetAnimalItemAssetRefs(const ItemMap& itemMap) {
        const std::vector<std::string> keep = GetItemsToIgnoreUnload();
        for (const auto& [type, name] : itemMap) {
            if (std::find(keep.begin(), keep.end(), name) == keep.end()) CacheManager().TryResetItemAssetsRefs(name);
        }
    }

    bool initialized_ = false;
};
