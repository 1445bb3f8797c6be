/*
 * A panel with three buttons that grows in when shown and shrinks away when hidden. Two of them
 * call goToMainRoom with a different flag, the third hides the panel, and one shared tween handles
 * both directions.
 */
#include "game/gardening/ui/EatingActivityLinkPanel.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/framework/buttons/AnimatableButton.h"

namespace Gardening::UI {

void EatingActivityLinkPanel::Awake() {
    // Saved before the scale is zeroed; the other way round ShowPanel would grow the panel to
    // zero.
    initScale = GetTransform().LocalScale();
    GetTransform().SetLocalScale(engine::Vector3::Zero());
}

void EatingActivityLinkPanel::OnEnable() {
    // goToMainRoom is looked up at the tap, so it may be set after the panel is enabled.
    if (homeButton != nullptr) homeId = homeButton->AddTriggerAction([this] { if (goToMainRoom) goToMainRoom(false); });
    if (confirmButton != nullptr) confirmId = confirmButton->AddTriggerAction([this] { if (goToMainRoom) goToMainRoom(true); });
    if (closeButton != nullptr) closeId = closeButton->AddTriggerAction([this] { HidePanel(); });
}

void EatingActivityLinkPanel::OnDisable() {
    if (homeButton != nullptr) homeButton->RemoveTriggerAction(homeId);
    if (confirmButton != nullptr) confirmButton->RemoveTriggerAction(confirmId);
    if (closeButton != nullptr) closeButton->RemoveTriggerAction(closeId);
}

void EatingActivityLinkPanel::ShowPanel() {
    GardeningPanel::ShowPanel();
    GetGameObject().SetActive(true);
    // A hide still running would pull the scale back down and deactivate the object when it ends.
    scaleTween.Kill();
    scaleTween = engine::Tweens::Scale(GetTransform(), initScale, PANEL_SHOW_ANIMATION_DURATION_SECONDS)
                     .SetEase(engine::Ease::OutBounce);
}

void EatingActivityLinkPanel::HidePanel() {
    GardeningPanel::HidePanel();
    scaleTween.Kill();
    // The object is switched off only after the 0.2 s shrink, which would otherwise not be seen.
    scaleTween = engine::Tweens::Scale(GetTransform(), 0.0f, PANEL_HIDE_ANIMATION_DURATION_SECONDS)
                     .SetEase(engine::Ease::InBack)
                     .OnComplete([this] { GetGameObject().SetActive(false); });
}

}  // namespace Gardening::UI
