// ItemSkinsCacheManagerBase: the run-long cache of one item family's item skins. An item
// skin is a copy of its type's template skin whose attachments are replaced by clones
// drawn from the item's pictures, each with a material of its own; it is built once per
// item name and shared by every creature wearing the item, whose customization skin
// (AnimalSkinsManager) gets its entries merged in.
//
//   cache.AddItem(kind, attachments, material, *hat, *templates.at(ClothType::Hat), nullptr);
//   cache.TryUnloadItemAssets("cap");        // one use less; textures go with the last
//   cache.CleanUnusedItemSkinsCache();       // drops what no creature has chosen
//
// Two counts per cached skin (SkinRef):
//   UseRefsCount     merges into customization skins (AddItem, a creature's set-up); below
//                    1 after an unload the textures are released, skin and materials stay
//   AnimalRefsCount  times the item was chosen (AddItem only); 0 or less lets
//                    CleanUnusedItemSkinsCache drop the skin and its materials
// Counts are never clamped; 0 or less always means no reference. Three drops remove an
// entry: the sweep at the end of TryInitAnimalsItemSkins (UseRefsCount <= 0), the clean-up
// (AnimalRefsCount <= 0) and RemoveItems of a family that removes same-named items (both
// counts adding up to 0 or less).
//
// A family derives from it and supplies the folder, the same-name rule, the item filter,
// how an item is read from its data file, and how an item skin is built and reloaded.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skin.h"
#include "game/appearance/AnimalSkinsManager.h"
#include "game/appearance/items/ItemSprite.h"
#include "game/appearance/items/SkinItemData.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/EnumNames.h"
#include "game/framework/OrderedMap.h"
#include "sdk/core/WrenLogger.h"

template <class TItemType, class TItemData, class TAttachmentData>
class ItemSkinsCacheManagerBase {
public:
    using SkinPtr = std::shared_ptr<engine::Skin>;
    using ItemPtr = std::shared_ptr<const TItemData>;
    using ItemList = std::vector<ItemPtr>;
    using ItemMap = OrderedMap<TItemType, std::string>;
    using AnimalsItems = OrderedMap<BabyTypes, ItemMap>;
    using TemplateSkins = std::map<TItemType, SkinPtr>;

    struct SkinRef {
        explicit SkinRef(SkinPtr skin) : Skin(std::move(skin)) {}
        int AnimalRefsCount = 1;
        int UseRefsCount = 1;
        SkinPtr Skin;
    };

    virtual ~ItemSkinsCacheManagerBase() = default;

    std::map<std::string, SkinRef> itemSkinsCache;
    std::map<std::string, std::vector<int>> processedSlotAttachments;

    // --- what a family supplies ---------------------------------------------------------
    virtual std::string AssetsFolder() const = 0;
    virtual bool AllowToRemoveWithSameName() const = 0;

    // Every item of the type under AssetsFolder() + type name, in file name order.
    virtual ItemList LoadItemsDataByType(TItemType type) {
        ItemList items;
        for (const auto& asset : engine::Resources::LoadAll(AssetsFolder() + EnumName(type))) {
            if (auto item = ReadItem(*asset)) items.push_back(std::move(item));
        }
        return items;
    }

    virtual void TryInitAnimalsItemSkins(const TAttachmentData& attachments, const AnimalsItems& items,
                                         const engine::Material& material, const TemplateSkins& templates) {
        std::map<TItemType, ItemList> dataCache;
        for (const auto& [kind, itemMap] : items) {
            if (!itemMap.empty()) AddAnimalItems(attachments, kind, itemMap, material, templates, &dataCache);
        }
        CheckAndUnloadData(dataCache);
        std::vector<std::string> unused;
        for (const auto& [name, ref] : itemSkinsCache) {
            if (ref.UseRefsCount <= 0) unused.push_back(name);
        }
        for (const std::string& name : unused) {
            UnloadSkinAttachments(itemSkinsCache.at(name), false);
            itemSkinsCache.erase(name);
        }
    }

    virtual void TryInitAnimalItemSkins(const TAttachmentData& attachments, BabyTypes kind, const ItemMap& itemMap,
                                        const engine::Material& material, const TemplateSkins& templates) {
        std::map<TItemType, ItemList> dataCache;
        if (!itemMap.empty()) AddAnimalItems(attachments, kind, itemMap, material, templates, &dataCache);
        CheckAndUnloadData(dataCache);
    }

    // Reloads the released textures of a cached item skin being put to use again.
    virtual void ProcessAttachmentAssetsLoad(const TAttachmentData& attachments, TItemType type,
                                             const std::string& itemName,
                                             const std::vector<engine::SkinEntry>& entries) = 0;
    // A new item skin named `skinName`; null when the data cannot build one (logged).
    virtual SkinPtr CreateItemSkin(const TAttachmentData& attachments, const engine::Material& material,
                                   const TItemData& item, const engine::Skin& templateSkin,
                                   const std::string& skinName) = 0;
    // Whether items of the type take part in the set-up of a room's creatures.
    virtual bool InitializeItemsFilter(const TAttachmentData& attachments, TItemType type) = 0;

