// TextBlock: a text with its settings and box, laid out only when one of them changes,
// and handed to a render queue as one glyph run. The world and UI text components
// each hold one; the immediate-mode labels use them too.
//
//   TextBlock block;
//   block.SetText("<b>3</b> coins");
//   block.SetBox({-100, -25, 200, 50});
//   TextInfo& mesh = block.ForceMeshUpdate();        // fresh quads, effects undone
//   mesh.vertices[mesh.characterInfo[0].vertexIndex].y += 4;   // an effect's change
//   block.Submit(RenderSystem::ScreenQueue(), placement, 1.0f); // drawn as changed
//
// The mesh kept by the block is what is drawn: changes made to it by an effect stay
// until the next ForceMeshUpdate or until the text, settings or box change (which lay
// the text out again). Unchanged text is never measured again, so drawing it each frame
// costs no font calls.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/RenderQueue.h"
#include "engine/text/TextLayout.h"

namespace engine {

class TextBlock {
public:
    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    const TextSettings& Settings() const { return settings_; }
    void SetSettings(const TextSettings& settings);
    const Rect& Box() const { return box_; }
    void SetBox(const Rect& box);

    // The mesh as it will be drawn, laid out first if anything changed.
    TextInfo& GetTextInfo();
    // Lays out if anything changed and resets the mesh's vertices and colours to the
    // layout's, undoing what an effect did to them.
    TextInfo& ForceMeshUpdate();

    // Preferred size at the settings' font size; cached until text or settings change.
    float PreferredWidth();
    float PreferredHeight(float width);
    Vector2 PreferredValues(float width);

    // Adds the visible characters to `queue`: one Glyphs item placed by `placement`'s
    // matrix, sorting, clipping and layer, and one shape item per inline sprite.
    // `tint` multiplies every colour (canvas group alpha, button states).
    void Submit(RenderQueue& queue, const DrawItem& placement, const Color& tint);

    // Times the text was laid out; for checking that caching works.
    long long LayoutCount() const { return layoutCount_; }

private:
    void LayoutIfDirty();

    std::string text_;
    TextSettings settings_;
    Rect box_;
    bool dirty_ = true;
    long long layoutCount_ = 0;
    TextInfo fresh_;
    TextInfo mesh_;

    bool preferredNoWrapValid_ = false;
    Vector2 preferredNoWrap_;
    float preferredWidthKey_ = -1.0f;
    Vector2 preferredAtWidth_;

    std::vector<GlyphQuad> glyphs_;  // reused by Submit
};

}  // namespace engine
