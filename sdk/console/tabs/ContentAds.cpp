/*
 * Shows the ad slots and privacy flags, and lets a tester show a loaded ad or switch a service on
 * and off. Start puts up a waiting text, and Update polls the configuration and ad service states
 * until WaitingText returns an empty string. It then removes that text and builds one row per
 * entry of AdServices::unique_ads. From there each AdServiceData row refreshes itself every frame
 * from the AdData it shares with the ad services. The privacy flags are refreshed through an event
 * instead, and PrivacyCommand offers them as a text command.
 */
#include "sdk/console/tabs/ContentAds.h"

#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "sdk/ads/AdData.h"
#include "sdk/ads/AdService.h"
#include "sdk/ads/AdServices.h"
#include "sdk/console/tabs/ConsoleFormat.h"
#include "sdk/core/AppConfig.h"
#include "sdk/core/PrivacySettings.h"
#include "sdk/core/SavedData.h"
#include "sdk/core/WrenLogger.h"

namespace Wrenfield::Utils::Debug::Console {

namespace {

const char* Flag(bool value) { return value ? "True" : "False"; }

}  // namespace

void AdServiceData::Setup() {
    if (setUp) return;
    setUp = true;
    if (show_button) show_button->onClick += [this] { ShowAd(); };
    if (toggle_button) toggle_button->onClick += [this] { TogleAdService(); };
}

// The row shares ownership of the slot data, so the pointer stays valid for as long as the row
// holds it. Update and the button handlers do nothing while it is null.
void AdServiceData::Init(const std::shared_ptr<AdData>& ad) {
    ad_data = ad;
    if (title_text && ad_data) title_text->SetText(ContentAds::SlotText(*ad_data));
    // "Show-17-interstitial": a script can tap the show button of one network's slot.
    if (show_button && ad_data) {
        show_button->GetGameObject().SetName("Show-" + std::to_string(ad_data->ad_network_id) + "-" + ad_data->type);
    }
}

void AdServiceData::Update() {
    if (!ad_data) return;
    // The attempts, state and timeout behind this text can change at any time, so it is composed
    // again on each frame.
    if (title_text) title_text->SetText(ContentAds::SlotText(*ad_data));
    if (ad_state_button_text && ad_state_button_image) {
        switch (ad_data->state) {
            case AdData::STATE_EMPTY:
                ad_state_button_text->SetText("Empty");
                ad_state_button_image->SetColor({1, 1, 1, 1});
                break;
            case AdData::STATE_LOADING:
                ad_state_button_text->SetText("Loading");
                ad_state_button_image->SetColor({1, 0.92156863f, 0.015686275f, 1});
                break;
            case AdData::STATE_LOADED:
                ad_state_button_text->SetText("Loaded");
                ad_state_button_image->SetColor({0, 1, 0, 1});
                break;
            // For a state not listed above, the button keeps its last text and colour.
            default: break;
        }
    }
    const auto service = ad_data->ad_service();
    // A slot without a service counts as not enabled, so its button reads "Enable" in red.
    const bool enabled = service && service->state == AdService::STATE_ENABLED;
    if (disable_button_text) disable_button_text->SetText(enabled ? "Disable" : "Enable");
    if (disable_button_image) disable_button_image->SetColor(enabled ? engine::Color(1, 1, 1, 1) : engine::Color(1, 0, 0, 1));
}

void AdServiceData::ShowAd() {
    // The button can be clicked in any state, but only a loaded ad is passed on.
    if (!ad_data || ad_data->state != AdData::STATE_LOADED) return;
    const auto service = ad_data->ad_service();
    // The active service and its location are recorded only after the service accepts the ad; a
    // refusal leaves the previous values in place.
    if (!service || !service->ShowAd(ad_data)) return;
    AdServices::active_service = service;
    service->location_showing = ad_data->ad_location();
}

void AdServiceData::TogleAdService() {
    const auto service = ad_data ? ad_data->ad_service() : nullptr;
    if (!service) return;
    // Any state other than STATE_ENABLED, not just STATE_DISABLED, switches to enabled.
    service->state = service->state == AdService::STATE_ENABLED ? AdService::STATE_DISABLED : AdService::STATE_ENABLED;
}

std::string ContentAds::SlotText(const AdData& ad) {
    const auto service = ad.ad_service();
    // A negative maximum means no limit. With a maximum of 3, attempt 1 leaves 2 loads, and a
    // negative attempt, treated as none made yet, leaves all 3.
    const bool unlimited = ad.max_attempts < 0;
    const std::string most = unlimited ? "unlimited" : std::to_string(ad.max_attempts);
    const std::string left = unlimited          ? "unlimited"
                             : ad.attempt < 0 ? std::to_string(ad.max_attempts)
                                              : std::to_string(ad.max_attempts - ad.attempt);
    std::string next;
    // A slot that is loading or loaded has nothing to wait for. Otherwise the timeout is shown
    // while loads remain, 2.5 as "2.5s"; at attempt 3 of 3 the text is "next session".
    if (ad.state == AdData::STATE_LOADING || ad.state == AdData::STATE_LOADED) {
        next = "0.00s";
    } else if (unlimited || ad.max_attempts - ad.attempt > 0) {
        next = FormatUpToTwoDecimals(ad.preload_timeout) + "s";
    } else {
        next = "next session";
    }
    return (service ? service->title : std::string()) + ", type: " + ad.type + ", max load attempts: " + most +
           ", loads left: " + left + ", next load: " + next + ".";
}

// An empty result is the signal that ends the waiting in Update, so every state that should keep
// the tab waiting must return some text. The ad service state matters only once the configuration
// is loaded.
std::string ContentAds::WaitingText(int appConfigState, int adServicesState) {
    switch (appConfigState) {
        case AppConfig::STATE_LOADING: return "Loading AppConfig...";
        case AppConfig::STATE_LOADED:
            if (adServicesState == AdServices::STATE_ENABLED) return {};
            if (adServicesState == AdServices::STATE_DISABLED) return "Ad services are disabled.";
            return "Loading ad services";
        case AppConfig::STATE_FAILED: return "Failed to load AppConfig.";
        default: return "AppConfig is disabled.";
    }
}

void ContentAds::Awake() {
    // The id doubles as a flag: 0 means not subscribed, so a repeated call adds no second handler.
    if (privacySubscription == 0) privacySubscription = PrivacySettings::OnPrivacySettingsChanged += [this] { UpdateInfo(); };
}

void ContentAds::OnDestroy() {
    if (privacySubscription != 0) PrivacySettings::OnPrivacySettingsChanged -= privacySubscription;
    privacySubscription = 0;
}

void ContentAds::Start() {
    engine::GameObject* text =
        engine::Prefabs::Instantiate(textTemplate, scroll_panel ? &scroll_panel->GetTransform() : nullptr);
    if (text) loadingAppConfigText = text->GetComponentInChildren<engine::ui::Text>(true);
}

void ContentAds::OnEnable() {
    // Connected here and removed in OnDisable, so hiding and showing the tab again does not make
    // one click call EnableAds twice.
    if (enableAdsButton && enableSubscription == 0) enableSubscription = enableAdsButton->onClick += [this] { EnableAds(); };
    if (scroll_rect) scroll_rect->SetHorizontalNormalizedPosition(0.0f);
}

void ContentAds::OnDisable() {
    if (enableAdsButton && enableSubscription != 0) enableAdsButton->onClick -= enableSubscription;
    enableSubscription = 0;
}

void ContentAds::Update() {
    if (!waitingForAppConfig) return;
    const std::string waiting = WaitingText(AppConfig::state(), AdServices::state());
    if (!waiting.empty()) {
        if (loadingAppConfigText) loadingAppConfigText->SetText(waiting);
        return;
    }
    if (loadingAppConfigText) engine::Object::Destroy(&loadingAppConfigText->GetGameObject());
    // Update tests this pointer, so it is cleared along with the destroyed text.
    loadingAppConfigText = nullptr;
    UpdateInfo();
    GenerateAdServicesData();
    // From here on Update returns at once, so the rows are generated a single time and entries
    // added to unique_ads later get none.
    waitingForAppConfig = false;
}

void ContentAds::UpdateInfo() {
    if (!consentAgeInfo) return;
    consentAgeInfo->SetText(std::string("Age over kids protection limit: ") +
                            Flag(PrivacySettings::age_over_kids_protection_limit()) +
                            "\nConsent to collect data: " + Flag(PrivacySettings::consent_to_collect_data()));
}

// The first word is read but not checked. Without a flag the command only reports the values;
// "privacy consent on" saves 1 and then reports. The words are case-sensitive, so "On" is refused.
void ContentAds::PrivacyCommand(const std::string& line) {
    std::istringstream words(line);
    std::string command, flag, value, extra;
    // Words that are not there stay empty. The fourth one exists only to catch surplus input such
    // as "privacy consent on now".
    words >> command >> flag >> value >> extra;
    if (!flag.empty()) {
        const char* key = flag == "age-over" ? PrivacySettings::AGE_OVER_KIDS_PROTECTION_LIMIT_KEY
                          : flag == "consent"  ? PrivacySettings::GAVE_CONSENT_TO_COLLECT_DATA_KEY
                                               : nullptr;
        if (key == nullptr || (value != "on" && value != "off") || !extra.empty()) {
            Logging::WrenLogger::LogError("Wrong format! Use 'privacy age-over on|off' or 'privacy consent on|off'");
            return;
        }
        SavedData::SetInt(key, value == "on" ? 1 : 0);
        // Init has to follow the save, so that it runs with the new value in place before the
        // report below reads the flags.
        PrivacySettings::Init();
    }
    Logging::WrenLogger::Log(std::string("Privacy: age over kids protection limit ") +
                             Flag(PrivacySettings::age_over_kids_protection_limit()) + ", consent to collect data " +
                             Flag(PrivacySettings::consent_to_collect_data()));
}

void ContentAds::EnableAds() { AdServices::set_state(AdServices::STATE_LOADING_CONFIG); }

void ContentAds::GenerateAdServicesData() {
    // An empty template name turns the slot rows off.
    if (slotTemplate.empty()) return;
    for (const auto& ad : AdServices::unique_ads) {
        if (!ad) continue;
        engine::GameObject* row =
            engine::Prefabs::Instantiate(slotTemplate, scroll_panel ? &scroll_panel->GetTransform() : nullptr);
        // Only a row that carries an AdServiceData component is tied to its slot.
        if (AdServiceData* data = row ? row->GetComponent<AdServiceData>() : nullptr) data->Init(ad);
    }
}

void ContentAds::SetLastAdInfo(const std::string& text) {
    if (lastAdInfoText) lastAdInfoText->SetText(text);
}

}  // namespace Wrenfield::Utils::Debug::Console
