// PopupController: the base of the popups a PopupsManager shows. A popup is open while its
// object is active.
//
//   class ShopPopup : public PopupController { ... };
//   popup->popupType = Popups::Shop;
//   popup->OnPopupButtonClick += [] { ... };     // its main button, through ButtonPress
//
// Each time its object becomes active it plays "PopupShow", ends every creature drag and,
// with animateIn, grows from nothing to its full size in 0.3 s (ease-out sine) with the
// dimming overlay just behind it; its scroll view stays still until it has grown. Close
// plays "PopupHide" and "ButtonClick", clears the overlay and runs OnClose, which raises
// OnPopupClose and deactivates the object; ForceClose runs OnClose alone, for an open popup.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/framework/popups/Popups.h"
#include "game/framework/popups/RewardData.h"

class PopupController : public engine::Behaviour {
public:
    static constexpr float APPEAR_ANIM_DURATION = 0.3f;

    // --- set with the scene ---
    engine::ui::ScrollRect* scrollView = nullptr;
    engine::ui::RectTransform* scrollViewContent = nullptr;
    engine::ui::Text* score = nullptr;
    engine::ui::Text* highscore = nullptr;
    engine::ui::Text* coinsCollected = nullptr;
    Popups popupType = Popups::AdSkipEggHatching;
    bool animateIn = true;

    engine::Event<> OnPopupClose;
    engine::Event<> OnPopupButtonClick;
    engine::Transform* popupTransform = nullptr;

    Popups PopupType() const { return popupType; }

    void Close();
    // Closes only an open popup, without sounds; the overlay is left as it is.
    void ForceClose();
    virtual void OnClose();
    // The main button's handler: "ButtonClick", then a privacy popup closes and any other
    // runs OnButtonClick.
    void ButtonPress();
    virtual void OnButtonClick();
    // Writes the three numbers into those of the labels that exist.
    void InitPopupData(const RewardData& data);
    void ResetScale();

    bool IsScrollViewEnabled() const;
    void SetScrollViewEnabled(bool enabled);

    void Awake() override;
    void OnEnable() override;

private:
    void AppearAnimation();
};
