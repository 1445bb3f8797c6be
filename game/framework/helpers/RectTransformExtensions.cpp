/*
 * Turns UI elements into axis-aligned world rectangles and compares them. Size comes from the size
 * delta and the lossy scale, so an element's rotation does not widen its rectangle.
 */
#include "game/framework/helpers/RectTransformExtensions.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Utils::RectTransformExtensions {

namespace {

// A mirrored element keeps its sign: width 100 at scale -1 gives -100, which is the case
// allowInverse exists for.
engine::Vector2 WorldSize(const engine::ui::RectTransform& rect) {
    const engine::Vector3 scale = rect.GetTransform().LossyScale();
    return {rect.SizeDelta().x * scale.x, rect.SizeDelta().y * scale.y};
}

engine::Rect Centred(const engine::Vector3& centre, const engine::Vector2& size) {
    return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

// The same area with a positive width and height.
engine::Rect Upright(engine::Rect r) {
    return engine::Rect::MinMaxRect(r.XMin(), r.YMin(), r.XMax(), r.YMax());
}

}  // namespace

engine::Rect WorldRect(const engine::ui::RectTransform& rect) { return Centred(rect.GetTransform().Position(), WorldSize(rect)); }

engine::Rect WorldRectV2(const engine::ui::RectTransform& rect) {
    const engine::Vector2 centre = rect.GetRect().Center();
    // The local centre goes through the transform, so an element whose pivot is off centre still
    // gets a rectangle around its visible middle.
    return Centred(rect.GetTransform().TransformPoint({centre.x, centre.y, 0.0f}), WorldSize(rect));
}

bool Overlaps(engine::Rect a, engine::Rect b, bool allowInverse) {
    if (allowInverse) {
        a = Upright(a);
        b = Upright(b);
    }
    // Strict comparisons mean that touching edges do not count: spans 0 to 10 and 10 to 20 fail on
    // 10 < 10.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool Overlaps(const engine::ui::RectTransform& a, const engine::ui::RectTransform& b) {
    return Overlaps(WorldRect(a), WorldRect(b), false);
}

bool Overlaps(const engine::ui::RectTransform& a, const engine::ui::RectTransform& b, bool allowInverse) {
    return Overlaps(WorldRect(a), WorldRect(b), allowInverse);
}

}  // namespace Utils::RectTransformExtensions
