/*
 * Takes clothes and face paint off a creature's skin and puts hidden clothes back. Hiding moves
 * items from the skin into two lists on the creature, one for head gear and one by cloth type;
 * showing adds them to the skin again and empties the entries. The skeleton pointer is tested
 * before use because a creature may have none. Changes end with ApplySkeletonChanges so that the
 * skeleton shows them. Make-up has no hidden list: it is removed by the names in the player's
 * saved face paint.
 */
#include "game/world/creatures/AnimalClothingWrapper.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/appearance/AnimalSkinsManager.h"
#include "game/framework/PlayerDataManager.h"

// Must run before the show and hide methods, which return early while no creature is set.
AnimalClothingWrapper* AnimalClothingWrapper::Init(ClothingWearer& creature) {
    animalBehaviour = &creature;
    return this;
}

ClothSkinsManager* AnimalClothingWrapper::Clothes() {
    // A failed search leaves the pointer null, so the next call searches again.
    if (!clothSkinsManager) clothSkinsManager = engine::FindObjectOfType<ClothSkinsManager>();
    return clothSkinsManager;
}

// Prefers the skin now on the skeleton, so that restored items land on what is displayed, and
// falls back to the kind's customisation skin. It doesn't test the creature pointer, so callers do
// that first; they also expect a null result.
std::shared_ptr<engine::Skin> AnimalClothingWrapper::WornSkin() const {
    const engine::SkeletonComponent* skeleton = animalBehaviour->skeletonAnimation;
    if (skeleton && skeleton->IsValid() && skeleton->GetSkeleton()->GetSkin()) return skeleton->GetSkeleton()->GetSkin();
    return AnimalSkinsManager::instance().GetBabyCustomizationSkin(animalBehaviour->animalType);
}

void AnimalClothingWrapper::HideHeadGear() {
    if (!animalBehaviour || !Clothes()) return;
    // Replaces the list left by an earlier call rather than adding to it.
    animalBehaviour->hiddenClothSlotItems =
        Clothes()->RemoveAndGetSlotItems(animalBehaviour->animalType, ClothingSlot::Head, true);
    // The skeleton shows a changed skin only once its slots are set again.
    animalBehaviour->ApplySkeletonChanges();
}

void AnimalClothingWrapper::ShowHeadGear() {
    if (!animalBehaviour || !Clothes()) return;
    auto skin = WornSkin();
    if (skin) {
        for (const auto& [type, name] : animalBehaviour->hiddenClothSlotItems) {
            ClothSkinsCacheManager::instance().TryAddClothToCustomSkin(*skin, name);
        }
    }
    animalBehaviour->hiddenClothSlotItems.clear();
    // Toys hide the hat by its type and put it back with the head gear: hidden items of a
    // type worn on the head come back here too.
    auto& byType = animalBehaviour->hiddenClothTypeItems;
    // Erasing moves the iterator on by itself, so only kept entries advance it. With types A and B
    // hidden and only A worn on the head, A is put back and erased while B stays.
    for (auto it = byType.begin(); it != byType.end();) {
        const auto& slots = Clothes()->AttachmentsData().SlotsInfo(it->first);
        if (std::find(slots.begin(), slots.end(), ClothingSlot::Head) == slots.end()) {
            ++it;
            continue;
        }
        if (skin) ClothSkinsCacheManager::instance().TryAddClothToCustomSkin(*skin, it->second);
        it = byType.erase(it);
    }
    animalBehaviour->ApplySkeletonChanges();
}

bool AnimalClothingWrapper::HideClothType(ClothType type) {
    if (!animalBehaviour || !Clothes()) return false;
    auto& hidden = animalBehaviour->hiddenClothTypeItems;
    bool added = false;
    for (const auto& pair : Clothes()->RemoveAndGetSlotItems(animalBehaviour->animalType, type, true)) {
        // One entry is kept per type, the first found, so hiding a type again neither lists it
        // twice nor counts as added.
        const bool known = std::any_of(hidden.begin(), hidden.end(), [&](const auto& h) { return h.first == pair.first; });
        if (known) continue;
        hidden.push_back(pair);
        added = true;
    }
    animalBehaviour->ApplySkeletonChanges();
    return added;
}

