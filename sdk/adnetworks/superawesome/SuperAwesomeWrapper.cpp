/*
 * Turns the ad layer's load and show requests into calls on the SDK's two ad sets, and turns the
 * SDK's numeric events back into slot state, completion and tracking. SetData must run before
 * Init, which reads the key chosen there and connects the callbacks. A load or show call reports
 * just that work was started; the outcome arrives through OnEvent. The state field and the
 * completed flag tie a running show to the events that end it.
 */
#include "sdk/adnetworks/superawesome/SuperAwesomeWrapper.h"

#include <charconv>
#include <exception>

#include "engine/core/Random.h"
#include "engine/render/Screen.h"
#include "platform/ads/superawesome/SuperAwesomeSdk.h"
#include "sdk/adnetworks/RatedImpression.h"
#include "sdk/ads/AdServices.h"
#include "sdk/ads/AnalyticsHelper.h"
#include "sdk/analytics/PellixListener.h"
#include "sdk/core/AppConfig.h"
#include "sdk/core/PrivacySettings.h"
#include "sdk/core/SDKDebug.h"
#include "sdk/core/WrenLogger.h"

namespace Wrenfield {

using Logging::WrenLogger;
using platform::ads::SuperAwesomeAdSet;
using platform::ads::SuperAwesomeSdk;

namespace {

// Returns at least one piece: an empty text gives one empty piece, and "11;" gives "11" and an
// empty one. SelectKeyForLoad relies on this when it indexes the ids without checking for an empty
// list.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return pieces;
        start = end + 1;
    }
}

// Null means a type this adapter does not serve, so callers check before use. The sets belong to
// the SDK and must not be deleted.
SuperAwesomeAdSet* SetOf(const std::string& type) {
    if (type == AdData::TYPE_INTERSTITIAL) return &SuperAwesomeSdk::Interstitials();
    if (type == AdData::TYPE_VIDEO) return &SuperAwesomeSdk::Videos();
    return nullptr;
}

}  // namespace

void SuperAwesomeWrapper::RegisterAdService() {
    AdServices::RegisterAdService(std::make_shared<SuperAwesomeWrapper>());
}

SuperAwesomeWrapper::SuperAwesomeWrapper() { service_id = SERVICE_SUPER_AWESOME; }

void SuperAwesomeWrapper::Log(const std::string& line) const {
    SDKDebug::Log(SDKDebug::ServiceName::SuperAwesome, line);
}

void SuperAwesomeWrapper::SetData(const AppConfigAdNetwork& entry) {
    AdService::SetData(entry);
    // Missing settings become a default-built object, so the key choice below needs no separate
    // case.
    const AppConfigAdNetworkSettings keys = entry.settings.value_or(AppConfigAdNetworkSettings{});
    // The choice is fixed here until SetData runs again, while PlacementIds checks the age limit
    // on each call.
    app_key = PrivacySettings::age_over_kids_protection_limit() ? keys.key1_no_comp : keys.key1;
}

void SuperAwesomeWrapper::Init() {
    SDKDebug::InitDebugService(SDKDebug::ServiceName::SuperAwesome);
    Log("SuperAwesome: Init");
    // Without a key the method ends before the SDK is started and before STATE_ENABLED is set.
    if (app_key.empty()) return;
    SuperAwesomeSdk::InitSdk(true);
    // Measured once, during Init. A square screen counts as landscape.
    const bool portrait = engine::Screen::Width() < engine::Screen::Height();
    // The callbacks hold a plain this and may stay in the SDK after the adapter is gone. alive_
    // dies with the adapter, so lock() then yields null and the event is dropped instead of
    // reaching a destroyed object.
    std::weak_ptr<bool> alive = alive_;
    SuperAwesomeAdSet& interstitials = SuperAwesomeSdk::Interstitials();
    SuperAwesomeAdSet& videos = SuperAwesomeSdk::Videos();
    for (SuperAwesomeAdSet* set : {&interstitials, &videos}) {
        if (portrait) set->SetOrientationPortrait();
        else set->SetOrientationLandscape();
    }
    interstitials.SetConfigurationProduction();
    interstitials.DisableTestMode();
    interstitials.SetCallback([this, alive](int placement, int event) {
        if (alive.lock()) InterstitialEvent(placement, event);
    });
    videos.SetConfigurationProduction();
    videos.DisableTestMode();
    // With the close button on, a viewer can leave early. If Closed then comes without Ended,
    // completed is still false and AdCompleted receives false.
    if (AppConfig::settings.super_awesome_skipable_ads) videos.EnableCloseButtonWithWarning();
    else videos.DisableCloseButton();
    videos.SetCallback([this, alive](int placement, int event) {
        if (alive.lock()) RewardedVideoEvent(placement, event);
    });
    // Set last, once both sets are configured and their callbacks are in place.
    state = STATE_ENABLED;
}

