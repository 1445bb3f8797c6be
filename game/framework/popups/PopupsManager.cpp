/*
 * Keeps one popup open through ShowPopup and lets the tutorial hints give way to it. A closing
 * popup reports through OnPopupClose to OnPopupHidden, which clears activePopup and raises OnHide.
 * Showing and hiding walk the popups list, while GetPopup reads popupsMap, so Init has to run
 * before it.
 */
#include "game/framework/popups/PopupsManager.h"

#include "engine/core/Log.h"
#include "game/framework/hints/HintManager.h"

void PopupsManager::Init() {
    if (!initialized_) {
        for (const PopupKeyValue& pair : popups) {
            // emplace keeps the first popup of a kind; a second one is logged and ends the
            // filling, so later pairs stay out of the map.
            if (!popupsMap.emplace(pair.popupType, pair.popup).second) {
                engine::Log::Error("PopupsManager: the popup " + EnumName(pair.popupType) + " is registered twice");
                break;
            }
        }
        initialized_ = true;
    }
    instance_ = this;
    if (IsActiveAndEnabled()) OnEnable();  // the list may have been set after the manager woke
}

void PopupsManager::OnEnable() {
    for (const PopupKeyValue& pair : popups) {
        if (pair.popup == nullptr) continue;
        // Init can run OnEnable a second time; without this removal one close would run
        // OnPopupHidden twice.
        pair.popup->OnPopupClose.UnsubscribeAll(this);
        pair.popup->OnPopupClose.Subscribe(this, [this] { OnPopupHidden(); });
    }
    OnShow.UnsubscribeAll(this);
    OnHide.UnsubscribeAll(this);
    OnShow.Subscribe(this, [] { HintManager::HideCurrentHint(); });
    OnHide.Subscribe(this, [] { HintManager::TryShowCurrentHintOrShowEnqueued(); });
}

void PopupsManager::OnDisable() {
    for (const PopupKeyValue& pair : popups) {
        if (pair.popup) pair.popup->OnPopupClose.UnsubscribeAll(this);
    }
    OnShow.UnsubscribeAll(this);
    OnHide.UnsubscribeAll(this);
}

void PopupsManager::OnDestroy() {
    // Another manager may have taken the slot in its own Init, and then it must stay.
    if (instance_.Get() == this) instance_.Reset();
}

void PopupsManager::OnPopupHidden() {
    activePopup = nullptr;
    OnHide.Invoke();
}

PopupController* PopupsManager::ShowPopup(Popups popupType) {
    if (popupType != Popups::WatchAdGetCoins && !CanShowPopup) return nullptr;
    PopupController* found = nullptr;
    for (const PopupKeyValue& pair : popups) {
        if (pair.popupType == popupType) {
            found = pair.popup;
        } else if (pair.popup) {
            pair.popup->ForceClose();
        }
    }
    // Set after the loop, because each ForceClose of an open popup can reach OnPopupHidden, which
    // clears activePopup.
    activePopup = found;
    if (found == nullptr) return nullptr;
    found->GetGameObject().SetActive(true);
    OnShow.Invoke();
    return found;
}

PopupController* PopupsManager::GetPopup(Popups type) const {
    const auto it = popupsMap.find(type);
    if (it == popupsMap.end()) {
        engine::Log::Error("PopupsManager: no popup of type " + EnumName(type) + " is registered");
        return nullptr;
    }
    return it->second;
}

void PopupsManager::CloseActivePopup() {
    // Copied first, since Close leads to OnPopupHidden and that clears activePopup.
    lastShownPopup = activePopup;
    if (activePopup) activePopup->Close();
    activePopup = nullptr;
}

void PopupsManager::HideAll() {
    for (const PopupKeyValue& pair : popups) {
        if (pair.popup) pair.popup->ForceClose();
    }
}
