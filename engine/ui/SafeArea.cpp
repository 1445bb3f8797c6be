/*
 * Fits a panel to the device's safe area by writing that area into its anchors as fractions of the
 * screen. Each enabled instance sits in a shared list and applies itself once on enabling;
 * ApplyAll walks that list to refresh them all after the screen changes.
 */
#include "engine/ui/SafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentList.h"

namespace engine::ui {

namespace {

ComponentList<SafeArea>& Areas() {
    return ComponentList<SafeArea>::Shared();
}

}  // namespace

void SafeArea::OnEnable() {
    Areas().Add(this);
    Apply();
}

void SafeArea::OnDisable() { Areas().Remove(this); }

SafeArea::~SafeArea() { Areas().Remove(this); }

void SafeArea::ApplyAll() {
    for (SafeArea* area : Areas().Snapshot()) area->Apply();
}

void SafeArea::Apply() {
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    if (!(width > 0.0f) || !(height > 0.0f)) return;
    const engine::Rect safe = Screen::SafeArea();
    RectTransform& rect = RectOf(GetGameObject());
    // On a screen 1000 wide with a safe area from 50 to 950, the anchors run from 0.05 to 0.95.
    const Vector2 min{safe.XMin() / width, safe.YMin() / height};
    const Vector2 max{safe.XMax() / width, safe.YMax() / height};
    if (rect.AnchorMin() == min && rect.AnchorMax() == max && rect.SizeDelta() == Vector2{} &&
        rect.AnchoredPosition() == Vector2{}) {
        return;
    }
    rect.SetAnchors(min, max);
    rect.SetSizeDelta({});
    rect.SetAnchoredPosition({});
}

}  // namespace engine::ui
