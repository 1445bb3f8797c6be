// TextSprites: the placeholder icons that <sprite=N> puts inline in a text.
//
//   TextSprites::Set(1, {.shape = Shape::Heart, .color = Color::Red()});
//   text->SetText("<sprite=0> 120");        // index 0 is the coin until replaced
//
// An icon fills a square of ICON_EM times the font size, sitting just below the
// baseline like a capital letter, and advances the pen by ADVANCE_EM. An index with no
// look draws a grey diamond, so a missing entry is visible rather than silent.
#pragma once

#include "engine/math/Color.h"
#include "engine/render/RenderQueue.h"

namespace engine {

struct InlineSpriteLook {
    Shape shape = Shape::Ellipse;
    Color color = Color::White();
    Color outlineColor = Color::Clear();
    float outlineWidth = 0.0f;  // share of the icon's size (0.08 is a thin ring)
};

class TextSprites {
public:
    static constexpr float ICON_EM = 0.9f;
    static constexpr float ADVANCE_EM = 1.0f;
    static constexpr float DROP_EM = 0.1f;  // how far the icon reaches below the baseline

    static InlineSpriteLook Get(int index);
    static void Set(int index, const InlineSpriteLook& look);
    // Back to the built-in set (index 0: a gold coin).
    static void Reset();
};

}  // namespace engine
