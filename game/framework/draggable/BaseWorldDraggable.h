// The two generic bases of every activity tray (bath items, food, seeds, tools): the tray
// owns a fixed number of item slots at fixed local positions and shows or hides itself
// with a scale animation; an item follows the finger while dragged and, once released,
// either plays its use animation or flies back to its slot. The tray never decides what a
// drop means: it hands the released item to the activity through its end-of-drag handler,
// and the activity calls the item's AnimateUse or AnimateMoveBack.
//
//   tray->Initialize(items, [](auto& item) { if (OverTub(item)) item.AnimateUse(); else item.AnimateMoveBack(); },
//                    nullptr, dragParent);
//   tray->Enable(true);          // scales in; items become draggable when it has finished
//
// `T` is the item's data; the tray holds it by shared pointer, so an item and the tray
// agree on identity and an empty entry (none) is a slot that shows nothing. Drags reach an
// item through the UI event system's begin-drag, drag and end-drag notifications (a
// Physics2DRaycaster on the camera and a 2D collider on the item). At most one item of a
// tray is dragged at a time; it stays the tray's dragged item until its use or move-back
// animation ends and calls ResetDraggable.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Prefabs.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"
#include "game/framework/draggable/IDraggable.h"
#include "game/framework/draggable/TrayServices.h"
#include "game/framework/sound/SoundTypes.h"

namespace Draggable {

template <typename T>
class BaseWorldDraggableHandler;

template <typename T>
class BaseWorldDraggable : public engine::Behaviour,
                           public IDraggable,
                           public engine::ui::IBeginDragHandler,
                           public engine::ui::IDragHandler,
                           public engine::ui::IEndDragHandler {
public:
    using DataPtr = std::shared_ptr<T>;
    using Tray = BaseWorldDraggableHandler<T>;

    static constexpr float ANIMATION_TIME = 0.3f;
    static constexpr float USE_HALF_TIME = 0.15f;

    float defaultScale = 0.5f;
    engine::Ref<engine::Transform> dragTransform;
    engine::Ref<engine::Transform> cachedParentTransform;
    engine::Vector3 startPos;

    const DataPtr& Data() const { return data; }
    Tray* Manager() const { return manager.Get(); }
    bool CanBeDragged() const { return canBeDragged; }
    bool IsBeingDragged() const { return isBeingDragged; }

    // Not draggable: dragging forbidden, the tray animating, or the slot empty.
    virtual bool IsInactive() const {
        const Tray* tray = manager.Get();
        return !canBeDragged || (tray != nullptr && tray->IsAnimating()) || !data;
    }

    virtual void Initialize(DataPtr itemData, Tray* tray, const engine::Vector3& position, engine::Transform* dragParent) {
        manager = tray;
        startPos = position;
        engine::Transform& t = GetTransform();
        t.SetLocalPosition(position);
        t.SetLocalScale({defaultScale, defaultScale, defaultScale});
        cachedParentTransform = t.Parent();
        dragTransform = dragParent != nullptr ? dragParent : t.Parent();
        Refresh(std::move(itemData), position);
        Enable(false);  // not before the tray has finished showing
    }

    virtual void Refresh(DataPtr itemData, const engine::Vector3& position) = 0;
    virtual void RefreshLockBox() = 0;
    virtual void Enable(bool state) { canBeDragged = state; }

    void OnDragStart(engine::ui::PointerEventData*) override {
        Tray* tray = manager.Get();
        if (IsInactive() || (tray != nullptr && tray->CurrentDraggedItem() != nullptr)) return;
        engine::Tweens::Kill(GetGameObject());
        if (engine::Transform* to = dragTransform.Get()) GetTransform().SetParent(to, true);
        isBeingDragged = true;
        if (tray != nullptr) tray->SetCurrentDraggable(this);
    }

    void OnDrag(engine::ui::PointerEventData* eventData) override {
        if (!MayFollowDrag() || eventData == nullptr) return;
        engine::Vector3 world;
        if (!TrayServices::ScreenToWorld(eventData->position, world)) return;
        world.z = startPos.z;
        GetTransform().SetPosition(world);
    }

    void OnDragEnd(engine::ui::PointerEventData*) override {
        if (!MayFollowDrag()) return;
        if (Tray* tray = manager.Get()) tray->DragEnded(*this);
        isBeingDragged = false;
        if (engine::Transform* back = cachedParentTransform.Get()) GetTransform().SetParent(back, true);
    }

    virtual void AnimateMoveBack() {
        engine::Tweens::Kill(GetGameObject());
        engine::Tweens::LocalMove(GetTransform(), startPos, ANIMATION_TIME)
            .SetEase(engine::Ease::InOutCubic)
            .OnComplete([this] {
                TrayServices::PlayToySound(MainRoomToysSounds::EatingActivityItemPlace);
                RefreshLockBox();
                if (Tray* tray = manager.Get()) tray->ResetDraggable();
            });
    }

    virtual void AnimateUse() {
        engine::Tweens::Kill(GetGameObject());
        engine::Tweens::Scale(GetTransform(), 0.0f, USE_HALF_TIME)
            .SetEase(engine::Ease::InOutCubic)
            .OnComplete([this] {
                RefreshLockBox();
                GetTransform().SetLocalPosition(startPos);
                if (Tray* tray = manager.Get()) tray->ResetDraggable();
                engine::Tweens::Scale(GetTransform(), defaultScale, USE_HALF_TIME)
                    .SetEase(engine::Ease::OutBack)
                    .OnComplete([] { TrayServices::PlayToySound(MainRoomToysSounds::EatingActivityItemPlace); });
            });
    }

    // The UI event system's notifications, handed to the three drag operations.
    void OnBeginDrag(engine::ui::PointerEventData& e) override { OnDragStart(&e); }
    void OnDrag(engine::ui::PointerEventData& e) override { OnDrag(&e); }
    void OnEndDrag(engine::ui::PointerEventData& e) override { OnDragEnd(&e); }

protected:
    // Drag and release notifications count for an active item and for the tray's dragged one.
    bool MayFollowDrag() const {
        const Tray* tray = manager.Get();
        return !IsInactive() || (tray != nullptr && tray->CurrentDraggedItem() == this);
    }

    engine::Ref<Tray> manager;
    DataPtr data;
    bool canBeDragged = false;
    bool isBeingDragged = false;
};

template <typename T>
class BaseWorldDraggableHandler : public engine::Behaviour, public IDraggableManager {
public:
    using DataPtr = std::shared_ptr<T>;
    using Item = BaseWorldDraggable<T>;
    using ItemHandler = std::function<void(Item&)>;

