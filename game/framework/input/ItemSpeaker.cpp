/*
 * Turns a slot item into a button that stays pressed while its touch record is active.
 */
#include "game/framework/input/ItemSpeaker.h"

#include "game/framework/sound/SoundController.h"
#include "game/framework/ui/UIAnimatedButton.h"

bool ItemSpeaker::IsPressed() const { return btn != nullptr && btn->IsScaling(); }

void ItemSpeaker::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    if (btn != nullptr) btn->SetIsScaling(true);
    // Listeners run before the base stores the touch, so activeTouch is not yet this one.
    onClick.Invoke();
    ItemBehaviour::OnTouch(touch);
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayUISound(UISounds::ButtonClick);
}

void ItemSpeaker::OnTouchEnd(bool force) {
    if (btn != nullptr) btn->SetIsScaling(false);
    ItemBehaviour::OnTouchEnd(force);
}

void ItemSpeaker::Update() {
    // Polls the record's active flag, releasing the button even if OnTouchEnd is not called.
    if (activeTouch == nullptr || activeTouch->active) return;
    if (btn != nullptr) btn->SetIsScaling(false);
    activeTouch = nullptr;
}
