// AnimalSkinsManager: every creature wears the one creature skeleton; what it looks like
// is the skin on it. This keeps, per kind, the skins built from the skeleton data's
// authored ones and puts them on world and UI skeletons.
//
//   auto& skins = AnimalSkinsManager::instance();
//   skins.SetCustomizationSkin(BabyTypes::strawberry, *skeleton);   // a creature in a room
//   skins.SetAttachmentsToCustomizationSkin(BabyTypes::strawberry, hatSkin);   // worn items
//   skins.SetCustomSkin(BabyTypes::strawberry, *skeleton, "jumperSkin", false); // a mini-game
//
// Skins of a kind K (the BabyTypes value name):
//   "toddler/baby K"            base skin (authored): the creature without clothes
//   "toddler/baby K dressup"    default outfit (authored, may be empty)
//   "toddler/baby K" (built)    default skin: base plus the default outfit
//   "K_naked"                   a copy of the base skin
//   "K_Customization"           what the creature wears in the rooms: base plus worn items
//   "K_temp"                    worn items that arrived before the customization skin
//   "K_<name>"                  a scene's custom skin
//   "KdisplaySkin"              a copy of the customization skin
// The manager lives for the run; entries appear on first use per kind and go only through
// the unload and remove calls.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/Skin.h"
#include "game/appearance/DefaultClothesSkinController.h"
#include "game/framework/BabyTypes.h"

namespace engine {
class SkeletonComponent;
class SkeletonDataAsset;
class SkeletonData;
}  // namespace engine

class AnimalSkinsManager {
public:
    static constexpr std::string_view DEFAULT_CLOTHES_SKIN_SUFIX = " dressup";
    static constexpr std::string_view BABY_SKIN_PREFIX = "toddler/baby";

    using SkinPtr = std::shared_ptr<engine::Skin>;

    static AnimalSkinsManager& instance();
    static void ResetForTests();

    // --- the skeleton data ------------------------------------------------------------
    std::shared_ptr<const engine::SkeletonData> skeletonData() const;
    const std::shared_ptr<engine::SkeletonDataAsset>& dataAsset() const { return data_; }
    // Takes the asset only while none is set.
    void TrySetDataAsset(std::shared_ptr<engine::SkeletonDataAsset> asset);
    // While no asset is set, takes the skeleton's.
    void CheckAndUpdateAssetData(const engine::SkeletonComponent& skeleton);
    bool IsInitialized = false;

    // --- building skins ---------------------------------------------------------------
    static std::string GetSkinName(BabyTypes kind);
    SkinPtr CreateDefaultSkin(BabyTypes kind);
    SkinPtr CreateDefaultClothesSkin(BabyTypes kind);
    SkinPtr CreateNakedSkin(BabyTypes kind);
    // "K_<customName>": a copy of the kind's cached default or base skin.
    SkinPtr CreateSkin(BabyTypes kind, std::string_view customName);
    SkinPtr CreateAndPreLoadCustomSkin(BabyTypes kind, std::string_view skinName);

    // --- putting skins on skeletons ---------------------------------------------------
    void SetSkin(BabyTypes kind, engine::SkeletonComponent& skeleton);
    void SetNoCostumeSkin(BabyTypes kind, engine::SkeletonComponent& skeleton);
    void SetCustomizationSkin(BabyTypes kind, engine::SkeletonComponent& skeleton);
    void CreateAndAddCustomizationSkin(BabyTypes kind, engine::SkeletonComponent& skeleton);
    // World skeletons keep a skin built on the customization skin; UI skeletons (`store`
    // false) get a fresh copy each call.
    void SetCustomSkin(BabyTypes kind, engine::SkeletonComponent& skeleton, std::string_view skinName,
                       bool useCustomizationSkinAsBase);
    void TrySetCustomSkin(BabyTypes kind, engine::SkeletonComponent& skeleton);
    void SetMakeUpCustomizationSkin(BabyTypes kind, engine::SkeletonComponent& skeleton);

    // --- the customization skin and worn items ----------------------------------------
    bool TryGetCustomizationSkin(BabyTypes kind, SkinPtr& skin) const;
    // The customization skin, else the pending one, else null.
    SkinPtr GetBabyCustomizationSkin(BabyTypes kind) const;
    // Brings every base attachment back over whatever replaced it.
    void RefreshCustomizationSkin(BabyTypes kind);
    void SetAttachmentsToCustomizationSkin(BabyTypes kind, const engine::Skin& itemSkin);
    bool TrySetAttachmentsToCustomSkin(BabyTypes kind, const engine::Skin& itemSkin);
    SkinPtr GetCustomSkin(BabyTypes kind) const;
    SkinPtr CopyCustomSkin(BabyTypes kind);

    // --- the default outfit -----------------------------------------------------------
    bool BabyContainsDefaultClothes(BabyTypes kind) const { return defaultClothesSkinController.ContainsClothes(kind); }
    void TryAddDefaultClothes(BabyTypes kind, bool force) { defaultClothesSkinController.TryAddDefaultClothes(kind, force); }
    void TryRemoveDefaultClothes(BabyTypes kind, bool force) {
        defaultClothesSkinController.TryRemoveDefaultClothes(kind, force);
    }
    void FakeRemoveClothes(BabyTypes kind) { defaultClothesSkinController.FakeRemoveClothes(kind); }

    // --- unloading --------------------------------------------------------------------
    void RemoveCustomSkinFromCache(BabyTypes kind) { customSkins_.erase(kind); }
    void RemoveCustomizationSkinFromCache(BabyTypes kind) { babyCustomizationSkinsCache_.erase(kind); }
    void TryUnloadSkin(BabyTypes kind, bool removeDefault, bool removeCustomization);
    void TryUnloadSkins(const std::vector<BabyTypes>& kindsToKeep);
    void RemoveAndUnloadCustomSkinAdditionalAssets(BabyTypes kind);

    DefaultClothesSkinController defaultClothesSkinController{*this};

private:
    struct ConstructionKey {
        explicit ConstructionKey() = default;
    };

public:
    explicit AnimalSkinsManager(ConstructionKey) {}

private:
    // An authored skin of the skeleton data, or null (logged once by name).
    SkinPtr FindSkin(std::string_view name) const;
    // A new skin of that name holding a copy of `source`'s entries (none for a null source).
    static SkinPtr CopyOf(std::string_view name, const SkinPtr& source);
    // Initialises the skeleton when needed, sets the skin, loads its textures and resets
    // the slots to the setup pose.
    void LoadSkin(engine::SkeletonComponent& skeleton, const SkinPtr& skin);
    // The kind's cached default or base skin, caching the base skin when neither is.
    SkinPtr CachedBaseSkin(BabyTypes kind);

    std::shared_ptr<engine::SkeletonDataAsset> data_;
    std::map<BabyTypes, SkinPtr> customSkins_;
    std::map<BabyTypes, SkinPtr> babySkinsCache_;
    std::map<BabyTypes, SkinPtr> babyCustomizationSkinsCache_;
    std::map<BabyTypes, SkinPtr> babyPendingAttachmentSkins_;
};
