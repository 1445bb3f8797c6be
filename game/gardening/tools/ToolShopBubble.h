// ToolShopBubble: the speech bubble of tools that opens over a tapped growing plant. It
// offers only what the plant can still take: a plant both watered and sped up opens no
// bubble, and a tool the plant already received shows its check mark. GardeningToolsMenu
// is its tray; on the first garden visit every tool starts with 3 units.
//
//   bubble->Initialize(GardeningToolData::Default(), onBought, onTapped, onDropped, onPicked);
//   bubble->TargetPlant = plant;  bubble->TryShowBubble();
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "game/gardening/tools/GardeningToolItem.h"
#include "game/gardening/ui/ShopBubbleWrapper.h"

namespace Gardening::Plants {
class GardeningPlant;
}

namespace Gardening::Tools {

class GardeningToolsMenu : public Draggable::Buyable::BaseWorldBuyableDraggableHandler<const GardeningToolData> {
public:
    using Handler = Draggable::BaseWorldDraggableHandler<const GardeningToolData>;
    using ItemAction = std::function<void(GardeningToolItem&)>;
    static constexpr int FIRST_VISIT_GIFT = 3;

    // One tool per tray position, made from the tray's item template and given the tools
    // in order (places past the data stay hidden); the first visit's gift; then the actions.
    // The drag-end action decides where a dragged tool goes (used on a plant or moved back).
    void Initialize(const std::vector<GardeningToolData>& tools, ItemAction onItemBought, ItemAction onToolClicked,
                    ItemAction onToolDragEnded = {}, ItemAction onToolDragStart = {});
    void TryGiveToolsOnFirstTime();
    // During the garden tutorial only the watering can shows.
    void TryDisableItems();
    void EnableAllItems();
    const std::vector<GardeningToolItem*>& GardeningToolItems() const { return gardeningToolItems; }
    GardeningToolItem* DraggedItem() const;

    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<GardeningToolItem*> gardeningToolItems;  // in tray order
    std::uint64_t tutorialId = 0;
};

class ToolShopBubble : public UI::ShopBubbleWrapper {
public:
    GardeningToolsMenu* toolsMenu = nullptr;
    Plants::GardeningPlant* TargetPlant = nullptr;

    ToolShopBubble() { panelType = UI::GardeningUIPanelType::ToolShopPanel; }

    // The drop action decides where a dragged tool goes (used on a plant or moved back).
    void Initialize(const std::vector<GardeningToolData>& tools, GardeningToolsMenu::ItemAction onItemBought,
                    GardeningToolsMenu::ItemAction onItemClicked, GardeningToolsMenu::ItemAction onItemDragEnd = {},
                    GardeningToolsMenu::ItemAction onItemDragStart = {});
    // Opens on TargetPlant, or closes when the plant is both watered and sped up.
    void TryShowBubble();
    void TryDisableUsedTools();
    void EnableTools();
    // The tool the hint points at: the watering can first, then the bee.
    engine::Transform* TryGetToolTransform();
    GardeningToolItem* TryGetAvailableToolByType(ToolType type);
    // A tool leaves the tray: the bubble shrinks out of the way and its hint stops.
    void HandleItemDragStarted();
    // It came back or was used: the bubble grows back (or closes when the plant has both
    // tools) and its hint points at the next tool.
    void HandleItemDragEnded();
    void DisableHintsOnDragStart();
    void EnableHintsOnDragEnd();
    std::map<ToolType, GardeningToolItem*>& ToolsDictionary() { return toolsDictionary; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    void ConfirmOpening() override;
    void ConfirmClosing() override;

private:
    GardeningToolItem* TryFindToolToHint(ToolType first, ToolType second, bool secondAlreadyUsed);
    void DisplayCorrectTools();

    std::map<ToolType, GardeningToolItem*> toolsDictionary;
};

}  // namespace Gardening::Tools
