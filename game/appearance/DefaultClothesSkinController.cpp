/*
 * Puts a kind's default outfit on its customization skin or takes it off, and records the result
 * in the player's progress. The two Try methods change the skin and both flags together.
 * FakeRemoveClothes clears just the has flag, so the should flag still says the outfit belongs to
 * the kind. The two Attachments methods change the skin alone.
 */
#include "game/appearance/DefaultClothesSkinController.h"

#include "game/appearance/AnimalSkinsManager.h"
#include "game/framework/PlayerDataManager.h"

namespace {

PlayerDataManager& Player() { return PlayerDataManager::Instance(); }

}  // namespace

bool DefaultClothesSkinController::ContainsClothes(BabyTypes kind) const {
    return Player().GetHasDefaultClothes(kind, false);
}

bool DefaultClothesSkinController::ShouldHaveDefaultClothes(BabyTypes kind) const {
    return Player().GetShouldHaveDefaultClothes(kind, true);
}

void DefaultClothesSkinController::TryAddDefaultClothes(BabyTypes kind, bool force) {
    if (!force && (!Player().GetBabyClothing(kind).empty() || ContainsClothes(kind))) return;
    AddDefaultClothesAttachments(kind);
    Player().SetHasDefaultClothes(kind, true);
    Player().SetShouldHaveDefaultClothes(kind, true);
}

void DefaultClothesSkinController::TryRemoveDefaultClothes(BabyTypes kind, bool force) {
    if (!force && !ContainsClothes(kind)) return;
    RemoveDefaultClothesAttachments(kind);
    Player().SetHasDefaultClothes(kind, false);
    Player().SetShouldHaveDefaultClothes(kind, false);
}

void DefaultClothesSkinController::FakeRemoveClothes(BabyTypes kind) {
    if (!ContainsClothes(kind)) return;
    RemoveDefaultClothesAttachments(kind);
    Player().SetHasDefaultClothes(kind, false);
}

void DefaultClothesSkinController::AddDefaultClothesAttachments(BabyTypes kind) {
    // Without a customization skin there is nothing to change here, and TryAddDefaultClothes sets
    // its flags all the same.
    if (auto skin = owner_.GetBabyCustomizationSkin(kind)) skin->AddSkin(*owner_.CreateDefaultClothesSkin(kind));
}

void DefaultClothesSkinController::RemoveDefaultClothesAttachments(BabyTypes kind) {
    auto skin = owner_.GetBabyCustomizationSkin(kind);
    if (!skin) return;
    const auto outfit = owner_.CreateDefaultClothesSkin(kind);
    for (const auto& entry : outfit->Entries()) {
        skin->RemoveAttachment(entry.slotIndex, entry.name);
    }
    // Has to follow the removal loop: added earlier, naked attachments that share a slot and name
    // with the outfit would be taken off again.
    skin->AddSkin(*owner_.CreateNakedSkin(kind));
}
