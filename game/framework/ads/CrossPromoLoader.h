// CrossPromoLoader: shows or hides the current scene's cross-promotion panel ad, for the
// controls of the scenes.
//
//   CrossPromoLoader::ShowPromoPanel(true);
//
// The panel shows only when the scene has a panel controller, rewarded ads are available
// and the player has played at least PLAYTIME_THRESH seconds over all runs.
#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "game/framework/singletons/MonoSingleton.h"
#include "sdk/ads/PanelAdController.h"

class CrossPromoLoader : public MonoSingleton<CrossPromoLoader> {
public:
    static constexpr double PLAYTIME_THRESH = 60.0;

    // The total play time over all runs; the saved-data store's by default (tests set it).
    static inline std::function<double()> totalPlayTime;

    static void ShowPromoPanel(bool autoShow);
    static void HidePromoPanel(bool autoShow);

    bool CanShowPanelAd();
    Wrenfield::PanelAdController* PanelAd();

    void Show(bool autoShow);
    void Hide(bool autoShow);

protected:
    void ValidAwake() override;

private:
    engine::Ref<Wrenfield::PanelAdController> panelAd;
};
