#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

Bounds WorldBoundsOf(const Rect& local, const Matrix4x4& localToWorld) {
    const Vector3 first = localToWorld.MultiplyPoint3x4({local.x, local.y, 0.0f});
    Bounds bounds(first, Vector3::Zero());
    bounds.Encapsulate(localToWorld.MultiplyPoint3x4({local.x + local.width, local.y, 0.0f}));
    bounds.Encapsulate(localToWorld.MultiplyPoint3x4({local.x, local.y + local.height, 0.0f}));
    bounds.Encapsulate(localToWorld.MultiplyPoint3x4({local.x + local.width, local.y + local.height, 0.0f}));
    return bounds;
}

Bounds SpriteRenderer::GetBounds() const {
    const Rect local{-look_.pivot.x * look_.size.x, -look_.pivot.y * look_.size.y, look_.size.x, look_.size.y};
    return WorldBoundsOf(local, GetTransform().LocalToWorldMatrix());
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
    ApplyMaterial(item);
    if (item.color.a > 0.0f || (item.outlineColor.a > 0.0f && item.outlineWidth > 0.0f)) queue.Add(std::move(item));

    if (look_.label.text.empty()) return;
    DrawItem label = BaseItem();
    label.kind = DrawKind::Text;
    label.text = look_.label.text;
    label.fontSize = look_.label.size;
    label.bold = look_.label.bold;
    label.color = look_.label.color * color_;
    label.size = look_.size;
    label.pivot = look_.pivot;
    label.wrap = true;
    queue.Add(std::move(label));
}

}  // namespace engine