    // --- set with the scene ---
    engine::Ref<engine::Transform> itemParent;
    float animateTime = 0.3f;
    std::string itemTemplate;  // prefab name of one item
    std::vector<engine::Vector3> itemPositions;
    engine::Vector3 scale{1.0f, 1.0f, 1.0f};
    engine::Vector3 itemScale{0.5f, 0.5f, 0.5f};

    // --- set by Initialize ---
    ItemHandler OnItemDragEnd;
    ItemHandler OnItemDragStart;

    const std::vector<DataPtr>& TrayData() const { return data; }
    const std::vector<engine::Ref<Item>>& CurrentItems() const { return currentItems; }
    Item* ItemAt(std::size_t slot) const { return slot < currentItems.size() ? currentItems[slot].Get() : nullptr; }
    bool IsInitialized() const { return isInitialized; }
    bool IsAnimating() const { return isAnimating; }
    bool IsActive() const { return isActive; }
    Item* CurrentDraggedItem() const { return currentDraggedItem.Get(); }

    virtual void Initialize(std::vector<DataPtr> trayData, ItemHandler onItemDragEnd, ItemHandler onItemDragStart,
                            engine::Transform* dragParent) {
        data = std::move(trayData);
        OnItemDragEnd = std::move(onItemDragEnd);
        OnItemDragStart = std::move(onItemDragStart);
        if (!isInitialized || currentItems.empty()) CreateItems();
        if (data.size() < currentItems.size()) {
            engine::Log::Error("Tray " + GetGameObject().Name() + " has " + std::to_string(currentItems.size()) +
                               " slots but " + std::to_string(data.size()) + " items; the other slots stay empty");
        }
        for (std::size_t i = 0; i < currentItems.size(); ++i) {
            if (Item* item = currentItems[i].Get()) item->Initialize(i < data.size() ? data[i] : nullptr, this, GetPos(i), dragParent);
        }
        isInitialized = true;
    }

