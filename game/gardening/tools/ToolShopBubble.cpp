/*
 * Connects a tray of draggable tools with a bubble that offers them for one plant. The tray builds
 * its items from the tool data and reports purchases, taps and drags through callbacks; the bubble
 * wraps the drag callbacks so that it can hide, return and update its hint around the caller's own
 * action. Which tools are usable and which one is hinted follows from the target plant's record,
 * read anew each time: isDouble stands for the watering can, isSpedUp for the bee. Initialize has
 * to run before the bubble is shown, since it fills the lookup by tool type.
 */
#include "game/gardening/tools/ToolShopBubble.h"

#include "engine/core/GameObject.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/gardening/GardeningDataManager.h"
#include "game/framework/gardening/GardeningTutorialController.h"
#include "game/gardening/plants/GardeningPlant.h"

namespace Gardening::Tools {

using Tutorial = GardeningTutorialController;

// --- the tray ------------------------------------------------------------------------------

void GardeningToolsMenu::Awake() {
    // Subscribes only while the tutorial is unfinished; tutorialId stays 0 otherwise, which
    // OnDestroy reads as nothing to remove.
    if (!Tutorial::IsTutorialFinished()) tutorialId = Tutorial::OnTutorialFinished += [this] { EnableAllItems(); };
}

void GardeningToolsMenu::OnDestroy() {
    // The event is static and outlives the tray, and its handler holds a raw this, so it must be
    // removed here.
    if (tutorialId != 0) Tutorial::OnTutorialFinished -= tutorialId;
    tutorialId = 0;
}

void GardeningToolsMenu::Initialize(const std::vector<GardeningToolData>& tools, ItemAction onItemBought,
                                    ItemAction onToolClicked, ItemAction onToolDragEnded, ItemAction onToolDragStart) {
    std::vector<DataPtr> list;
    list.reserve(tools.size());
    // Each tool is copied into shared, read-only data, so the items do not depend on the caller's
    // vector staying alive.
    for (const GardeningToolData& tool : tools) list.push_back(std::make_shared<const GardeningToolData>(tool));
    Handler::Initialize(
        std::move(list),
        [onToolDragEnded](Item& item) {
            auto* tool = dynamic_cast<GardeningToolItem*>(&item);
            if (tool != nullptr && onToolDragEnded) {
                onToolDragEnded(*tool);
            } else {
                // Without a drop action nobody else would return the item, so it goes back to its
                // place.
                item.AnimateMoveBack();
            }
        },
        [onToolDragStart](Item& item) {
            if (auto* tool = dynamic_cast<GardeningToolItem*>(&item); tool != nullptr && onToolDragStart) onToolDragStart(*tool);
        },
        dragParentTransform.Get());
    gardeningToolItems.clear();
    for (const auto& slot : CurrentItems()) {
        auto* item = dynamic_cast<GardeningToolItem*>(slot.Get());
        if (item == nullptr) continue;
        if (!item->Data()) {
            // A tray place with no data is hidden and left out of gardeningToolItems, so the loops
            // over that list only meet items that had data here.
            item->GetGameObject().SetActive(false);
            continue;
        }
        gardeningToolItems.push_back(item);
    }
    // Needs the list filled above and runs before the caller's actions are subscribed.
    TryGiveToolsOnFirstTime();
    for (GardeningToolItem* item : gardeningToolItems) {
        if (onItemBought) item->OnToolBought.Subscribe(this, onItemBought);
        if (onToolClicked) item->OnAvailableToolItemClicked.Subscribe(this, onToolClicked);
    }
}

GardeningToolItem* GardeningToolsMenu::DraggedItem() const { return dynamic_cast<GardeningToolItem*>(CurrentDraggedItem()); }

void GardeningToolsMenu::TryGiveToolsOnFirstTime() {
    // There is no guard of its own: each call adds another 3 while this is still the first visit.
    if (!GardeningDataManager::IsFirstTimeInGardening()) return;
    for (GardeningToolItem* item : gardeningToolItems) item->AddAmountSilent(FIRST_VISIT_GIFT);
}

void GardeningToolsMenu::TryDisableItems() {
    if (Tutorial::IsTutorialFinished()) return;
    for (GardeningToolItem* item : gardeningToolItems) {
        // The watering can is switched on as well as the others off, so the result does not depend
        // on what was visible before.
        if (item != nullptr && item->Data() != nullptr) item->GetGameObject().SetActive(item->Type() == ToolType::WateringCan);
    }
}

void GardeningToolsMenu::EnableAllItems() {
    for (GardeningToolItem* item : gardeningToolItems) {
        if (item != nullptr && item->Data() != nullptr) item->GetGameObject().SetActive(true);
    }
}

// --- the bubble ----------------------------------------------------------------------------

void ToolShopBubble::Initialize(const std::vector<GardeningToolData>& tools, GardeningToolsMenu::ItemAction onItemBought,
                                GardeningToolsMenu::ItemAction onItemClicked, GardeningToolsMenu::ItemAction onItemDragEnd,
                                GardeningToolsMenu::ItemAction onItemDragStart) {
    if (toolsMenu == nullptr) return;
    toolsMenu->Initialize(
        tools, std::move(onItemBought), std::move(onItemClicked),
        [this, onItemDragEnd](GardeningToolItem& item) {
            if (onItemDragEnd) {
                onItemDragEnd(item);
            } else {
                item.AnimateMoveBack();
            }
            // Runs after the drop action, because that action may have used the tool and so
            // changed the plant's record, which is read here.
            HandleItemDragEnded();
        },
        [this, onItemDragStart](GardeningToolItem& item) {
            if (onItemDragStart) onItemDragStart(item);
            HandleItemDragStarted();
        });
    // Filled after the tray has made its items. There is one entry per type, so if two tools share
    // a type the later one in tray order is kept.
    toolsDictionary.clear();
    for (GardeningToolItem* item : toolsMenu->GardeningToolItems()) {
        if (item != nullptr && item->Data() != nullptr) toolsDictionary[item->Type()] = item;
    }
}

void ToolShopBubble::HandleItemDragStarted() {
    HideBubbleTemporary();
    DisableHintsOnDragStart();
}

void ToolShopBubble::HandleItemDragEnded() {
    TryDisableUsedTools();
    // The tool may have been the plant's last: then the bubble has nothing to offer.
    if (TargetPlant != nullptr && TargetPlant->Data().isDouble && TargetPlant->Data().isSpedUp) {
        ResetBubble();
        if (!IsHidden()) HidePanel();
    } else {
        ResumeShowingBubble();
    }
    // The target is worked out from the updated record: a plant just watered points to the bee,
    // and one with both tools gives null.
    SetHintTargetTransform(TryGetToolTransform());
    EnableHintsOnDragEnd();
}

void ToolShopBubble::DisableHintsOnDragStart() {
    StopHint();
    AreHintsEnabled = false;
}

void ToolShopBubble::EnableHintsOnDragEnd() { AreHintsEnabled = true; }

void ToolShopBubble::TryShowBubble() {
    if (TargetPlant == nullptr) return;
    const Plants::PlantSpotSaveData& record = TargetPlant->Data();
    if (record.isDouble && record.isSpedUp) {
        if (!IsHidden()) HidePanel();
        return;
    }
    TryDisableUsedTools();
    ShowPanelOnTransform(&TargetPlant->GetTransform());
}

// Only switches a tool off, never on, so a change of plant has to go through DisplayCorrectTools.
// An untouched plant leaves the tools as they are.
void ToolShopBubble::TryDisableUsedTools() {
    if (TargetPlant == nullptr) return;
    const Plants::PlantSpotSaveData& record = TargetPlant->Data();
    ToolType used;
    if (record.isDouble) {
        used = ToolType::WateringCan;
    } else if (record.isSpedUp) {
        used = ToolType::Bee;
    } else {
        return;
    }
    auto it = toolsDictionary.find(used);
    if (it != toolsDictionary.end() && it->second != nullptr) it->second->SetCanUse(false);
}

void ToolShopBubble::EnableTools() {
    for (auto& [type, item] : toolsDictionary) {
        if (item != nullptr) item->SetCanUse(true);
    }
}

void ToolShopBubble::DisplayCorrectTools() {
    // The order matters: tools blocked for the previous plant are freed first, then the one this
    // plant has used is blocked. Reversed, EnableTools would undo the block.
    EnableTools();
    TryDisableUsedTools();
}

void ToolShopBubble::ConfirmOpening() {
    // Repeated at each opening, so an unfinished tutorial keeps the tray down to the watering can.
    if (toolsMenu != nullptr) toolsMenu->TryDisableItems();
}

void ToolShopBubble::ConfirmClosing() {
    StopHint();
    // Clears the block left by this plant, so it is not carried over to the next one.
    EnableTools();
}

void ToolShopBubble::OnEnable() {
    UI::ShopBubbleWrapper::OnEnable();
    // Both handlers are registered under this, which lets OnDisable drop them in one call and
    // keeps them from piling up when the bubble is enabled again.
    OnBubbleRevealed.Subscribe(this, [this] { SetHintTargetTransform(TryGetToolTransform()); });
    OnNewHoleMove.Subscribe(this, [this] { DisplayCorrectTools(); });
}

void ToolShopBubble::OnDisable() {
    UI::ShopBubbleWrapper::OnDisable();
    OnBubbleRevealed.UnsubscribeAll(this);
    OnNewHoleMove.UnsubscribeAll(this);
}

GardeningToolItem* ToolShopBubble::TryGetAvailableToolByType(ToolType type) {
    auto it = toolsDictionary.find(type);
    if (it == toolsDictionary.end() || it->second == nullptr) return nullptr;
    GardeningToolItem* item = it->second;
    if (!item->IsLocked()) return item;
    // A locked tool still counts if the player can buy it: at a price of 50, 50 coins are enough
    // and 49 give null.
    return item->Data() != nullptr && PlayerDataManager::Instance().Coins() >= item->Data()->Price() ? item : nullptr;
}

// The first type wins whenever it is available. The second is a fallback, ruled out when the plant
// has already had it.
GardeningToolItem* ToolShopBubble::TryFindToolToHint(ToolType first, ToolType second, bool secondAlreadyUsed) {
    if (GardeningToolItem* item = TryGetAvailableToolByType(first)) return item;
    if (secondAlreadyUsed) return nullptr;
    return TryGetAvailableToolByType(second);
}

engine::Transform* ToolShopBubble::TryGetToolTransform() {
    if (TargetPlant == nullptr) return nullptr;
    const Plants::PlantSpotSaveData& record = TargetPlant->Data();
    GardeningToolItem* item = nullptr;
    if (record.isDouble) {
        // The can is already used on this plant, so true blocks the fallback: it is the bee or no
        // hint.
        if (!record.isSpedUp) item = TryFindToolToHint(ToolType::Bee, ToolType::WateringCan, true);
    } else {
        // On an untouched plant the bee steps in when the can is locked and too expensive; on a
        // plant already sped up only the can is considered.
        item = TryFindToolToHint(ToolType::WateringCan, ToolType::Bee, record.isSpedUp);
    }
    return item != nullptr ? &item->GetTransform() : nullptr;
}

}  // namespace Gardening::Tools