// Keeps one id per text, in the same order, so the pieces of "11;x;33" become 11, 0, 33.
std::vector<int> SuperAwesomeWrapper::ParseStringArrToIntArr(const std::vector<std::string>& texts) {
    std::vector<int> ids;
    for (const std::string& text : texts) {
        int id = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
        // from_chars accepts no leading space or plus sign and reports overflow, and the end check
        // rejects leftover characters: " 22", "22a" and "3000000000" each become 0.
        ids.push_back(error == std::errc() && end == text.data() + text.size() ? id : 0);
    }
    return ids;
}

// Reads the age limit on each call, so a change applies from the next load or show. The result is
// never empty, because Split returns at least one piece.
std::vector<int> SuperAwesomeWrapper::PlacementIds(const AdData& ad) const {
    const std::string& keys = PrivacySettings::age_over_kids_protection_limit() ? ad.key_no_comp : ad.key;
    return ParseStringArrToIntArr(Split(keys, ';'));
}

// The list size is the upper bound, and the draw has to stay below it to be a valid index: 0, 1 or
// 2 for three ids.
int SuperAwesomeWrapper::SelectKeyForLoad(const AdData& ad) const {
    const std::vector<int> ids = PlacementIds(ad);
    return ids[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(ids.size())))];
}

// Asks about the ids one by one, since the load picked its id at random and did not store it. With
// "11;22;33" and just 22 ready, 11 is passed over and 22 is returned. 0 means that none is ready
// or the type is not served.
int SuperAwesomeWrapper::SelectKeyForShow(const AdData& ad) const {
    SuperAwesomeAdSet* set = SetOf(ad.type);
    if (!set) return 0;
    for (int id : PlacementIds(ad)) {
        if (set->HasAdAvailable(id)) return id;
    }
    return 0;
}

// True means a load was requested, not that an ad arrived. An exception is logged and returned as
// false, like a refusal. The preferences describe banners and are not used for these two types.
bool SuperAwesomeWrapper::LoadAd(const std::shared_ptr<AdData>& ad, const AdPreferences& /*preferences*/) {
    try {
        // A slot that is loading or loaded is refused, so a repeated call starts no second load.
        if (!ad || ad->state != AdData::STATE_EMPTY) return false;
        const int id = SelectKeyForLoad(*ad);
        if (ad->type == AdData::TYPE_INTERSTITIAL) {
            Log("SuperAwesome: Load Interstitial ad with key: " + std::to_string(id));
            SuperAwesomeSdk::Interstitials().Load(id);
        } else if (ad->type == AdData::TYPE_VIDEO) {
            Log("SuperAwesome: Load Video ad with key: " + std::to_string(id));
            SuperAwesomeSdk::Videos().Load(id);
        } else {
            // Leaves before SetStartedLoading, so a slot of another type stays EMPTY.
            return false;
        }
        ad->SetStartedLoading();
        return true;
    } catch (const std::exception& error) {
        WrenLogger::LogError(std::string("SuperAwesome: LoadAd exception: ") + error.what());
        return false;
    }
}

bool SuperAwesomeWrapper::ShowAd(const std::shared_ptr<AdData>& ad) {
    try {
        if (!ad) return false;
        AdService::ShowAd(ad);
        SuperAwesomeAdSet* set = SetOf(ad->type);
        if (!set) return false;
        const int id = SelectKeyForShow(*ad);
        // Also catches the 0 that SelectKeyForShow returns when nothing is ready. SetEmpty raises
        // the failure count and sets the next wait, and puts the slot back in the state LoadAd
        // accepts.
        if (!set->HasAdAvailable(id)) {
            ad->SetEmpty();
            return false;
        }
        const bool interstitial = ad->type == AdData::TYPE_INTERSTITIAL;
        Log(std::string(interstitial ? "SuperAwesome: Show Interstitial ad with key: " : "SuperAwesome: Show Video ad with key: ") +
            std::to_string(id));
        set->Play(id);
        // OnEvent drops FailedToShow, Ended and Closed unless this state is set.
        state = STATE_SHOWING_AD;
        return true;
    } catch (const std::exception& error) {
        WrenLogger::LogError(std::string("SuperAwesome: ShowAd exception: ") + error.what());
        return false;
    }
}

std::optional<ImpressionData> SuperAwesomeWrapper::GetAdImpression(const std::string& adType) const {
    return RatedImpression(*this, adType, "SuperAwesome");
}

