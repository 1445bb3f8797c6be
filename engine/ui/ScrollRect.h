// ScrollRect: a scroll view. Dragging inside the viewport moves the content; the
// content is held inside the viewport elastically (or clamped), glides on after a
// fling, and scrollbars follow and drive it.
//
//   auto* scroll = view->AddComponent<ui::ScrollRect>();
//   scroll->SetViewport(viewportRect);           // usually with a RectMask2D
//   scroll->SetContent(contentRect);             // a child of the viewport
//   scroll->SetHorizontal(false);
//   scroll->SetVerticalScrollbar(bar, ui::ScrollbarVisibility::AutoHide);
//   scroll->SetVerticalNormalizedPosition(1);    // the top
//   scroll->onValueChanged += [](Vector2 normalized) { ... };
//
// A scrollbar set to AutoHide (or AutoHideAndExpandViewport, which hides the same way and
// leaves the viewport's size alone) is deactivated while the content fits the viewport.
// Drags and wheel turns are taken anywhere inside the viewport, between items too.
// Normalised positions run 0..1 along each axis: 0 shows the left or bottom edge of the
// content, 1 the right or top edge. Begin drag, drag, end drag and scroll are public, so
// a nested element can pass its drags on to the scroll view around it.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {

class RectTransform;
class Scrollbar;

enum class MovementType { Unrestricted, Elastic, Clamped };
enum class ScrollbarVisibility { Permanent, AutoHide, AutoHideAndExpandViewport };

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    Event<Vector2> onValueChanged;

    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    // The viewport; the scroll view's own rectangle when none is set.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) {
        viewport_ = viewport;
        CatchPointerEverywhere();
    }

    bool Horizontal() const { return horizontal_; }
    bool Vertical() const { return vertical_; }
    void SetHorizontal(bool value) { horizontal_ = value; }
    void SetVertical(bool value) { vertical_ = value; }
    MovementType GetMovementType() const { return movementType_; }
    void SetMovementType(MovementType type) { movementType_ = type; }
    float Elasticity() const { return elasticity_; }
    void SetElasticity(float seconds) { elasticity_ = seconds; }
    bool Inertia() const { return inertia_; }
    void SetInertia(bool value) { inertia_ = value; }
    float DecelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float rate) { decelerationRate_ = rate; }
    float ScrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float value) { scrollSensitivity_ = value; }

    void SetHorizontalScrollbar(Scrollbar* bar, ScrollbarVisibility visibility = ScrollbarVisibility::Permanent);
    void SetVerticalScrollbar(Scrollbar* bar, ScrollbarVisibility visibility = ScrollbarVisibility::Permanent);
    Scrollbar* HorizontalScrollbar() const;
    Scrollbar* VerticalScrollbar() const;
    // Whether the scrollbar of an axis (0 x, 1 y) is shown now.
    bool ScrollbarShown(int axis) const;

    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(const Vector2& value);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value) { SetAxisNormalized(0, value); }
    void SetVerticalNormalizedPosition(float value) { SetAxisNormalized(1, value); }

    Vector2 Velocity() const { return velocity_; }
    void SetVelocity(const Vector2& velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    // The content's rectangle and the viewport's, in the viewport's local units.
    Rect ContentBounds() const;
    Rect ViewBounds() const;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    // A drag or a wheel turn anywhere inside the viewport reaches the view, the gaps between
    // its items too: a viewport without a graphic of its own gets an invisible one that
    // catches the pointer.
    void CatchPointerEverywhere();
    void SetAxisNormalized(int axis, float value);
    // How far the content must move to sit inside the viewport after moving by `delta`.
    Vector2 CalculateOffset(const Vector2& delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    bool LocalCursor(const PointerEventData& e, Vector2& local) const;
    void UpdateScrollbars();
    void OnScrollbarMoved(int axis, float value);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    Ref<Scrollbar> scrollbars_[2];
    ScrollbarVisibility visibility_[2] = {ScrollbarVisibility::Permanent, ScrollbarVisibility::Permanent};
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 1.0f;

    Vector2 velocity_;
    bool dragging_ = false;
    bool updatingScrollbars_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    Vector2 previousPosition_;
    bool hasPrevious_ = false;
    Vector2 lastNormalized_{-1.0f, -1.0f};
};

}  // namespace engine::ui
