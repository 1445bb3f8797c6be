/*
 * Coordinates the garden's panels through their own events, so a panel that opens itself is
 * handled like one opened from here. OnEnable subscribes to the listed panels, the overlay, the
 * coins bar and the home button, and OnDisable undoes this with the stored ids. An opening panel
 * becomes the current type first and then causes the others to hide; the closing handler compares
 * against that type to tell a replacement from a real close. Start sets the buttons according to
 * the tutorial's state.
 */
#include "game/gardening/ui/GardeningUIManager.h"

#include "game/framework/PlayerDataManager.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/gardening/BackgroundOverlay.h"
#include "game/framework/gardening/GardeningTutorialController.h"
#include "game/gardening/ui/GardeningButtons.h"
#include "game/gardening/ui/InventoryPanel.h"

namespace Gardening::UI {

using Tutorial = GardeningTutorialController;

void GardeningUIManager::Awake() {
    if (coinsBar != nullptr) coinsBar->UpdateCoins(PlayerDataManager::Instance().Coins());
    inventoryPanel = GetGardeningPanel<InventoryPanel>();
    // The recipe panel is found by its type value, not its class. If several match, the last one
    // is kept, whereas GetGardeningPanel returns the first.
    for (GardeningPanel* panel : gardeningPanels) {
        if (panel != nullptr && panel->panelType == GardeningUIPanelType::RecipePanel) recipesPanel = panel;
    }
}

void GardeningUIManager::Start() { DisableButtonsIfTutorialIsActive(); }

void GardeningUIManager::OnEnable() {
    for (GardeningPanel* panel : gardeningPanels) {
        if (panel == nullptr) continue;
        bindings.push_back({panel, panel->OnPanelShow += [this](GardeningPanel& p) { HandlePanelOpened(p); },
                            panel->OnPanelHide += [this](GardeningPanel& p) { HandlePanelClosed(p); }});
    }
    if (!Tutorial::IsTutorialFinished()) {
        tutorialId = Tutorial::OnTutorialFinished += [this] { EnableButtonsAfterTutorialIsFinished(); };
    }
    if (overlay != nullptr) overlayId = overlay->OnOverlayClicked += [this] { CloseActiveUI(); };
    if (coinsBar != nullptr) {
        coinsId = coinsBar->OnCoinsBarClick() += [this] {
            // The callback is tested at click time, so it may be assigned or replaced after
            // OnEnable.
            if (OnCoinsBarClick) OnCoinsBarClick();
        };
    }
    if (btnHome != nullptr) homeId = btnHome->AddTriggerAction([this] { OnHomeButtonClicked.Invoke(); });
}

void GardeningUIManager::OnDisable() {
    // The bindings hold raw panel pointers, so the bound panels must still exist when this runs.
    for (const Binding& binding : bindings) {
        binding.panel->OnPanelShow -= binding.show;
        binding.panel->OnPanelHide -= binding.hide;
    }
    bindings.clear();
    // Zero means no subscription was made, which is the case when the tutorial was already
    // finished in OnEnable.
    if (tutorialId != 0) Tutorial::OnTutorialFinished -= tutorialId;
    tutorialId = 0;
    if (overlay != nullptr) overlay->OnOverlayClicked -= overlayId;
    if (coinsBar != nullptr) coinsBar->OnCoinsBarClick() -= coinsId;
    if (btnHome != nullptr) btnHome->RemoveTriggerAction(homeId);
}

void GardeningUIManager::ShowPanel(GardeningUIPanelType type) {
    for (GardeningPanel* panel : gardeningPanels) {
        if (panel == nullptr) continue;
        if (panel->panelType == type) {
            // Showing a hidden panel raises its event, and HandlePanelOpened hides the other
            // panels before this loop reaches them; the IsHidden() test then skips those.
            panel->ShowPanel();
        } else if (!panel->IsHidden()) {
            panel->HidePanel();
        }
    }
}

void GardeningUIManager::OpenRecipePanel(int) {
    // Opening the recipe panel directly makes it the current type before the others close, so
    // their closing does not fade the overlay. The call below then finds it shown, and the base
    // class raises no second show event.
    if (recipesPanel != nullptr) recipesPanel->ShowPanel();
    ShowPanel(GardeningUIPanelType::RecipePanel);
}

void GardeningUIManager::CloseActiveUI() {
    // Copied because HandlePanelClosed resets the current type to None while the loop is still
    // running.
    const GardeningUIPanelType type = currentShowingPanelType;
    for (GardeningPanel* panel : gardeningPanels) {
        if (panel != nullptr && panel->panelType == type && !panel->IsHidden()) panel->HidePanel();
    }
    if (overlay != nullptr) overlay->DisableOverlay(OVERLAY_FADE_SECONDS);
}

void GardeningUIManager::HandlePanelOpened(GardeningPanel& opened) {
    // Listeners are told before the state below changes, so CurrentShowingPanelType() still gives
    // the previous panel here.
    OnUIPanelShow.Invoke(opened);
    isPanelOpened = true;
    // Must be set before the others are hidden. If the shelf is open and the recipe book opens,
    // the shelf's close then sees RecipePanel as current and returns early.
    currentShowingPanelType = opened.panelType;
    for (GardeningPanel* panel : gardeningPanels) {
        if (panel != nullptr && panel != &opened && !panel->IsHidden()) panel->HidePanel();
    }
    bool withOverlay = false;
    bool hints = false;
    switch (opened.panelType) {
        case GardeningUIPanelType::InventoryPanel: withOverlay = true; break;
        case GardeningUIPanelType::RecipePanel: withOverlay = true; hints = true; break;
        case GardeningUIPanelType::EatingPanel: withOverlay = true; break;
        case GardeningUIPanelType::ToolShopPanel:
        case GardeningUIPanelType::SeedShopPanel: hints = true; break;
        case GardeningUIPanelType::None: break;
    }
    if (withOverlay && overlay != nullptr) overlay->EnableOverlay(OVERLAY_FADE_SECONDS);
    opened.AreHintsEnabled = hints;
}

void GardeningUIManager::HandlePanelClosed(GardeningPanel& closed) {
    closed.AreHintsEnabled = false;
    // A panel closed because another opened is no longer the current one: the overlay
    // stays for the new panel.
    if (closed.panelType != currentShowingPanelType) return;
    // Raised before the reset, so listeners can still read the closing panel's type as the current
    // one.
    OnUIPanelHide.Invoke(closed);
    isPanelOpened = false;
    currentShowingPanelType = GardeningUIPanelType::None;
    if (overlay != nullptr) overlay->DisableOverlay(OVERLAY_FADE_SECONDS);
}

void GardeningUIManager::DisableButtonsIfTutorialIsActive() {
    if (Tutorial::IsTutorialFinished()) {
        if (btnFruits != nullptr) btnFruits->SetAppearedPosition();
        return;
    }
    if (btnHome != nullptr) btnHome->SetDisabled();
    if (btnFruits != nullptr) btnFruits->SetDisabled();
    // When the tutorial's current step is to tap the recipe button, that button has to stay
    // usable.
    if (btnRecipes != nullptr && Tutorial::CurrentTutorialStep() != ClickableObject::GardeningClickableObjectType::RecipesPanelButton) {
        btnRecipes->SetDisabled();
    }
}

void GardeningUIManager::EnableButtonsAfterTutorialIsFinished() {
    if (btnHome != nullptr) btnHome->SetEnabled();
    if (btnFruits != nullptr) btnFruits->SetEnabled();
    if (btnRecipes != nullptr) btnRecipes->SetEnabled();
}

}  // namespace Gardening::UI