    // Shows (true) or hides the tray. While a tray is shown only the first finger counts.
    virtual void Enable(bool state) {
        engine::Input::SetMultiTouchEnabled(!state);
        if (state) {
            GetGameObject().SetActive(true);
        } else {
            EnableDragging(false);
        }
        isAnimating = true;
        showTween_.Kill();
        engine::Transform& t = GetTransform();
        t.SetLocalScale(state ? engine::Vector3{0.0f, 0.0f, 0.0f} : scale);
        isActive = state;
        showTween_ = engine::Tweens::Scale(t, state ? scale : engine::Vector3{0.0f, 0.0f, 0.0f}, animateTime)
                         .SetEase(engine::Ease::InOutCubic)
                         .OnComplete([this, state] {
                             isAnimating = false;
                             if (state) {
                                 EnableDragging(true);
                             } else {
                                 GetGameObject().SetActive(false);
                             }
                         });
    }

    void EnableDragging(bool state) {
        for (const auto& item : currentItems) {
            if (item) item->Enable(state);
        }
    }

    virtual engine::Vector3 GetPos(std::size_t index) const {
        return index < itemPositions.size() ? itemPositions[index] : engine::Vector3{};
    }
    virtual std::size_t GetPosLength() const { return itemPositions.size(); }

    // Makes the item the dragged one; another item still dragged is released first.
    void SetCurrentDraggable(Item* item) {
        Item* previous = currentDraggedItem.Get();
        if (previous != nullptr && previous != item) previous->OnDragEnd(nullptr);
        currentDraggedItem = item;
        if (item != nullptr && OnItemDragStart) OnItemDragStart(*item);
    }
    void SetCurrentDraggable(IDraggable* item) override { SetCurrentDraggable(dynamic_cast<Item*>(item)); }
    IDraggable* GetCurrentDraggable() const override { return currentDraggedItem.Get(); }

    virtual void ResetDraggable() { currentDraggedItem.Reset(); }

    // Drops the item's data from the tray's data: the new list is one shorter and keeps
    // every other entry in order (data held twice loses both, leaving the last entry
    // empty). Data the tray does not hold is logged and nothing changes.
    virtual bool RemoveItem(Item& item) {
        const DataPtr& removed = item.Data();
        if (!removed || std::find(data.begin(), data.end(), removed) == data.end()) {
            engine::Log::Error("Tray " + GetGameObject().Name() + ": RemoveItem of data it does not hold; nothing removed");
            return false;
        }
        std::vector<DataPtr> kept(data.size() - 1);
        std::size_t next = 0;
        for (const DataPtr& entry : data) {
            if (entry != removed && next < kept.size()) kept[next++] = entry;
        }
        data = std::move(kept);
        return true;
    }

    // Raised by a released item: the activity decides what the drop means.
    void DragEnded(Item& item) {
        if (OnItemDragEnd) OnItemDragEnd(item);
    }

protected:
    void CreateItems() {
        currentItems.clear();
        engine::Transform* parent = itemParent ? itemParent.Get() : &GetTransform();
        for (std::size_t i = 0; i < itemPositions.size(); ++i) {
            engine::GameObject* go = engine::Prefabs::Instantiate(itemTemplate, GetTransform().Position(),
                                                                  engine::Quaternion::Identity(), parent);
            Item* item = go != nullptr ? go->GetComponent<Item>() : nullptr;
            if (item == nullptr) {
                engine::Log::Error("Tray " + GetGameObject().Name() + ": item template \"" + itemTemplate +
                                   "\" makes no tray item");
                if (go != nullptr) engine::Object::Destroy(go);
                continue;
            }
            currentItems.emplace_back(item);
        }
    }

    std::vector<DataPtr> data;
    engine::Ref<Item> currentDraggedItem;
    bool isInitialized = false;
    bool isAnimating = false;
    bool isActive = false;
    std::vector<engine::Ref<Item>> currentItems;

private:
    engine::Tween showTween_;
};

}  // namespace Draggable
