// PopupController: the base of the popups a PopupsManager shows. A popup is open while its
// object is active; closing raises OnPopupClose and deactivates the object.
//
//   class ShopPopup : public PopupController { ... };
//   popup->popupType = Popups::Shop;
//
// The appear animation, the popup sounds and the dimming overlay come with the popups'
// looks; this is the part the registry relies on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/framework/popups/Popups.h"

class PopupController : public engine::Behaviour {
public:
    Popups popupType = Popups::AdSkipEggHatching;
    engine::Event<> OnPopupClose;
    engine::Event<> OnPopupButtonClick;

    Popups PopupType() const { return popupType; }

    void Close() { OnClose(); }
    // Closes only an open popup.
    void ForceClose() {
        if (GetGameObject().ActiveSelf()) OnClose();
    }
    virtual void OnClose() {
        OnPopupClose.Invoke();
        GetGameObject().SetActive(false);
    }
    virtual void OnButtonClick() { OnPopupButtonClick.Invoke(); }
};
