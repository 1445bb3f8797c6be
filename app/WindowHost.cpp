#include "app/WindowHost.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace app {

struct WindowHost::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;

    ~Impl() {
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

    void Present() {
        SDL_SetRenderDrawColor(renderer, 250, 232, 240, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
};

WindowHost::WindowHost() : impl_(std::make_unique<Impl>()) {}
WindowHost::~WindowHost() = default;

bool DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

bool WindowHost::Open(int width, int height, const char* title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::Log::Warning(std::string("No window: ") + SDL_GetError());
        return false;
    }
    impl_->window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_RESIZABLE);
    if (!impl_->window) {
        engine::Log::Warning(std::string("No window: ") + SDL_GetError());
        return false;
    }
    impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!impl_->renderer) impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
    return impl_->renderer != nullptr;
}

void WindowHost::Attach() {
    Impl* impl = impl_.get();
    engine::Engine::Instance().AddSystem(engine::FramePhase::Input, [impl] { impl->PumpEvents(); }, -100);
    engine::Engine::Instance().AddSystem(engine::FramePhase::Render, [impl] { impl->Present(); }, 100);
}

}  // namespace app
