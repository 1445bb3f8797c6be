/*
 * Builds the hints popup from its layout part and lets a caller fill in the pictures for one
 * reward kind. RegisterPrefab ties the builder to the prefab name and must run before the popup is
 * instantiated; the builder stores the images and the button that SetPopup and
 * OnFoodMiniGameButtonClick use later. The close button is wired here, while the restaurant
 * button's event is handed out for the caller to subscribe to.
 */
#include "game/world/eggrewards/EggRewardsHintsController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/prefabs/PrefabLayout.h"

namespace ui = engine::ui;

namespace {

constexpr const char* LAYOUT = "prefabs/EggRewards";

void BuildHintsPopup(engine::GameObject& root) {
    // Held by value, because panel and the later lookups refer into it until the function ends.
    const nlohmann::json layout = PrefabLayout::Part(PrefabLayout::Load(LAYOUT), "hintsPopup");
    const nlohmann::json& panel = PrefabLayout::Part(layout, "panel");
    ui::RectOf(root).SetSizeDelta(PrefabLayout::Vec(panel, "size", {480, 560}));
    root.AddComponent<ui::Image>()->SetLook(PrefabLayout::Look(panel, "look"));
    auto* popup = root.AddComponent<EggRewardsHintsController>();
    popup->popupType = Popups::EggRewardsHints;
    popup->labelImage = PrefabLayout::UiPart("Label", root.GetTransform(), PrefabLayout::Part(layout, "label"))->GetComponent<ui::Image>();
    PrefabLayout::UiPart("Hint", root.GetTransform(), PrefabLayout::Part(layout, "hint"));
    popup->stickerIcon = PrefabLayout::UiPart("Sticker", root.GetTransform(), PrefabLayout::Part(layout, "sticker"))->GetComponent<ui::Image>();
    engine::GameObject* food = PrefabLayout::UiPart("RestaurantButton", root.GetTransform(), PrefabLayout::Part(layout, "foodButton"), true);
    popup->foodMiniGameButton = food->AddComponent<ui::Button>();
    engine::GameObject* close = PrefabLayout::UiPart("CloseButton", root.GetTransform(), PrefabLayout::Part(layout, "closeButton"), true);
    engine::Ref<EggRewardsHintsController> owner = popup;
    // The click does nothing once the popup is gone, since owner is tested first.
    close->AddComponent<ui::Button>()->onClick += [owner] {
        if (owner) owner->Close();
    };
}

}  // namespace

// Gives null when the button is missing, so the result has to be checked before subscribing.
engine::Event<>* EggRewardsHintsController::OnFoodMiniGameButtonClick() {
    ui::Button* button = foodMiniGameButton.Get();
    return button ? &button->onClick : nullptr;
}

void EggRewardsHintsController::SetPopup(const engine::PlaceholderLook& label, const engine::PlaceholderLook& stickerPicture) {
    // Each image is looked up on its own, so a missing one does not stop the other from being set.
    if (ui::Image* image = labelImage.Get()) image->SetLook(label);
    if (ui::Image* image = stickerIcon.Get()) image->SetLook(stickerPicture);
}

void EggRewardsHintsController::RegisterPrefab() {
    if (!engine::Prefabs::Has(PREFAB)) engine::Prefabs::Register(PREFAB, BuildHintsPopup);
}
