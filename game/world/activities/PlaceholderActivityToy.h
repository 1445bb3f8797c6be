// PlaceholderActivityToy: the main room's tub, an activity toy standing for the bath and
// feeding toys until those activities exist. A creature dropped in it turns the room into
// its activity; while the activity runs the bath tray shows its items above the tub. A bath
// bomb released over the tub is used up (one use); any other item is rubbed on the creature
// (its use was paid when it was picked up) and flies back to its slot.
//
//   toy->bathTray = tray;  toy->bathItems = BathItemData::LoadAll(BATH_ITEMS);
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/toys/base/ActivityToyBase.h"
#include "game/world/bath/BathItemData.h"

class BathItemManager;
namespace Draggable {
template <typename T>
class BaseWorldDraggable;
}

class PlaceholderActivityToy : public ActivityToyBase {
public:
    static constexpr const char* BATH_ITEMS = "data/bath/BathItems";

    engine::Ref<BathItemManager> bathTray;
    std::vector<std::shared_ptr<BathItemData>> bathItems;
    // The tub's area where released items count, relative to the toy (x range, y range).
    engine::Vector2 useAreaX{-1.2f, 1.2f};
    engine::Vector2 useAreaY{-0.2f, 2.2f};

    void StartActivity() override;
    void EndActivity() override;

private:
    void OnItemReleased(Draggable::BaseWorldDraggable<BathItemData>& item);
    bool OverTub(const engine::Vector3& world) const;
};
