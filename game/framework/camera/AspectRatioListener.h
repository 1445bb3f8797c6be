// AspectRatioListener: watches the screen size and tells its subscribers when the aspect
// ratio (width / height) changes: once per new size, on the first frame that shows it.
// One lives for the whole run (made with the start menu's scene-surviving services).
//
//   auto id = AspectRatio::AspectRatioListener::OnAspectRatioChanged() += [](float aspect) { ... };
//   float now = AspectRatio::AspectRatioListener::CurrentAspectRatio();
//   AspectRatio::AspectRatioListener::OnAspectRatioChanged() -= id;   // in OnDestroy
#pragma once

#include "engine/core/Event.h"
#include "game/framework/singletons/PrivateSingleton.h"

namespace AspectRatio {

using AspectRatioChangedEvent = engine::Event<float>;

class AspectRatioListener : public PrivateSingleton<AspectRatioListener> {
public:
    static AspectRatioChangedEvent& OnAspectRatioChanged();
    // Width over height at the last change (0 before the first).
    static float CurrentAspectRatio() { return currentAspectRatio_; }
    // For tests: as if no size had been seen yet.
    static void ResetCurrentAspectRatio() { currentAspectRatio_ = 0.0f; }

    void Update() override;

    int currentWidth = 0;
    int currentHeight = 0;

protected:
    void ValidAwake() override;

private:
    void CheckResolution();
    static inline float currentAspectRatio_ = 0.0f;
    // Only the listener that was kept watches the screen: a copy that arrives with a new
    // scene lives to the end of its first frame and must not report a "change" then.
    bool kept_ = false;
};

}  // namespace AspectRatio
