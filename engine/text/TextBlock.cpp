/*
 * Lays text out lazily and turns the result into draw items. The setters mark the layout as stale,
 * and the next call that needs the mesh lays the text out into `fresh_` and copies that to
 * `mesh_`. Callers may change `mesh_`, which is what Submit draws, while `fresh_` stays as laid
 * out so that ForceMeshUpdate can restore from it. Preferred sizes have their own caches, which
 * depend on text and settings but not on the box.
 */
#include "engine/text/TextBlock.h"

#include "engine/text/TextSprites.h"

namespace engine {

void TextBlock::SetText(std::string text) {
    // Setting the same text again keeps the mesh, with the changes made to it, and the cached
    // sizes.
    if (text == text_) return;
    text_ = std::move(text);
    dirty_ = true;
    preferredNoWrapValid_ = false;
    preferredWidthKey_ = -1.0f;
}

void TextBlock::SetSettings(const TextSettings& settings) {
    if (settings == settings_) return;
    settings_ = settings;
    dirty_ = true;
    preferredNoWrapValid_ = false;
    preferredWidthKey_ = -1.0f;
}

void TextBlock::SetBox(const Rect& box) {
    if (box == box_) return;
    // Only the size changes the layout; a moved box shifts the laid-out quads.
    if (!dirty_ && box.width == box_.width && box.height == box_.height) {
        const float dx = box.x - box_.x;
        const float dy = box.y - box_.y;
        // Both meshes move, so changes in `mesh_` travel with the box and a later ForceMeshUpdate
        // restores to the new place. Widths and line heights hold no position and stay as they
        // are.
        for (TextInfo* info : {&fresh_, &mesh_}) {
            for (Vector3& v : info->vertices) {
                v.x += dx;
                v.y += dy;
            }
            for (TextCharacterInfo& c : info->characterInfo) {
                c.origin += dx;
                c.xAdvance += dx;
                c.baseLine += dy;
                c.bottomLeft += Vector2{dx, dy};
                c.topRight += Vector2{dx, dy};
            }
            for (TextLineInfo& l : info->lineInfo) {
                l.ascender += dy;
                l.descender += dy;
                l.baseline += dy;
            }
        }
        box_ = box;
        return;
    }
    box_ = box;
    dirty_ = true;
}

void TextBlock::LayoutIfDirty() {
    if (!dirty_) return;
    TextLayout::Layout(text_, settings_, box_, fresh_);
    // The copy drops whatever callers had changed in the mesh. Pointers into its vectors may
    // dangle afterwards.
    mesh_ = fresh_;
    dirty_ = false;
    ++layoutCount_;
}

TextInfo& TextBlock::GetTextInfo() {
    LayoutIfDirty();
    return mesh_;
}

TextInfo& TextBlock::ForceMeshUpdate() {
    if (dirty_) {
        LayoutIfDirty();
    } else {
        // Positions and colours come back; changes a caller made to `characterInfo` or `lineInfo`
        // stay.
        mesh_.vertices = fresh_.vertices;
        mesh_.colors = fresh_.colors;
    }
    return mesh_;
}

float TextBlock::PreferredWidth() {
    if (!preferredNoWrapValid_) {
        TextSettings noWrap = settings_;
        noWrap.wordWrap = false;
        preferredNoWrap_ = TextLayout::PreferredValues(text_, noWrap);
        preferredNoWrapValid_ = true;
    }
    return preferredNoWrap_.x;
}

Vector2 TextBlock::PreferredValues(float width) {
    // Braced initialisers run left to right, so PreferredWidth has filled `preferredNoWrap_`
    // before its `y` is read. The negated test sends NaN here as well as infinity.
    if (!settings_.wordWrap || !(width < Mathf::Infinity)) return {PreferredWidth(), preferredNoWrap_.y};
    if (width != preferredWidthKey_) {
        preferredAtWidth_ = TextLayout::PreferredValues(text_, settings_, width);
        preferredWidthKey_ = width;
    }
    return preferredAtWidth_;
}

float TextBlock::PreferredHeight(float width) { return PreferredValues(width).y; }

namespace {

// The matrix that maps the unit square onto the quad bl, tl, tr, br (an affine map, so
// br follows from the other three).
Matrix4x4 QuadMatrix(const Vector3* quad) {
    Matrix4x4 m = Matrix4x4::Identity();
    // Corners 0, 1 and 3 are read; the top right is not. With bottom left (10, 20), bottom right
    // (34, 20) and top left (10, 44) the axes are (24, 0) and (0, 24), so (1, 1) lands on (34,
    // 44).
    const Vector3 xAxis = quad[3] - quad[0];
    const Vector3 yAxis = quad[1] - quad[0];
    m(0, 0) = xAxis.x;
    m(1, 0) = xAxis.y;
    m(0, 1) = yAxis.x;
    m(1, 1) = yAxis.y;
    m(0, 3) = quad[0].x;
    m(1, 3) = quad[0].y;
    m(2, 3) = quad[0].z;
    return m;
}

}  // namespace

void TextBlock::Submit(RenderQueue& queue, const DrawItem& placement, const Color& tint) {
    LayoutIfDirty();
    // Glyph corners are given relative to the box's corner with a zero pivot, so the
    // item's own rectangle is the box whatever the renderer does with pivots.
    const Matrix4x4 origin = placement.matrix * Matrix4x4::Translate({box_.x, box_.y, 0.0f});
    glyphs_.clear();
    for (const TextCharacterInfo& c : mesh_.characterInfo) {
        if (!c.isVisible || c.vertexIndex + 3 >= static_cast<int>(mesh_.vertices.size())) continue;
        const Vector3* quad = &mesh_.vertices[c.vertexIndex];
        const Color* colors = &mesh_.colors[c.vertexIndex];
        const Color average = (colors[0] + colors[1] + colors[2] + colors[3]) * 0.25f;
        if (c.spriteIndex >= 0) {
            const InlineSpriteLook look = TextSprites::Get(c.spriteIndex);
            DrawItem icon = placement;
            icon.kind = DrawKind::Shape;
            icon.shape = look.shape;
            icon.size = {1.0f, 1.0f};
            icon.pivot = {0.0f, 0.0f};
            icon.color = look.color * Color{1, 1, 1, average.a} * tint;
            icon.outlineColor = look.outlineColor * tint;
            icon.outlineWidth = look.outlineWidth;
            // The quad still contains the box's position, so it goes with the placement matrix and
            // not with `origin`, which would add that position twice.
            icon.matrix = placement.matrix * QuadMatrix(quad);
            icon.text.clear();
            queue.Add(std::move(icon));
            continue;
        }
        GlyphQuad glyph;
        glyph.codepoint = c.character;
        glyph.fontSize = c.pointSize;
        glyph.bold = c.bold;
        // The offset taken off here is the one `origin` adds back: with the box at x = -100, a
        // corner at -90 is stored as 10.
        for (int k = 0; k < 4; ++k) glyph.corners[k] = {quad[k].x - box_.x, quad[k].y - box_.y};
        glyph.color = average * tint;
        glyphs_.push_back(glyph);
    }
    if (glyphs_.empty()) return;
    DrawItem run = placement;
    run.matrix = origin;
    run.size = box_.Size();
    run.pivot = {0.0f, 0.0f};
    // The glyph colours already hold the tint, so the run itself carries white.
    run.color = Color::White();
    run.text.clear();
    queue.AddGlyphs(std::move(run), glyphs_);
}

}  // namespace engine
