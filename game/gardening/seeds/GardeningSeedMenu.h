// GardeningSeedMenu: the seed bubble's tray, a circular list of bags shown a few at a
// time. The arrows turn it one bag forward or back (not during the garden tutorial, while
// it turns or while a bag is dragged). During the tutorial only the first bag shows.
//
//   menu->Initialize(dataset.plantDataArray, onBought, onTapped, onDragEnd, onDragStart);
//   menu->NextPage();
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"

namespace Utility {
class AnimatableButton;
}

namespace Gardening::Plants {
class PlantData;
}

namespace engine {
class Transform;
}

namespace Gardening::Seeds {

class GardeningSeedItem;

class GardeningSeedMenu : public engine::Behaviour {
public:
    using ItemAction = std::function<void(GardeningSeedItem&)>;

    std::vector<engine::Vector3> positions;          // one bag per position (local)
    std::vector<GardeningSeedItem*> currentSeedItems;  // made by the scene, in tray order
    Utility::AnimatableButton* nextButton = nullptr;
    Utility::AnimatableButton* previousButton = nullptr;
    engine::Transform* dragParent = nullptr;
    float animateTime = 0.3f;
    float pageSpacing = 2.2f;

    engine::Event<> OnGetHintTargetTransformAction;
    engine::Event<> OnStopHintAction;
    engine::Event<> OnItemsScrollAnimationFinished;
    engine::Event<GardeningSeedItem&> OnItemDragStart;
    engine::Event<GardeningSeedItem&> OnItemDragEnd;

    void Initialize(const std::vector<Plants::PlantData>& plants, ItemAction onSeedBought, ItemAction onAvailableSeedClicked,
                    ItemAction onItemDragEnd, ItemAction onItemDragStart);
    void NextPage();
    void PreviousPage();
    void TryDisableItems();
    void EnableAllItems();
    const std::vector<GardeningSeedItem*>& CurrentSeedItems() const { return currentSeedItems; }
    bool IsAnimating() const { return isAnimating; }
    GardeningSeedItem* CurrentItem() const { return currentItem; }
    void SetCurrentItem(GardeningSeedItem* item) { currentItem = item; }
    int StartIndex() const { return startIndex; }

    // Called by the bags.
    void ItemDragStarted(GardeningSeedItem& item);
    void ItemDragEnded(GardeningSeedItem& item);

    void Awake() override;
    void OnDestroy() override;

private:
    // The bubble re-aims its hint once a page has turned, and stops it while a page turns
    // or a bag is dragged.
    void NotifyToGetHintTargetTransform();
    void NotifyToStopHint();
    void Turn(int step);
    void Fill();

    const std::vector<Plants::PlantData>* plants = nullptr;
    GardeningSeedItem* currentItem = nullptr;
    int startIndex = 0;
    bool isAnimating = false;
    std::uint64_t tutorialId = 0;
};

}  // namespace Gardening::Seeds
