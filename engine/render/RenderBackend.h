// RenderBackend: where the screen's finished picture goes each frame.
//
// Every frame is drawn into CPU memory by the rasterizer (the same pixels for a window,
// a headless run and a test); a back end only shows that picture. OffscreenBackend keeps
// it in memory and is the default; SdlRenderBackend (SdlRenderBackend.h) copies it into a
// window through an SDL2 renderer, hardware or software.
//
//   RenderSystem::SetBackend(std::make_unique<SdlRenderBackend>(sdlRenderer));
//   RenderSystem::Backend().Name();            // "sdl2" or "offscreen"
#pragma once

#include <cstdint>

namespace engine {

class Texture;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* Name() const = 0;
    // True when every frame is shown, so every frame must be drawn.
    virtual bool ShowsFrames() const = 0;
    // The drawable size in pixels, when the back end has a surface of its own.
    virtual bool DrawableSize(int& width, int& height) const {
        (void)width;
        (void)height;
        return false;
    }
    // Shows a finished picture (bottom row first, Screen::Width() x Screen::Height()).
    virtual void Present(const Texture& picture) = 0;
};

// Keeps frames in memory only (RenderSystem::LastFrame).
class OffscreenBackend final : public RenderBackend {
public:
    const char* Name() const override { return "offscreen"; }
    bool ShowsFrames() const override { return false; }
    void Present(const Texture&) override { ++presented_; }
    std::int64_t PresentedFrames() const { return presented_; }

private:
    std::int64_t presented_ = 0;
};

}  // namespace engine
