// Graphics: immediate drawing of a texture into a render texture, outside any camera:
// resampling a picture to another size, copying one render texture into another.
//
//   auto target = std::make_shared<RenderTexture>(512, 512);
//   target->Clear(Color::Clear());
//   source->SetFilterMode(FilterMode::Bilinear);
//   Graphics::Blit(*source, *target);                          // stretched over all of it
//   Graphics::DrawTexture(*target, {0, 0, 256, 256}, *icon);   // into a pixel rectangle
//
// The source is sampled at the centres of the target's pixels with its own filter mode
// and blended over what is there (straight alpha, so over transparent texels the
// source's colours are kept as they are).
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

class RenderTexture;
class Texture;

class Graphics {
public:
    static void Blit(const Texture& source, RenderTexture& destination);
    // `pixels` is in the destination's pixels, origin bottom-left; `tint` multiplies.
    static void DrawTexture(RenderTexture& destination, const Rect& pixels, const Texture& source,
                            const Color& tint = Color::White());
};

}  // namespace engine
