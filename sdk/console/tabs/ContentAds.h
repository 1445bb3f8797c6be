// ContentAds: the console's "Ads" tab. It waits for the app configuration and the
// ad-service layer, then shows the privacy flags, the last completed ad and one row
// (AdServiceData) per ad slot with its load state and budget, a button that shows the
// loaded ad and one that switches its network on or off. A button restarts the layer.
//
//   ContentAds::SlotText(ad);   // "Test, type: video, max load attempts: 3, loads left: 0, next load: next session."
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Event.h"


namespace Wrenfield {
class AdData;
}

namespace Wrenfield::Utils::Debug::Console {

class AdServiceData final : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> title_text;
    engine::Ref<engine::ui::Image> ad_state_button_image;
    engine::Ref<engine::ui::Text> ad_state_button_text;
    engine::Ref<engine::ui::Text> disable_button_text;
    engine::Ref<engine::ui::Image> disable_button_image;
    engine::Ref<engine::ui::Button> show_button;
    engine::Ref<engine::ui::Button> toggle_button;
    std::shared_ptr<AdData> ad_data;

    // Connects the widgets once. Awake does it too, but a row or tab made under a hidden
    // parent wakes only when first shown, so its builder calls it at once.
    void Setup();
    void Awake() override { Setup(); }
    void Update() override;

    void Init(const std::shared_ptr<AdData>& ad);
    void ShowAd();
    void TogleAdService();
    bool setUp = false;
};

class ContentAds final : public engine::Behaviour {
public:
    static constexpr const char* SLOT_TEMPLATE = "DebugConsole_AdServiceData";
    static constexpr const char* TEXT_TEMPLATE = "DebugConsole_Text";

    std::string slotTemplate = SLOT_TEMPLATE;
    std::string textTemplate = TEXT_TEMPLATE;
    engine::Ref<engine::GameObject> scroll_panel;
    engine::Ref<engine::ui::ScrollRect> scroll_rect;
    engine::Ref<engine::ui::Text> lastAdInfoText;
    engine::Ref<engine::ui::Text> consentAgeInfo;
    engine::Ref<engine::ui::Button> enableAdsButton;
    engine::Ref<engine::ui::Text> loadingAppConfigText;
    bool waitingForAppConfig = true;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    // Rewrites the privacy line; it follows every change of the privacy settings.
    void UpdateInfo();
    void EnableAds();
    void GenerateAdServicesData();
    void SetLastAdInfo(const std::string& text);

    // The row text of one slot.
    static std::string SlotText(const AdData& ad);
    // The waiting text for the configuration's and the layer's states; empty once both
    // are ready (configuration loaded, layer enabled).
    static std::string WaitingText(int appConfigState, int adServicesState);

    // The console command "privacy": "privacy age-over on|off" and "privacy consent on|off"
    // write the saved flag and read the privacy settings again, as a start would; with no
    // words it logs the flags.
    static void PrivacyCommand(const std::string& line);

private:
    engine::SubscriptionId enableSubscription = 0;
    engine::SubscriptionId privacySubscription = 0;
};

}  // namespace Wrenfield::Utils::Debug::Console
