/*
 * One component copies a scrollbar's place into a scroll area every frame, the other passes its
 * pointer events on to the main scroll area.
 */
#include "game/framework/ui/ScrollFixes.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

void UIScrollbarFix::Update() {
    if (!scrollRect || !scrollbar) return;
    // A bar value of 0.5 with size 0.2 gives 0.4; the horizontal position is held at 0.
    scrollRect->SetNormalizedPosition({0.0f, scrollbar->Value() - scrollbar->Size() * 0.5f});
}

void ScrollRectFix::OnBeginDrag(engine::ui::PointerEventData& e) {
    if (mainScroll) mainScroll->OnBeginDrag(e);
}

void ScrollRectFix::OnDrag(engine::ui::PointerEventData& e) {
    if (mainScroll) mainScroll->OnDrag(e);
}

void ScrollRectFix::OnEndDrag(engine::ui::PointerEventData& e) {
    if (mainScroll) mainScroll->OnEndDrag(e);
}

void ScrollRectFix::OnScroll(engine::ui::PointerEventData& e) {
    if (mainScroll) mainScroll->OnScroll(e);
}
