#include "engine/ui/RawImage.h"

namespace engine::ui {

void RawImage::Draw(RenderQueue& queue, const DrawItem& placement, const Color& tint) {
    DrawItem item = placement;
    item.color = DrawColor() * tint;
    if (item.color.a <= 0.0f) return;
    if (texture_) {
        item.kind = DrawKind::Texture;
        item.texture = texture_;
        item.uvRect = uvRect_;
    } else {
        item.kind = DrawKind::Shape;  // no texture: a plain rectangle, as a white picture would be
        item.shape = Shape::Rectangle;
    }
    queue.Add(std::move(item));
}

}  // namespace engine::ui
