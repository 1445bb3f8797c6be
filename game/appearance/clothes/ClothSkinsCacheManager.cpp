/*
 * Reads cloth items and sets from resource folders, holds the clothes registered at run time, and
 * builds a skin per cloth from its type's template. Dressing a skin goes through Find first and
 * falls back to CreateItemSkin, which pairs cloth parts with the attachment places of the type by
 * index. ProcessAttachmentAssetsLoad later uses the same pairing to put textures back on materials
 * that have none. Both share processedSlotAttachments, which is emptied at the start of a pass
 * when the places of a type use the same names.
 */
#include "game/appearance/clothes/ClothSkinsCacheManager.h"

#include <memory>

using Wrenfield::Logging::WrenLogger;

namespace {

// The slot is a function-local static, so it exists from the first call on, whatever the
// initialization order of other static objects.
std::unique_ptr<ClothSkinsCacheManager>& Slot() {
    static std::unique_ptr<ClothSkinsCacheManager> slot;
    return slot;
}

}  // namespace

ClothSkinsCacheManager& ClothSkinsCacheManager::instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<ClothSkinsCacheManager>();
    return *slot;
}

// Destroys the cache together with its additional clothes. References obtained from instance()
// before this call dangle afterwards; the next instance() call builds an empty cache.
void ClothSkinsCacheManager::ResetForTests() { Slot().reset(); }

// Replaces the whole registration instead of merging into it, and rebuilds the flat name list to
// match. The items must not be null, since each one is asked for its name.
void ClothSkinsCacheManager::SetAdditionalClothes(std::map<ClothType, ItemList> clothes) {
    AdditionalClothes = std::move(clothes);
    AdditionalClotheNames.clear();
    for (const auto& [type, list] : AdditionalClothes) {
        for (const ItemPtr& cloth : list) AdditionalClotheNames.push_back(cloth->Name());
    }
}

ClothSkinsCacheManager::ItemList ClothSkinsCacheManager::LoadFolder(const std::string& folder) {
    ItemList items;
    for (const auto& asset : engine::Resources::LoadAll(folder)) {
        // An asset that ReadItem cannot turn into an item is skipped, so the list may be shorter
        // than the folder.
        if (auto item = ReadItem(*asset)) items.push_back(std::move(item));
    }
    return items;
}

ClothSkinsCacheManager::ItemList ClothSkinsCacheManager::LoadItemsDataByType(ClothType type) {
    // The qualified call bypasses virtual dispatch; an unqualified one would call this override
    // again without end. The three sources are simply appended, so a name present in two of them
    // appears twice.
    ItemList items = ItemSkinsCacheManagerBase::LoadItemsDataByType(type);
    if (auto it = AdditionalClothes.find(type); it != AdditionalClothes.end()) {
        items.insert(items.end(), it->second.begin(), it->second.end());
    }
    ItemList pack = LoadPackItemsByType(type, std::string(CLOTHES_PACK_1_FOLDER));
    items.insert(items.end(), pack.begin(), pack.end());
    return items;
}

ClothSkinsCacheManager::ItemList ClothSkinsCacheManager::LoadRegularClothesByTypes(const std::vector<ClothType>& types) {
    ItemList items;
    for (ClothType type : types) {
        // Calling the base version directly is what keeps the additional clothes out, because the
        // override in this class would add them. The result is grouped by the order of the types
        // given, and a repeated type repeats its items.
        ItemList regular = ItemSkinsCacheManagerBase::LoadItemsDataByType(type);
        ItemList pack = LoadPackItemsByType(type, std::string(CLOTHES_PACK_1_FOLDER));
        items.insert(items.end(), regular.begin(), regular.end());
        items.insert(items.end(), pack.begin(), pack.end());
    }
    return items;
}

std::vector<ClothSetData> ClothSkinsCacheManager::LoadRegularClothSets() {
    std::vector<ClothSetData> sets;
    // The two paths come out as "Clothes/ClothesSets" and "Clothes/IAP/ClothesPack1/ClothesSets",
    // so regular sets come before those of the pack.
    const std::string folders[] = {AssetsFolder() + std::string(SetsFolder),
                                   AssetsFolder() + std::string(PacksFolder) + std::string(CLOTHES_PACK_1_FOLDER) +
                                       std::string(SetsFolder)};
    for (const std::string& folder : folders) {
        for (const auto& asset : engine::Resources::LoadAll(folder)) {
            if (auto set = ClothSetData::Read(*asset)) sets.push_back(std::move(*set));
        }
    }
    return sets;
}

