// CanvasWalk: the graphics of one canvas in drawing order (parents before children,
// siblings in order), with what the canvas groups and masks above each one allow.
// Drawing and ray casting both walk the canvas this way, so what is hit is what is seen
// on top.
#pragma once

#include <vector>

#include "engine/math/Rect.h"

namespace engine::ui {

class Canvas;
class Graphic;

struct GraphicEntry {
    Graphic* graphic = nullptr;
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;       // world rectangle the element is clipped to, when `clipped`
    int depth = 0;   // position in drawing order; larger is on top
};

// Appends the active, enabled graphics of the canvas's own tree (not those of nested
// canvases that draw their own tree) to `out`, cleared first.
void CollectGraphics(const Canvas& canvas, std::vector<GraphicEntry>& out);

}  // namespace engine::ui
