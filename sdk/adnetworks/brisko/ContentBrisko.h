// ContentBrisko: the developer console's "Brisko" tab. It shows which Brisko ads the
// client holds in its cache (green buttons, which show the cached ad straight from the
// client), switches the client's three capping rules, edits the client's ad filters
// and sets or clears its target campaign. BriskoWrapper installs it from the template
// "DebugConsole_ContentBrisko" (layout in assets/DebugConsole_ContentBrisko.json).
//
//   ContentBrisko::RegisterPrefab();          // at load time
//   tab->OnAddFilter();                        // what the "Add filter" button does
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Wrenfield {
class AdData;
}

namespace Wrenfield::Utils::Debug {

class ContentBrisko final : public engine::Behaviour {
public:
    static constexpr const char* PREFAB = "DebugConsole_ContentBrisko";
    static inline const engine::Color successful_message_color{0, 1, 0, 1};
    static inline const engine::Color error_message_color{1, 0, 0, 1};
    static inline const engine::Color cached_color{0, 1, 0, 1};
    static inline const engine::Color not_cached_color{1, 1, 1, 1};

    static void RegisterPrefab();

    engine::Ref<engine::ui::Toggle> campaign_capping_toggle, creative_capping_toggle, game_capping_toggle;
    engine::Ref<engine::ui::InputField> input_ad_filter;
    engine::Ref<engine::ui::Text> ad_filters_list_text;
    engine::Ref<engine::ui::InputField> input_target_campaign;
    engine::Ref<engine::ui::Text> target_campaign_text;
    engine::Ref<engine::ui::Image> cached_interstitial_button_image, cached_interstitial_video_button_image,
        cached_rewarded_video_button_image, cached_playable_button_image;
    engine::Ref<engine::ui::Text> action_message;

    bool ad_services_initialized = false;
    std::vector<std::shared_ptr<AdData>> ads;

    void Start() override;
    void Update() override;

    void OnToggleCampaignCapping(bool on);
    void OnToggleCreativeCapping(bool on);
    void OnToggleGameCapping(bool on);
    void OnClickCachedInterstitialButton();
    void OnClickCachedInterstitialVideoButton();
    void OnClickCachedRewardedVideoButton();
    void OnClickCachedPlayableButton();
    void OnAddFilter();
    void OnRemoveFilter();
    void OnSetTargetCampaign();
    void OnClearTargetCampaign();

    bool ValidateInput(const std::string& input, const std::string& success, const std::string& failure);
    static void UpdateText(engine::ui::Text* text, const std::vector<std::string>& lines);
    void InitCappingToggleState();
    void UpdateCachedButtonsState();

private:
    void SetAdServicesInitialized(bool value);
    void RefreshFilters();
    void RefreshTargetCampaign();
    void Message(const std::string& text, const engine::Color& color);
};

}  // namespace Wrenfield::Utils::Debug
