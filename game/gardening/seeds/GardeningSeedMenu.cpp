#include "game/gardening/seeds/GardeningSeedMenu.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/framework/buttons/AnimatableButton.h"
#include "game/framework/gardening/GardeningTutorialController.h"
#include "game/framework/sound/SoundController.h"
#include "game/gardening/plants/PlantData.h"
#include "game/gardening/seeds/GardeningSeedItem.h"

namespace Gardening::Seeds {

using Tutorial = GardeningTutorialController;

void GardeningSeedMenu::Awake() {
    if (!Tutorial::IsTutorialFinished()) tutorialId = Tutorial::OnTutorialFinished += [this] { EnableAllItems(); };
    if (nextButton != nullptr) nextButton->AddTriggerAction([this] { NextPage(); });
    if (previousButton != nullptr) previousButton->AddTriggerAction([this] { PreviousPage(); });
}

void GardeningSeedMenu::OnDestroy() {
    if (tutorialId != 0) Tutorial::OnTutorialFinished -= tutorialId;
    tutorialId = 0;
}

void GardeningSeedMenu::Initialize(const std::vector<Plants::PlantData>& data, ItemAction onSeedBought,
                                   ItemAction onAvailableSeedClicked, ItemAction onItemDragEnd, ItemAction onItemDragStart) {
    plants = &data;
    startIndex = 0;
    OnItemDragEnd += [onItemDragEnd](GardeningSeedItem& item) {
        if (onItemDragEnd) onItemDragEnd(item);
    };
    OnItemDragStart += [onItemDragStart](GardeningSeedItem& item) {
        if (onItemDragStart) onItemDragStart(item);
    };
    for (std::size_t i = 0; i < currentSeedItems.size(); ++i) {
        GardeningSeedItem* item = currentSeedItems[i];
        if (item == nullptr || data.empty()) continue;
        const engine::Vector3 at = i < positions.size() ? positions[i] : engine::Vector3::Zero();
        item->Initialize(data[i % data.size()], this, at, dragParent);
        item->OnAvailableSeedItemClicked += [onAvailableSeedClicked](GardeningSeedItem& bag) {
            if (onAvailableSeedClicked) onAvailableSeedClicked(bag);
        };
        item->OnSeedBought += [onSeedBought](GardeningSeedItem& bag) {
            if (onSeedBought) onSeedBought(bag);
        };
    }
}

void GardeningSeedMenu::Fill() {
    if (plants == nullptr || plants->empty()) return;
    const int count = static_cast<int>(plants->size());
    for (std::size_t i = 0; i < currentSeedItems.size(); ++i) {
        if (currentSeedItems[i] == nullptr) continue;
        const engine::Vector3 at = i < positions.size() ? positions[i] : engine::Vector3::Zero();
        currentSeedItems[i]->Refresh((*plants)[static_cast<std::size_t>((startIndex + static_cast<int>(i)) % count)], at);
    }
}

void GardeningSeedMenu::Turn(int step) {
    if (!Tutorial::IsTutorialFinished() || isAnimating || currentItem != nullptr || plants == nullptr || plants->empty()) {
        return;
    }
    const int count = static_cast<int>(plants->size());
    startIndex = ((startIndex + step) % count + count) % count;
    if (SoundController* sounds = SoundController::Instance()) {
        sounds->PlayMainRoomToySound(MainRoomToysSounds::EatingActivityItemSwipe);
    }
    isAnimating = true;
    Fill();
    // Each bag slides in one place from the side it came from.
    for (GardeningSeedItem* item : currentSeedItems) {
        if (item == nullptr) continue;
        engine::Transform& t = item->GetTransform();
        const engine::Vector3 rest = item->StartPosition();
        t.SetLocalPosition(rest + engine::Vector3(pageSpacing * static_cast<float>(step), 0.0f, 0.0f));
        engine::Tweens::LocalMove(t, rest, animateTime).SetEase(engine::Ease::OutBack);
    }
    engine::Tweens::DelayedCall(animateTime, [this] {
        isAnimating = false;
        for (GardeningSeedItem* item : currentSeedItems) {
            if (item != nullptr) item->RefreshLockBox();
        }
        OnItemsScrollAnimationFinished.Invoke();
        NotifyToGetHintTargetTransform();
    }).SetTarget(this);
    NotifyToStopHint();
}

void GardeningSeedMenu::NotifyToGetHintTargetTransform() { OnGetHintTargetTransformAction.Invoke(); }
void GardeningSeedMenu::NotifyToStopHint() { OnStopHintAction.Invoke(); }

void GardeningSeedMenu::NextPage() { Turn(1); }
void GardeningSeedMenu::PreviousPage() { Turn(-1); }

void GardeningSeedMenu::TryDisableItems() {
    if (Tutorial::IsTutorialFinished()) return;
    for (std::size_t i = 1; i < currentSeedItems.size(); ++i) {
        if (currentSeedItems[i] != nullptr) currentSeedItems[i]->GetGameObject().SetActive(false);
    }
}

void GardeningSeedMenu::EnableAllItems() {
    for (GardeningSeedItem* item : currentSeedItems) {
        if (item != nullptr) item->GetGameObject().SetActive(true);
    }
}

void GardeningSeedMenu::ItemDragStarted(GardeningSeedItem& item) {
    currentItem = &item;
    OnItemDragStart.Invoke(item);
    NotifyToStopHint();
}

void GardeningSeedMenu::ItemDragEnded(GardeningSeedItem& item) { OnItemDragEnd.Invoke(item); }

}  // namespace Gardening::Seeds