bool AnimalClothingWrapper::HideAllClothes() {
    if (!animalBehaviour) return false;
    bool any = false;
    // The call stands left of the || so that it still runs for the remaining types once one has
    // returned true.
    for (ClothType type : EnumValues<ClothType>()) any = HideClothType(type) || any;
    if (any) {
        engine::SkeletonComponent* skeleton = animalBehaviour->skeletonAnimation;
        if (skeleton && skeleton->IsValid()) {
            // ShowHiddenClothType later adds the items to this skin, because WornSkin takes the
            // skeleton's current one.
            skeleton->GetSkeleton()->SetSkin(AnimalSkinsManager::instance().CreateNakedSkin(animalBehaviour->animalType));
        }
    } else {
        RemoveDefaultClothes();
    }
    animalBehaviour->ApplySkeletonChanges();
    return any;
}

// Entries of the type are dropped even when there is no skin to add them to. The result tells
// whether entries of other types are left: with A and B hidden, showing A returns true, and
// showing B after it returns false.
bool AnimalClothingWrapper::ShowHiddenClothType(ClothType type) {
    if (!animalBehaviour || !Clothes()) return false;
    auto& hidden = animalBehaviour->hiddenClothTypeItems;
    auto skin = WornSkin();
    for (auto it = hidden.begin(); it != hidden.end();) {
        if (it->first != type) {
            ++it;
            continue;
        }
        if (skin) Clothes()->TryAddClothToCustomSkinFromCache(*skin, it->second);
        it = hidden.erase(it);
    }
    animalBehaviour->ApplySkeletonChanges();
    return !hidden.empty();
}

void AnimalClothingWrapper::ShowAllHiddenClothes() {
    if (!animalBehaviour) return;
    bool remaining = false;
    for (ClothType type : EnumValues<ClothType>()) remaining = ShowHiddenClothType(type) || remaining;
    if (!remaining && PlayerDataManager::Instance().GetShouldHaveDefaultClothes(animalBehaviour->animalType, true)) {
        AddDefaultClothes(false);
    }
}

void AnimalClothingWrapper::RemoveDefaultClothes() {
    if (!animalBehaviour) return;
    auto& skins = AnimalSkinsManager::instance();
    skins.FakeRemoveClothes(animalBehaviour->animalType);
    // The skin is set after the manager has dropped the clothes, so that the skeleton receives the
    // changed one.
    if (animalBehaviour->skeletonAnimation) skins.SetCustomizationSkin(animalBehaviour->animalType, *animalBehaviour->skeletonAnimation);
    animalBehaviour->ApplySkeletonChanges();
}

void AnimalClothingWrapper::AddDefaultClothes(bool force) {
    if (!animalBehaviour) return;
    auto& skins = AnimalSkinsManager::instance();
    skins.TryAddDefaultClothes(animalBehaviour->animalType, force);
    if (animalBehaviour->skeletonAnimation) skins.SetCustomizationSkin(animalBehaviour->animalType, *animalBehaviour->skeletonAnimation);
    animalBehaviour->ApplySkeletonChanges();
}

AnimalMakeUpWrapper* AnimalMakeUpWrapper::Init(ClothingWearer& creature) {
    animalBehaviour = &creature;
    return this;
}

MakeUpSkinsManager* AnimalMakeUpWrapper::MakeUp() {
    if (!makeUpSkinsManager) makeUpSkinsManager = engine::FindObjectOfType<MakeUpSkinsManager>();
    return makeUpSkinsManager;
}

void AnimalMakeUpWrapper::RemoveMakeupOfType(MakeUpType type) {
    if (!animalBehaviour) return;
    // Kept in a local because the name pointer obtained from it is used further down.
    const auto saved = PlayerDataManager::Instance().GetAnimalFacePaint(animalBehaviour->animalType);
    const std::string* name = saved.get(type);
    if (!name || !MakeUp()) return;
    MakeUp()->TryRemoveItemFromAnimalSkin(animalBehaviour->animalType, type, *name, false);
    animalBehaviour->ApplySkeletonChanges();
}

void AnimalMakeUpWrapper::RemoveAllMakeup() {
    if (!animalBehaviour) return;
    for (MakeUpType type : EnumValues<MakeUpType>()) RemoveMakeupOfType(type);
    // Cleared only after the loop: RemoveMakeupOfType looks up each name in this saved data and
    // would return early, leaving the paint on the skin, if it were emptied first.
    PlayerDataManager::Instance().SetAnimalFacePaint(animalBehaviour->animalType, {});
}
