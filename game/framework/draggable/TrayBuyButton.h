// TrayBuyButton: a tray item's coin or ad button, pressed through the UI event system (the
// world tray items are reached by a Physics2DRaycaster, also while the room's touches are
// blocked by an activity).
//
//   button->onClick = [item] { item->TryBuy(); };
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace Draggable {

class TrayBuyButton : public engine::Behaviour, public engine::ui::IPointerClickHandler {
public:
    std::function<void()> onClick;
    void OnPointerClick(engine::ui::PointerEventData&) override {
        if (onClick) onClick();
    }
};

}  // namespace Draggable
