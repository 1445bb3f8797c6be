// GardeningUIManager: the garden's panels, of which at most one is open. Opening one
// hides the others and, for the shelf, the recipe book and the feeding link, fades in the
// tappable overlay behind it; closing the open one fades the overlay out. It also forwards
// the home button and the coins bar, and keeps the home, shelf and recipe buttons
// disabled while the garden tutorial runs.
//
//   ui->OnHomeButtonClicked += [this] { Leave(); };
//   ui->ShowPanel(GardeningUIPanelType::InventoryPanel);
//   ui->CloseActiveUI();                    // what a tap on the overlay does
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/gardening/ui/GardeningPanel.h"

class CoinsBar;

namespace Utility {
class BackgroundOverlay;
}

namespace Gardening::UI {

class GardeningHomeButton;
class GardeningRecipesButton;
class InventoryPanel;
class PlantPanelButton;

class GardeningUIManager : public engine::Behaviour {
public:
    static constexpr float OVERLAY_FADE_SECONDS = 0.45f;

    CoinsBar* coinsBar = nullptr;
    Utility::BackgroundOverlay* overlay = nullptr;
    GardeningHomeButton* btnHome = nullptr;
    GardeningRecipesButton* btnRecipes = nullptr;
    PlantPanelButton* btnFruits = nullptr;
    std::vector<GardeningPanel*> gardeningPanels;

    engine::Event<> OnHomeButtonClicked;
    engine::Event<GardeningPanel&> OnUIPanelShow;
    engine::Event<GardeningPanel&> OnUIPanelHide;
    std::function<void()> OnCoinsBarClick;

    template <class T>
    T* GetGardeningPanel() const {
        for (GardeningPanel* panel : gardeningPanels) {
            if (auto* typed = dynamic_cast<T*>(panel)) return typed;
        }
        return nullptr;
    }

    void ShowPanel(GardeningUIPanelType type);
    // Opens the recipe book; the tier is not used (the shelf's fruits pass it).
    void OpenRecipePanel(int tier);
    void CloseActiveUI();
    bool IsPanelOpened() const { return isPanelOpened; }
    GardeningUIPanelType CurrentShowingPanelType() const { return currentShowingPanelType; }
    InventoryPanel* Inventory() const { return inventoryPanel; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandlePanelOpened(GardeningPanel& panel);
    void HandlePanelClosed(GardeningPanel& panel);
    void DisableButtonsIfTutorialIsActive();
    void EnableButtonsAfterTutorialIsFinished();

    InventoryPanel* inventoryPanel = nullptr;
    GardeningPanel* recipesPanel = nullptr;
    GardeningUIPanelType currentShowingPanelType = GardeningUIPanelType::None;
    bool isPanelOpened = false;
    struct Binding {
        GardeningPanel* panel;
        std::uint64_t show;
        std::uint64_t hide;
    };
    std::vector<Binding> bindings;
    std::uint64_t tutorialId = 0;
    std::uint64_t overlayId = 0;
    std::uint64_t coinsId = 0;
    std::uint64_t homeId = 0;
};

}  // namespace Gardening::UI
