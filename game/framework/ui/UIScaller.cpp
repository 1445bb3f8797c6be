/*
 * Sizes a rectangle from the screen's aspect ratio, once at start and again on each change event,
 * until the object is destroyed.
 */
#include "game/framework/ui/UIScaller.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/camera/AspectRatioListener.h"

void UIScaller::Start() {
    if (!rect) rect = GetGameObject().GetComponent<engine::ui::RectTransform>();
    // The handler captures this, so OnDestroy must remove it before the object goes.
    subscription_ = AspectRatio::AspectRatioListener::OnAspectRatioChanged() += [this](float aspect) {
        OnAspectRatioChanged(aspect);
    };
    subscribed_ = true;
    ResizeRect(AspectRatio::AspectRatioListener::CurrentAspectRatio());
}

void UIScaller::OnDestroy() {
    // The flag covers an object destroyed before Start subscribed it.
    if (subscribed_) AspectRatio::AspectRatioListener::OnAspectRatioChanged() -= subscription_;
    subscribed_ = false;
}

void UIScaller::ResizeRect(float aspectRatio) {
    if (!rect) return;
    if (aspectRatio > minAspectRatio) {
        rect->SetSizeDelta(maxSize);
    } else {
        // Both sides shrink by the same factor: a ratio of 1.5 against a minimum of 2 gives 0.75
        // of maxSize.
        rect->SetSizeDelta(maxSize * (aspectRatio / minAspectRatio));
    }
}
