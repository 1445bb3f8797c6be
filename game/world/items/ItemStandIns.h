// Narrow stand-ins for room items whose own parts come later: the activity toys and the
// feeding chair's tray.
// Each holds only what the item display and the games popup ask of it; the classes that
// replace them keep these names and members.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/PlaceholderLook.h"
#include "game/framework/GameLists.h"
#include "game/framework/data/BuyableScriptableObject.h"
#include "game/toys/base/ToyBase.h"
#include "game/toys/machines/greenhouse/ToyGreenhouse.h"
#include "game/world/items/UnlockableItem.h"

class AnimalBehaviour;

// --- activity toys ----------------------------------------------------------------------------
// The activity toys the games popup sends creatures into. Each saves its activity's played
// flag and then takes the creature as any toy does; the activities give them their own
// behaviour later.
class ActivityToyStandIn : public ToyBase {
public:
    bool EquipToy(AnimalBehaviour* creature, bool selfEquipped, bool instant) override;

protected:
    virtual ActivitiesList Activity() const = 0;
};

class ToyMirror : public ActivityToyStandIn {
public:
    bool locked = false;
    bool EquipToy(AnimalBehaviour* creature, bool selfEquipped, bool instant) override {
        if (locked) return false;
        return ActivityToyStandIn::EquipToy(creature, selfEquipped, instant);
    }

protected:
    ActivitiesList Activity() const override { return ActivitiesList::MakeUp; }
};
class ToyBathtub : public ActivityToyStandIn {
protected:
    ActivitiesList Activity() const override { return ActivitiesList::Bath; }
};
// --- the feeding chair's tray ---------------------------------------------------------------
// What the feeding chair needs of the feeding activity's items: a record per food and the
// tray that pages through them. The feeding activity builds the tray itself.
struct FeedingItemData : Draggable::Buyable::BuyableScriptableObject {
    std::string name;
    engine::PlaceholderLook sprite;
    engine::Vector3 spriteOffset;
    std::string eatingAnim;
    std::string eatingSound;
};

class FeedingItemManager : public engine::Behaviour {
public:
    // One item of the tray as the player drags it: its record and where it was let go.
    struct Item {
        std::shared_ptr<FeedingItemData> data;
        engine::Vector3 position;
        int used = 0;
        bool movedBack = false;
        void AnimateUse() { ++used; }
        void AnimateMoveBack() { movedBack = true; }
    };

    std::vector<Item> items;
    std::function<void(Item&)> onDragEnd;
    int firstShownItem = 0;
    bool shown = false;
    bool draggingEnabled = true;

    void Initialize(const std::vector<std::shared_ptr<FeedingItemData>>& data, std::function<void(Item&)> dragEnd) {
        items.clear();
        for (const auto& entry : data) items.push_back(Item{entry, {}, 0, false});
        onDragEnd = std::move(dragEnd);
        firstShownItem = 0;
    }
    void Enable(bool on) { shown = on; }
    void EnableDragging(bool on) { draggingEnabled = on; }
    // The tray starts its page at the item and refreshes.
    void ShowItem(int index) {
        firstShownItem = index;
        engine::Log::Info("FeedingItemManager: the tray starts at item " + std::to_string(index));
    }
    // The player lets an item go at a point (while dragging is allowed).
    void ReleaseItem(int index, const engine::Vector3& at) {
        if (!draggingEnabled || index < 0 || index >= static_cast<int>(items.size()) || !onDragEnd) return;
        items[static_cast<std::size_t>(index)].position = at;
        onDragEnd(items[static_cast<std::size_t>(index)]);
    }
};