// An empty string means that the pack has no folder; LoadPackItemsByType and LoadPackItem answer
// it with an empty list and null.
std::string ClothSkinsCacheManager::GetPackDressupDataFolder(ClothesPackItem pack) {
    return pack == ClothesPackItem::Pack1 ? std::string(CLOTHES_PACK_1_FOLDER) : std::string();
}

ClothSkinsCacheManager::ItemList ClothSkinsCacheManager::LoadPackItemsByType(ClothType type,
                                                                             const std::string& packFolder) {
    // Without this check an empty folder would still give a path, "Clothes/IAP/<Type>", outside
    // every pack.
    if (packFolder.empty()) return {};
    return LoadFolder(AssetsFolder() + std::string(PacksFolder) + packFolder + EnumName(type));
}

ClothSkinsCacheManager::ItemPtr ClothSkinsCacheManager::LoadPackItem(ClothType type, const std::string& packFolder,
                                                                     const std::string& name) {
    // The name becomes the last part of a resource path, so one that IsSafeItemName rejects is
    // refused before the path is built.
    if (packFolder.empty() || !IsSafeItemName(name)) return nullptr;
    return LoadItemAt(AssetsFolder() + std::string(PacksFolder) + packFolder + EnumName(type) + "/" + name);
}

ClothSkinsCacheManager::ItemPtr ClothSkinsCacheManager::TryGetDataFromPack(ClothesPackItem pack, ClothType type,
                                                                           const std::string& name) {
    // Null for any other pack lets ProcessAttachmentAssetsLoad go on to the next one.
    if (pack != ClothesPackItem::Pack1) return nullptr;
    return LoadPackItem(type, GetPackDressupDataFolder(pack), name);
}

// Uses only a skin that is already cached; on a miss nothing is built and the given skin stays as
// it was.
void ClothSkinsCacheManager::TryAddClothToCustomSkin(engine::Skin& skin, const std::string& name) {
    if (SkinRef* ref = Find(name)) skin.AddSkin(*ref->Skin);
}

void ClothSkinsCacheManager::AddClothToCustomSkin(engine::Skin& skin, const SlotAttachmentsData& attachments,
                                                  const engine::Material& material, const ClothData& cloth,
                                                  const engine::Skin& templateSkin) {
    // A cached skin is matched by name alone, and then the attachments, material and template are
    // not used. On a miss the skin is built for this call and not recorded here, so the next miss
    // builds it again.
    if (SkinRef* ref = Find(cloth.Name())) {
        skin.AddSkin(*ref->Skin);
        return;
    }
    if (SkinPtr built = CreateItemSkin(attachments, material, cloth, templateSkin, cloth.Name())) skin.AddSkin(*built);
}

void ClothSkinsCacheManager::RemoveClothFromCustomSkin(engine::Skin& skin, const engine::Skin& templateSkin) {
    // Clears every place the template names, so the cloth's own parts need not be known.
    for (const engine::SkinEntry& entry : templateSkin.Entries()) skin.RemoveAttachment(entry.slotIndex, entry.name);
}

void ClothSkinsCacheManager::TryRemoveItemFromCache(const std::string& name) {
    if (SkinRef* ref = Find(name)) {
        // Zeroing the count makes the item unused for the cleanup that follows, however many
        // references were still counted.
        ref->AnimalRefsCount = 0;
        CleanUnusedItemSkinsCache();
    }
}

