/*
 * Works out sizes and positions for children in rows, columns and grids, and resizes elements to
 * fit their contents. Size queries go down the tree and answers come back up: a row or column adds
 * up its children's sizes, and a controlled child that is itself a group is asked in the same way.
 * Placement goes the other way: each group's SetLayout reads its current rectangle and writes its
 * children through PlaceChild. The group's own size therefore has to be settled before its
 * SetLayout runs.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace layout {

namespace {

// A disabled LayoutElement counts as absent, so its stored sizes stop applying without being
// cleared.
const LayoutElement* ElementOf(RectTransform& rect) {
    const LayoutElement* e = PartsOf(rect.GetGameObject()).element;
    return e && e->Enabled() ? e : nullptr;
}

const LayoutGroup* GroupOf(RectTransform& rect) {
    const LayoutGroup* g = PartsOf(rect.GetGameObject()).layoutGroup;
    return g && g->Enabled() ? g : nullptr;
}

float Axis(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

float MinSize(RectTransform& rect, int axis) {
    if (const LayoutElement* e = ElementOf(rect)) {
        const float v = axis == 0 ? e->MinWidth() : e->MinHeight();
        // Zero counts as set; only a negative value falls through to the default.
        if (v >= 0.0f) return v;
    }
    return 0.0f;
}

// Takes the first source that gives a size, then raises it to the minimum: a preferred width of 40
// with a minimum of 60 gives 60. For a nested group this recurses into that group's children.
float PreferredSize(RectTransform& rect, int axis) {
    float own = -1.0f;
    if (const LayoutElement* e = ElementOf(rect)) own = axis == 0 ? e->PreferredWidth() : e->PreferredHeight();
    if (own < 0.0f) {
        if (const LayoutGroup* g = GroupOf(rect)) {
            own = g->PreferredSize(axis);
        } else if (Text* text = PartsOf(rect.GetGameObject()).text; text && text->Enabled()) {
            own = axis == 0 ? text->PreferredWidth() : text->PreferredHeight();
        } else {
            own = Axis(rect.Size(), axis);
        }
    }
    return std::max(own, MinSize(rect, axis));
}

float FlexibleSize(RectTransform& rect, int axis) {
    if (const LayoutElement* e = ElementOf(rect)) {
        const float v = axis == 0 ? e->FlexibleWidth() : e->FlexibleHeight();
        if (v >= 0.0f) return v;
    }
    return 0.0f;
}

}  // namespace layout

// Filters on the child's own active flag, so sizes can be queried whatever the state of the
// parents. IgnoreLayout counts only while its LayoutElement is enabled.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> children;
    for (Transform* child : GetTransform().Children()) {
        GameObject& object = child->GetGameObject();
        if (!object.ActiveSelf()) continue;
        const UiParts parts = PartsOf(object);
        RectTransform* rect = parts.rect;
        if (!rect) continue;
        const LayoutElement* e = parts.element;
        if (e && e->Enabled() && e->IgnoreLayout()) continue;
        children.push_back(rect);
    }
    return children;
}

// Relies on TextAnchor being declared row by row, three to a row. MiddleRight is 5: 5 % 3 = 2
// gives 1.0 across, and 5 / 3 = 1 gives 0.5 down.
float LayoutGroup::AlignmentShare(int axis) const {
    const int index = static_cast<int>(alignment_);
    return (axis == 0 ? index % 3 : index / 3) * 0.5f;
}

void LayoutGroup::PlaceChild(RectTransform& child, float x, float y, float width, float height) const {
    const Vector2 pivot = child.Pivot();
    const Vector2 corner{0.0f, 1.0f};
    // Layout y grows downward while anchored y grows upward, hence the minus sign. A 100 by 50
    // child at (10, 20) with a centred pivot gets (60, -45).
    const Vector2 position{x + pivot.x * width, -(y + (1.0f - pivot.y) * height)};
    const Vector2 size{width, height};
    // With both anchors on one point, the size delta is the whole size. Each setter runs only when
    // its value differs, so a settled layout writes nothing.
    if (child.AnchorMin() != corner || child.AnchorMax() != corner) child.SetAnchors(corner, corner);
    if (child.SizeDelta() != size) child.SetSizeDelta(size);
    if (child.AnchoredPosition() != position) child.SetAnchoredPosition(position);
}

float HorizontalOrVerticalLayoutGroup::ChildSize(RectTransform& child, int axis) const {
    if (control_[axis]) return layout::PreferredSize(child, axis);
    return axis == 0 ? child.Size().x : child.Size().y;
}

float HorizontalOrVerticalLayoutGroup::FlexibleShare(RectTransform& child, int axis) const {
    // Only a controlled size can flex; a forced expansion gives every child a share.
    const float flexible = control_[axis] ? layout::FlexibleSize(child, axis) : 0.0f;
    return expand_[axis] ? std::max(flexible, 1.0f) : flexible;
}

// Sums sizes along the group's own axis and takes the largest across it. A row of 50 and 80 with
// spacing 10 and side padding of 5 each wants 150 in width.
float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) const {
    const std::vector<RectTransform*> children = LayoutChildren();
    const float pad = axis == 0 ? padding_.left + padding_.right : padding_.top + padding_.bottom;
    float total = 0.0f;
    for (RectTransform* child : children) {
        const float size = ChildSize(*child, axis);
        total = axis == axis_ ? total + size : std::max(total, size);
    }
    // The empty check matters because size() is unsigned, and subtracting 1 from zero would wrap
    // to a huge count.
    if (axis == axis_ && !children.empty()) total += spacing_ * static_cast<float>(children.size() - 1);
    return total + pad;
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    const std::vector<RectTransform*> children = LayoutChildren();
    if (children.empty()) return;
    RectTransform* own = PartsOf(GetGameObject()).rect;
    if (!own) return;
    const Vector2 size = own->Size();
    const int cross = 1 - axis_;
    const float padStart[2] = {padding_.left, padding_.top};
    const float padTotal[2] = {padding_.left + padding_.right, padding_.top + padding_.bottom};
    const float available[2] = {size.x - padTotal[0], size.y - padTotal[1]};
    auto ownSize = [](RectTransform& child, int axis) { return axis == 0 ? child.Size().x : child.Size().y; };

    // Along the axis each child has a slot: its size plus its share of the room left over
    // (a forced expansion counts as a flexible share of 1). A child whose size the group
    // does not control keeps its size and sits in its slot by the alignment.
    std::vector<float> slot(children.size());
    float used = spacing_ * static_cast<float>(children.size() - 1);
    float flexTotal = 0.0f;
    for (std::size_t i = 0; i < children.size(); ++i) {
        slot[i] = ChildSize(*children[i], axis_);
        used += slot[i];
        flexTotal += FlexibleShare(*children[i], axis_);
    }
    const float surplus = available[axis_] - used;
    float pos = padStart[axis_];
    // With no room to spare, slots keep their sizes and the children run past the far edge.
    if (surplus > 0.0f) {
        if (flexTotal > 0.0f) {
            for (std::size_t i = 0; i < children.size(); ++i) {
                // Room of 300 with children of 50 and 70 and spacing 20 leaves 160. Flexible
                // shares of 1 and 3 turn the slots into 90 and 190.
                slot[i] += surplus * FlexibleShare(*children[i], axis_) / flexTotal;
            }
        } else {
            // Alignment moves the whole run only when no child flexes; otherwise the slots have
            // already taken up the surplus.
            pos += surplus * AlignmentShare(axis_);
        }
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform& child = *children[i];
        const float alongSize = control_[axis_] ? slot[i] : ownSize(child, axis_);
        // An uncontrolled child of 50 in a slot of 90 starts 20 in when centred. A controlled
        // child fills its slot, so its offset is zero.
        const float alongPos = pos + (slot[i] - alongSize) * AlignmentShare(axis_);

        // Across, a child takes the whole room when flexible (or forced), else its size.
        const float preferred = ChildSize(child, cross);
        const float flexible = FlexibleShare(child, cross);
        const float minimum = control_[cross] ? layout::MinSize(child, cross) : preferred;
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // requires. With 100 available, a minimum of 20 and a preferred size of 60, the result is
        // 60, or 100 if the child is flexible.
        const float required = std::clamp(available[cross], minimum, std::max(minimum, flexible > 0.0f ? ownSize(*own, cross) : preferred));
        const float crossSize = control_[cross] ? required : ownSize(child, cross);
        // The first term aligns the required space in the group, the second aligns the child
        // inside that space. A child of 100 centred in 80 gets -10 and overhangs both sides
        // equally.
        const float crossPos = padStart[cross] + (available[cross] - required) * AlignmentShare(cross) +
                               (required - crossSize) * AlignmentShare(cross);
        if (axis_ == 0) PlaceChild(child, alongPos, crossPos, alongSize, crossSize);
        else PlaceChild(child, crossPos, alongPos, crossSize, alongSize);
        pos += slot[i] + spacing_;
    }
}

std::pair<int, int> GridLayoutGroup::GridShape(int count) const {
    if (count <= 0) return {0, 0};
    int columns = 1;
    if (constraint_ == GridConstraint::FixedColumnCount) {
        columns = constraintCount_;
    } else if (constraint_ == GridConstraint::FixedRowCount) {
        // Rounds up, so 7 children in 3 rows need 3 columns.
        columns = (count + constraintCount_ - 1) / constraintCount_;
    } else {
        const RectTransform* own = PartsOf(GetGameObject()).rect;
        const float width = own ? own->Size().x - padding_.left - padding_.right : 0.0f;
        const float step = cellSize_.x + spacing_.x;
        // The last column needs no spacing after it, so one spacing is added to the width: cells
        // of 200 with spacing 10 in 620 give 630 / 210 = 3. The 0.001 keeps rounding error from
        // losing a column that just fits.
        columns = step > 0.0f ? static_cast<int>(std::floor((width + spacing_.x + 0.001f) / step)) : count;
        columns = std::clamp(columns, 1, count);
    }
    columns = std::min(columns, count);
    const int rows = (count + columns - 1) / columns;
    return {columns, rows};
}

float GridLayoutGroup::PreferredSize(int axis) const {
    const int count = static_cast<int>(LayoutChildren().size());
    const auto [columns, rows] = GridShape(count);
    if (axis == 0) {
        // An empty grid still reports one cell plus padding, which also keeps the spacing term
        // from going negative.
        const int n = std::max(columns, 1);
        return padding_.left + padding_.right + n * cellSize_.x + (n - 1) * spacing_.x;
    }
    const int n = std::max(rows, 1);
    return padding_.top + padding_.bottom + n * cellSize_.y + (n - 1) * spacing_.y;
}

void GridLayoutGroup::SetLayout() {
    const std::vector<RectTransform*> children = LayoutChildren();
    RectTransform* own = PartsOf(GetGameObject()).rect;
    if (children.empty() || !own) return;
    const auto [columns, rows] = GridShape(static_cast<int>(children.size()));
    const Vector2 size = own->Size();
    const float gridWidth = columns * cellSize_.x + (columns - 1) * spacing_.x;
    const float gridHeight = rows * cellSize_.y + (rows - 1) * spacing_.y;
    // The max pins a grid larger than its room to the padding edge, whatever the alignment.
    const float startX =
        padding_.left + std::max(0.0f, size.x - padding_.left - padding_.right - gridWidth) * AlignmentShare(0);
    const float startY =
        padding_.top + std::max(0.0f, size.y - padding_.top - padding_.bottom - gridHeight) * AlignmentShare(1);
    const bool fromRight = startCorner_ == GridCorner::UpperRight || startCorner_ == GridCorner::LowerRight;
    const bool fromBottom = startCorner_ == GridCorner::LowerLeft || startCorner_ == GridCorner::LowerRight;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const int n = static_cast<int>(i);
        // Rows are rounded up from columns, so columns times rows covers every child and both
        // indices stay in range. Mirroring for the start corner comes afterwards.
        int column = startAxis_ == GridAxis::Horizontal ? n % columns : n / rows;
        int row = startAxis_ == GridAxis::Horizontal ? n / columns : n % rows;
        if (fromRight) column = columns - 1 - column;
        if (fromBottom) row = rows - 1 - row;
        PlaceChild(*children[i], startX + column * (cellSize_.x + spacing_.x),
                   startY + row * (cellSize_.y + spacing_.y), cellSize_.x, cellSize_.y);
    }
}

void ContentSizeFitter::SetLayout() {
    RectTransform* own = PartsOf(GetGameObject()).rect;
    if (!own) return;
    // Width is fitted before height because a flexible grid derives its row count from the current
    // width.
    for (int axis = 0; axis < 2; ++axis) {
        if (fit_[axis] == FitMode::Unconstrained) continue;
        const float size = fit_[axis] == FitMode::MinSize ? layout::MinSize(*own, axis)
                                                           : layout::PreferredSize(*own, axis);
        const float current = axis == 0 ? own->Size().x : own->Size().y;
        if (std::fabs(size - current) > 1e-4f) own->SetSizeWithCurrentAnchors(axis, size);
    }
}

}  // namespace engine::ui
