// RenderQueue: the plain data the renderer draws, and how other systems (UI, text,
// debug drawing) hand it items.
//
// Two queues are drawn each frame and emptied afterwards:
//   RenderSystem::WorldQueue()  items in world units, drawn by every camera whose culling
//                           mask holds the item's `layer`, sorted with the sprites;
//   RenderSystem::ScreenQueue() items in screen pixels, drawn over all cameras.
// Submit during Update / LateUpdate, or in a FramePhase::Render system with an order
// below RENDER_SYSTEM_ORDER (see RenderSystem.h).
//
//   DrawItem box = DrawItem::ShapeItem(Shape::RoundedRectangle, {200, 80}, Color::White());
//   box.matrix = Matrix4x4::Translate({540, 300, 0});   // screen pixels, y up
//   box.outlineColor = Color::Black(); box.outlineWidth = 3; box.cornerRadius = 16;
//   box.sort.order = canvasSortingOrder;
//   RenderSystem::ScreenQueue().Add(box);
//
//   DrawItem label = DrawItem::TextItem("Play", 48, Color::Black());
//   label.size = {200, 80};                             // the box the text is aligned in
//   label.matrix = box.matrix;
//   RenderSystem::ScreenQueue().Add(label);
//
// Coordinates: screen pixels (Screen.h) have their origin at the bottom-left corner, x right, y up
// (the same as touches and Camera::WorldToScreenPoint). Every item is a local rectangle
// of `size`, placed so that `pivot` (0..1 of the size) sits at the local origin, then
// mapped by `matrix` (local -> world units, or local -> screen pixels). Outline widths,
// corner radii and font sizes are in local units, so they scale with the matrix.
//
// Order within a queue: sort.layer (sorting layer position), then sort.order, then
// sort.depth (larger is farther, drawn first), then submission order.
//
// Texture pointers must stay alive until the frame has been drawn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Texture;
class VectorDrawing;

// The placeholder shapes every visible thing is drawn with.
enum class Shape : std::uint8_t {
    Rectangle,
    RoundedRectangle,  // cornerRadius in local units
    Ellipse,           // fills the rectangle
    Triangle,          // apex at the top middle
    Diamond,
    Capsule,           // a rounded rectangle with half the short side as radius
    Star,              // five points
    Heart,
};

enum class DrawKind : std::uint8_t {
    Shape,    // a filled and/or outlined placeholder shape
    Texture,  // a textured quad (uvRect of `texture`), tinted by `color`
    Text,     // `text` laid out and drawn by the renderer (SDL2_ttf, DejaVu)
    Glyphs,   // already laid-out characters: glyphs [glyphFirst, glyphFirst + glyphCount)
    Line,     // a segment from `lineFrom` to `lineTo` (local units), `outlineWidth` thick
    Quad,     // the convex quadrilateral `corners` (local units), e.g. a line or trail piece
};

// Fill of an image-like item (the "_FillAmount" effect).
enum class FillMethod : std::uint8_t { None, Horizontal, Vertical, Radial360 };

enum class TextAlign : std::uint8_t { Left, Center, Right };
enum class TextVerticalAlign : std::uint8_t { Top, Middle, Bottom };

// Built-in effects, combined as bits.
enum DrawEffect : std::uint8_t {
    EFFECT_NONE = 0,
    EFFECT_GREYSCALE = 1 << 0,  // colours become their luminance before tinting
    EFFECT_ADDITIVE = 1 << 1,   // added to what is below instead of blended over it
};

struct SortKey {
    int layer = 0;       // position of the sorting layer in SortingLayers
    int order = 0;       // order inside the layer
    float depth = 0.0f;  // distance from the camera; farther draws first on a tie
};

// One character of a Glyphs item, placed by whoever laid the text out (rich text,
// per-character effects). Corners are in the item's local units, y up, in the order
// bottom-left, top-left, top-right, bottom-right and span the character's ink box as
// Fonts::Glyph gives it (pen position + minX..maxX, minY..maxY); the renderer draws the
// glyph's bitmap stretched over them (rotation and skew keep the first three exact).
struct GlyphQuad {
    char32_t codepoint = 0;
    float fontSize = 0.0f;  // em size in local units
    bool bold = false;
    Vector2 corners[4];
    Color color = Color::White();
};

struct DrawItem {
    DrawKind kind = DrawKind::Shape;
    Shape shape = Shape::Rectangle;
    std::uint8_t effects = EFFECT_NONE;

    Matrix4x4 matrix = Matrix4x4::Identity();
    Vector2 size{1.0f, 1.0f};
    Vector2 pivot{0.5f, 0.5f};
    bool flipX = false;
    bool flipY = false;