    // --- the cache's own operations -----------------------------------------------------
    void CleanUnusedItemSkinsCache() {
        std::vector<std::string> unused;
        for (const auto& [name, ref] : itemSkinsCache) {
            if (ref.AnimalRefsCount <= 0) unused.push_back(name);
        }
        for (const std::string& name : unused) {
            SkinRef& ref = itemSkinsCache.at(name);
            ref.AnimalRefsCount = 0;
            ref.UseRefsCount = 0;
            UnloadSkinAttachments(ref, true);
            itemSkinsCache.erase(name);
        }
    }

    void TryResetItemAssetsRefs(const std::string& itemName) {
        if (SkinRef* ref = Find(itemName)) ref->UseRefsCount = 0;
    }

    void TryUnloadItemAssets(const std::string& itemName) {
        SkinRef* ref = Find(itemName);
        if (!ref) return;
        ref->UseRefsCount -= 1;
        if (ref->UseRefsCount < 1 || ref->AnimalRefsCount < 1) {
            ref->UseRefsCount = 0;
            UnloadSkinAttachments(*ref, false);
        }
    }

    void AddItem(BabyTypes kind, const TAttachmentData& attachments, const engine::Material& material,
                 const TItemData& item, const engine::Skin& templateSkin, const ItemMap* itemsToRemove) {
        RemoveItems(kind, item, itemsToRemove);
        SkinRef* ref = Find(item.Name());
        if (ref) {
            ref->AnimalRefsCount += 1;
            ref->UseRefsCount += 1;
        } else {
            SkinPtr skin = CreateItemSkin(attachments, material, item, templateSkin, item.Name());
            if (!skin) return;
            ref = &itemSkinsCache.emplace(item.Name(), SkinRef(std::move(skin))).first->second;
        }
        AddItemSkinToCustomizationSkin(kind, *ref->Skin);
    }

    bool TryRemoveItem(BabyTypes kind, const engine::Skin& templateSkin, const std::string& itemName,
                       bool _ignoreCache) {
        if (!TryRemoveItemSlot(kind, templateSkin)) return false;
        if (_ignoreCache) return true;
        if (SkinRef* ref = Find(itemName)) {
            ref->AnimalRefsCount -= 1;
            ref->UseRefsCount -= 1;
        }
        return true;
    }

    SkinRef* Find(const std::string& itemName) {
        auto it = itemSkinsCache.find(itemName);
        return it == itemSkinsCache.end() ? nullptr : &it->second;
    }

    // --- for the families ---------------------------------------------------------------
    // Replaces one entry of the skin being built by a clone drawn from the picture, on a
    // page of its own whose renderer object is the material.
    static std::shared_ptr<engine::Attachment> SetAttachment(const engine::SkinEntry& entry, const ItemSprite& sprite,
                                                             std::shared_ptr<engine::Material> material,
                                                             engine::Skin& skin) {
        auto page = engine::AtlasPage::Create(material->Name(), material);
        page->LoadTexture();
        auto region = engine::AtlasRegion::Create(sprite.texturePath, page, sprite.width, sprite.height, sprite.look);
        auto clone = entry.attachment->CloneOntoRegion(region, 0.01f);
        skin.RemoveAttachment(entry.slotIndex, entry.name);
        skin.SetAttachment(entry.slotIndex, entry.name, clone);
        return clone;
    }

    static void AddItemSkinToCustomizationSkin(BabyTypes kind, const engine::Skin& itemSkin) {
        AnimalSkinsManager::instance().SetAttachmentsToCustomizationSkin(kind, itemSkin);
    }

    // The item at AssetsFolder() + type + "/" + name; null when missing or when the name
    // would leave the folder.
    ItemPtr LoadItem(TItemType type, const std::string& itemName) {
        if (!IsSafeItemName(itemName)) return nullptr;
        return LoadItemAt(AssetsFolder() + EnumName(type) + "/" + itemName);
    }

    static bool TryRemoveItemSlot(BabyTypes kind, const engine::Skin& skin) {
        SkinPtr customization;
        if (!AnimalSkinsManager::instance().TryGetCustomizationSkin(kind, customization) || !customization) return false;
        for (const engine::SkinEntry& entry : skin.Entries()) customization->RemoveAttachment(entry.slotIndex, entry.name);
        return true;
    }

