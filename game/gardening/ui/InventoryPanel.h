// InventoryPanel: the fruit shelf. It slides down from the top when its button is tapped
// and shows, per plant kind in catalogue order, the fruit picture and the saved count
// ("x3"); a kind above the saved garden tier shows a padlock instead of its count. Tapping
// a fruit, locked or not, opens the recipe book (the callback gets the fruit's tier).
//
//   shelf->Initialize(dataset.plantDataArray, [ui](int tier) { ui->OpenRecipePanel(tier); });
//   shelf->ChangeState();                  // open when closed, else close
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "game/framework/gardening/GardeningTypes.h"
#include "game/gardening/ui/GardeningPanel.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace Utility {
class AnimatableButton;
}

namespace Gardening::Plants {
class PlantData;
}

namespace Gardening::UI {

class PlantPanelButton;

class GardeningPlantPanelItem : public engine::Behaviour {
public:
    static constexpr const char* TEXT_PREFIX = "x";

    engine::ui::Image* plantImage = nullptr;
    engine::GameObject* disableImage = nullptr;
    engine::ui::Text* amountText = nullptr;
    Utility::AnimatableButton* button = nullptr;

    void Initialize(const Plants::PlantData& data, int amount, int highestUnlockedTier, std::function<void(int)> onClick);
    void EnableItem(bool on);
    void Refresh();
    void UpdateText();

    Plants::GardeningPlantType Type() const { return type; }
    int Amount() const { return amount; }
    bool IsUnlocked() const { return unlocked; }

private:
    Plants::GardeningPlantType type = Plants::GardeningPlantType::none;
    int amount = 0;
    int plantTier = 0;
    bool unlocked = false;
    bool listening = false;
    std::function<void(int)> onItemClick;
};

class InventoryPanel : public GardeningPanel {
public:
    PlantPanelButton* inventoryButton = nullptr;
    engine::ui::RectTransform* plantPanel = nullptr;
    float plantPanelHidePos = 900.0f;
    float plantPanelShowPos = 120.0f;
    float plantPanelShowAnimDuration = 0.5f;
    float plantPanelHideAnimDuration = 0.4f;
    std::vector<GardeningPlantPanelItem*> items;

    InventoryPanel() { panelType = GardeningUIPanelType::InventoryPanel; }

    void Initialize(const std::vector<Plants::PlantData>& plants, std::function<void(int)> onItemClick);
    void RefreshInventory();
    void ChangeState();
    PlantPanelButton* StateButton() const { return inventoryButton; }

    void ShowPanel() override;
    void HidePanel() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Slide(float y, float duration);
    engine::Tween slideTween;
    std::uint64_t buttonClick = 0;
};

}  // namespace Gardening::UI
