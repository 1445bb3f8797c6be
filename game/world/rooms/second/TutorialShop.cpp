/*
 * Fills the scene's shop buttons from a list of kinds and moves the pointer that leads the player
 * to the shop. ShowShop rebuilds the buttons each time it opens the panel, so activeAnimal has to
 * be set before the call. A tap on the working button runs Choose, which closes the panel and then
 * calls onChosen. The tweens are members because each must be killed before its object is reset or
 * animated again.
 */
#include "game/world/rooms/second/TutorialShop.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/sound/SoundController.h"
#include "game/world/creatures/AnimalBalancer.h"
#include "game/world/hub/AnimalSpawnData.h"

bool TutorialShop::IsShown() const { return panel && panel->ActiveSelf(); }

void TutorialShop::ShowShop() {
    RefreshShop();
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayUISound(UISounds::ButtonClick);
    if (panel) panel->SetActive(true);
}

void TutorialShop::RefreshShop() {
    // Without records of its own the shop offers the creatures that can be brought in.
    std::vector<BabyTypes> kinds = animalData;
    // The fallback goes into the local copy and animalData stays empty, so the next refresh reads
    // the available creatures afresh.
    if (kinds.empty()) {
        kinds = AnimalBalancer::Instance().AvailableAnimals;
        std::sort(kinds.begin(), kinds.end());
        // A missing active kind goes to the front, where a short row of buttons cannot cut it off;
        // appended to six kinds it would need a seventh button.
        if (activeAnimal != BabyTypes::None && std::find(kinds.begin(), kinds.end(), activeAnimal) == kinds.end()) {
            kinds.insert(kinds.begin(), activeAnimal);
        }
    }
    buttonPulse_.Kill();
    activeButton_ = nullptr;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        TutorialShopButton& entry = buttons[i];
        if (entry.button == nullptr) continue;
        engine::GameObject& object = entry.button->GetGameObject();
        if (i >= kinds.size()) {
            entry.kind = BabyTypes::None;
            object.SetActive(false);
            continue;
        }
        entry.kind = kinds[i];
        object.SetActive(true);
        if (entry.portrait) {
            const AnimalSpawnData* record = AnimalsSpawnDataset::Game().Find(entry.kind);
            entry.portrait->GetGameObject().SetActive(record != nullptr);
            if (record) entry.portrait->SetLook(record->grownUp);
        }
        // Without the clearing, a second refresh would leave two listeners and one tap would call
        // Choose twice.
        entry.button->onClick.Clear();
        // The pulse killed above may have stopped at any scale between 1 and 0.7.
        object.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        const bool active = entry.kind == activeAnimal;
        for (engine::ui::Image* image : {entry.image, entry.portrait}) {
            if (image == nullptr) continue;
            engine::Color color = image->GetColor();
            color.a = active ? 1.0f : INACTIVE_ALPHA;
            image->SetColor(color);
        }
        if (!active) continue;
        const BabyTypes kind = entry.kind;
        entry.button->onClick += [this, kind] { Choose(kind); };
        activeButton_ = entry.button;
        // As a child of the button the ring shrinks and grows with its pulse.
        if (engine::GameObject* ring = animalHint.Get()) {
            ring->GetTransform().SetParent(&object.GetTransform(), false);
            ring->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
            ring->SetActive(true);
        }
        buttonPulse_ = engine::Tweens::Scale(object.GetTransform(), BUTTON_PULSE_SCALE, 1.0f)
                           .SetLoops(-1, engine::LoopType::Yoyo);
    }
    // Otherwise the ring would stay on the button an earlier refresh gave it.
    if (activeButton_ == nullptr) {
        if (engine::GameObject* ring = animalHint.Get()) ring->SetActive(false);
    }
}

void TutorialShop::Choose(BabyTypes kind) {
    // Closing first lets onChosen open the shop again without Close undoing it.
    Close();
    if (onChosen) onChosen(kind);
}

void TutorialShop::Close() {
    if (panel) panel->SetActive(false);
    // Killed before the scale is reset, or the running tween would overwrite it.
    buttonPulse_.Kill();
    if (activeButton_ != nullptr) activeButton_->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

void TutorialShop::ShowShopHint() {
    engine::GameObject* hint = shopButtonHint.Get();
    if (hint == nullptr) return;
    hint->SetActive(true);
    hintMove_.Kill();
    hintPulse_.Kill();
    engine::ui::RectTransform& rect = engine::ui::RectOf(*hint);
    engine::Vector2 target = rect.AnchoredPosition();
    if (engine::GameObject* button = shopButton.Get()) {
        // Just above the room's shop button, in the button's own anchoring.
        const engine::ui::RectTransform& buttonRect = engine::ui::RectOf(*button);
        // An anchored position counts from the anchors, so the hint takes over the button's; a
        // button at (40, 60) then gives the target (40, 170).
        rect.SetAnchors(buttonRect.AnchorMin(), buttonRect.AnchorMax());
        target = buttonRect.AnchoredPosition() + engine::Vector2{0.0f, HINT_ABOVE_BUTTON};
    }
    // Read after the anchors change, so both ends of the move use the same anchoring.
    const engine::Vector2 from = rect.AnchoredPosition();
    engine::Ref<engine::GameObject> ref(hint);
    hintMove_ = engine::Tweens::Value(0.0f, 1.0f, HINT_MOVE_SECONDS,
                                      [ref, from, target](const float& t) {
                                          if (ref) engine::ui::RectOf(*ref).SetAnchoredPosition(from + (target - from) * t);
                                      })
                    .SetEase(engine::Ease::InOutSine)
                    .OnComplete([this, ref] {
                        if (!ref) return;
                        hintPulse_ = engine::Tweens::Scale(ref->GetTransform(), 1.15f, 0.4f)
                                         .SetLoops(-1, engine::LoopType::Yoyo);
                    });
}

void TutorialShop::HideShopHint() {
    // Stopped before the null check, so they end even when the hint is gone; a move left running
    // would push the hint back towards the button.
    hintMove_.Kill();
    hintPulse_.Kill();
    engine::GameObject* hint = shopButtonHint.Get();
    if (hint == nullptr) return;
    hint->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    engine::ui::RectOf(*hint).SetAnchoredPosition({0.0f, 0.0f});
    hint->SetActive(false);
}
