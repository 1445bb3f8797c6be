/*
 * Pages a row of portraits through a circular list of kinds. currentBabyIndex marks where the last
 * search ended, at one end of the row, and lastDirectionLeft tells which end. A page searches for
 * the entering kind first and keeps the result in enteringFound_, then Animate runs; once the
 * outgoing slot has shrunk and the row has turned, ShowEntering fills the recycled slot and the
 * middle portrait becomes the selection. Play hands that selection to a toy or a scene.
 */
#include "game/world/picker/BabySelectionManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/GameLists.h"
#include "game/framework/PlayerDataManager.h"
#include "game/world/creatures/AnimalsManager.h"
#include "game/world/hub/GamesManager.h"
#include "game/world/creatures/IAnimalToy.h"
#include "game/world/items/ItemsDisplayMainRoom.h"
#include "game/world/picker/BabyHolder.h"
#include "game/world/rooms/RoomBase.h"

std::vector<BabyTypes> BabySelectionManager::ShownKinds() const {
    std::vector<BabyTypes> kinds;
    for (const auto& holder : currentItems) kinds.push_back(holder ? holder->BabyType() : BabyTypes::None);
    return kinds;
}

bool BabySelectionManager::IsShown(BabyTypes kind) const {
    return std::any_of(currentItems.begin(), currentItems.end(),
                       [kind](const engine::Ref<BabyHolder>& h) { return h && h->BabyType() == kind; });
}

// With an empty list FindNextUnlockedBaby still moves the index but does not wrap it, so the range
// is checked here before the lookup.
BabyTypes BabySelectionManager::KindAtIndex() const {
    const int n = shakerDisplayData.GetMemberCount();
    if (n == 0 || currentBabyIndex < 0 || currentBabyIndex >= n) return BabyTypes::None;
    return shakerDisplayData.GetCachedBabyByIndex(currentBabyIndex);
}

// Going on in the same direction steps by one; turning round jumps by the number of portraits,
// from one end of the row to just past the other. With portraits on indices 4, 5, 6 and the index
// at 6, a page backward starts at 6 - 3 = 3; the row is then 3, 4, 5 and a page forward starts at
// 3 + 3 = 6. Where locked kinds lie between the portraits the jump lands short, and IsShown passes
// over the kinds already in the row.
bool BabySelectionManager::FindNextUnlockedBaby(bool forward) {
    const int n = shakerDisplayData.GetMemberCount();
    const int l = static_cast<int>(pagePositions.size());
    int index = currentBabyIndex;
    if (forward) {
        if (lastDirectionLeft) {
            index += l;
            lastDirectionLeft = false;
        } else {
            index += 1;
        }
    } else if (lastDirectionLeft) {
        index -= 1;
    } else {
        index -= l;
        lastDirectionLeft = true;
    }
    // The second modulo brings a negative index into range: with n = 10, -1 stays -1, then becomes
    // 9.
    if (n > 0) index = ((index % n) + n) % n;
    currentBabyIndex = index;
    if (n == 0) return false;
    if (ignoreUnlockStatus) return true;
    const AnimalDataManager& records = AnimalDataManager::Instance();
    // One turn of the list at most: with every adult kind shown already the portrait stays empty.
    for (int tried = 0; tried < n; ++tried) {
        const BabyTypes kind = shakerDisplayData.GetCachedBabyByIndex(index);
        // The outgoing portrait still holds its kind during this search, so that kind cannot come
        // straight back in.
        if (records.AnimalExistsWithLifeType(kind, BabyLifeTypes::Adult) && !IsShown(kind)) {
            currentBabyIndex = index;
            return true;
        }
        index = forward ? (index + 1) % n : (index - 1 + n) % n;
    }
    return false;
}

void BabySelectionManager::ShowOn(std::size_t portrait, bool found) {
    BabyHolder* holder = Item(portrait);
    if (holder == nullptr) {
        engine::Log::Error("BabyHolder is null. Unable to update item.");
        return;
    }
    holder->Refresh(found ? KindAtIndex() : BabyTypes::None);
    // Read again after each refresh: the changed slot may be the middle one, or the row has just
    // turned.
    UpdateSelected();
}

