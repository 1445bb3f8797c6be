#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/ReadableLabel.h"

namespace engine {

Bounds WorldBoundsOf(const Rect& local, const Matrix4x4& localToWorld) {
    // The box around the four mapped corners: the mapped centre, and per axis the sum of
    // the half sides' absolute contributions. Asked for every renderer every frame.
    const float* m = localToWorld.m;
    const float cx = local.x + local.width * 0.5f, cy = local.y + local.height * 0.5f;
    const float hx = std::fabs(local.width) * 0.5f, hy = std::fabs(local.height) * 0.5f;
    Bounds bounds;
    bounds.center = {m[0] * cx + m[4] * cy + m[12], m[1] * cx + m[5] * cy + m[13], m[2] * cx + m[6] * cy + m[14]};
    bounds.extents = {std::fabs(m[0]) * hx + std::fabs(m[4]) * hy, std::fabs(m[1]) * hx + std::fabs(m[5]) * hy,
                      std::fabs(m[2]) * hx + std::fabs(m[6]) * hy};
    return bounds;
}

Bounds SpriteRenderer::GetBounds() const {
    const Rect local{-look_.pivot.x * look_.size.x, -look_.pivot.y * look_.size.y, look_.size.x, look_.size.y};
    return WorldBoundsOf(local, GetTransform().LocalToWorldMatrix());
}

bool SpriteRenderer::BoundsStamp(std::uint64_t& stamp) const {
    // Both counts only grow, so their sum changes whenever either does.
    stamp = GetTransform().Version() + lookChanges_;
    return true;
}

// Copies of the drawing side by side over the look's rectangle, a whole number of them
// each way; the painter leaves out those off the picture.
void SpriteRenderer::AddTiles(RenderQueue& queue, const DrawItem& whole) const {
    constexpr float MAX_TILES = 4096.0f;
    const float across = std::clamp(std::round(look_.size.x / look_.tile.x), 1.0f, MAX_TILES);
    const float up = std::clamp(std::round(look_.size.y / look_.tile.y), 1.0f, MAX_TILES / across);
    const Vector2 tile{look_.size.x / across, look_.size.y / up};
    const Vector2 corner{-look_.pivot.x * look_.size.x, -look_.pivot.y * look_.size.y};
    for (int j = 0; j < static_cast<int>(up); ++j) {
        for (int i = 0; i < static_cast<int>(across); ++i) {
            DrawItem item = whole;
            item.size = tile;
            item.pivot = {0.0f, 0.0f};
            item.matrix = whole.matrix * Matrix4x4::Translate({corner.x + tile.x * static_cast<float>(i),
                                                               corner.y + tile.y * static_cast<float>(j), 0.0f});
            queue.Add(std::move(item));
        }
    }
}

void SpriteRenderer::Collect(RenderQueue& queue) {
    DrawItem item = BaseItem();
    item.kind = DrawKind::Shape;
    item.shape = look_.shape;
    item.size = look_.size;
    item.pivot = look_.pivot;
    item.cornerRadius = look_.cornerRadius;
    item.color = look_.color * color_;
    item.outlineColor = look_.outlineColor * color_;
    item.outlineWidth = look_.outlineWidth;
    item.flipX = flipX_;
    item.flipY = flipY_;
    item.texture = texture_.get();
    item.uvRect = uv_;
    item.drawing = look_.drawing;
    ApplyMaterial(item);
    if (item.drawing && look_.tile.x > 0.0f && look_.tile.y > 0.0f && item.color.a > 0.0f) {
        AddTiles(queue, item);
    } else if (item.color.a > 0.0f || (item.outlineColor.a > 0.0f && item.outlineWidth > 0.0f)) {
        queue.Add(std::move(item));
    }

    if (look_.label.text.empty()) return;
    DrawItem label = BaseItem();
    label.kind = DrawKind::Text;
    label.text = look_.label.text;
    label.fontSize = look_.label.size;
    label.bold = look_.label.bold;
    const bool plain = !texture_ && !look_.drawing;  // a fill of one colour
    label.color = (plain ? ReadableLabelColor(look_.label.color, look_.color) : look_.label.color) * color_;
    label.size = look_.size;
    label.pivot = look_.pivot;
    label.wrap = true;
    queue.Add(std::move(label));
}

}  // namespace engine
