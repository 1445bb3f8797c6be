// EventTrigger: runs callbacks set up for chosen pointer events of its object, for scene
// data that wires reactions without a component of its own. Derived triggers override
// the handlers and call the base to keep the entries running.
//
//   auto* trigger = go->AddComponent<ui::EventTrigger>();
//   trigger->Add(ui::EventTriggerType::PointerDown, [](ui::PointerEventData&) { Squash(); });
//
// Like any drag handler, a trigger takes the drags that begin on its object (they do not
// reach a scroll view above it).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {

enum class EventTriggerType {
    PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick,
    InitializePotentialDrag, BeginDrag, Drag, EndDrag, Drop, Scroll,
};

class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler {
public:
    using Callback = std::function<void(PointerEventData&)>;
    struct Entry {
        EventTriggerType eventID;
        Callback callback;
    };

    void Add(EventTriggerType type, Callback callback) { triggers.push_back({type, std::move(callback)}); }
    std::vector<Entry> triggers;

    void OnPointerEnter(PointerEventData& e) override { Run(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Run(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Run(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Run(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Run(EventTriggerType::PointerClick, e); }
    void OnInitializePotentialDrag(PointerEventData& e) override { Run(EventTriggerType::InitializePotentialDrag, e); }
    void OnBeginDrag(PointerEventData& e) override { Run(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Run(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Run(EventTriggerType::EndDrag, e); }
    void OnDrop(PointerEventData& e) override { Run(EventTriggerType::Drop, e); }
    void OnScroll(PointerEventData& e) override { Run(EventTriggerType::Scroll, e); }

private:
    void Run(EventTriggerType type, PointerEventData& e) {
        // A copy: a callback may add or remove entries.
        const std::vector<Entry> entries = triggers;
        for (const Entry& entry : entries) {
            if (entry.eventID == type && entry.callback) entry.callback(e);
        }
    }
};

}  // namespace engine::ui