// Reports the load of the first slot whose key text contains the id; without a match nothing is
// sent. Success is read from the slot's state at this moment, so OnEvent updates the state before
// calling. A missing reason is sent as an empty text.
void SuperAwesomeWrapper::TrackPellixAdLoadEvent(int placementId, const std::optional<std::string>& failReason) const {
    // The regular key texts are searched, by plain substring, whichever key was loaded.
    const std::string id = std::to_string(placementId);
    for (const auto& ad : ads) {
        if (!ad || ad->key.find(id) == std::string::npos) continue;
        PellixListener::TrackAdLoaded(ad->LoadTimeInMS(), ad->state == AdData::STATE_LOADED, failReason.value_or(""),
                                      ad->attempt, title, ad->type);
        return;
    }
}

void SuperAwesomeWrapper::InterstitialEvent(int placementId, int event) {
    OnEvent(AdData::TYPE_INTERSTITIAL, placementId, event);
}

void SuperAwesomeWrapper::RewardedVideoEvent(int placementId, int event) { OnEvent(AdData::TYPE_VIDEO, placementId, event); }

// Common handler for both sets; type tells which one called. For a video played through, completed
// becomes false at Shown and true at Ended, so Closed passes true to AdCompleted. An interstitial
// has it set at Shown and needs no Ended.
void SuperAwesomeWrapper::OnEvent(const std::string& type, int placementId, int event) {
    const bool interstitial = type == AdData::TYPE_INTERSTITIAL;
    const std::string id = std::to_string(placementId);
    auto log = [this, &id, interstitial](const char* text) {
        Log(std::string(interstitial ? "SuperAwesome: Event Interstitial ad " : "SuperAwesome: Event Video ad ") + text +
            id);
    };
    switch (event) {
        case SuperAwesomeAdSet::Loaded: {
            log("loaded with placement id: ");
            // Just the interstitial report below uses this, so videos skip the lookup.
            const auto impression = interstitial ? GetAdImpression(type) : std::nullopt;
            SetAdLoaded(std::nullopt, type);
            TrackEvent(EVENT_LOADED, location_showing, type, std::nullopt, true);
            // A loaded interstitial counts as an impression for the two outside trackers.
            // Before anything was shown there is no showing location: that report is
            // skipped and the rest goes on.
            if (interstitial && location_showing) {
                AnalyticsHelper::TrackAdImpressions(title, EVENT_SHOW, location_showing, type, impression, 1 | 2);
            }
            TrackPellixAdLoadEvent(placementId, std::nullopt);
            break;
        }
        // Handled like FailedToLoad except for the reason text, which keeps the two apart in the
        // load report.
        case SuperAwesomeAdSet::Empty:
            log("empty with placement id: ");
            SetAdEmpty(std::nullopt, type);
            TrackPellixAdLoadEvent(placementId, "nofill");
            break;
        case SuperAwesomeAdSet::FailedToLoad:
            log("failed to load with placement id: ");
            SetAdEmpty(std::nullopt, type);
            TrackPellixAdLoadEvent(placementId, "failedToLoad");
            break;
        // Marks the slot loaded, but sends no loaded event, impression or load report.
        case SuperAwesomeAdSet::AlreadyLoaded:
            log("already loaded with placement id: ");
            SetAdLoaded(std::nullopt, type);
            break;
        case SuperAwesomeAdSet::Shown: {
            log("shown with placement id: ");
            const auto impression = GetAdImpression(type);
            AdStarted();
            // Interstitials count once shown; videos only once played to their end.
            completed = interstitial;
            TrackEvent(EVENT_SHOW, location_showing, type, impression, !interstitial);
            // The interstitial's show reaches the maker's analytics only.
            if (interstitial) AnalyticsHelper::TrackAdImpressions(title, EVENT_SHOW, location_showing, type, impression, 4);
            break;
        }
        case SuperAwesomeAdSet::FailedToShow:
            // Outside a show there is nothing to complete, so the event is dropped.
            if (state != STATE_SHOWING_AD) return;
            log("failed to show with placement id: ");
            AdCompleted(false);
            break;
        case SuperAwesomeAdSet::Clicked:
            log("clicked with placement id: ");
            TrackEvent(EVENT_CLICK, location_showing, type, std::nullopt, true);
            break;
        case SuperAwesomeAdSet::Ended:
            if (state != STATE_SHOWING_AD) return;
            log("ended with placement id: ");
            if (!interstitial) completed = true;
            break;
        case SuperAwesomeAdSet::Closed:
            if (state != STATE_SHOWING_AD) return;
            log("closed with placement id: ");
            // Passes on the flag as Shown and Ended left it, so a video closed before its end
            // reports false.
            AdCompleted(completed);
            TrackEvent(EVENT_FINISHED, location_showing, type, std::nullopt, true);
            SetAdEmpty(std::nullopt, type);
            break;
        default: break;  // paused, playing
    }
}

}  // namespace Wrenfield
