/*
 * Stands between the ad-service layer and one ad object per format, passing each load or show on
 * by the ad's type. SetData has to run before Init, since Init starts the SDK with the stored
 * application key, and the ad units are read when the start succeeds. The format objects stay null
 * until OnInitSucceeded builds them, so each use of them checks for null first. The callbacks
 * given to the SDK capture a raw `this` along with a weak copy of alive_, and do nothing once the
 * adapter is gone.
 */
#include "sdk/adnetworks/ironsource/IronSourceWrapper.h"

#include <cmath>
#include <exception>

#include "engine/app/BuildSettings.h"
#include "platform/ads/mediation/MediationSdk.h"
#include "sdk/adnetworks/ironsource/IronsourcePrivacySettings.h"
#include "sdk/ads/AdServices.h"
#include "sdk/core/MainThreadExecutor.h"
#include "sdk/core/PrivacySettings.h"
#include "sdk/core/SDKDebug.h"
#include "sdk/core/SavedData.h"
#include "sdk/core/WrenLogger.h"

namespace Wrenfield {

using Logging::WrenLogger;
using platform::ads::MediationSdk;

void IronSourceWrapper::RegisterAdService() { AdServices::RegisterAdService(std::make_shared<IronSourceWrapper>()); }

IronSourceWrapper::IronSourceWrapper() { service_id = SERVICE_IRONSOURCE; }

IronSourceWrapper::~IronSourceWrapper() = default;

void IronSourceWrapper::Log(const std::string& line) const {
    SDKDebug::Log(SDKDebug::ServiceName::IronSourceMediation, line);
}

// The age limit picks the whole key set, so keys of the two sets are not mixed. An entry without
// settings falls back to default-constructed ones.
void IronSourceWrapper::SetData(const AppConfigAdNetwork& entry) {
    AdService::SetData(entry);
    const AppConfigAdNetworkSettings keys = entry.settings.value_or(AppConfigAdNetworkSettings{});
    if (PrivacySettings::age_over_kids_protection_limit()) {
        appKey = keys.key1_no_comp;
        interstitalAdUnitKey = keys.key2_no_comp;
        rewardedAdUnitKey = keys.key3_no_comp;
    } else {
        appKey = keys.key1;
        interstitalAdUnitKey = keys.key2;
        rewardedAdUnitKey = keys.key3;
    }
    // The banner's ad unit does not depend on the entry or on the player's age; the default
    // applies when the build setting gives none.
    bannerAdUnitKey = engine::BuildSettings::Get(BANNER_AD_UNIT_SETTING, DEFAULT_BANNER_AD_UNIT);
}

void IronSourceWrapper::Init() {
    SDKDebug::InitDebugService(SDKDebug::ServiceName::IronSourceMediation);
    // Without an application key nothing below runs: no handlers are installed, the SDK is not
    // started, and the format objects stay null.
    if (appKey.empty()) return;
    const bool testMode = SDKDebug::IsServiceInTestMode(SDKDebug::ServiceName::IronSourceMediation);
    if (testMode) {
        MediationSdk::SetMetaData("is_test_suite", "enable");
        MediationSdk::ValidateIntegration();
    }
    // The SDK keeps these handlers in static slots, which can outlive the adapter. alive_ dies
    // with it, so a failed lock() means `this` must not be touched.
    std::weak_ptr<bool> alive = alive_;
    MediationSdk::OnInitSucceeded = [this, alive](const std::string&) {
        if (alive.lock()) OnInitSucceeded();
    };
    MediationSdk::OnInitFailed = [this, alive](const std::string& error) {
        if (alive.lock()) OnInitFailed(error);
    };
    // Consent and the privacy flags go in ahead of MediationSdk::Init, so the SDK already has them
    // when it starts.
    IronSourceMediation::IronsourcePrivacySettings::Send(PrivacySettings::age_over_kids_protection_limit(),
                                                         PrivacySettings::consent_to_collect_data());
    platform::ads::MediationSegment segment;
    // The fraction of a second is dropped: 1700000000.9 is sent as 1700000000.
    segment.creation_date = static_cast<long long>(std::trunc(SavedData::first_launch_timestamp()));
    // Both flags travel as the strings "1" and "0". Session number 3 still gives "1" for
    // under3SessionsUser; 4 gives "0".
    segment.custom = {{"newUser", SavedData::first_run() ? "1" : "0"},
                      {"under3SessionsUser", SavedData::session_num() < 4 ? "1" : "0"}};
    MediationSdk::SetSegment(segment);
    Log("IronSource Mediation: Starting the SDK");
    MediationSdk::Init(appKey);
}

void IronSourceWrapper::OnInitSucceeded() {
    Log("IronSource Mediation: Initialized");
    interstitialAd = std::make_unique<IronSourceMediation::InterstitialAd>(interstitalAdUnitKey, this);
    rewardedVideoAd = std::make_unique<IronSourceMediation::RewardedAd>(rewardedAdUnitKey, this);
    bannerAd = std::make_unique<IronSourceMediation::BannerAd>(bannerAdUnitKey, this);
    // Impression data comes on the SDK's thread; every format object hears it on the main thread.
    std::weak_ptr<bool> alive = alive_;
    MediationSdk::OnImpressionDataReady = [this, alive](const platform::ads::MediationImpression& record) {
        // The record is captured by value because the task may run after the SDK's reference has
        // ended. The alive check sits inside the task, since the adapter can be destroyed between
        // posting and running.
        MainThreadExecutor::ExecuteOrPost([this, alive, record] {
            if (!alive.lock()) return;
            for (IronSourceMediation::AdImplementation* format :
                 {static_cast<IronSourceMediation::AdImplementation*>(interstitialAd.get()),
                  static_cast<IronSourceMediation::AdImplementation*>(rewardedVideoAd.get()),
                  static_cast<IronSourceMediation::AdImplementation*>(bannerAd.get())}) {
                if (format) format->OnImpressionDataReady(record);
            }
        });
    };
    // Set after the three objects exist, so an enabled adapter has something to pass loads and
    // shows to.
    state = STATE_ENABLED;
    if (SDKDebug::IsServiceInTestMode(SDKDebug::ServiceName::IronSourceMediation)) MediationSdk::LaunchTestSuite();
}

// A failed start is only logged. The format objects are not built, so a later load of an empty ad
// finds no object and is marked as failed.
void IronSourceWrapper::OnInitFailed(const std::string& error) {
    Log("IronSource Mediation: InitializationFailed: " + error);
}

bool IronSourceWrapper::LoadAd(const std::shared_ptr<AdData>& ad, const AdPreferences& preferences) {
    try {
        // Only an ad in STATE_EMPTY may start loading, which keeps a loading or loaded ad from
        // being requested twice.
        if (!ad || state == STATE_DISABLED || ad->state != AdData::STATE_EMPTY) return false;
        if (ad->type == AdData::TYPE_INTERSTITIAL && interstitialAd) return interstitialAd->LoadAd(ad, preferences);
        if (ad->type == AdData::TYPE_VIDEO && rewardedVideoAd) return rewardedVideoAd->LoadAd(ad, preferences);
        if (ad->type == AdData::TYPE_BANNER && bannerAd) return bannerAd->LoadAd(ad, preferences);
        // Reached when the type is unknown or its object has not been built yet, for example
        // before the SDK's start succeeded. The ad is marked failed instead of being left empty.
        ad->SetFailedToLoad();
        return false;
    } catch (const std::exception& error) {
        WrenLogger::LogError(std::string("IronSource LoadAd exception: ") + error.what());
        return false;
    }
}

bool IronSourceWrapper::ShowAd(const std::shared_ptr<AdData>& ad) {
    // Guarded like the load: a throwing SDK call must not escape into the layer.
    try {
        if (!ad) return false;
        // The base class hears of the show before the format is looked up, so this runs even when
        // the result is false.
        AdService::ShowAd(ad);
        if (ad->type == AdData::TYPE_INTERSTITIAL && interstitialAd) return interstitialAd->ShowAd(ad);
        if (ad->type == AdData::TYPE_VIDEO && rewardedVideoAd) return rewardedVideoAd->ShowAd(ad);
        if (ad->type == AdData::TYPE_BANNER && bannerAd) return bannerAd->ShowAd(ad);
        return false;
    } catch (const std::exception& error) {
        WrenLogger::LogError(std::string("IronSource ShowAd exception: ") + error.what());
        return false;
    }
}

void IronSourceWrapper::HideBannerAd() {
    Log("IronSource Mediation: Hide banner ad");
    if (bannerAd) bannerAd->HideAd();
}

}  // namespace Wrenfield
