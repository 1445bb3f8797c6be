// Scroll helpers: UIScrollbarFix keeps a scroll area's vertical position on its bar's
// handle centre; ScrollRectFix hands the drags and scrolls of a nested element to the main
// scroll area so that dragging it scrolls the whole list. UnparentOnAwake is a placeholder
// that does nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {
class ScrollRect;
class Scrollbar;
}  // namespace engine::ui

class UIScrollbarFix : public engine::Behaviour {
public:
    engine::ui::ScrollRect* scrollRect = nullptr;
    engine::ui::Scrollbar* scrollbar = nullptr;

    void Update() override;
};

class ScrollRectFix : public engine::Behaviour,
                      public engine::ui::IBeginDragHandler,
                      public engine::ui::IDragHandler,
                      public engine::ui::IEndDragHandler,
                      public engine::ui::IScrollHandler {
public:
    engine::ui::ScrollRect* mainScroll = nullptr;

    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;
    void OnScroll(engine::ui::PointerEventData& e) override;
};

class UnparentOnAwake : public engine::Behaviour {};
