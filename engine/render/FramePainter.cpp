#include "engine/render/FramePainter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextRaster.h"

namespace engine {

IntRect PixelBounds(const Rect& rect) {
    return {static_cast<int>(std::floor(rect.x)), static_cast<int>(std::floor(rect.y)),
            static_cast<int>(std::ceil(rect.x + rect.width)), static_cast<int>(std::ceil(rect.y + rect.height))};
}

namespace {

bool DrawsBefore(const PlacedItem& a, const PlacedItem& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.group != b.group) return a.group < b.group;
    if (a.innerLayer != b.innerLayer) return a.innerLayer < b.innerLayer;
    if (a.innerOrder != b.innerOrder) return a.innerOrder < b.innerOrder;
    return a.sequence < b.sequence;
}

int PixelSize(float size, float scale) { return static_cast<int>(std::lround(size * scale)); }

}  // namespace

void FramePainter::Resolve(const PlacedItem& placed, DrawCommand& command) {
    const DrawItem& item = *placed.item;
    const float scale = placed.toPixels.MeanScale();
    if (item.kind == DrawKind::Text) {
        const int px = PixelSize(item.fontSize, scale);
        if (px < 1 || item.text.empty() || scale <= 0.0f) return;
        const int wrap = item.wrap ? std::max(1, static_cast<int>(item.size.x * scale)) : 0;
        auto label = TextRaster::Label(item.text, px, item.bold, wrap, item.align);
        if (!label || label->width == 0) return;
        const Rect box = LocalRect(item);
        const float w = label->width / scale, h = label->height / scale;
        float x = box.x + (box.width - w) * 0.5f;
        if (item.align == TextAlign::Left) x = box.x;
        if (item.align == TextAlign::Right) x = box.x + box.width - w;
        float y = box.y + (box.height - h) * 0.5f;
        if (item.verticalAlign == TextVerticalAlign::Top) y = box.y + box.height - h;
        if (item.verticalAlign == TextVerticalAlign::Bottom) y = box.y;
        command.label = label.get();
        command.labelRect = {x, y, w, h};
        keep_.push_back(std::move(label));
        return;
    }
    if (item.kind == DrawKind::Glyphs && placed.glyphs && item.glyphCount > 0) {
        // Pointers into glyphBitmaps_ are taken after every item has been resolved.
        for (std::uint32_t i = 0; i < item.glyphCount; ++i) {
            const GlyphQuad& g = placed.glyphs[i];
            auto bitmap = TextRaster::Glyph(g.codepoint, std::max(1, PixelSize(g.fontSize, scale)), g.bold);
            glyphBitmaps_.push_back(bitmap.get());
            if (bitmap) keep_.push_back(std::move(bitmap));
        }
    }
}

void FramePainter::Paint(PixelTarget& target, std::vector<PlacedItem>& items) {
    std::stable_sort(items.begin(), items.end(), DrawsBefore);
    keep_.clear();
    glyphBitmaps_.clear();
    std::vector<DrawCommand> commands(items.size());
    std::vector<std::size_t> glyphStart(items.size(), 0);
    for (std::size_t i = 0; i < items.size(); ++i) {
        DrawCommand& command = commands[i];
        command.item = items[i].item;
        command.toPixels = items[i].toPixels;
        command.clip = items[i].clip;
        command.glyphs = items[i].glyphs;
        glyphStart[i] = glyphBitmaps_.size();
        Resolve(items[i], command);
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (commands[i].item->kind == DrawKind::Glyphs && commands[i].glyphs && glyphStart[i] < glyphBitmaps_.size()) {
            commands[i].glyphBitmaps = glyphBitmaps_.data() + glyphStart[i];
        }
        painter_.Draw(target, commands[i], target.Bounds());
    }
    keep_.clear();
}

}  // namespace engine
