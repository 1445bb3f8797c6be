/*
 * Connects the seed menu to the bubble around it. While a bag is dragged the bubble is hidden and
 * hints are off; the release restores both. The hint target is worked out again when the bubble is
 * revealed and when the menu asks for it, and those subscriptions last from OnEnable to OnDisable.
 */
#include "game/gardening/seeds/SeedShopBubble.h"

#include "game/framework/gardening/GardeningDataManager.h"
#include "game/gardening/plants/PlantData.h"
#include "game/gardening/seeds/GardeningSeedItem.h"

namespace Gardening::Seeds {

void SeedShopBubble::Initialize(const std::vector<Plants::PlantData>& plants, GardeningSeedMenu::ItemAction onSeedBought,
                                GardeningSeedMenu::ItemAction onAvailableSeedClicked,
                                GardeningSeedMenu::ItemAction onSeedDragEnded) {
    if (seedMenu == nullptr) return;
    seedMenu->Initialize(
        plants, std::move(onSeedBought), std::move(onAvailableSeedClicked),
        [this, onSeedDragEnded](GardeningSeedItem& item) {
            // The caller's callback runs first, so it handles the drop while the bubble is still
            // hidden and hints are still off.
            if (onSeedDragEnded) onSeedDragEnded(item);
            ResumeShowingBubble();
            AreHintsEnabled = true;
        },
        [this](GardeningSeedItem&) {
            HideBubbleTemporary();
            AreHintsEnabled = false;
        });
}

engine::Transform* SeedShopBubble::TryGetNotYetPlantedSeedTransform() const {
    if (seedMenu == nullptr) return nullptr;
    for (GardeningSeedItem* item : seedMenu->CurrentSeedItems()) {
        // Data is tested for null here because the next line reads its type. If the first bag's
        // kind was planted and the second bag is inactive, the third is the first candidate.
        if (item == nullptr || item->Data() == nullptr || item->IsInactive()) continue;
        if (!GardeningDataManager::GetHasPlantedSeed(item->Data()->type)) return &item->GetTransform();
    }
    return nullptr;
}

void SeedShopBubble::OnEnable() {
    UI::ShopBubbleWrapper::OnEnable();
    OnBubbleRevealed.Subscribe(this, [this] { WrappedSetHintTargetTransform(); });
    if (seedMenu != nullptr) {
        seedMenu->OnGetHintTargetTransformAction.Subscribe(this, [this] { WrappedSetHintTargetTransform(); });
        seedMenu->OnStopHintAction.Subscribe(this, [this] { StopHint(); });
    }
}

void SeedShopBubble::OnDisable() {
    UI::ShopBubbleWrapper::OnDisable();
    OnBubbleRevealed.UnsubscribeAll(this);
    if (seedMenu != nullptr) {
        seedMenu->OnGetHintTargetTransformAction.UnsubscribeAll(this);
        seedMenu->OnStopHintAction.UnsubscribeAll(this);
    }
}

void SeedShopBubble::WrappedSetHintTargetTransform() {
    // The target is null when no bag qualifies, for example once every kind in the tray has been
    // planted.
    SetHintTargetTransform(TryGetNotYetPlantedSeedTransform());
}

void SeedShopBubble::ConfirmOpening() {
    // The menu tests the tutorial itself, so after the tutorial this call changes nothing.
    if (seedMenu != nullptr) seedMenu->TryDisableItems();
}

}  // namespace Gardening::Seeds
