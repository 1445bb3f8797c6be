/*
 * Sets a uniform scale from the share of canvas width the element leaves free: 800 on a 1000
 * canvas gives 1.2.
 */
#include "game/world/rooms/ScalerUI.h"

#include "engine/core/Transform.h"

void ScalerUI::Scale() {
    if (!canvasTransform || !rectTransform) return;
    const float canvasWidth = canvasTransform->Size().x;
    if (canvasWidth <= 0.0f) return;
    const float f = (canvasWidth - rectTransform->Size().x) / canvasWidth + 1.0f;
    GetTransform().SetLocalScale({f, f, f});
}