// Copies the template, then replaces one place per cloth part. Returns null only when the type has
// no attachment data; a single missing place costs just that part.
ClothSkinsCacheManager::SkinPtr ClothSkinsCacheManager::CreateItemSkin(const SlotAttachmentsData& attachments,
                                                                       const engine::Material& material,
                                                                       const ClothData& cloth,
                                                                       const engine::Skin& templateSkin,
                                                                       const std::string& skinName) {
    const SlotAttachment* places = attachments.ClothAttachments(cloth.Type());
    if (!places) {
        WrenLogger::LogWarning("No slot attachment for the cloth type " + EnumName(cloth.Type()) + "; " +
                               cloth.Name() + " is not worn.", "Clothes");
        return nullptr;
    }
    auto skin = engine::Skin::Create(skinName);
    skin->CopySkin(templateSkin);
    if (places->isUsingSameNames) processedSlotAttachments.clear();
    // The shorter list sets the limit: with three parts and two places, the third part is dropped
    // without a warning.
    for (std::size_t i = 0; i < cloth.clothParts.size() && i < places->attachments.size(); ++i) {
        const std::string& placeholder = places->attachments[i].skinSlotName;
        // The search runs on the copy being changed, not on the template, so it sees the places
        // already replaced by earlier parts.
        const engine::SkinEntry* entry =
            FindTemplateEntry(*skin, placeholder, places->isUsingSameNames, processedSlotAttachments);
        if (!entry) {
            WrenLogger::LogWarning("The template of " + EnumName(cloth.Type()) + " has no place \"" + placeholder +
                                   "\"; part " + std::to_string(i + 1) + " of " + cloth.Name() + " is left out.",
                                   "Clothes");
            // The index still advances, so later parts keep their own places and material numbers.
            continue;
        }
        const engine::SkinEntry place = *entry;  // SetAttachment replaces it in the skin
        const ItemSprite& part = cloth.clothParts[i];
        // Each part gets its own copy of the material; setting the name and texture on the shared
        // one would change it for every other user. A cloth "Cap" with two parts gets
        // "Cap_Material_1" and "Cap_Material_2".
        auto itemMaterial = std::make_shared<engine::Material>(material);
        itemMaterial->SetName(cloth.Name() + "_Material_" + std::to_string(i + 1));
        itemMaterial->SetMainTexture(ItemTextures::Load(part));
        SetAttachment(place, part, itemMaterial, *skin);
    }
    return skin;
}

void ClothSkinsCacheManager::ProcessAttachmentAssetsLoad(const SlotAttachmentsData& attachments, ClothType type,
                                                         const std::string& clothName,
                                                         const std::vector<engine::SkinEntry>& entries) {
    const SlotAttachment* places = attachments.ClothAttachments(type);
    if (!places) return;
    // A temporary skin holds the entries so that FindTemplateEntry can search them the way it does
    // in CreateItemSkin.
    engine::Skin skin("reload");
    for (const engine::SkinEntry& entry : entries) skin.SetAttachment(entry.slotIndex, entry.name, entry.attachment);
    if (places->isUsingSameNames) processedSlotAttachments.clear();
    ItemPtr cloth;
    for (std::size_t i = 0; i < places->attachments.size(); ++i) {
        const engine::SkinEntry* entry = FindTemplateEntry(skin, places->attachments[i].skinSlotName,
                                                           places->isUsingSameNames, processedSlotAttachments);
        if (!entry) continue;
        auto material = TryGetMaterial(*entry->attachment);
        // Places that still have a texture are left alone, and the cloth is read only once a place
        // needs one, so a fully textured skin costs no item load.
        if (!material || material->MainTexture()) continue;
        if (!cloth) {
            cloth = LoadItem(type, clothName);
            // Packs are tried in order until one has the cloth. The cast needs the ClothesPackItem
            // values to run from 0 without gaps.
            for (int pack = 0; !cloth && pack < static_cast<int>(EnumValues<ClothesPackItem>().size()); ++pack) {
                cloth = TryGetDataFromPack(static_cast<ClothesPackItem>(pack), type, clothName);
            }
            if (!cloth) {
                // Restaurant clothes are not in the folders but are registered by name.
                if (auto it = AdditionalClothes.find(type); it != AdditionalClothes.end()) {
                    // The loop does not stop at a match, so the last registered item of that name
                    // wins.
                    for (const ItemPtr& item : it->second) {
                        if (item->Name() == clothName) cloth = item;
                    }
                }
            }
            if (!cloth) {
                WrenLogger::LogWarning("Cloth " + EnumName(type) + " " + clothName + " not found.");
                // The lookup happens at the first place that needs a texture, so leaving here
                // means no material has been changed.
                return;
            }
        }
        // The type may have more places than this cloth has parts; the surplus places stay
        // untextured.
        if (i < cloth->clothParts.size()) material->SetMainTexture(ItemTextures::Load(cloth->clothParts[i]));
    }
}
