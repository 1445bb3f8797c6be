/*
 * Builds the tab from its registered prefab, wires its widgets to the Brisko client and keeps the
 * cached-ad buttons coloured. The prefab builder attaches the component, looks up the nodes by
 * name and subscribes the handlers; Start then fills the texts and toggles. Update polls the
 * ad-service layer's flag: when it rises, the Brisko ads are collected, and while it stays up the
 * buttons are repainted from them. Capping switches and cached shows go to the client instance,
 * while filters and target campaign use static calls whose answers come back through callbacks. A
 * node missing from the layout leaves an empty reference, which the code tests before use.
 */
#include "sdk/adnetworks/brisko/ContentBrisko.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/ui/Button.h"
#include "sdk/adnetworks/brisko/Brisko.h"
#include "sdk/ads/AdData.h"
#include "sdk/ads/AdService.h"
#include "sdk/ads/AdServices.h"
#include "sdk/console/ui/ConsoleUi.h"
#include "sdk/core/AppConfig.h"

namespace Wrenfield::Utils::Debug {
namespace {

using Console::ConsoleUi;
using Wrenfield::Ads::Brisko;

// Drops the request without a message when there is no client instance, so a toggle or cached-ad
// button pressed that early has no effect on the client.
template <typename Fn>
void WithClient(Fn&& fn) {
    if (Brisko* client = Brisko::instance()) fn(*client);
}

// A toggle on the node `name`: its child "Check" is the mark shown while on.
engine::ui::Toggle* ToggleOf(engine::GameObject& root, std::string_view name) {
    // A missing node yields null, so RegisterPrefab must test the toggle before subscribing to it.
    engine::GameObject* object = ConsoleUi::Find(root, name);
    if (!object) return nullptr;
    auto* toggle = object->AddComponent<engine::ui::Toggle>();
    // Without a "Check" child the toggle is still returned, just with no mark to show its state.
    if (auto* check = ConsoleUi::Part<engine::ui::Image>(*object, "Check")) toggle->SetGraphic(check);
    return toggle;
}

// A missing button means the action is never attached. The actions hold the tab as a raw pointer,
// which relies on the buttons and the tab component living under the same root.
void OnClick(engine::GameObject& root, std::string_view name, std::function<void()> action) {
    if (auto* button = ConsoleUi::Part<engine::ui::Button>(root, name)) button->onClick += std::move(action);
}

}  // namespace

// Stores a builder under the PREFAB name. The layout is applied to the root before anything else,
// because the lookups that follow search that tree by node name.
void ContentBrisko::RegisterPrefab() {
    engine::Prefabs::Register(PREFAB, [](engine::GameObject& root) {
        ConsoleUi::Apply(ConsoleUi::Asset(PREFAB), root);
        auto* tab = root.AddComponent<ContentBrisko>();
        tab->campaign_capping_toggle = ToggleOf(root, "CampaignCapping");
        tab->creative_capping_toggle = ToggleOf(root, "CreativeCapping");
        tab->game_capping_toggle = ToggleOf(root, "GameCapping");
        tab->input_ad_filter = ConsoleUi::Part<engine::ui::InputField>(root, "FilterInput");
        tab->ad_filters_list_text = ConsoleUi::Part<engine::ui::Text>(root, "Filters");
        tab->input_target_campaign = ConsoleUi::Part<engine::ui::InputField>(root, "CampaignInput");
        tab->target_campaign_text = ConsoleUi::Part<engine::ui::Text>(root, "TargetCampaign");
        // The four cached-ad nodes are looked up twice under the same names: here for the image
        // that UpdateCachedButtonsState tints, and further down for the button that takes the
        // click. Renaming a node in the layout breaks both.
        tab->cached_interstitial_button_image = ConsoleUi::Part<engine::ui::Image>(root, "CachedInterstitial");
        tab->cached_interstitial_video_button_image = ConsoleUi::Part<engine::ui::Image>(root, "CachedInterstitialVideo");
        tab->cached_rewarded_video_button_image = ConsoleUi::Part<engine::ui::Image>(root, "CachedRewardedVideo");
        tab->cached_playable_button_image = ConsoleUi::Part<engine::ui::Image>(root, "CachedPlayable");
        tab->action_message = ConsoleUi::Part<engine::ui::Text>(root, "ActionMessage");

        if (tab->campaign_capping_toggle) tab->campaign_capping_toggle->onValueChanged += [tab](bool on) { tab->OnToggleCampaignCapping(on); };
        if (tab->creative_capping_toggle) tab->creative_capping_toggle->onValueChanged += [tab](bool on) { tab->OnToggleCreativeCapping(on); };
        if (tab->game_capping_toggle) tab->game_capping_toggle->onValueChanged += [tab](bool on) { tab->OnToggleGameCapping(on); };
        OnClick(root, "CachedInterstitial", [tab] { tab->OnClickCachedInterstitialButton(); });
        OnClick(root, "CachedInterstitialVideo", [tab] { tab->OnClickCachedInterstitialVideoButton(); });
        OnClick(root, "CachedRewardedVideo", [tab] { tab->OnClickCachedRewardedVideoButton(); });
        OnClick(root, "CachedPlayable", [tab] { tab->OnClickCachedPlayableButton(); });
        OnClick(root, "AddFilter", [tab] { tab->OnAddFilter(); });
        OnClick(root, "RemoveFilter", [tab] { tab->OnRemoveFilter(); });
        OnClick(root, "SetCampaign", [tab] { tab->OnSetTargetCampaign(); });
        OnClick(root, "ClearCampaign", [tab] { tab->OnClearTargetCampaign(); });
    });
}

// Leaves the ad list empty until Update sees the services' flag rise. The texts are requested here
// and arrive through callbacks.
void ContentBrisko::Start() {
    ads.clear();
    RefreshTargetCampaign();
    RefreshFilters();
    InitCappingToggleState();
}

// Polling replaces a subscription to cache changes: a changed is_ad_cached shows up at the next
// Update.
void ContentBrisko::Update() {
    SetAdServicesInitialized(AdServices::ad_services_initialized);
    if (ad_services_initialized) UpdateCachedButtonsState();
}

// Acts on changes of the flag alone, so the list is built once per rise rather than at each
// Update. False to true clears and refills it; true to false keeps the old entries, but Update
// stops painting from them until the next rise.
void ContentBrisko::SetAdServicesInitialized(bool value) {
    if (value == ad_services_initialized) return;
    if (value) {
        ads.clear();
        for (const auto& ad : AdServices::unique_ads) {
            // Null ads and ads without a service are skipped, and ads of other networks are
            // filtered out by service id. The list shares ownership of what it keeps.
            const auto service = ad ? ad->ad_service() : nullptr;
            if (service && service->service_id == AdService::SERVICE_BRISKO) ads.push_back(ad);
        }
    }
    ad_services_initialized = value;
}

// The new state goes to the client; this handler does not write it to AppConfig::settings, which
// is where InitCappingToggleState reads the starting position.
void ContentBrisko::OnToggleCampaignCapping(bool on) { WithClient([on](Brisko& c) { c.SetCampaignCappingState(on); }); }
void ContentBrisko::OnToggleCreativeCapping(bool on) { WithClient([on](Brisko& c) { c.SetCreativeCappingState(on); }); }
void ContentBrisko::OnToggleGameCapping(bool on) { WithClient([on](Brisko& c) { c.SetGameCappingState(on); }); }
void ContentBrisko::OnClickCachedInterstitialButton() { WithClient([](Brisko& c) { c.ShowCachedInterstitial(); }); }
void ContentBrisko::OnClickCachedInterstitialVideoButton() { WithClient([](Brisko& c) { c.ShowCachedInterstitialVideo(); }); }
void ContentBrisko::OnClickCachedRewardedVideoButton() { WithClient([](Brisko& c) { c.ShowCachedRewardedVideo(); }); }
void ContentBrisko::OnClickCachedPlayableButton() { WithClient([](Brisko& c) { c.ShowCachedPlayable(); }); }

// A missing input field reads as empty text and ends in the error message. ValidateInput posts its
// message before the client call, so success means the input was accepted. The filter is passed as
// typed, with surrounding spaces kept, and the list is read again even after a rejected input.
void ContentBrisko::OnAddFilter() {
    const std::string filter = input_ad_filter ? input_ad_filter->GetText() : std::string();
    if (ValidateInput(filter, "Successfully added filter.", "Ad Filter cannot be empty.")) Brisko::AddFilter(filter);
    RefreshFilters();
}

void ContentBrisko::OnRemoveFilter() {
    const std::string filter = input_ad_filter ? input_ad_filter->GetText() : std::string();
    if (ValidateInput(filter, "Successfully removed filter.", "Ad Filter cannot be empty.")) Brisko::RemoveFilter(filter);
    RefreshFilters();
}

void ContentBrisko::OnSetTargetCampaign() {
    const std::string campaign = input_target_campaign ? input_target_campaign->GetText() : std::string();
    if (ValidateInput(campaign, "Successfully set the target campaign.", "Ad Campaign cannot be empty.")) {
        Brisko::SetTargetAdCampaign(campaign);
    }
    RefreshTargetCampaign();
}

// Takes nothing from the input field, so it posts its message directly instead of going through
// ValidateInput.
void ContentBrisko::OnClearTargetCampaign() {
    Brisko::SetTargetAdCampaign("");
    Message("Cleared target ad campaign.", successful_message_color);
    RefreshTargetCampaign();
}

bool ContentBrisko::ValidateInput(const std::string& input, const std::string& success, const std::string& failure) {
    // all_of is true for an empty range, so no text and "   " both count as blank, while " a"
    // passes. The unsigned char parameter matters: isspace is undefined for negative values, which
    // bytes of non-ASCII text can be where char is signed.
    const bool blank = std::all_of(input.begin(), input.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    if (blank) {
        Message(failure, error_message_color);
        return false;
    }
    Message(success, successful_message_color);
    return true;
}

// Each line gets its own line break, the last included: "a" and "b" become "a\nb\n". An empty list
// clears the text.
void ContentBrisko::UpdateText(engine::ui::Text* text, const std::vector<std::string>& lines) {
    if (!text) return;
    std::string joined;
    for (const auto& line : lines) joined += line + "\n";
    text->SetText(joined);
}

// Sets the toggles without notifying; otherwise onValueChanged would run the handlers and send the
// configured values to the client as if someone had switched them.
void ContentBrisko::InitCappingToggleState() {
    const AppConfigSettings& s = AppConfig::settings;
    if (campaign_capping_toggle) campaign_capping_toggle->SetIsOnWithoutNotify(s.brisko_capping_campaign_capping_enabled);
    if (creative_capping_toggle) creative_capping_toggle->SetIsOnWithoutNotify(s.brisko_capping_creative_capping_enabled);
    if (game_capping_toggle) game_capping_toggle->SetIsOnWithoutNotify(s.brisko_capping_game_capping_enabled);
}

void ContentBrisko::UpdateCachedButtonsState() {
    for (const auto& ad : ads) {
        if (!ad) continue;
        const engine::Color& color = ad->is_ad_cached ? cached_color : not_cached_color;
        // The two video kinds share one supply, so an ad of either kind paints both buttons. Ads
        // later in the list paint over earlier ones of the same group.
        if (ad->type == AdData::TYPE_INTERSTITIAL_VIDEO || ad->type == AdData::TYPE_VIDEO) {
            if (cached_interstitial_video_button_image) cached_interstitial_video_button_image->SetColor(color);
            if (cached_rewarded_video_button_image) cached_rewarded_video_button_image->SetColor(color);
        } else if (ad->type == AdData::TYPE_INTERSTITIAL) {
            if (cached_interstitial_button_image) cached_interstitial_button_image->SetColor(color);
        } else if (ad->type == AdData::TYPE_PLAYABLE) {
            if (cached_playable_button_image) cached_playable_button_image->SetColor(color);
        }
    }
}

void ContentBrisko::RefreshFilters() {
    // The answer may come after the tab is gone, so the callback holds an engine reference and
    // tests it instead of using a bare this.
    engine::Ref<ContentBrisko> self = this;
    Brisko::GetFilters([self](std::vector<std::string> filters) {
        if (self) UpdateText(self->ad_filters_list_text.Get(), filters);
    });
}

void ContentBrisko::RefreshTargetCampaign() {
    engine::Ref<ContentBrisko> self = this;
    Brisko::GetTargetAdCampaign([self](std::string campaign) {
        if (self) UpdateText(self->target_campaign_text.Get(), {campaign});
    });
}

void ContentBrisko::Message(const std::string& text, const engine::Color& color) {
    if (!action_message) return;
    action_message->SetText(text);
    action_message->SetColor(color);
}

}  // namespace Wrenfield::Utils::Debug