void BabySelectionManager::UpdateSelected() {
    BabyHolder* middle = Item(currentItems.size() / 2);
    currentlySelectedBaby = middle ? middle->BabyType() : BabyTypes::None;
}

void BabySelectionManager::Initialize() {
    DestroyItems();
    currentBabyIndex = 0;
    engine::Transform& carousel = GetTransform();
    for (std::size_t i = 0; i < pagePositions.size(); ++i) {
        engine::GameObject* go = engine::Prefabs::Instantiate(holderTemplate, &carousel);
        currentItems.emplace_back(go ? go->GetComponent<BabyHolder>() : nullptr);
    }
    const std::size_t count = currentItems.size();
    bool found = true;
    for (std::size_t i = 0; i < count; ++i) {
        // FindNextUnlockedBaby steps before it looks, so index 0 is shown first only by skipping
        // the search; without an adult strawberry the first search starts at 1.
        if (currentBabyIndex == 0 &&
            !AnimalDataManager::Instance().AnimalExistsWithLifeType(BabyTypes::strawberry, BabyLifeTypes::Adult)) {
            found = FindNextUnlockedBaby(true);
        }
        ShowOn(i, found);
        if (BabyHolder* holder = Item(i)) PlaceAt(*holder, pagePositions[i]);
        if (i + 1 < count) found = FindNextUnlockedBaby(true);
    }
    SetSideScaleForItems();
    SetSideAlphaForItems();
}

void BabySelectionManager::NextPage() {
    if (isAnimating || currentItems.empty()) return;
    // Kept until the shrink tween ends and ShowEntering reads it; isAnimating blocks another page
    // meanwhile, so the index still matches.
    enteringFound_ = FindNextUnlockedBaby(true);
    Animate(true);
}

void BabySelectionManager::PreviousPage() {
    if (isAnimating || currentItems.empty()) return;
    enteringFound_ = FindNextUnlockedBaby(false);
    Animate(false);
}

void BabySelectionManager::ShowEntering(BabyHolder&, std::size_t slot) { ShowOn(slot, enteringFound_); }

bool BabySelectionManager::PlayButtonSelected() {
    const ActivitiesList activity = GamesManager::selectedActivity;
    const ItemsDisplayMainRoom* display = itemsDisplayMainRoom.Get();
    if (display == nullptr) {
        RoomBase* room = RoomBase::instance();
        // The cast gives null for a room with another type of display, and TryGetActivityToy is
        // then asked with null.
        display = room ? dynamic_cast<const ItemsDisplayMainRoom*>(room->itemsDisplay.Get()) : nullptr;
    }
    IAnimalToy* toy = nullptr;
    Scenes withoutToy = Scenes::None;
    if (activity == ActivitiesList::Gardening || !GamesManager::TryGetActivityToy(display, activity, toy, withoutToy)) {
        engine::Log::Error("BabySelectionManager: the picker starts no activity " + std::string(EnumName(activity)) +
                           "; nothing changed");
        return false;
    }
    if (currentlySelectedBaby == BabyTypes::None) {
        engine::Log::Error("BabySelectionManager: no creature is selected; nothing starts");
        return false;
    }
    if (toy == nullptr && withoutToy != Scenes::None) {
        // Picked where the activity's toy is not (the second room): the activity's own scene
        // takes the chosen creature, as the games popup does without a picker.
        engine::Log::Info("BabySelectionManager: " + EnumName(currentlySelectedBaby) + " goes to the " +
                          std::string(EnumName(withoutToy)) + " scene");
        // The result is passed on, so the popup stays open when it is false.
        return GamesManager::GoToActivityScene(activity, withoutToy, currentlySelectedBaby);
    }
    if (toy == nullptr) {
        engine::Log::Error("BabySelectionManager: the room has no toy for " + std::string(EnumName(activity)) + "; nothing starts");
        return false;
    }
    AnimalsManager* animals = AnimalsManager::Instance();
    AnimalBehaviour* creature = animals ? animals->FindAnimalByType(currentlySelectedBaby) : nullptr;
    engine::Log::Info("BabySelectionManager: " + EnumName(currentlySelectedBaby) + " goes to " + std::string(EnumName(activity)));
    toy->EquipToy(creature, false, true);
    PlayerDataManager::Instance().SetIsActivityPlayed(activity);
    return true;
}
