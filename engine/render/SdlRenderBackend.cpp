/*
 * Uploads a finished picture into one streaming texture and presents it through a renderer it
 * borrows. The texture belongs to this object, is created by the first Present and is kept until
 * the picture's size changes. With a null renderer, queries return false and Present does nothing.
 */
#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlRenderBackend::~SdlRenderBackend() {
    if (texture_) SDL_DestroyTexture(texture_);
}

bool SdlRenderBackend::DrawableSize(int& width, int& height) const {
    if (!renderer_) return false;
    // A size of zero counts as a failure, though the outputs may already have been written.
    return SDL_GetRendererOutputSize(renderer_, &width, &height) == 0 && width > 0 && height > 0;
}

bool SdlRenderBackend::Software() const {
    SDL_RendererInfo info{};
    return renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void SdlRenderBackend::Present(const Texture& picture) {
    if (!renderer_) return;
    const int w = picture.Width(), h = picture.Height();
    if (!texture_ || w != textureWidth_ || h != textureHeight_) {
        if (texture_) SDL_DestroyTexture(texture_);
        // RGBA32 names the byte order in memory, which is Color32's on every machine.
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
        textureWidth_ = w;
        textureHeight_ = h;
        // After a failed creation texture_ stays null, so the next Present tries again even at the
        // same size.
        if (!texture_) {
            Log::Error(std::string("Window picture: ") + SDL_GetError());
            return;
        }
    }
    // The last argument is the row pitch in bytes, four per pixel.
    SDL_UpdateTexture(texture_, nullptr, picture.DrawnPixels().data(), w * 4);
    SDL_RenderClear(renderer_);
    // Our rows run bottom to top, SDL's top to bottom.
    SDL_RenderCopyEx(renderer_, texture_, nullptr, nullptr, 0.0, nullptr, SDL_FLIP_VERTICAL);
    SDL_RenderPresent(renderer_);
}

}  // namespace engine
