// PopupsManager: the scene's registry of popups, one shown at a time.
//
//   manager->popups = {{"shop", Popups::Shop, shop}, {"games", Popups::Games, games}};
//   manager->Init();
//   PopupsManager::Instance()->ShowPopup(Popups::Shop);
//   ShopPopup* shop = nullptr;
//   if (manager->TryShowPopup(Popups::Shop, shop)) shop->Refresh();
//
// ShowPopup honours CanShowPopup (WatchAdGetCoins always shows), matches the registration
// key and force-closes the others (each open one raises OnHide as it goes), then raises
// OnShow. While it is enabled the manager steps the current tutorial hint aside for as
// long as a popup is open. TryShowPopup<T> ignores CanShowPopup, matches each
// popup's own popupType and class, and deactivates every other popup without its close
// handling.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/framework/input/InputBlocker.h"
#include "game/framework/popups/PopupController.h"

struct PopupKeyValue {
    std::string name;  // a label for editing
    Popups popupType = Popups::AdSkipEggHatching;
    PopupController* popup = nullptr;

    Popups PopupType() const { return popupType; }
    PopupController* Popup() const { return popup; }
};

class PopupsManager : public InputBlocker {
public:
    std::vector<PopupKeyValue> popups;
    std::map<Popups, PopupController*> popupsMap;
    PopupController* activePopup = nullptr;
    PopupController* lastShownPopup = nullptr;  // the popup CloseActivePopup closed last
    bool CanShowPopup = true;
    engine::Event<> OnShow;
    engine::Event<> OnHide;

    static PopupsManager* Instance() { return instance_.Get(); }

    // Builds popupsMap once (each kind once) and makes this the scene's manager.
    void Init();
    bool IsInitialized() const { return initialized_; }
    // While a popup is open the world's touches wait (the input router lists the manager).
    bool IsBlocking() const override { return activePopup != nullptr; }

    PopupController* ShowPopup(Popups popupType);
    // nullptr, logged, for a kind that no pair registers.
    PopupController* GetPopup(Popups type) const;
    // Remembers the open popup as LastShownPopup and closes it (with its sounds).
    void CloseActivePopup();
    PopupController* LastShownPopup() const { return lastShownPopup; }
    void HideAll();

    template <typename T>
    bool TryGetPopupOfType(Popups type, T*& popup) const;
    template <typename T>
    bool TryShowPopup(Popups popupType, T*& popupOfType);

    void Start() override { Init(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnPopupHidden();

    bool initialized_ = false;
    static inline engine::Ref<PopupsManager> instance_;
};

template <typename T>
bool PopupsManager::TryGetPopupOfType(Popups type, T*& popup) const {
    popup = nullptr;
    const auto it = popupsMap.find(type);
    if (it == popupsMap.end()) return false;
    popup = dynamic_cast<T*>(it->second);
    return popup != nullptr;
}

template <typename T>
bool PopupsManager::TryShowPopup(Popups popupType, T*& popupOfType) {
    T* result = nullptr;
    for (const PopupKeyValue& pair : popups) {
        PopupController* popup = pair.popup;
        if (popup == nullptr) continue;
        T* typed = popup->popupType == popupType ? dynamic_cast<T*>(popup) : nullptr;
        if (typed != nullptr) {
            popup->GetGameObject().SetActive(true);
            result = typed;
        } else {
            popup->GetGameObject().SetActive(false);
        }
    }
    // A popup that matched early and was hidden by a later entry of the same object shows.
    if (result != nullptr) result->GetGameObject().SetActive(true);
    activePopup = result;
    popupOfType = result;
    if (result == nullptr) return false;
    OnShow.Invoke();
    return true;
}
