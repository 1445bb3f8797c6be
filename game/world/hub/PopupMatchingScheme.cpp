/*
 * Dresses each row's three UI skeletons in their kinds' skins; every Init repeats the adult
 * lookup, so reopening the panel updates the dimming.
 */
#include "game/world/hub/PopupMatchingScheme.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/skeleton/Skeleton.h"
#include "game/framework/AnimalDataManager.h"

namespace {

void ShowKind(engine::SkeletonGraphic* spine, BabyTypes kind, const std::string& prefix) {
    if (spine == nullptr) return;
    if (!spine->IsValid()) spine->Initialize(false);
    if (!spine->IsValid()) return;
    engine::Skeleton* skeleton = spine->GetSkeleton();
    const std::string skin = prefix + std::string(EnumName(kind));
    if (!skeleton->SetSkin(skin)) engine::Log::Warning("DisplayMatchingSchemeListItem: no skin \"" + skin + "\"");
    // Slots can keep attachments from the skin worn before, so they return to the setup pose after
    // the skin changes; the other way round, the old parts could stay visible.
    skeleton->SetSlotsToSetupPose();
    const bool adult = AnimalDataManager::Instance().AnimalExistsWithLifeType(kind, BabyLifeTypes::Adult);
    spine->SetColor(engine::Color::White().WithAlpha(adult ? 1.0f : DisplayMatchingSchemeListItem::MISSING_ALPHA));
}

}  // namespace

void DisplayMatchingSchemeListItem::Init() {
    ShowKind(spineObject1, type1, skinPrefix);
    ShowKind(spineObject2, type2, skinPrefix);
    ShowKind(spineResult, result, skinPrefix);
}
