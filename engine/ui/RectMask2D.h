// RectMask2D: clips everything below it to its rectangle, for drawing and for touches.
//
//   viewport->AddComponent<ui::RectMask2D>();     // scroll view contents stay inside
//
// Nested masks clip to the overlap of their rectangles. The clip is the bounding
// rectangle of the mask's world corners (exact for unrotated UI).
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiParts.h"

namespace engine::ui {

class RectMask2D : public Behaviour {
private:
    UiPartsToken token_;
};

}  // namespace engine::ui
