/*
 * Fits the object's height, once, to the spread of its content's children, measured by their
 * anchored y alone and not by their own heights.
 */
#include "game/framework/ui/CanvasContainerResize.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Invariant.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

void CanvasContainerResize::Update() {
    // While contentTransform is unset the flag stays false, so the measuring still happens once it
    // is assigned.
    if (_updated || !contentTransform) return;
    // Both ends start at 0: children at -100 and -400 give a range of -400 to 0 and a height of
    // 400, not 300.
    float yMin = 0.0f;
    float yMax = 0.0f;
    for (engine::Transform* child : contentTransform->GetTransform().Children()) {
        auto* rect = child->GetGameObject().GetComponent<engine::ui::RectTransform>();
        if (!rect) continue;
        const float y = rect->AnchoredPosition().y;
        engine::Log::Info("child.anchoredPosition.y " + engine::text::ToString(y));
        yMin = std::min(yMin, y);
        yMax = std::max(yMax, y);
    }
    const float size = yMax - yMin;
    engine::ui::RectTransform& own = engine::ui::RectOf(GetGameObject());
    own.SetSizeDelta({own.SizeDelta().x, size});
    engine::Log::Info("finalSize " + engine::text::ToString(size) + " yMin " + engine::text::ToString(yMin) +
                      " yMax " + engine::text::ToString(yMax));
    _updated = true;
}