    Color color = Color::White();          // fill, texture tint or text colour
    Color outlineColor = Color::Clear();   // no outline when alpha is 0 or width is 0
    float outlineWidth = 0.0f;
    float cornerRadius = 0.0f;

    // A texture fills the item (any shape; Texture items are rectangles), tinted by
    // `color`; uvRect picks the part of it, in normalised texture coordinates.
    const Texture* texture = nullptr;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    // An SVG drawing painted over the item's rectangle in place of its shape, rendered at
    // the size it is drawn and tinted by `color` (VectorDrawing.h).
    const VectorDrawing* drawing = nullptr;
    // The mask effect: the item's alpha times the mask's alpha over the item's rectangle
    // (times 1 - mask alpha with maskInvert; mirrored left to right with maskFlipX).
    const Texture* mask = nullptr;
    bool maskInvert = false;
    bool maskFlipX = false;
    // Multiplies the colour by this texture over the item's rectangle (paint layers).
    const Texture* colorTexture = nullptr;
    // 1 keeps colours, 0 turns them grey (EFFECT_GREYSCALE is the same as 0).
    float saturation = 1.0f;
    // A vertical gradient multiplied into the colour, bottom to top of the rectangle.
    bool gradient = false;
    Color gradientBottom = Color::White();
    Color gradientTop = Color::White();
    float gradientMiddle = 0.5f;  // height (0..1) at which the gradient is half-way
    // Only the part within revealRadius screen diagonals of the screen point revealCenter
    // (0..1 of the target's width and height) is drawn: a spreading circle.
    bool reveal = false;
    Vector2 revealCenter{0.5f, 0.5f};
    float revealRadius = 0.0f;

    // The "_FillAmount" effect: only this share of the item is drawn.
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;
    bool fillClockwise = true;  // Radial360 starts at the top

    // Text items.
    std::string text;
    float fontSize = 16.0f;  // em size in local units
    bool bold = false;
    TextAlign align = TextAlign::Center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    bool wrap = false;  // wrap words at size.x

    // Glyphs items: a range of RenderQueue::Glyphs().
    std::uint32_t glyphFirst = 0;
    std::uint32_t glyphCount = 0;

    // Line items.
    Vector2 lineFrom;
    Vector2 lineTo;

    // Quad items: bottom-left, top-left, top-right, bottom-right (any convex order).
    Vector2 corners[4];

    // Only the part inside this screen-pixel rectangle is drawn (UI masks, scroll views).
    // With clipInWorld the rectangle is in world x and y (a mask in a world-space canvas):
    // each camera clips to the pixels that rectangle covers for it.
    bool clip = false;
    bool clipInWorld = false;
    Rect clipRect;

    SortKey sort;
    int layer = 0;  // game object layer, tested against a camera's culling mask (world items)

    static DrawItem ShapeItem(Shape shape, Vector2 size, Color fill) {
        DrawItem item;
        item.kind = DrawKind::Shape;
        item.shape = shape;
        item.size = size;
        item.color = fill;
        return item;
    }
    static DrawItem TextItem(std::string text, float fontSize, Color color) {
        DrawItem item;
        item.kind = DrawKind::Text;
        item.text = std::move(text);
        item.fontSize = fontSize;
        item.color = color;
        return item;
    }
    static DrawItem TextureItem(const Texture* texture, Vector2 size, Color tint = Color::White()) {
        DrawItem item;
        item.kind = DrawKind::Texture;
        item.texture = texture;
        item.size = size;
        item.color = tint;
        return item;
    }
};

class RenderQueue {
public:
    void Add(const DrawItem& item) { items_.push_back(item); }
    void Add(DrawItem&& item) { items_.push_back(std::move(item)); }
    // Adds the glyphs and a Glyphs item that draws them; `item` gives placement, sorting
    // and clipping (its kind and glyph range are filled in).
    void AddGlyphs(DrawItem item, const std::vector<GlyphQuad>& glyphs) {
        item.kind = DrawKind::Glyphs;
        item.glyphFirst = static_cast<std::uint32_t>(glyphs_.size());
        item.glyphCount = static_cast<std::uint32_t>(glyphs.size());
        glyphs_.insert(glyphs_.end(), glyphs.begin(), glyphs.end());
        items_.push_back(std::move(item));
    }

    const std::vector<DrawItem>& Items() const { return items_; }
    const std::vector<GlyphQuad>& Glyphs() const { return glyphs_; }
    std::size_t Size() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    void Clear() {
        items_.clear();
        glyphs_.clear();
    }

private:
    std::vector<DrawItem> items_;
    std::vector<GlyphQuad> glyphs_;
};

}  // namespace engine
