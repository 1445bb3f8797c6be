/*
 * Each draw hands the element's current rectangle to the text block, then submits the block in the
 * tinted colour.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

Text::Text() {
    TextSettings settings;
    settings.fontSize = 36.0f;
    settings.color = Color::White();
    block_.SetSettings(settings);
}

TextBlock& Text::PrepareBlock() {
    block_.SetBox(Rect().GetRect());
    return block_;
}

void Text::Draw(RenderQueue& queue, const DrawItem& placement, const Color& tint) {
    const Color color = DrawColor() * tint;
    // A fully transparent result skips the box update as well as the submission.
    if (color.a <= 0.0f) return;
    TextBlock& block = PrepareBlock();
    DrawItem run = placement;
    run.pivot = {0.0f, 0.0f};
    block.Submit(queue, run, color);
}

}  // namespace engine::ui
