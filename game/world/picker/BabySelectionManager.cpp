#include "game/world/picker/BabySelectionManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/GameLists.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/sound/SoundController.h"
#include "game/toys/scenes/SinkBehaviour.h"
#include "game/toys/scenes/ToyFeedingChair.h"
#include "game/world/creatures/AnimalsManager.h"
#include "game/world/hub/GamesManager.h"
#include "game/toys/base/ToyBase.h"
#include "game/world/items/ItemsDisplayMainRoom.h"
#include "game/world/picker/BabyHolder.h"
#include "game/world/rooms/RoomBase.h"

namespace {

engine::Tween MoveTo(BabyHolder& holder, const engine::Vector3& position, float duration) {
    engine::ui::RectTransform& rect = engine::ui::RectOf(holder.GetGameObject());
    engine::Transform& t = holder.GetTransform();
    t.SetLocalPosition({t.LocalPosition().x, t.LocalPosition().y, position.z});
    return engine::Tweens::Property(
        rect, [](engine::ui::RectTransform& r) { return r.AnchoredPosition(); },
        [](engine::ui::RectTransform& r, engine::Vector2 at) { r.SetAnchoredPosition(at); }, engine::Vector2{position.x, position.y},
        duration);
}

void PlaceAt(BabyHolder& holder, const engine::Vector3& position) {
    engine::ui::RectOf(holder.GetGameObject()).SetAnchoredPosition({position.x, position.y});
    engine::Transform& t = holder.GetTransform();
    t.SetLocalPosition({t.LocalPosition().x, t.LocalPosition().y, position.z});
}

engine::Tween FadeTo(BabyHolder& holder, const engine::Color& from, const engine::Color& to, float duration) {
    engine::Ref<BabyHolder> ref(&holder);
    holder.SetColor(from);
    return engine::Tweens::Value(from, to, duration, [ref](const engine::Color& c) {
               if (ref) ref->SetColor(c);
           })
        .SetTarget(&holder);
}

}  // namespace

BabyHolder* BabySelectionManager::Holder(std::size_t i) const { return i < currentItems.size() ? currentItems[i].Get() : nullptr; }

std::vector<BabyTypes> BabySelectionManager::ShownKinds() const {
    std::vector<BabyTypes> kinds;
    for (const auto& holder : currentItems) kinds.push_back(holder ? holder->BabyType() : BabyTypes::None);
    return kinds;
}

bool BabySelectionManager::IsShown(BabyTypes kind) const {
    return std::any_of(currentItems.begin(), currentItems.end(),
                       [kind](const engine::Ref<BabyHolder>& h) { return h && h->BabyType() == kind; });
}

BabyTypes BabySelectionManager::KindAtIndex() const {
    const int n = shakerDisplayData.GetMemberCount();
    if (n == 0 || currentBabyIndex < 0 || currentBabyIndex >= n) return BabyTypes::None;
    return shakerDisplayData.GetCachedBabyByIndex(currentBabyIndex);
}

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
    if (n > 0) index = ((index % n) + n) % n;
    currentBabyIndex = index;
    if (n == 0) return false;
    if (ignoreUnlockStatus) return true;
    const AnimalDataManager& records = AnimalDataManager::Instance();
    // One turn of the list at most: with every adult kind shown already the portrait stays empty.
    for (int tried = 0; tried < n; ++tried) {
        const BabyTypes kind = shakerDisplayData.GetCachedBabyByIndex(index);
        if (records.AnimalExistsWithLifeType(kind, BabyLifeTypes::Adult) && !IsShown(kind)) {
            currentBabyIndex = index;
            return true;
        }
        index = forward ? (index + 1) % n : (index - 1 + n) % n;
    }
    return false;
}

void BabySelectionManager::ShowOn(std::size_t portrait, bool found) {
    BabyHolder* holder = Holder(portrait);
    if (holder == nullptr) {
        engine::Log::Error("BabyHolder is null. Unable to update item.");
        return;
    }
    holder->Refresh(found ? KindAtIndex() : BabyTypes::None);
    UpdateSelected();
}

void BabySelectionManager::UpdateSelected() {
    BabyHolder* middle = Holder(currentItems.size() / 2);
    currentlySelectedBaby = middle ? middle->BabyType() : BabyTypes::None;
}

