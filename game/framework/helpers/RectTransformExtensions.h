// RectTransformExtensions: world rectangles of UI elements, for overlap tests between
// dragged UI items and their targets.
//
//   if (Utils::RectTransformExtensions::Overlaps(*dragged, *slot)) Drop();
#pragma once

#include "engine/math/Rect.h"

namespace engine::ui {
class RectTransform;
}

namespace Utils::RectTransformExtensions {

// Size delta x lossy scale, centred on the element's world position (pivot not counted).
engine::Rect WorldRect(const engine::ui::RectTransform& rect);
// The same size, centred on the world point of the centre of the element's local rectangle.
engine::Rect WorldRectV2(const engine::ui::RectTransform& rect);
// Each rectangle's minimum strictly below the other's maximum on both axes, read as
// x .. x + width as they are (a negative size overlaps nothing).
bool Overlaps(const engine::ui::RectTransform& a, const engine::ui::RectTransform& b);
// As above; with allowInverse a negative width or height is read as the area it spans.
bool Overlaps(const engine::ui::RectTransform& a, const engine::ui::RectTransform& b, bool allowInverse);
// The same rule on two rectangles.
bool Overlaps(engine::Rect a, engine::Rect b, bool allowInverse);

}  // namespace Utils::RectTransformExtensions
