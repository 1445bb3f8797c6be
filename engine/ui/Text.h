// ui::Text: text in a UI rectangle, with the settings of TextProperties (size, bold,
// alignment, overflow, auto-size, rich text) and per-character quads for effects.
//
//   auto* label = go->AddComponent<ui::Text>();
//   label->SetText("<b>Shop</b>");
//   label->SetFontSize(48);
//   label->SetAlignment(TextAlign::Center, TextVerticalAlign::Middle);
//   float h = label->PreferredHeight();      // wrapped at the rectangle's width
//
// The text is laid out in the rectangle of the element; the Graphic colour tints the
// colour of the settings (and of the colour tags).
#pragma once

#include "engine/text/TextProperties.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Text : public Graphic, public TextProperties {
public:
    Text();
    // The element's colour (Graphic); it tints the colour of the settings and tags.
    using Graphic::GetColor;
    using Graphic::SetColor;
    void Draw(RenderQueue& queue, const DrawItem& placement, const Color& tint) override;

protected:
    TextBlock& PrepareBlock() override;
};

}  // namespace engine::ui
