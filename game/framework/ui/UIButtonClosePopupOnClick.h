// UIButtonClosePopupOnClick: a button handler that hides a PopupBase and plays "ButtonExit".
//
//   button->onClick += [closer] { closer->Close(); };
#pragma once

#include "engine/core/Component.h"
#include "game/framework/popups/PopupBase.h"
#include "game/framework/sound/SoundController.h"

class UIButtonClosePopupOnClick : public engine::Behaviour {
public:
    PopupBase* popup = nullptr;

    void Close() {
        if (popup) popup->Hide();
        if (SoundController* sounds = SoundController::Instance()) sounds->PlayUISound(UISounds::ButtonExit);
    }
};
