/*
 * Fills the fruit shelf from the plant list and the saved garden data, and slides it in and out.
 * Items are paired with plants by index, and each remembers its plant's type and tier so that it
 * can later refresh itself without the list. A tap on the shelf button toggles the panel; opening
 * rereads tier and counts before the slide starts. Both directions share one tween, so a quick
 * second tap turns the shelf around from where it is.
 */
#include "game/gardening/ui/InventoryPanel.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/buttons/AnimatableButton.h"
#include "game/framework/gardening/GardeningDataManager.h"
#include "game/framework/sound/SoundController.h"
#include "game/gardening/plants/PlantData.h"
#include "game/gardening/ui/GardeningButtons.h"

namespace Gardening::UI {

namespace {
void PlaySound(MinigameSounds sound) {
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayMinigameSound(sound);
}
}  // namespace

// --- one fruit -----------------------------------------------------------------------------

void GardeningPlantPanelItem::Initialize(const Plants::PlantData& data, int count, int highestUnlockedTier,
                                         std::function<void(int)> onClick) {
    type = data.type;
    amount = count;
    plantTier = data.tier;
    onItemClick = std::move(onClick);
    if (plantImage != nullptr) plantImage->SetLook(data.fruitSprite);
    // Initialize may run again on the same item; the flag keeps a second action from being added,
    // which would report one tap twice. The action reads onItemClick and plantTier when tapped, so
    // new values take effect without registering again.
    if (button != nullptr && !listening) {
        listening = true;
        button->AddTriggerAction([this] {
            if (onItemClick) onItemClick(plantTier);
        });
    }
    UpdateText();
    // A plant of the saved tier itself is unlocked: with saved tier 2, tiers up to 2 show their
    // count and tier 3 is locked.
    EnableItem(highestUnlockedTier >= plantTier);
}

void GardeningPlantPanelItem::EnableItem(bool on) {
    unlocked = on;
    if (amountText != nullptr) amountText->GetGameObject().SetActive(on);
    if (disableImage != nullptr) disableImage->SetActive(!on);
}

void GardeningPlantPanelItem::Refresh() {
    // The lock is settled first because the count is reread for unlocked items only; a locked item
    // keeps its earlier amount.
    EnableItem(GardeningDataManager::GetGardeningTier() >= plantTier);
    if (unlocked) {
        amount = GardeningDataManager::GetPlantAmount(type);
        UpdateText();
    }
}

void GardeningPlantPanelItem::UpdateText() {
    if (amountText != nullptr) amountText->SetText(TEXT_PREFIX + std::to_string(amount));
}

// --- the shelf -----------------------------------------------------------------------------

void InventoryPanel::Initialize(const std::vector<Plants::PlantData>& plants, std::function<void(int)> onItemClick) {
    const int tier = GardeningDataManager::GetGardeningTier();
    // Stops at the shorter list, so surplus items or plants are ignored. A null item still uses up
    // its index, which keeps the later pairs aligned.
    for (std::size_t i = 0; i < items.size() && i < plants.size(); ++i) {
        if (items[i] == nullptr) continue;
        items[i]->Initialize(plants[i], GardeningDataManager::GetPlantAmount(plants[i].type), tier, onItemClick);
    }
}

void InventoryPanel::RefreshInventory() {
    for (GardeningPlantPanelItem* item : items) {
        if (item != nullptr) item->Refresh();
    }
}

void InventoryPanel::ChangeState() {
    if (isHidden) {
        ShowPanel();
    } else {
        HidePanel();
    }
}

void InventoryPanel::Slide(float y, float duration) {
    if (plantPanel == nullptr) return;
    // Ends the previous slide so that two tweens do not pull y towards different targets. The new
    // one starts from the current y, and x is read again on each update and kept.
    slideTween.Kill();
    slideTween = engine::Tweens::Property(
                     *plantPanel, [](engine::ui::RectTransform& r) { return r.AnchoredPosition().y; },
                     [](engine::ui::RectTransform& r, float value) {
                         r.SetAnchoredPosition({r.AnchoredPosition().x, value});
                     },
                     y, duration)
                     .SetEase(engine::Ease::InOutBack);
}

void InventoryPanel::ShowPanel() {
    // The base call comes first, so the show event has been raised and the shelf counts as shown
    // before it starts to move.
    GardeningPanel::ShowPanel();
    RefreshInventory();
    Slide(plantPanelShowPos, plantPanelShowAnimDuration);
    PlaySound(MinigameSounds::GardeningFruitShelfOpen);
}

void InventoryPanel::HidePanel() {
    // When the shelf starts out hidden, Start also gets here: the base raises no event then, but
    // the slide and the sound still run.
    GardeningPanel::HidePanel();
    Slide(plantPanelHidePos, plantPanelHideAnimDuration);
    PlaySound(MinigameSounds::GardeningFruitShelfClose);
}

void InventoryPanel::OnEnable() {
    // The id is kept because OnDisable needs it to remove this same action.
    if (inventoryButton != nullptr) buttonClick = inventoryButton->AddTriggerAction([this] { ChangeState(); });
}

void InventoryPanel::OnDisable() {
    if (inventoryButton != nullptr) inventoryButton->RemoveTriggerAction(buttonClick);
}

}  // namespace Gardening::UI
