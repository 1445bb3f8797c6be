// ContentStats: the console's "Stats" tab: the ad-service layer's show counters and its
// forced-ad time-out, and a button that shortens the ad timers for testing.
//
//   ContentStats::ForcedAdsTimeoutText(12.3456);   // "Forced Ads Timeout: 12.35"
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Event.h"


namespace Wrenfield::Utils::Debug::Console {

class ContentStats final : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> text_forced_ads_timeout;
    engine::Ref<engine::ui::Text> text_interstitial_show_counter;
    engine::Ref<engine::ui::Text> text_interstitial_video_show_counter;
    engine::Ref<engine::ui::Text> text_rewarded_show_counter;
    engine::Ref<engine::ui::Text> text_total_ads_shown_counter;
    engine::Ref<engine::ui::Text> shortened_timers_text;
    engine::Ref<engine::ui::Button> shortened_timers_button;
    engine::Ref<engine::ui::ScrollRect> scroll_rect;
    bool shortened_timers = false;

    // Connects the widgets once. Awake does it too, but a row or tab made under a hidden
    // parent wakes only when first shown, so its builder calls it at once.
    void Setup();
    void Awake() override { Setup(); }
    void Start() override;
    void OnEnable() override;
    void Update() override;

    void SetInterstitialTimer();
    void UpdateAdStats();

    static std::string ForcedAdsTimeoutText(double seconds);
    bool setUp = false;
};

}  // namespace Wrenfield::Utils::Debug::Console
