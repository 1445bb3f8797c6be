// RectTransform: the rectangle of a UI element, placed inside its parent's rectangle by
// anchors and a pivot. It sits beside the object's Transform and writes the Transform's
// local x and y, so everything that reads transforms (drawing, ray casts, tweens) sees
// the laid-out position.
//
//   auto* rt = go->AddComponent<ui::RectTransform>();
//   rt->SetAnchors({0, 1}, {0, 1});            // top-left corner of the parent
//   rt->SetPivot({0, 1});
//   rt->SetAnchoredPosition({20, -20});        // 20 px in from that corner
//   rt->SetSizeDelta({200, 80});               // with equal anchors: the size itself
//   Rect local = rt->GetRect();                // {-pivot * size, size} in local units
//   Vector3 corners[4]; rt->GetWorldCorners(corners);   // bl, tl, tr, br
//
// The size is the parent's size times (anchorMax - anchorMin) plus sizeDelta; the
// pivot sits at the anchor reference point (anchors interpolated by the pivot) plus
// anchoredPosition. Without a parent rectangle the parent counts as a point at its origin,
// and the element's own transform is left where its owner (a canvas) put it.
// A change re-places the element and its descendants at once.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/UiParts.h"

namespace engine {
class Transform;
}

namespace engine::ui {

class RectTransform : public Component {
public:
    const Vector2& AnchorMin() const { return anchorMin_; }
    const Vector2& AnchorMax() const { return anchorMax_; }
    const Vector2& Pivot() const { return pivot_; }
    const Vector2& AnchoredPosition() const { return anchoredPosition_; }
    const Vector2& SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(const Vector2& value);
    void SetAnchorMax(const Vector2& value);
    void SetAnchors(const Vector2& min, const Vector2& max);
    void SetPivot(const Vector2& value);
    void SetAnchoredPosition(const Vector2& value);
    void SetSizeDelta(const Vector2& value);
    // Stretches over the whole parent (anchors 0..1, no offsets).
    void Stretch();

    // Offsets of the lower-left and upper-right corners from their anchors.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(const Vector2& value);
    void SetOffsetMax(const Vector2& value);

    // The size along one axis (0 x, 1 y), keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    Vector2 Size() const;
    Rect GetRect() const;
    // Corners in world space (screen pixels on an overlay canvas): bottom-left,
    // top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    Rect WorldRect() const;  // the bounding rectangle of the world corners
    // The local point (x, y) of a world point, or false when the element is seen edge on.
    bool WorldToLocal(const Vector3& world, Vector2& local) const;

    RectTransform* ParentRect() const;
    // Re-places this element and everything below it; cheap enough to call each frame.
    void Apply();
    // Advanced whenever any rectangle is resized.
    static std::uint64_t SizeGeneration() { return Generation(); }

private:
    void ApplyOwn();
    void ApplyChildren();
    // A rectangle was set: re-places the subtree; when its size may differ, every size
    // worked out before is stale.
    void Changed(bool resized);
    // Advanced whenever any rectangle is resized.
    static std::uint64_t& Generation();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};
    UiPartsToken token_;
    // ParentRect, kept while neither the parent nor any UI component changed.
    mutable const Transform* cachedParent_ = nullptr;
    mutable RectTransform* cachedParentRect_ = nullptr;
    mutable std::uint64_t cachedGeneration_ = 0;
    // Size, with what it was worked out from.
    mutable Vector2 size_;
    mutable std::uint64_t sizeGeneration_ = 0;
    mutable std::uint64_t sizePartsGeneration_ = 0;
    mutable std::uint64_t sizeTransformVersion_ = 0;
};

}  // namespace engine::ui
