// EatingActivityLinkPanel: asks, when the player leaves the garden after making a new
// feeding item, whether to go on to the room's feeding activity. Home leaves for the room,
// confirm leaves and opens the feeding activity there, close only hides the panel.
//
//   link->goToMainRoom = [garden](bool toFeeding) { garden->GoToMainRoom(toFeeding); };
#pragma once

#include <functional>

#include "engine/tween/Tween.h"
#include "game/gardening/ui/GardeningPanel.h"

namespace Utility {
class AnimatableButton;
}

namespace Gardening::UI {

class EatingActivityLinkPanel : public GardeningPanel {
public:
    static constexpr float PANEL_SHOW_ANIMATION_DURATION_SECONDS = 0.5f;
    static constexpr float PANEL_HIDE_ANIMATION_DURATION_SECONDS = 0.2f;

    Utility::AnimatableButton* homeButton = nullptr;
    Utility::AnimatableButton* confirmButton = nullptr;
    Utility::AnimatableButton* closeButton = nullptr;
    std::function<void(bool)> goToMainRoom;

    EatingActivityLinkPanel() { panelType = GardeningUIPanelType::EatingPanel; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ShowPanel() override;
    void HidePanel() override;

private:
    engine::Tween scaleTween;
    std::uint64_t homeId = 0, confirmId = 0, closeId = 0;
};

}  // namespace Gardening::UI
