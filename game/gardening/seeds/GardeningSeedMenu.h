// GardeningSeedMenu: the seed bubble's tray, a paged circular list of bags shown a few at a
// time (one bag per tray position, made from the tray's item template). The arrows turn it
// one bag forward or back (not during the garden tutorial, while it turns or while a bag is
// out). During the tutorial only the first bag shows.
//
//   menu->Initialize(dataset.PlantDataList(), onBought, onTapped, onDragEnd, onDragStart);
//   menu->NextPage();
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "game/framework/draggable/BaseWorldDraggableBuyable.h"
#include "game/gardening/plants/PlantData.h"

namespace Utility {
class AnimatableButton;
}

namespace Gardening::Seeds {

class GardeningSeedItem;

class GardeningSeedMenu : public Draggable::Buyable::BaseWorldBuyableDraggablePageListHandler<const Plants::PlantData> {
public:
    using PageListHandler = Draggable::Buyable::BaseWorldBuyableDraggablePageListHandler<const Plants::PlantData>;
    using ItemAction = std::function<void(GardeningSeedItem&)>;

    Utility::AnimatableButton* nextButton = nullptr;
    Utility::AnimatableButton* previousButton = nullptr;

    engine::Event<> OnGetHintTargetTransformAction;
    engine::Event<> OnStopHintAction;

    // The bags take the first entries of the list in order; the tray keeps its own copy.
    void Initialize(const std::vector<Plants::PlantData>& plants, ItemAction onSeedBought, ItemAction onAvailableSeedClicked,
                    ItemAction onItemDragEnd, ItemAction onItemDragStart);
    void NextPage() override;
    void PreviousPage() override;
    void TryDisableItems();
    void EnableAllItems();
    // The tray's bags in tray order (the order turns with the pages).
    std::vector<GardeningSeedItem*> CurrentSeedItems() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The bubble re-aims its hint once a page has turned, and stops it while a page turns
    // or a bag is dragged.
    void NotifyToGetHintTargetTransform();
    void NotifyToStopHint();

    std::uint64_t tutorialId = 0;
};

}  // namespace Gardening::Seeds
