/*
 * Polls the screen size each frame and raises a static event when width or height differs from the
 * last one seen. ValidAwake makes the first check itself, so the ratio is available before the
 * first Update.
 */
#include "game/framework/camera/AspectRatioListener.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"

namespace AspectRatio {

AspectRatioChangedEvent& AspectRatioListener::OnAspectRatioChanged() {
    // Lives to the end of the process: components still alive at exit unsubscribe from it.
    static auto* event = new AspectRatioChangedEvent();
    return *event;
}

void AspectRatioListener::ValidAwake() {
    GetTransform().SetParent(nullptr);
    engine::Object::DontDestroyOnLoad(&GetGameObject());
    kept_ = true;
    currentWidth = 0;
    currentHeight = 0;
    CheckResolution();
}

void AspectRatioListener::Update() {
    if (kept_) CheckResolution();
}

void AspectRatioListener::CheckResolution() {
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    // Compares sizes, not ratios: going from 1280 x 720 to 1920 x 1080 raises the event although
    // both give 1.78.
    if (width == currentWidth && height == currentHeight) return;
    currentWidth = width;
    currentHeight = height;
    currentAspectRatio_ = height != 0 ? static_cast<float>(width) / static_cast<float>(height) : 0.0f;
    OnAspectRatioChanged()(currentAspectRatio_);
}

}  // namespace AspectRatio
