#include "app/WindowHost.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"

namespace app {
namespace {

// A window nobody watches: no frame is drawn for it alone. The frames a check asks for
// (a screenshot, and the pixels read from it) are still drawn, and shown in the window.
class ChecksOnlyBackend final : public engine::RenderBackend {
public:
    explicit ChecksOnlyBackend(std::unique_ptr<engine::RenderBackend> shown) : shown_(std::move(shown)) {}
    const char* Name() const override { return shown_->Name(); }
    bool ShowsFrames() const override { return false; }
    bool DrawableSize(int& width, int& height) const override { return shown_->DrawableSize(width, height); }
    void Present(const engine::Texture& picture) override { shown_->Present(picture); }

private:
    std::unique_ptr<engine::RenderBackend> shown_;
};

}  // namespace

struct WindowHost::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool attached = false;

    ~Impl() {
        if (attached) engine::RenderSystem::SetBackend(nullptr);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (window || renderer) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void PumpEvents() {
        engine::Engine& engine = engine::Engine::Instance();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) engine.RequestQuit();
            if (event.type != SDL_WINDOWEVENT) continue;
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: engine.SetFocused(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: engine.SetFocused(false); break;
                case SDL_WINDOWEVENT_MINIMIZED: engine.SetPaused(true); break;
                case SDL_WINDOWEVENT_RESTORED: engine.SetPaused(false); break;
                default: break;
            }
        }
    }

};

WindowHost::WindowHost() : impl_(std::make_unique<Impl>()) {}
WindowHost::~WindowHost() = default;

bool DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

bool WindowHost::Open(int width, int height, const char* title, bool vsync) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::Log::Warning(std::string("No window: ") + SDL_GetError());
        return false;
    }
    // SDL takes its offscreen or dummy driver when the display cannot be opened: the game
    // then runs, but nothing is shown, which a person at the screen should be told.
    if (const char* driver = SDL_GetCurrentVideoDriver();
        driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) {
        engine::Log::Warning(std::string("The display could not be opened; SDL uses its '") + driver +
                             "' video driver, so no window is shown");
    }
    impl_->window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_RESIZABLE);
    if (!impl_->window) {
        engine::Log::Warning(std::string("No window: ") + SDL_GetError());
        return false;
    }
    impl_->renderer = SDL_CreateRenderer(impl_->window, -1, vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (!impl_->renderer) impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
    return impl_->renderer != nullptr;
}

void WindowHost::Attach(bool watched) {
    Impl* impl = impl_.get();
    engine::Engine::Instance().AddSystem(engine::FramePhase::Input, [impl] { impl->PumpEvents(); }, -100);
    // The render system draws each shown frame and hands the picture to the window.
    auto backend = std::make_unique<engine::SdlRenderBackend>(impl->renderer);
    if (watched) {
        engine::RenderSystem::SetBackend(std::move(backend));
    } else {
        engine::RenderSystem::SetBackend(std::make_unique<ChecksOnlyBackend>(std::move(backend)));
    }
    impl->attached = true;
}

}  // namespace app

// Last: the X11 headers it pulls in define macros (None, Status...) that clash with our names.
#include <SDL_syswm.h>

namespace app {

unsigned long WindowHost::X11Id() const {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (impl_->window && SDL_GetWindowWMInfo(impl_->window, &info) && info.subsystem == SDL_SYSWM_X11) {
        return static_cast<unsigned long>(info.info.x11.window);
    }
#endif
    return 0;
}

void WindowHost::Sizes(int& width, int& height, int& pixelWidth, int& pixelHeight) const {
    width = height = pixelWidth = pixelHeight = 0;
    if (!impl_->window) return;
    SDL_GetWindowSize(impl_->window, &width, &height);
    pixelWidth = width;
    pixelHeight = height;
    if (impl_->renderer) SDL_GetRendererOutputSize(impl_->renderer, &pixelWidth, &pixelHeight);
}

}  // namespace app
