/*
 * Builds creature skins by copying authored ones, stores them per kind and puts them on skeletons.
 * Building and wearing start from the first skeleton asset handed in, which later ones do not
 * replace. One cache holds the default or base skin, which the room skins and scene skins are
 * copied from; worn items are then merged into those copies. Items that come before a room skin
 * exists wait in a pending skin, which is folded in when the room skin is made. The cached skins
 * are shared objects, so a change to one reaches every holder of it.
 */
#include "game/appearance/AnimalSkinsManager.h"

#include <set>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonDataAsset.h"
#include "sdk/core/WrenLogger.h"

using engine::Skin;
using Wrenfield::Logging::WrenLogger;

namespace {

// The slot is a function-local static, so it is built on first use and both instance and
// ResetForTests reach the same one.
std::unique_ptr<AnimalSkinsManager>& Slot() {
    static std::unique_ptr<AnimalSkinsManager> slot;
    return slot;
}

std::string KindName(BabyTypes kind) { return std::string(EnumName(kind)); }

}  // namespace

AnimalSkinsManager& AnimalSkinsManager::instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<AnimalSkinsManager>(ConstructionKey{});
    return *slot;
}

// References taken from instance() before this call dangle afterwards; the next instance() call
// builds a manager with empty caches.
void AnimalSkinsManager::ResetForTests() { Slot().reset(); }

std::shared_ptr<const engine::SkeletonData> AnimalSkinsManager::skeletonData() const {
    return data_ ? data_->GetSkeletonData() : nullptr;
}

void AnimalSkinsManager::TrySetDataAsset(std::shared_ptr<engine::SkeletonDataAsset> asset) {
    if (!data_) data_ = std::move(asset);
    // The flag is set even when an earlier asset was kept. CheckAndUpdateAssetData can fill in the
    // asset without setting it.
    IsInitialized = true;
}

void AnimalSkinsManager::CheckAndUpdateAssetData(const engine::SkeletonComponent& skeleton) {
    if (!data_) data_ = skeleton.GetSkeletonDataAsset();
}

std::string AnimalSkinsManager::GetSkinName(BabyTypes kind) {
    return std::string(BABY_SKIN_PREFIX) + " " + KindName(kind);
}

// Without skeleton data every lookup gives null and is reported like a missing skin. The set of
// reported names is static, so it outlives ResetForTests and a name is logged once per run.
AnimalSkinsManager::SkinPtr AnimalSkinsManager::FindSkin(std::string_view name) const {
    auto data = skeletonData();
    SkinPtr skin = data ? data->FindSkin(name) : nullptr;
    if (!skin) {
        // A plain shape is drawn where the skin is missing; the name tells the content author
        // what the skeleton data lacks.
        static std::set<std::string, std::less<>> reported;
        if (reported.insert(std::string(name)).second) {
            WrenLogger::LogError("AnimalSkinsManager: the creature skeleton has no skin \"" + std::string(name) + "\"");
        }
    }
    return skin;
}

// A missing source still gives a new, empty skin, which is why callers can merge the result
// without a null check.
AnimalSkinsManager::SkinPtr AnimalSkinsManager::CopyOf(std::string_view name, const SkinPtr& source) {
    auto skin = Skin::Create(std::string(name));
    if (source) skin->CopySkin(*source);
    return skin;
}

void AnimalSkinsManager::LoadSkin(engine::SkeletonComponent& skeleton, const SkinPtr& skin) {
    // The skeleton has to be initialised before IsValid can be asked. The slots are reset last, so
    // that the setup pose is taken with the new skin in place.
    skeleton.Initialize(false);
    if (!skeleton.IsValid() || !skin) return;
    skeleton.GetSkeleton()->SetSkin(skin);
    if (data_) data_->LoadSkinTextures(*skin);
    skeleton.GetSkeleton()->SetSlotsToSetupPose();
}

AnimalSkinsManager::SkinPtr AnimalSkinsManager::CreateDefaultSkin(BabyTypes kind) {
    auto skin = CopyOf(GetSkinName(kind), FindSkin(GetSkinName(kind)));
    // The outfit goes on after the base, so where both fill the same place the clothes win. A kind
    // without an authored outfit merges an empty skin and keeps the base look.
    skin->AddSkin(*CreateDefaultClothesSkin(kind));
    return skin;
}