    void RemoveItems(BabyTypes kind, const TItemData& newItem, const ItemMap* itemsToRemove) {
        if (!itemsToRemove) return;
        for (const auto& [type, name] : *itemsToRemove) {
            if (!AllowToRemoveWithSameName() && name == newItem.Name()) continue;
            SkinRef* ref = Find(name);
            if (!ref) continue;
            if (type == newItem.Type()) ref->AnimalRefsCount -= 1;
            TryRemoveItemSlot(kind, *ref->Skin);
            ref->UseRefsCount -= 1;
            if (AllowToRemoveWithSameName() && ref->AnimalRefsCount + ref->UseRefsCount <= 0) {
                itemSkinsCache.erase(name);
            }
        }
    }

    void TryLoadAndAddAnimalSkinAsset(BabyTypes kind, const TAttachmentData& attachments, TItemType type,
                                      const std::string& itemName, SkinRef& ref) {
        ref.UseRefsCount += 1;
        AddItemSkinToCustomizationSkin(kind, *ref.Skin);
        const std::vector<engine::SkinEntry> entries = ref.Skin->Entries();
        ProcessAttachmentAssetsLoad(attachments, type, itemName, entries);
    }

    // The item data read from one data file; null (logged) when it is malformed.
    virtual ItemPtr ReadItem(const engine::TextAsset& asset) = 0;

    ItemPtr LoadItemAt(const std::string& path) {
        if (!engine::Resources::Exists(path)) return nullptr;
        auto asset = engine::Resources::LoadTextAsset(path);
        return asset ? ReadItem(*asset) : nullptr;
    }

    // The material an item attachment draws with, or null for any other attachment.
    static std::shared_ptr<engine::Material> TryGetMaterial(const engine::Attachment& attachment) {
        if (!attachment.IsMesh() || !attachment.Region()) return nullptr;
        engine::AtlasPage* page = attachment.Page();
        if (!page || !page->RendererObject()) return nullptr;
        return std::static_pointer_cast<engine::Material>(page->RendererObject());
    }

private:
    void AddAnimalItems(const TAttachmentData& attachments, BabyTypes kind, const ItemMap& itemMap,
                        const engine::Material& material, const TemplateSkins& templates,
                        std::map<TItemType, ItemList>* dataCache) {
        for (const auto& [type, name] : itemMap) {
            if (!InitializeItemsFilter(attachments, type)) continue;
            if (SkinRef* ref = IsSafeItemName(name) ? Find(name) : nullptr) {
                TryLoadAndAddAnimalSkinAsset(kind, attachments, type, name, *ref);
                continue;
            }
            ItemPtr found;
            if (IsSafeItemName(name)) {
                const ItemList* list = nullptr;
                ItemList loaded;
                if (dataCache) {
                    auto it = dataCache->find(type);
                    if (it == dataCache->end()) it = dataCache->emplace(type, LoadItemsDataByType(type)).first;
                    list = &it->second;
                } else {
                    loaded = LoadItemsDataByType(type);
                    list = &loaded;
                }
                for (const ItemPtr& item : *list) {
                    if (item->Name() == name) {
                        found = item;
                        break;
                    }
                }
            }
            if (!found) {
                Wrenfield::Logging::WrenLogger::LogWarning("Item data not found: " + name + ". Animal: " +
                                                           EnumName(kind) + ". Ignoring.");
                continue;
            }
            auto templateSkin = templates.find(type);
            if (templateSkin == templates.end() || !templateSkin->second) {
                Wrenfield::Logging::WrenLogger::LogWarning("No template skin for the item type " + EnumName(type) +
                                                           "; " + name + " is not worn.");
                continue;
            }
            AddItem(kind, attachments, material, *found, *templateSkin->second, nullptr);
        }
    }

    void CheckAndUnloadData(const std::map<TItemType, ItemList>& dataCache) {
        for (const auto& [type, list] : dataCache) {
            for (const ItemPtr& item : list) {
                if (!itemSkinsCache.contains(item->Name()) && !item->assetPath.empty()) {
                    engine::Resources::Release(item->assetPath);
                }
            }
        }
    }

    void UnloadSkinAttachments(SkinRef& ref, bool _destroyMaterial) {
        for (const engine::SkinEntry& entry : ref.Skin->Entries()) {
            auto material = TryGetMaterial(*entry.attachment);
            if (!material) continue;
            auto texture = material->MainTexture();
            if (texture && !OtherSkinContainsTexture(*ref.Skin, texture)) ItemTextures::Release(texture);
            material->SetMainTexture(nullptr);
            if (_destroyMaterial) entry.attachment->Page()->SetRendererObject(nullptr);
        }
    }

    bool OtherSkinContainsTexture(const engine::Skin& current, const std::shared_ptr<engine::Texture>& texture) const {
        for (const auto& [name, ref] : itemSkinsCache) {
            if (ref.Skin.get() == &current) continue;
            for (const engine::SkinEntry& entry : ref.Skin->Entries()) {
                auto material = TryGetMaterial(*entry.attachment);
                if (material && material->MainTexture() == texture) return true;
            }
        }
        return false;
    }
};
