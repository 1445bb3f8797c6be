/*
 * Draws one texture into a render texture at once, on the calling thread, as a single command
 * without sorting or bands. Blit stretches the source over the whole destination.
 */
#include "engine/render/Graphics.h"

#include "engine/render/ItemPainter.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderTexture.h"

namespace engine {

void Graphics::Blit(const Texture& source, RenderTexture& destination) {
    DrawTexture(destination, {0.0f, 0.0f, static_cast<float>(destination.Width()), static_cast<float>(destination.Height())},
                source);
}

void Graphics::DrawTexture(RenderTexture& destination, const Rect& pixels, const Texture& source, const Color& tint) {
    if (!destination.IsCreated()) destination.Create();
    DrawItem item = DrawItem::TextureItem(&source, {pixels.width, pixels.height}, tint);
    // With the pivot at zero, the translation below places the rectangle's corner, not its middle,
    // at pixels.x and pixels.y.
    item.pivot = {0.0f, 0.0f};
    auto& data = destination.BeginDrawing();
    PixelTarget target{data.data(), destination.Width(), destination.Height()};
    DrawCommand command;
    command.item = &item;
    command.toPixels = Affine2::Translation(pixels.x, pixels.y);
    command.clip = target.Bounds();
    ItemPainter painter;
    painter.Draw(target, command, target.Bounds());
}

}  // namespace engine
