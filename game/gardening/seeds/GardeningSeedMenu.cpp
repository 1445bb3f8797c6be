/*
 * Fills a paged tray with seed bags from the plant data and forwards the bags' events to the
 * caller's callbacks. Page turns and drags also become hint events, which SeedShopBubble listens
 * to while it is enabled. Until the tutorial is finished, page turns are ignored and
 * TryDisableItems can hide the bags after the first; the tutorial's finish event shows them again.
 */
#include "game/gardening/seeds/GardeningSeedMenu.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "game/framework/buttons/AnimatableButton.h"
#include "game/framework/gardening/GardeningTutorialController.h"
#include "game/gardening/seeds/GardeningSeedItem.h"

namespace Gardening::Seeds {

using Tutorial = GardeningTutorialController;

void GardeningSeedMenu::Awake() {
    // The returned id is kept so that OnDestroy can remove the lambda, which captures this and
    // must not outlive the menu. An id of 0 means nothing was subscribed.
    if (!Tutorial::IsTutorialFinished()) tutorialId = Tutorial::OnTutorialFinished += [this] { EnableAllItems(); };
    if (nextButton != nullptr) nextButton->AddTriggerAction([this] { NextPage(); });
    if (previousButton != nullptr) previousButton->AddTriggerAction([this] { PreviousPage(); });
}

void GardeningSeedMenu::OnDestroy() {
    if (tutorialId != 0) Tutorial::OnTutorialFinished -= tutorialId;
    tutorialId = 0;
}

void GardeningSeedMenu::OnEnable() {
    OnItemsScrollAnimationFinished.Subscribe(this, [this] { NotifyToGetHintTargetTransform(); });
}

void GardeningSeedMenu::OnDisable() { OnItemsScrollAnimationFinished.UnsubscribeAll(this); }

void GardeningSeedMenu::Initialize(const std::vector<Plants::PlantData>& plants, ItemAction onSeedBought,
                                   ItemAction onAvailableSeedClicked, ItemAction onItemDragEnd, ItemAction onItemDragStart) {
    std::vector<DataPtr> list;
    list.reserve(plants.size());
    for (const Plants::PlantData& plant : plants) list.push_back(std::make_shared<const Plants::PlantData>(plant));
    Handler::Initialize(
        std::move(list),
        [onItemDragEnd](Item& item) {
            if (auto* seed = dynamic_cast<GardeningSeedItem*>(&item); seed != nullptr && onItemDragEnd) onItemDragEnd(*seed);
        },
        [this, onItemDragStart](Item& item) {
            if (auto* seed = dynamic_cast<GardeningSeedItem*>(&item); seed != nullptr && onItemDragStart) onItemDragStart(*seed);
            // Outside the if, so the hint stops even when no drag callback was given.
            NotifyToStopHint();
        },
        dragParentTransform.Get());
    // Must come before the loop below, which can hook only the bags already in the tray.
    for (GardeningSeedItem* bag : CurrentSeedItems()) {
        bag->OnAvailableSeedItemClicked += [onAvailableSeedClicked](GardeningSeedItem& seed) {
            if (onAvailableSeedClicked) onAvailableSeedClicked(seed);
        };
        bag->OnSeedBought += [onSeedBought](GardeningSeedItem& seed) {
            if (onSeedBought) onSeedBought(seed);
        };
    }
}

std::vector<GardeningSeedItem*> GardeningSeedMenu::CurrentSeedItems() const {
    std::vector<GardeningSeedItem*> bags;
    for (const auto& item : CurrentItems()) {
        // A null or differently typed item fails the cast and is left out, so an index into the
        // result counts seed bags, not tray positions.
        if (auto* bag = dynamic_cast<GardeningSeedItem*>(item.Get())) bags.push_back(bag);
    }
    return bags;
}

void GardeningSeedMenu::NotifyToGetHintTargetTransform() { OnGetHintTargetTransformAction.Invoke(); }
void GardeningSeedMenu::NotifyToStopHint() { OnStopHintAction.Invoke(); }

void GardeningSeedMenu::NextPage() {
    if (!Tutorial::IsTutorialFinished()) return;
    PageListHandler::NextPage();
    // Stops the hint for the turn; the subscription made in OnEnable asks for a new target once
    // the scroll has finished.
    OnStopHintAction.Invoke();
}

void GardeningSeedMenu::PreviousPage() {
    if (!Tutorial::IsTutorialFinished()) return;
    PageListHandler::PreviousPage();
    OnStopHintAction.Invoke();
}

void GardeningSeedMenu::TryDisableItems() {
    if (Tutorial::IsTutorialFinished()) return;
    const std::vector<GardeningSeedItem*> bags = CurrentSeedItems();
    // Starts at 1 to keep the first bag: of three bags, 1 and 2 are hidden and 0 is left as it is.
    // With one bag or none the loop does not run.
    for (std::size_t i = 1; i < bags.size(); ++i) bags[i]->GetGameObject().SetActive(false);
}

void GardeningSeedMenu::EnableAllItems() {
    for (GardeningSeedItem* bag : CurrentSeedItems()) bag->GetGameObject().SetActive(true);
}

}  // namespace Gardening::Seeds
