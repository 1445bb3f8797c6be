/*
 * Keeps a panel's hidden flag and raises its show or hide event when that flag really changes.
 */
#include "game/gardening/ui/GardeningPanel.h"

namespace Gardening::UI {

void GardeningPanel::ShowPanel() {
    // Listeners run before the flag flips, so IsHidden() still returns true for them.
    if (isHidden) OnPanelShow.Invoke(*this);
    isHidden = false;
}

void GardeningPanel::HidePanel() {
    if (!isHidden) OnPanelHide.Invoke(*this);
    isHidden = true;
}

void GardeningPanel::Start() {
    if (isHidden) HidePanel();
}

}  // namespace Gardening::UI