AnimalSkinsManager::SkinPtr AnimalSkinsManager::CreateDefaultClothesSkin(BabyTypes kind) {
    const std::string authored = GetSkinName(kind) + std::string(DEFAULT_CLOTHES_SKIN_SUFIX);
    return CopyOf(authored + "_temp", FindSkin(authored));
}

AnimalSkinsManager::SkinPtr AnimalSkinsManager::CreateNakedSkin(BabyTypes kind) {
    return CopyOf(KindName(kind) + "_naked", FindSkin(GetSkinName(kind)));
}

// What a kind's entry holds depends on which call came first: SetSkin stores the base plus outfit,
// while this stores the bare authored skin. Later copies start from whichever is there. A failed
// lookup is not cached, so the next call tries again.
AnimalSkinsManager::SkinPtr AnimalSkinsManager::CachedBaseSkin(BabyTypes kind) {
    auto cached = babySkinsCache_.find(kind);
    if (cached != babySkinsCache_.end()) return cached->second;
    SkinPtr base = FindSkin(GetSkinName(kind));
    if (base) babySkinsCache_[kind] = base;
    return base;
}

AnimalSkinsManager::SkinPtr AnimalSkinsManager::CreateSkin(BabyTypes kind, std::string_view customName) {
    return CopyOf(KindName(kind) + "_" + std::string(customName), CachedBaseSkin(kind));
}

AnimalSkinsManager::SkinPtr AnimalSkinsManager::CreateAndPreLoadCustomSkin(BabyTypes kind, std::string_view skinName) {
    // This is a reference into the map, so assigning it stores the new skin. If the kind already
    // has one, that skin is returned under its old name and skinName is ignored.
    SkinPtr& skin = customSkins_[kind];
    if (!skin) skin = CreateSkin(kind, skinName);
    if (data_) data_->LoadSkinTextures(*skin);
    return skin;
}

void AnimalSkinsManager::SetSkin(BabyTypes kind, engine::SkeletonComponent& skeleton) {
    CheckAndUpdateAssetData(skeleton);
    // A cached skin is only put on, without loading textures; the first-time path below builds the
    // skin, stores it and loads them through LoadSkin.
    auto cached = babySkinsCache_.find(kind);
    if (cached != babySkinsCache_.end()) {
        skeleton.Initialize(false);
        if (!skeleton.IsValid()) return;
        skeleton.GetSkeleton()->SetSkin(cached->second);
        skeleton.GetSkeleton()->SetSlotsToSetupPose();
        return;
    }
    SkinPtr skin = CreateDefaultSkin(kind);
    babySkinsCache_[kind] = skin;
    LoadSkin(skeleton, skin);
}

// Each call makes a new bare copy and stores it nowhere, so the cached skins keep their clothes
// and items.
void AnimalSkinsManager::SetNoCostumeSkin(BabyTypes kind, engine::SkeletonComponent& skeleton) {
    CheckAndUpdateAssetData(skeleton);
    skeleton.Initialize(false);
    if (!skeleton.IsValid()) return;
    skeleton.GetSkeleton()->SetSkin(CreateNakedSkin(kind));
    skeleton.GetSkeleton()->SetSlotsToSetupPose();
    // Resetting the slots discards what the current animation had set on them, so the animation is
    // applied again at once.
    skeleton.GetAnimationState()->Apply(*skeleton.GetSkeleton());
}

// Default clothes are considered only when the kind's skin is first created. Later skeletons of
// the kind get the same skin object, with whatever has been added or removed since.
void AnimalSkinsManager::SetCustomizationSkin(BabyTypes kind, engine::SkeletonComponent& skeleton) {
    CheckAndUpdateAssetData(skeleton);
    auto cached = babyCustomizationSkinsCache_.find(kind);
    if (cached != babyCustomizationSkinsCache_.end()) {
        LoadSkin(skeleton, cached->second);
        return;
    }
    CreateAndAddCustomizationSkin(kind, skeleton);
    if (defaultClothesSkinController.ShouldHaveDefaultClothes(kind)) TryAddDefaultClothes(kind, false);
}

