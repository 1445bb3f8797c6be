/*
 * Resizes a texture in place: the pixels are applied, drawn into a temporary render texture, and
 * read back once the texture itself has the new size.
 */
#include "game/framework/textures/TextureScaler.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace TextureScaler {

bool Scale(engine::Texture2D& texture, int width, int height, engine::FilterMode mode) {
    // Integer division drops the remainder, so 703 gives 700, while 3 gives 0 and is refused
    // below.
    const int roundedWidth = width / 4 * 4;
    const int roundedHeight = height / 4 * 4;
    if (roundedWidth < 4 || roundedHeight < 4) {
        engine::Log::Error("TextureScaler.Scale: cannot scale to " + std::to_string(width) + " x " +
                           std::to_string(height));
        return false;
    }
    if (!texture.IsReadable()) {
        engine::Log::Error("TextureScaler.Scale: the texture is not readable");
        return false;
    }
    // The filter mode stays on the texture after the call.
    texture.SetFilterMode(mode);
    texture.Apply(true);

    auto target = engine::RenderTexture::GetTemporary(roundedWidth, roundedHeight, 32);
    engine::RenderTexture* previous = engine::RenderTexture::Active();
    engine::RenderTexture::SetActive(target.get());
    target->Clear(engine::Color(0, 0, 0, 0));
    engine::Graphics::Blit(texture, *target);

    texture.Resize(roundedWidth, roundedHeight);
    texture.ReadPixels({0, 0, static_cast<float>(roundedWidth), static_cast<float>(roundedHeight)}, 0, 0, true);
    texture.Apply(true);
    // The earlier target is made active again before the temporary one is released, so a released
    // target is not left active.
    engine::RenderTexture::SetActive(previous);
    engine::RenderTexture::ReleaseTemporary(target);
    return true;
}

}  // namespace TextureScaler
