// SdlRenderBackend: shows each frame in an SDL2 window. The picture is uploaded into a
// streaming texture and copied over the whole output, with whichever SDL2 renderer the
// window host created (accelerated, or the software one where no GPU is usable).
//
//   SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
//   RenderSystem::SetBackend(std::make_unique<SdlRenderBackend>(r));
//
// The renderer stays owned by the caller and must outlive the back end.
#pragma once

#include "engine/render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlRenderBackend final : public RenderBackend {
public:
    explicit SdlRenderBackend(SDL_Renderer* renderer);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    const char* Name() const override { return "sdl2"; }
    bool ShowsFrames() const override { return renderer_ != nullptr; }
    bool DrawableSize(int& width, int& height) const override;
    void Present(const Texture& picture) override;
    // Whether the SDL2 renderer is the software one.
    bool Software() const;

private:
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
};

}  // namespace engine