// An existing customization skin is replaced, and the new one starts from the base without the old
// one's items.
void AnimalSkinsManager::CreateAndAddCustomizationSkin(BabyTypes kind, engine::SkeletonComponent& skeleton) {
    CheckAndUpdateAssetData(skeleton);
    SkinPtr skin = CreateSkin(kind, "Customization");
    babyCustomizationSkinsCache_[kind] = skin;
    auto pending = babyPendingAttachmentSkins_.find(kind);
    if (pending != babyPendingAttachmentSkins_.end()) {
        // Waiting items are merged before LoadSkin, so their textures are loaded with the rest.
        // The pending entry is then erased, so a kind has either a customization skin or a pending
        // one, not both.
        skin->AddSkin(*pending->second);
        babyPendingAttachmentSkins_.erase(pending);
    }
    LoadSkin(skeleton, skin);
}

void AnimalSkinsManager::SetCustomSkin(BabyTypes kind, engine::SkeletonComponent& skeleton, std::string_view skinName,
                                       bool useCustomizationSkinAsBase) {
    CheckAndUpdateAssetData(skeleton);
    // A stored custom skin beats both the name and the flag. After a call with "jumperSkin", a
    // call with another name for that kind still puts the first skin on.
    auto custom = customSkins_.find(kind);
    if (custom != customSkins_.end()) {
        LoadSkin(skeleton, custom->second);
    } else if (auto customization = babyCustomizationSkinsCache_.find(kind);
               useCustomizationSkinAsBase && customization != babyCustomizationSkinsCache_.end()) {
        SkinPtr skin = CopyOf(skinName, customization->second);
        // A UI skeleton gets a fresh copy each time; only world skeletons keep theirs.
        if (!skeleton.InUi()) customSkins_[kind] = skin;
        LoadSkin(skeleton, skin);
    } else {
        // This branch stores the skin for UI skeletons too. Its textures are loaded during
        // creation, so LoadSkin is not used and the slot reset comes from the shared line at the
        // end.
        SkinPtr skin = CreateAndPreLoadCustomSkin(kind, skinName);
        skeleton.Initialize(false);
        if (skeleton.IsValid()) skeleton.GetSkeleton()->SetSkin(skin);
    }
    if (skeleton.IsValid()) skeleton.GetSkeleton()->SetSlotsToSetupPose();
}

// Without a stored custom skin the skeleton keeps the skin it has.
void AnimalSkinsManager::TrySetCustomSkin(BabyTypes kind, engine::SkeletonComponent& skeleton) {
    CheckAndUpdateAssetData(skeleton);
    auto custom = customSkins_.find(kind);
    if (custom != customSkins_.end()) LoadSkin(skeleton, custom->second);
}

void AnimalSkinsManager::SetMakeUpCustomizationSkin(BabyTypes, engine::SkeletonComponent& skeleton) {
    CheckAndUpdateAssetData(skeleton);
}

bool AnimalSkinsManager::TryGetCustomizationSkin(BabyTypes kind, SkinPtr& skin) const {
    auto cached = babyCustomizationSkinsCache_.find(kind);
    // A miss overwrites the caller's pointer with null. Pending items do not count here, unlike in
    // GetBabyCustomizationSkin.
    skin = cached != babyCustomizationSkinsCache_.end() ? cached->second : nullptr;
    return skin != nullptr;
}

AnimalSkinsManager::SkinPtr AnimalSkinsManager::GetBabyCustomizationSkin(BabyTypes kind) const {
    if (auto cached = babyCustomizationSkinsCache_.find(kind); cached != babyCustomizationSkinsCache_.end()) {
        return cached->second;
    }
    if (auto pending = babyPendingAttachmentSkins_.find(kind); pending != babyPendingAttachmentSkins_.end()) {
        return pending->second;
    }
    return nullptr;
}

void AnimalSkinsManager::RefreshCustomizationSkin(BabyTypes kind) {
    if (SkinPtr skin = GetBabyCustomizationSkin(kind)) skin->AddSkin(*CreateNakedSkin(kind));
}

