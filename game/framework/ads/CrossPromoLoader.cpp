/*
 * Shows and hides a scene's panel ad through a singleton kept across scene loads. The static calls
 * do nothing when there is no instance. Showing has to pass CanShowPanelAd, while hiding needs
 * only a panel.
 */
#include "game/framework/ads/CrossPromoLoader.h"

#include "engine/core/Log.h"
#include "sdk/ads/AdServices.h"
#include "sdk/core/SavedData.h"

void CrossPromoLoader::ValidAwake() {
    if (GetTransform().Parent() != nullptr) GetTransform().SetParent(nullptr);
    engine::Object::DontDestroyOnLoad(&GetGameObject());
}

void CrossPromoLoader::ShowPromoPanel(bool autoShow) {
    if (CrossPromoLoader* loader = Instance()) loader->Show(autoShow);
}

void CrossPromoLoader::HidePromoPanel(bool autoShow) {
    if (CrossPromoLoader* loader = Instance()) loader->Hide(autoShow);
}

Wrenfield::PanelAdController* CrossPromoLoader::PanelAd() {
    // Searched for only while the reference is empty, so in a scene without a panel each call
    // searches again.
    if (!panelAd) panelAd = engine::FindObjectOfType<Wrenfield::PanelAdController>();
    return panelAd.Get();
}

bool CrossPromoLoader::CanShowPanelAd() {
    if (PanelAd() == nullptr) {
        engine::Log::Info("Can't show promo panel. Not existing in the current scene");
        return false;
    }
    if (!Wrenfield::AdServices::RewardedAdsEnabled()) {
        engine::Log::Info("Can't show promo panel. No ads");
        return false;
    }
    // totalPlayTime, when set, replaces the saved total. Exactly 60 seconds is enough, 59.9 is
    // not.
    const double played = totalPlayTime ? totalPlayTime() : Wrenfield::SavedData::total_play_time();
    if (played < PLAYTIME_THRESH) {
        engine::Log::Info("Can't show promo panel. Not enough time passed");
        return false;
    }
    return true;
}

void CrossPromoLoader::Show(bool autoShow) {
    // This check also establishes that a panel exists, which the calls on it below rely on.
    if (!CanShowPanelAd()) return;
    engine::Log::Info("Showing panel ad");
    Wrenfield::PanelAdController* panel = PanelAd();
    panel->Show();
    panel->autoShow = autoShow;
    panel->autoClose = true;
}

void CrossPromoLoader::Hide(bool autoShow) {
    Wrenfield::PanelAdController* panel = PanelAd();
    // CanShowPanelAd is not asked here, so a panel can be hidden even when ads are off.
    if (panel == nullptr) return;
    engine::Log::Info("Hiding panel ad");
    panel->Hide();
    panel->autoShow = autoShow;
}
