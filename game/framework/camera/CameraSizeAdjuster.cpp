#include "game/framework/camera/CameraSizeAdjuster.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "game/framework/camera/AspectRatioListener.h"

void CameraSizeAdjuster::Start() {
    if (cam) UpdateCameraSize(cam->Aspect());
    subscription_ = AspectRatio::AspectRatioListener::OnAspectRatioChanged() += [this](float aspect) {
        UpdateCameraSize(aspect);
    };
    subscribed_ = true;
}

void CameraSizeAdjuster::OnDestroy() {
    if (subscribed_) AspectRatio::AspectRatioListener::OnAspectRatioChanged() -= subscription_;
    subscribed_ = false;
}

void CameraSizeAdjuster::UpdateCameraSize(float aspect) {
    if (!cam) return;
    float size = defaultSize;
    const float height = 2.0f * cam->OrthographicSize();
    const float width = height * aspect;
    // Too short: the size that shows exactly minY of height (half of it above and below
    // the centre), never less than the scene's own size.
    if (height < minY) size = std::max(defaultSize, minY / 2.0f);
    if (width < minX && width > 0.0f) {
        const float candidate = minX / width * defaultSize;
        size = std::max(size, candidate);
    }
    cam->SetOrthographicSize(size);
    if (controller) controller->UpdateCamHeightAndWidth(aspect);
}
