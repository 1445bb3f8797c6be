// Layout groups: place the active children of an element in a row, a column or a grid.
//
//   auto* column = list->AddComponent<ui::VerticalLayoutGroup>();
//   column->SetPadding({10, 10, 20, 20});         // left, right, top, bottom
//   column->SetSpacing(8);
//   column->SetChildAlignment(ui::TextAnchor::UpperCenter);
//   column->SetChildControlHeight(true);          // children get their preferred heights
//
//   auto* grid = tiles->AddComponent<ui::GridLayoutGroup>();
//   grid->SetCellSize({200, 200});
//   grid->SetConstraint(ui::GridConstraint::FixedColumnCount, 3);
//
// A row or column runs from the top-left corner; a grid fills from its start corner along
// its start axis (by default rows from the top-left, left to right). A child that is
// inactive or whose LayoutElement ignores layout is left alone. Placed children are
// anchored to the group's top-left corner. Layout happens in the canvas update
// (Canvas::ForceUpdateCanvases), before drawing and ray casts.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiParts.h"

namespace engine::ui {

class RectTransform;

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

class LayoutGroup : public Behaviour {
public:
    const Padding& GetPadding() const { return padding_; }
    void SetPadding(const Padding& padding) { padding_ = padding; }
    TextAnchor ChildAlignment() const { return alignment_; }
    void SetChildAlignment(TextAnchor anchor) { alignment_ = anchor; }

    // Places the children in the group's current rectangle.
    virtual void SetLayout() = 0;
    // The size the group would like along an axis (0 x, 1 y).
    virtual float PreferredSize(int axis) const = 0;

protected:
    // The children the group places, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;
    // Alignment share along an axis: 0 left / top, 0.5 centre, 1 right / bottom.
    float AlignmentShare(int axis) const;
    // Puts a child at (x, y) from the group's top-left corner, with this size.
    void PlaceChild(RectTransform& child, float x, float y, float width, float height) const;

    Padding padding_;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    UiPartsToken token_;
};

// Shared by the horizontal and vertical groups; `axis` is the direction children run.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing) { spacing_ = spacing; }
    void SetChildControlWidth(bool v) { control_[0] = v; }
    void SetChildControlHeight(bool v) { control_[1] = v; }
    void SetChildForceExpandWidth(bool v) { expand_[0] = v; }
    void SetChildForceExpandHeight(bool v) { expand_[1] = v; }
    bool ChildControlWidth() const { return control_[0]; }
    bool ChildControlHeight() const { return control_[1]; }
    bool ChildForceExpandWidth() const { return expand_[0]; }
    bool ChildForceExpandHeight() const { return expand_[1]; }

    void SetLayout() override;
    float PreferredSize(int axis) const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(int axis) : axis_(axis) {}

private:
    float ChildSize(RectTransform& child, int axis) const;
    float FlexibleShare(RectTransform& child, int axis) const;

    int axis_;
    float spacing_ = 0.0f;
    bool control_[2] = {false, false};
    bool expand_[2] = {true, true};
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };

class GridLayoutGroup : public LayoutGroup {
public:
    const Vector2& CellSize() const { return cellSize_; }
    void SetCellSize(const Vector2& size) { cellSize_ = size; }
    const Vector2& Spacing() const { return spacing_; }
    void SetSpacing(const Vector2& spacing) { spacing_ = spacing; }
    GridConstraint Constraint() const { return constraint_; }
    int ConstraintCount() const { return constraintCount_; }
    void SetConstraint(GridConstraint constraint, int count = 2) {
        constraint_ = constraint;
        constraintCount_ = count < 1 ? 1 : count;
    }

    GridCorner StartCorner() const { return startCorner_; }
    void SetStartCorner(GridCorner corner) { startCorner_ = corner; }
    GridAxis StartAxis() const { return startAxis_; }
    void SetStartAxis(GridAxis axis) { startAxis_ = axis; }

    void SetLayout() override;
    float PreferredSize(int axis) const override;
    // Columns and rows for `count` children in the current rectangle.
    std::pair<int, int> GridShape(int count) const;

private:
    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_;
    GridConstraint constraint_ = GridConstraint::Flexible;
    int constraintCount_ = 2;
    GridCorner startCorner_ = GridCorner::UpperLeft;
    GridAxis startAxis_ = GridAxis::Horizontal;
};

// Sizes its own element to what its contents prefer (for example a scroll view's
// content under a layout group).
enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public Behaviour {
public:
    FitMode HorizontalFit() const { return fit_[0]; }
    FitMode VerticalFit() const { return fit_[1]; }
    void SetHorizontalFit(FitMode mode) { fit_[0] = mode; }
    void SetVerticalFit(FitMode mode) { fit_[1] = mode; }
    void SetLayout();

private:
    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
    UiPartsToken token_;
};

// The sizes an element reports to layout: its LayoutElement, else its layout group,
// else its text, else its current size (for preferred) and 0 (for min and flexible).
namespace layout {
float MinSize(RectTransform& rect, int axis);
float PreferredSize(RectTransform& rect, int axis);
float FlexibleSize(RectTransform& rect, int axis);
}  // namespace layout

}  // namespace engine::ui