void BabySelectionManager::Initialize() {
    engine::Tweens::Kill(GetGameObject());
    for (const auto& holder : currentItems) {
        if (holder) engine::Tweens::Kill(holder->GetGameObject());
    }
    engine::Transform& carousel = GetTransform();
    for (int i = carousel.ChildCount() - 1; i >= 0; --i) engine::Object::DestroyImmediate(&carousel.GetChild(i)->GetGameObject());
    currentItems.clear();
    isAnimating = false;
    currentBabyIndex = 0;
    lastDirectionLeft = false;
    for (std::size_t i = 0; i < pagePositions.size(); ++i) {
        engine::GameObject* go = engine::Prefabs::Instantiate(holderTemplate, &carousel);
        currentItems.emplace_back(go ? go->GetComponent<BabyHolder>() : nullptr);
    }
    const std::size_t count = currentItems.size();
    bool found = true;
    for (std::size_t i = 0; i < count; ++i) {
        if (currentBabyIndex == 0 &&
            !AnimalDataManager::Instance().AnimalExistsWithLifeType(BabyTypes::strawberry, BabyLifeTypes::Adult)) {
            found = FindNextUnlockedBaby(true);
        }
        ShowOn(i, found);
        if (BabyHolder* holder = Holder(i)) {
            PlaceAt(*holder, pagePositions[i]);
            const bool side = count > 1 && (i == 0 || i + 1 == count);
            holder->GetTransform().SetLocalScale(side ? sideScale : fullScale);
            holder->SetColor(side ? sideColor : fullColor);
        }
        if (i + 1 < count) found = FindNextUnlockedBaby(true);
    }
}

void BabySelectionManager::NextPage() {
    if (isAnimating || currentItems.empty()) return;
    Page(true, FindNextUnlockedBaby(true));
}

void BabySelectionManager::PreviousPage() {
    if (isAnimating || currentItems.empty()) return;
    Page(false, FindNextUnlockedBaby(false));
}

void BabySelectionManager::Page(bool forward, bool found) {
    if (SoundController* sounds = SoundController::Instance()) {
        sounds->PlayMainRoomToySound(MainRoomToysSounds::EatingActivityItemSwipe);
    }
    isAnimating = true;
    lastDirectionLeft = !forward;
    const std::size_t l = currentItems.size();
    const std::size_t middle = l / 2;
    const float half = animateTime / 2.0f;
    for (std::size_t i = 0; i < l; ++i) {
        const bool moves = forward ? i >= 1 : i + 1 < l;
        BabyHolder* holder = Holder(i);
        if (!moves || holder == nullptr) continue;
        MoveTo(*holder, pagePositions[forward ? i - 1 : i + 1], animateTime).SetEase(engine::Ease::OutBack);
        if (i == middle) {
            engine::Tweens::Scale(holder->GetTransform(), sideScale, half).SetEase(engine::Ease::OutBack);
            FadeTo(*holder, fullColor, sideColor, half);
        }
    }
    const std::size_t leaving = forward ? 0 : l - 1;
    BabyHolder* out = Holder(leaving);
    if (out == nullptr) {
        isAnimating = false;
        return;
    }
    engine::Vector3 at = pagePositions[leaving];
    at.z += 0.01f;
    PlaceAt(*out, at);
    engine::Tweens::Scale(out->GetTransform(), 0.0f, half).SetEase(engine::Ease::OutExpo).OnComplete([this, forward, found] {
        if (forward) {
            std::rotate(currentItems.begin(), currentItems.begin() + 1, currentItems.end());
        } else {
            std::rotate(currentItems.rbegin(), currentItems.rbegin() + 1, currentItems.rend());
        }
        const std::size_t count = currentItems.size();
        const float halfTime = animateTime / 2.0f;
        if (BabyHolder* centre = Holder(count / 2)) {
            engine::Tweens::Scale(centre->GetTransform(), fullScale, halfTime).SetEase(engine::Ease::OutBack);
            FadeTo(*centre, sideColor, fullColor, halfTime);
        }
        const std::size_t entering = forward ? count - 1 : 0;
        BabyHolder* recycled = Holder(entering);
        if (recycled == nullptr) {
            isAnimating = false;
            return;
        }
        PlaceAt(*recycled, pagePositions[entering]);
        ShowOn(entering, found);
        recycled->SetColor(sideColor);
        engine::Tweens::Scale(recycled->GetTransform(), sideScale, halfTime)
            .SetEase(engine::Ease::OutBack)
            .OnComplete([this] { isAnimating = false; });
    });
}

bool BabySelectionManager::PlayButtonSelected() {
    const ActivitiesList activity = GamesManager::selectedActivity;
    const ItemsDisplayMainRoom* display = itemsDisplayMainRoom.Get();
    if (display == nullptr) {
        RoomBase* room = RoomBase::instance();
        display = room ? dynamic_cast<const ItemsDisplayMainRoom*>(room->itemsDisplay.Get()) : nullptr;
    }
    ToyBase* toy = nullptr;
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
