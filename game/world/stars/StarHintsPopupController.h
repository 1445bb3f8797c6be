// StarHintsPopupController: the star hunt's hints popup. One button moves the room camera
// to a star still hidden in the room, the other opens a mini-game that still holds one;
// each button is off (not interactable, its play mark hidden) when it has nothing to show.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/framework/popups/PopupController.h"

class StarHintsPopupController : public PopupController {
public:
    engine::ui::Button* miniGameHintsButton = nullptr;
    engine::ui::Image* minigamePlayButton = nullptr;
    engine::ui::Button* mapHintsButton = nullptr;
    engine::ui::Image* mapHintsPlayButton = nullptr;

    void ToggleMapButton(bool on) { Toggle(mapHintsButton, mapHintsPlayButton, on); }
    void ToggleMiniGamesButton(bool on) { Toggle(miniGameHintsButton, minigamePlayButton, on); }
    engine::Event<>& OnMapHintClick() { return mapHintsButton ? mapHintsButton->onClick : none_; }
    engine::Event<>& OnMiniGameHintClick() { return miniGameHintsButton ? miniGameHintsButton->onClick : none_; }

private:
    static void Toggle(engine::ui::Button* button, engine::ui::Image* mark, bool on) {
        if (button != nullptr) button->SetInteractable(on);
        if (mark != nullptr) mark->GetGameObject().SetActive(on);
    }
    engine::Event<> none_;
};