// Items change the skin in place; textures are not loaded and slots not reset here. If a hat and
// then a scarf arrive before the customization skin exists, the hat creates the pending skin and
// the scarf is added to it.
void AnimalSkinsManager::SetAttachmentsToCustomizationSkin(BabyTypes kind, const Skin& itemSkin) {
    if (SkinPtr skin = GetBabyCustomizationSkin(kind)) {
        skin->AddSkin(itemSkin);
        return;
    }
    auto pending = Skin::Create(KindName(kind) + "_temp");
    pending->CopySkin(itemSkin);
    babyPendingAttachmentSkins_[kind] = pending;
}

// On false the item is dropped, not kept for a later custom skin.
bool AnimalSkinsManager::TrySetAttachmentsToCustomSkin(BabyTypes kind, const Skin& itemSkin) {
    auto custom = customSkins_.find(kind);
    if (custom == customSkins_.end()) return false;
    custom->second->AddSkin(itemSkin);
    return true;
}

AnimalSkinsManager::SkinPtr AnimalSkinsManager::GetCustomSkin(BabyTypes kind) const {
    auto custom = customSkins_.find(kind);
    return custom != customSkins_.end() ? custom->second : nullptr;
}

// The source is the customization cache, not the custom skins. The copy is not stored, so adding
// to it leaves the worn skin alone; without a customization skin it is empty.
AnimalSkinsManager::SkinPtr AnimalSkinsManager::CopyCustomSkin(BabyTypes kind) {
    WrenLogger::Log("CopyCustomSkin: " + KindName(kind));
    auto cached = babyCustomizationSkinsCache_.find(kind);
    return CopyOf(KindName(kind) + "displaySkin",
                  cached != babyCustomizationSkinsCache_.end() ? cached->second : nullptr);
}

void AnimalSkinsManager::TryUnloadSkin(BabyTypes kind, bool removeDefault, bool removeCustomization) {
    // One of the two caches is cleared, never both: with removeCustomization false it is the
    // custom skin that goes.
    if (removeCustomization) {
        babyCustomizationSkinsCache_.erase(kind);
    } else {
        customSkins_.erase(kind);
    }
    if (!removeDefault) return;
    SkinPtr skin;
    // A customization skin that survived the step above is chosen first, so the textures of its
    // worn items are released too. The cached skins themselves stay in their maps.
    if (auto customization = babyCustomizationSkinsCache_.find(kind); customization != babyCustomizationSkinsCache_.end()) {
        skin = customization->second;
    } else if (auto base = babySkinsCache_.find(kind); base != babySkinsCache_.end()) {
        skin = base->second;
    } else if (auto data = skeletonData()) {
        skin = data->FindSkin(KindName(kind));
    }
    if (skin && data_ && engine::SkeletonDataAsset::SkinUsesAtlas(*skin)) data_->UnloadSkinTextures(*skin);
}

void AnimalSkinsManager::TryUnloadSkins(const std::vector<BabyTypes>& kindsToKeep) {
    // The kinds come from the default skin cache alone, so a kind with just a custom skin is not
    // visited. With three kinds cached and one to keep, the other two lose their custom skin and
    // have textures unloaded, but keep their customization skin.
    std::vector<BabyTypes> kinds;
    for (const auto& [kind, skin] : babySkinsCache_) kinds.push_back(kind);
    for (BabyTypes kind : kinds) {
        if (std::find(kindsToKeep.begin(), kindsToKeep.end(), kind) == kindsToKeep.end()) TryUnloadSkin(kind, true, false);
    }
}

void AnimalSkinsManager::RemoveAndUnloadCustomSkinAdditionalAssets(BabyTypes kind) {
    auto custom = customSkins_.find(kind);
    if (custom == customSkins_.end()) return;
    if (data_) {
        auto base = babySkinsCache_.find(kind);
        if (base != babySkinsCache_.end()) {
            // Textures that the base skin also uses stay loaded. Without a cached base there is
            // nothing to compare with, so all of the custom skin's textures are unloaded.
            data_->UnloadSkinTexturesExcept(*custom->second, *base->second);
        } else {
            data_->UnloadSkinTextures(*custom->second);
        }
    }
    // The entry goes last because the unload calls above still read the skin through it.
    customSkins_.erase(custom);
}
