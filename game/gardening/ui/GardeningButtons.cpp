#include "game/gardening/ui/GardeningButtons.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace Gardening::UI {

void GardeningColourButton::SetEnabled() {
    if (IsInteractive()) return;
    IsInteractive(true);
    if (buttonImage != nullptr) buttonImage->SetColor(ENABLED_BUTTON_COLOR);
}

void GardeningColourButton::SetDisabled() {
    if (!IsInteractive()) return;
    IsInteractive(false);
    if (buttonImage != nullptr) buttonImage->SetColor(DISABLED_BUTTON_COLOR);
}

void PlantPanelButton::SetEnabled() {
    moveTween.Kill();
    moveTween = engine::Tweens::MoveY(GetTransform(), APPEARED_Y_COORDINATE, MOVE_DURATION_SECONDS)
                    .SetEase(engine::Ease::OutBack)
                    .OnComplete([this] { IsInteractive(true); });
}

void PlantPanelButton::SetDisabled() {
    IsInteractive(false);
    moveTween.Kill();
    moveTween = engine::Tweens::MoveY(GetTransform(), HIDDEN_Y_COORDINATE, MOVE_DURATION_SECONDS).SetEase(engine::Ease::InBack);
}

void PlantPanelButton::SetAppearedPosition() {
    moveTween.Kill();
    engine::Vector3 at = GetTransform().Position();
    at.y = APPEARED_Y_COORDINATE;
    GetTransform().SetPosition(at);
}

}  // namespace Gardening::UI
