// SeedShopBubble: the speech bubble of seed bags that opens over a tapped empty hole.
// Dragging a bag shrinks the bubble out of the way until the bag is released.
//
//   bubble->Initialize(dataset.plantDataArray, onBought, onTapped, onDropped);
//   bubble->ShowPanelOnTransform(&hole->GetTransform());
#pragma once

#include "game/gardening/seeds/GardeningSeedMenu.h"
#include "game/gardening/ui/ShopBubbleWrapper.h"

namespace Gardening::Seeds {

class SeedShopBubble : public UI::ShopBubbleWrapper {
public:
    GardeningSeedMenu* seedMenu = nullptr;

    SeedShopBubble() { panelType = UI::GardeningUIPanelType::SeedShopPanel; }

    void Initialize(const std::vector<Plants::PlantData>& plants, GardeningSeedMenu::ItemAction onSeedBought,
                    GardeningSeedMenu::ItemAction onAvailableSeedClicked, GardeningSeedMenu::ItemAction onSeedDragEnded);
    // The first bag, in tray order, of a kind never planted that is not inactive; null when
    // there is none. The hint points at it.
    engine::Transform* TryGetNotYetPlantedSeedTransform() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    void ConfirmOpening() override;
    void ConfirmClosing() override { StopHint(); }

private:
    void WrappedSetHintTargetTransform();
};

}  // namespace Gardening::Seeds
