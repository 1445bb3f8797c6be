/*
 * Works out a UI element's size and position from its parent's rectangle and writes the local x
 * and y to the Transform. Setters store their values and end in Changed, which advances a shared
 * counter if the size may differ and then re-places the element and its descendants. Sizes are
 * computed on demand up the chain of parents and cached against that counter, the UI parts counter
 * and the transform's version. A new field that affects size must therefore go through Changed
 * too.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine::ui {

namespace {

Vector2 Lerp2(const Vector2& a, const Vector2& b, const Vector2& t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

Vector2 Times(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

// A null result is cached as well. The generation is compared besides the pointer because the same
// parent can gain or lose its RectTransform.
RectTransform* RectTransform::ParentRect() const {
    Transform* parent = GetTransform().Parent();
    const std::uint64_t generation = UiPartsGeneration();
    if (parent != cachedParent_ || generation != cachedGeneration_) {
        cachedParent_ = parent;
        cachedGeneration_ = generation;
        cachedParentRect_ = parent ? PartsOf(parent->GetGameObject()).rect : nullptr;
    }
    return cachedParentRect_;
}

// One counter serves all rectangles, so a single resize makes every cached size stale. It starts
// at 1 while sizeGeneration_ starts at 0, so the first Size call always computes.
std::uint64_t& RectTransform::Generation() {
    static std::uint64_t generation = 1;
    return generation;
}

Vector2 RectTransform::Size() const {
    // Kept while no rectangle was resized, no UI component came or went and nothing above
    // this element moved to another parent: then a still tree asks each size once.
    const std::uint64_t transformVersion = GetTransform().Version();
    if (sizeGeneration_ == Generation() && sizePartsGeneration_ == UiPartsGeneration() &&
        sizeTransformVersion_ == transformVersion) {
        return size_;
    }
    const RectTransform* parent = ParentRect();
    const Vector2 parentSize = parent ? parent->Size() : Vector2{};
    // With a parent 400 wide, anchors 0.25 to 0.75 and a sizeDelta of 20, the width is 400 * 0.5 +
    // 20 = 220.
    size_ = Times(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
    sizeGeneration_ = Generation();
    sizePartsGeneration_ = UiPartsGeneration();
    sizeTransformVersion_ = transformVersion;
    return size_;
}

// The counter must advance before Apply, because placing the children reads sizes and would
// otherwise get the cached old ones.
void RectTransform::Changed(bool resized) {
    if (resized) ++Generation();
    Apply();
}

// The local origin is the pivot: size 200 x 80 with pivot (0.5, 0.5) gives {-100, -40, 200, 80}.
Rect RectTransform::GetRect() const {
    const Vector2 size = Size();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// With anchoredPosition 30, sizeDelta 100 and pivot 0.5 on one axis, OffsetMin is 30 - 50 = -20
// and OffsetMax is 30 + 50 = 80.
Vector2 RectTransform::OffsetMin() const { return anchoredPosition_ - Times(sizeDelta_, pivot_); }

Vector2 RectTransform::OffsetMax() const {
    return anchoredPosition_ + Times(sizeDelta_, Vector2{1.0f, 1.0f} - pivot_);
}

// Moves the lower-left corner and holds the upper-right one. Raising the offset from -20 to -10
// with pivot 0.5 turns sizeDelta 100 into 90 and position 30 into 35, so OffsetMax stays 35 + 45 =
// 80.
void RectTransform::SetOffsetMin(const Vector2& value) {
    const Vector2 change = value - OffsetMin();
    const Vector2 before = sizeDelta_;
    sizeDelta_ = sizeDelta_ - change;
    anchoredPosition_ = anchoredPosition_ + Times(change, Vector2{1.0f, 1.0f} - pivot_);
    Changed(sizeDelta_ != before);
}

// The mirror case: the position shifts by the change times the pivot, which cancels the growth
// below the pivot and leaves OffsetMin where it was.
void RectTransform::SetOffsetMax(const Vector2& value) {
    const Vector2 change = value - OffsetMax();
    const Vector2 before = sizeDelta_;
    sizeDelta_ = sizeDelta_ + change;
    anchoredPosition_ = anchoredPosition_ + Times(change, pivot_);
    Changed(sizeDelta_ != before);
}

void RectTransform::SetAnchorMin(const Vector2& value) {
    const bool resized = anchorMin_ != value;
    anchorMin_ = value;
    Changed(resized);
}
void RectTransform::SetAnchorMax(const Vector2& value) {
    const bool resized = anchorMax_ != value;
    anchorMax_ = value;
    Changed(resized);
}
void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    const bool resized = anchorMin_ != min || anchorMax_ != max;
    anchorMin_ = min;
    anchorMax_ = max;
    Changed(resized);
}
// The size does not depend on the pivot, so cached sizes stay valid; the element and its children
// still need placing, since both positions are measured from pivots.
void RectTransform::SetPivot(const Vector2& value) {
    pivot_ = value;
    Changed(false);
}
void RectTransform::SetAnchoredPosition(const Vector2& value) {
    anchoredPosition_ = value;
    Changed(false);
}
void RectTransform::SetSizeDelta(const Vector2& value) {
    const bool resized = sizeDelta_ != value;
    sizeDelta_ = value;
    Changed(resized);
}

void RectTransform::Stretch() {
    const bool resized = anchorMin_ != Vector2{} || anchorMax_ != Vector2{1.0f, 1.0f} || sizeDelta_ != Vector2{};
    anchorMin_ = {0.0f, 0.0f};
    anchorMax_ = {1.0f, 1.0f};
    anchoredPosition_ = {};
    sizeDelta_ = {};
    Changed(resized);
}

// Solves the size formula for sizeDelta: with a parent 400 wide, anchors 0 to 0.5 and a wanted
// width of 250, it becomes 250 - 200 = 50. Any axis other than 0 means y.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const RectTransform* parent = ParentRect();
    const Vector2 parentSize = parent ? parent->Size() : Vector2{};
    const Vector2 before = sizeDelta_;
    if (axis == 0) sizeDelta_.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
    else sizeDelta_.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
    Changed(sizeDelta_ != before);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    const Rect r = GetRect();
    const Transform& t = GetTransform();
    corners[0] = t.TransformPoint({r.XMin(), r.YMin(), 0.0f});
    corners[1] = t.TransformPoint({r.XMin(), r.YMax(), 0.0f});
    corners[2] = t.TransformPoint({r.XMax(), r.YMax(), 0.0f});
    corners[3] = t.TransformPoint({r.XMax(), r.YMin(), 0.0f});
}

Rect RectTransform::WorldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    float xMin = c[0].x, xMax = c[0].x, yMin = c[0].y, yMax = c[0].y;
    for (const Vector3& p : c) {
        xMin = std::min(xMin, p.x);
        xMax = std::max(xMax, p.x);
        yMin = std::min(yMin, p.y);
        yMax = std::max(yMax, p.y);
    }
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

bool RectTransform::WorldToLocal(const Vector3& world, Vector2& local) const {
    // The plane of the element faces the screen on canvases; a rotated world-space
    // element is met along the view direction (z).
    const Matrix4x4& m = GetTransform().LocalToWorldMatrix();
    // Inverts the upper-left 2x2 part of the matrix, ignoring world z. With scale 2 and
    // translation (100, 50), world (120, 60) gives local (10, 5).
    const float a = m(0, 0), b = m(0, 1), c = m(1, 0), d = m(1, 1);
    const float det = a * d - b * c;
    // The determinant also shrinks with scale, so a uniform scale below about 1e-6 fails like an
    // edge-on element; local is then left untouched.
    if (std::fabs(det) < 1e-12f) return false;
    const float x = world.x - m(0, 3);
    const float y = world.y - m(1, 3);
    local = {(d * x - b * y) / det, (-c * x + a * y) / det};
    return true;
}

void RectTransform::ApplyOwn() {
    // Whatever moves a placed element from now on is counted, so that a walk over a
    // tree nothing moved in can be skipped (Canvas::ForceUpdateCanvases).
    GetTransform().CountPlacementChanges();
    const RectTransform* parent = ParentRect();
    // Only the element's own placement stops here; Apply still goes on to the children.
    if (!parent) return;  // a root element is placed by its owner (the canvas)
    const Rect parentRect = parent->GetRect();
    // For a parent 400 wide with its pivot at 0.5, anchors 0 to 1 and an own pivot of 0.25, the
    // reference x is -200 + 400 * 0.25 = -100.
    const Vector2 anchorReference =
        parentRect.Min() + Times(parentRect.Size(), Lerp2(anchorMin_, anchorMax_, pivot_));
    Transform& t = GetTransform();
    const Vector3 current = t.LocalPosition();
    const Vector3 placed{anchorReference.x + anchoredPosition_.x, anchorReference.y + anchoredPosition_.y,
                         current.z};
    // Writing only on a difference keeps a repeated Apply from touching transforms that are
    // already in place. The z set by others is carried over.
    if (placed.x != current.x || placed.y != current.y) t.SetLocalPosition(placed);
}

// A child without a RectTransform ends the descent: a rectangle below it has no parent rectangle,
// so its size and place do not depend on this one.
void RectTransform::ApplyChildren() {
    for (Transform* child : GetTransform().Children()) {
        if (auto* rect = PartsOf(child->GetGameObject()).rect) {
            rect->Apply();
        }
    }
}

void RectTransform::Apply() {
    ApplyOwn();
    ApplyChildren();
}

}  // namespace engine::ui
