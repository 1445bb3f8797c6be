/*
 * Connects a scene's clothes component to the shared cloth cache and the players' saved clothing.
 * Attachment data, skeleton and material all come through Data(), which loads them on first use.
 * Calls that dress or undress a skin look up the template of the cloth's type and pass the work to
 * the cache, while the slot queries read what a creature wears and take it off.
 */
#include "game/appearance/clothes/ClothSkinsManager.h"

#include "game/framework/PlayerDataManager.h"

// Loads at most once and keeps data that was set beforehand. If loading gives nothing, an empty
// set is stored, so later calls do not try again.
const ClothesManagerData& ClothSkinsManager::Data() const {
    if (!data) {
        auto& self = const_cast<ClothSkinsManager&>(*this);
        self.data = ClothesManagerData::Load(ClothesManagerData::DEFAULT_PATH);
        // The fallback carries real but empty attachment data and a default material because
        // AttachmentsData and SpineMaterial dereference them. The skeleton stays null, so users of
        // SkeletonDataAsset can receive null.
        if (!self.data) self.data = std::make_shared<const ClothesManagerData>(ClothesManagerData{
                            std::make_shared<const SlotAttachmentsData>(), nullptr,
                            std::make_shared<engine::Material>(), {}, nullptr});
    }
    return *data;
}

const SlotAttachmentsData& ClothSkinsManager::AttachmentsData() const { return *Data().attachmentsData; }

std::shared_ptr<engine::SkeletonDataAsset> ClothSkinsManager::SkeletonDataAsset() const { return Data().animalSpineData; }

const engine::Material& ClothSkinsManager::SpineMaterial() const { return *Data().animalSpineMaterial; }

ClothSkinsManager::AnimalsItems ClothSkinsManager::GetItemsData() const {
    return PlayerDataManager::Instance().GetAnimalsClothing();
}

ClothSkinsManager::ItemMap ClothSkinsManager::GetAnimalItemsData(BabyTypes kind) const {
    return PlayerDataManager::Instance().GetBabyClothing(kind);
}

void ClothSkinsManager::OnInitialize() {
    // The cache outlives a single component, so clothes registered by an earlier one are kept and
    // not gathered again.
    if (ClothSkinsCacheManager::instance().AdditionalClothes.empty()) LoadAdditionalClothes();
}

// Groups the clothes by type, master chef items first and then each restaurant's, with chef
// clothes ahead of the ordering animals' within a list. Null lists are skipped. The result
// replaces whatever the cache had registered.
void ClothSkinsManager::LoadAdditionalClothes() {
    std::map<ClothType, ClothSkinsCacheManager::ItemList> clothes;
    auto add = [&](const std::shared_ptr<const RestaurantClothesData>& list) {
        if (!list) return;
        for (const auto& cloth : list->chefClothes) clothes[cloth->Type()].push_back(cloth);
        for (const auto& cloth : list->orderingAnimalClothes) clothes[cloth->Type()].push_back(cloth);
    };
    add(Data().masterChefItems);
    for (const auto& list : Data().restaurantsClothes) add(list);
    ClothSkinsCacheManager::instance().SetAdditionalClothes(std::move(clothes));
}

void ClothSkinsManager::AddClothToCustomSkin(engine::Skin& skin, const ClothData& cloth) {
    Initialize();
    // A type without a template leaves the skin unchanged, with no message from here.
    if (SkinPtr templateSkin = TemplateOf(cloth.Type())) {
        CacheManager().AddClothToCustomSkin(skin, AttachmentsData(), SpineMaterial(), cloth, *templateSkin);
    }
}

void ClothSkinsManager::RemoveCustomSkinCloth(engine::Skin& skin, const ClothData& cloth) {
    Initialize();
    // Only the type of the cloth matters: the template's places are cleared, whichever cloth of
    // that type fills them.
    if (SkinPtr templateSkin = TemplateOf(cloth.Type())) ClothSkinsCacheManager::RemoveClothFromCustomSkin(skin, *templateSkin);
}

std::vector<ClothSkinsManager::ClothItem> ClothSkinsManager::RemoveAndGetSlotItems(BabyTypes kind, ClothingSlot slot,
                                                                                   bool ignoreCache) {
    std::vector<ClothItem> removed;
    // This local copy keeps the name pointers below valid while items are being taken off.
    const ItemMap worn = GetAnimalItemsData(kind);
    // The result follows the order of EnumValues<ClothType>(), not the order in which items were
    // put on.
    for (ClothType type : EnumValues<ClothType>()) {
        const auto& slots = AttachmentsData().SlotsInfo(type);
        // A type can cover several body slots; it is taken off if the requested slot is among
        // them, and so also uncovers its others.
        if (std::find(slots.begin(), slots.end(), slot) == slots.end()) continue;
        const std::string* name = worn.get(type);
        if (!name) continue;
        TryRemoveItemFromAnimalSkin(kind, type, *name, ignoreCache);
        // The item is listed whatever the removal call returned, so the list tells what was worn.
        removed.emplace_back(type, *name);
    }
    return removed;
}

// A creature wears one name per type, so the result has one pair, or none if nothing of the type
// is worn.
std::vector<ClothSkinsManager::ClothItem> ClothSkinsManager::RemoveAndGetSlotItems(BabyTypes kind, ClothType clothType,
                                                                                   bool ignoreCache) {
    std::vector<ClothItem> removed;
    const ItemMap worn = GetAnimalItemsData(kind);
    if (const std::string* name = worn.get(clothType)) {
        TryRemoveItemFromAnimalSkin(kind, clothType, *name, ignoreCache);
        removed.emplace_back(clothType, *name);
    }
    return removed;
}

// Needs neither a template nor attachment data, since a cached skin is complete; an uncached name
// changes nothing.
void ClothSkinsManager::TryAddClothToCustomSkinFromCache(engine::Skin& skin, const std::string& name) {
    CacheManager().TryAddClothToCustomSkin(skin, name);
}
