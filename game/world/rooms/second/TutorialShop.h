// TutorialShop: the reduced egg shop of the teleport tutorial. It shows one button per
// creature record, and only the active kind's button works (the others are half
// transparent and do nothing); a tap on it closes the shop and hands the kind to
// `onChosen`, which brings that creature into the room. A pointing hint moves over the
// room's shop button while the player is to open the shop.
//
//   shop->SetAvailableAnimal(BabyTypes::fox);
//   shop->onChosen = [](BabyTypes kind) { ... };
//   shop->ShowShopHint();   // the room's shop button opens it with ShowShop
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/framework/BabyTypes.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

struct TutorialShopButton {
    engine::ui::Button* button = nullptr;
    engine::ui::Image* image = nullptr;
    engine::ui::Image* portrait = nullptr;  // the kind's grown creature, drawn (no name)
    BabyTypes kind = BabyTypes::None;
};

class TutorialShop : public engine::Behaviour {
public:
    static constexpr float INACTIVE_ALPHA = 0.5f;
    static constexpr float HINT_MOVE_SECONDS = 1.0f;
    static constexpr float BUTTON_PULSE_SCALE = 0.7f;
    static constexpr float HINT_ABOVE_BUTTON = 110.0f;

    // Scene data.
    std::vector<TutorialShopButton> buttons;
    engine::Ref<engine::GameObject> panel;           // the shop itself
    engine::Ref<engine::GameObject> shopButtonHint;  // the pointer over the room's shop button
    engine::Ref<engine::GameObject> shopButton;      // the room's shop button
    engine::Ref<engine::GameObject> animalHint;      // the ring over the active kind's button
    // The kinds shown, one per button in order (filled by RefreshShop when empty).
    std::vector<BabyTypes> animalData;
    BabyTypes activeAnimal = BabyTypes::None;
    std::function<void(BabyTypes)> onChosen;

    void Initialize() {}
    void ShowShop();
    void RefreshShop();
    void Close();
    void ShowShopHint();
    void HideShopHint();
    void SetAvailableAnimal(BabyTypes kind) { activeAnimal = kind; }
    bool IsShown() const;

private:
    void Choose(BabyTypes kind);
    engine::Tween hintMove_;
    engine::Tween hintPulse_;
    engine::Tween buttonPulse_;
    engine::ui::Button* activeButton_ = nullptr;
};
