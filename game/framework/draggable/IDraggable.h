// The three small interfaces of the activity trays: a dragged item, the tray that knows
// which of its items is dragged, and a tray that pages through more data than it has slots.
// Event data is the UI event system's pointer record, or none when the tray itself ends a drag.
#pragma once

namespace engine::ui {
class PointerEventData;
}

namespace Draggable {

class IDraggable {
public:
    virtual ~IDraggable() = default;
    virtual void OnDragStart(engine::ui::PointerEventData* eventData) = 0;
    virtual void OnDrag(engine::ui::PointerEventData* eventData) = 0;
    virtual void OnDragEnd(engine::ui::PointerEventData* eventData) = 0;
};

class IDraggableManager {
public:
    virtual ~IDraggableManager() = default;
    virtual void SetCurrentDraggable(IDraggable* item) = 0;
    virtual IDraggable* GetCurrentDraggable() const = 0;
};

class IPageListHandler {
public:
    virtual ~IPageListHandler() = default;
    virtual void ResetDraggable() = 0;
    virtual void NextPage() = 0;
    virtual void PreviousPage() = 0;
};

}  // namespace Draggable
