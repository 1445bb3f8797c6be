/*
 * Runs interstitial, rewarded and banner ads on the mediation SDK and turns its events into slot
 * states, tracking events and load reports on the wrapper. LoadAd marks the slot as loading and
 * asks the SDK, whose callbacks then report by ad type. A full-screen show puts the service into
 * its showing state, and closing completes the show and empties the slot. The impression event is
 * attempted both when the revenue record arrives and after a wait that starts at display.
 * Callbacks hold a weak token, so one that comes after the ad object is gone does nothing.
 */
#include "sdk/adnetworks/ironsource/IronSourceAds.h"

#include "engine/core/Routine.h"
#include "engine/threads/MainThreadQueue.h"
#include "sdk/adnetworks/ironsource/ImpressionDataExtensions.h"
#include "sdk/adnetworks/ironsource/IronSourceWrapper.h"
#include "sdk/ads/AdLocation.h"
#include "sdk/analytics/PellixListener.h"
#include "sdk/core/MainThreadExecutor.h"

namespace Wrenfield::IronSourceMediation {
namespace {

// Gives an empty keyword for a null ad or one without a location; the result serves as the
// placement name.
std::string KeywordOf(const std::shared_ptr<AdData>& ad) {
    const auto location = ad ? ad->ad_location() : nullptr;
    return location ? location->keyword.getKeyword() : std::string();
}

// The parameters are taken by value because the coroutine resumes after its caller has returned;
// references would dangle by then.
engine::Routine WaitThen(double seconds, std::function<void()> then) {
    co_await engine::WaitForSecondsRealtime(seconds);
    then();
}

}  // namespace

// --- AdImplementation ---

AdImplementation::AdImplementation(std::string adUnitId, std::string adType, IronSourceWrapper* adService)
    : adUnitId(std::move(adUnitId)), adType(std::move(adType)), adService(adService) {}

// The service pointer is raw and used unchecked here and in the callbacks, so the wrapper must
// outlive its ads.
void AdImplementation::Log(const std::string& line) const { adService->Log(line); }

// The record is kept as well as tracked, since the click and finished events send it too.
void AdImplementation::OnImpressionDataReady(const platform::ads::MediationImpression& record) {
    impressionData = ImpressionDataExtensions::ToBaseImpressionData(record);
    TryTrackImpressionEvent();
}

void AdImplementation::StartImpressionWait() {
    // The closure captures this as a bare pointer, so the token tells it whether the object still
    // exists when the wait ends.
    std::weak_ptr<bool> alive = alive_;
    auto track = [this, alive] {
        if (alive.lock()) TryTrackImpressionEvent();
    };
    // The wait resumes on the main thread; without the executor the event goes out at once.
    if (MainThreadExecutor* executor = MainThreadExecutor::Instance()) {
        // Milliseconds to seconds; dividing by 1000.0 keeps the fraction, so 1500 would give 1.5
        // and not 1.
        executor->StartCoroutine(WaitThen(IMPRESSION_WAIT_TIME_MS / 1000.0, std::move(track)));
    } else {
        engine::MainThreadQueue::Post(std::move(track));
    }
}

// Can be reached twice for one show, from the revenue record and from the wait, so
// canTrackImpressionEvent is asked first each time. The record may still be absent here, which the
// log line spells out.
void AdImplementation::TryTrackImpressionEvent() {
    if (!canTrackImpressionEvent()) return;
    Log("IronSource Mediation: AdImplementation tracking impression event for " + adType +
        ", Impression Data is null: " + (impressionData ? "False" : "True"));
    adService->TrackEvent(AdService::EVENT_SHOW, adService->location_showing, adType, impressionData, true);
}

// Success is read from the slot's state, so callers update the slot before calling this. Without a
// load request on record there is nothing to report, and a missing reason is sent as empty text.
void AdImplementation::TrackPellixAdLoadEvent(const std::optional<std::string>& reason) const {
    if (!lastLoadData) return;
    PellixListener::TrackAdLoaded(lastLoadData->LoadTimeInMS(), lastLoadData->state == AdData::STATE_LOADED,
                                  reason.value_or(""), lastLoadData->attempt, adService->title, lastLoadData->type);
}

// --- interstitial and rewarded ---

FullScreenAd::FullScreenAd(std::string unitId, std::string type, IronSourceWrapper* service)
    : AdImplementation(std::move(unitId), std::move(type), service) {
    // One SDK object is created here and reused for later loads, whereas the banner builds a new
    // one per load.
    adUnit = platform::ads::MediationFullScreenAd::Create(adUnitId, rewarded());
    std::weak_ptr<bool> alive = alive_;
    // Wraps a handler so that it runs only while the object is alive. The inner lambda is generic
    // because some SDK events carry text and the load failure carries an int.
    auto bind = [this, alive](auto fn) {
        return [this, alive, fn](const auto& value) {
            if (alive.lock()) fn(this, value);
        };
    };
    adUnit->OnAdLoaded = bind([](FullScreenAd* self, const std::string& info) {
        self->Log(self->EventLine("OnLoaded", info));
        self->adService->SetAdLoaded(std::nullopt, self->adType);
        // Both branches send the same two reports in opposite order: rewarded tracks the loaded
        // event first, interstitial sends the ad-load report first.
        if (self->rewarded()) {
            self->adService->TrackEvent(AdService::EVENT_LOADED, self->adService->location_showing, self->adType,
                                        std::nullopt, true);
            self->TrackPellixAdLoadEvent(std::nullopt);
        } else {
            self->TrackPellixAdLoadEvent(std::nullopt);
            self->adService->TrackEvent(AdService::EVENT_LOADED, self->adService->location_showing, self->adType,
                                        std::nullopt, true);
        }
    });
    adUnit->OnAdLoadFailed = bind([](FullScreenAd* self, int code) {
        self->Log(self->EventLine("OnLoadFailed", std::to_string(code)));
        self->adService->SetAdFailedToLoad(std::nullopt, self->adType);
        // Code 7, for instance, is reported as "failedToLoad_code_7".
        self->TrackPellixAdLoadEvent("failedToLoad_code_" + std::to_string(code));
    });
    adUnit->OnAdDisplayed = bind([](FullScreenAd* self, const std::string& info) {
        self->Log(self->EventLine("OnAdDisplayed", info));
        self->StartImpressionWait();
    });
    adUnit->OnAdDisplayFailed = bind([](FullScreenAd* self, const std::string& error) {
        self->Log(self->EventLine("OnAdDisplayFailed", error));
        self->adService->SetAdFailedToLoad(std::nullopt, self->adType);
        // A failed display also ends the show, reported as not completed.
        self->adService->AdCompleted(false);
    });
    adUnit->OnAdClicked = bind([](FullScreenAd* self, const std::string& info) {
        self->Log(self->EventLine("OnAdClicked", info));
        self->adService->TrackEvent(AdService::EVENT_CLICK, self->adService->location_showing, self->adType,
                                    self->impressionData, true);
    });
    adUnit->OnAdClosed = bind([](FullScreenAd* self, const std::string& info) {
        self->Log(self->EventLine("OnAdClosed", info));
        self->OnClosed();
    });
    adUnit->OnAdInfoChanged = bind([](FullScreenAd* self, const std::string& info) {
        self->Log(self->EventLine("OnAdInfoChanged", info));
    });
    adUnit->OnAdRewarded = bind([](FullScreenAd* self, const std::string& info) {
        self->Log(self->EventLine("OnRewarded", info));
        // Only notes the reward; OnClosed passes it on as the result of the show.
        self->completed_ = true;
    });
}

std::string FullScreenAd::EventLine(const std::string& event, const std::string& info) const {
    return (rewarded() ? "IronSource Mediation: Rewarded video Event " : "IronSource Mediation: Interstitial ad event ") +
           event + "\n" + info;
}

// A rewarded ad closed without its reward completes with false, while an interstitial completes
// with true however it was closed. The slot is emptied last, once the finished event has gone out.
void FullScreenAd::OnClosed() {
    adService->AdCompleted(rewarded() ? completed_ : true);
    adService->state = AdService::STATE_ENABLED;
    adService->TrackEvent(AdService::EVENT_FINISHED, adService->location_showing, adType, impressionData, true);
    adService->SetAdEmpty(std::nullopt, adType);
}

bool FullScreenAd::LoadAd(const std::shared_ptr<AdData>& ad, const AdPreferences&) {
    // An ad that is already ready marks the slot loaded without a new request, so no load callback
    // or load report follows from this call.
    if (adUnit->IsAdReady()) {
        ad->SetLoaded();
        return true;
    }
    // Remembered before the request, so that a callback already finds the slot whose load time and
    // attempt it must report.
    lastLoadData = ad;
    ad->SetStartedLoading();
    adUnit->LoadAd();
    return true;
}

bool FullScreenAd::ShowAd(const std::shared_ptr<AdData>& ad) {
    // The ad may have expired since it was loaded. The slot is then emptied and false tells the
    // caller that no show began.
    if (!adUnit->IsAdReady()) {
        Log(rewarded() ? "IronSource Mediation: Rewarded ad is no longer available!"
                       : "IronSource Mediation: Interstitial ad is no longer available!");
        ad->SetEmpty();
        return false;
    }
    // Comes before the SDK's show call, so that it has taken effect when the display events
    // arrive.
    AllowImpressionEvent();
    adUnit->ShowAd(KeywordOf(ad));
    adService->state = AdService::STATE_SHOWING_AD;
    // Clears the reward of an earlier show, which would otherwise count for this one.
    if (rewarded()) completed_ = false;
    return true;
}

// --- banner ---

bool BannerAd::LoadAd(const std::shared_ptr<AdData>& ad, const AdPreferences& preferences) {
    Log("IronSource Mediation: Load banner ad");
    // Size, position and placement are handed over at creation, so a new load discards the old
    // banner and builds another.
    if (adUnit) {
        adUnit->DestroyAd();
        adUnit->Dispose();
    }
    platform::ads::MediationBannerConfig config;
    config.placement_name = KeywordOf(ad);
    // Keeps a loaded banner hidden until ShowAd is called.
    config.display_on_load = false;
    config.respect_safe_area = true;
    // Any position other than Top ends up at the bottom.
    config.position = preferences.BannerPosition() == BannerPositionOptions::Top ? "top_center" : "bottom_center";
    switch (preferences.BannerSize()) {
        case BannerSizeOptions::Small: config.size = "banner"; break;
        case BannerSizeOptions::Large: config.size = "large"; break;
        case BannerSizeOptions::Smart:
            config.size = "adaptive";
            config.width = -1;
            break;
    }
    adUnit = platform::ads::MediationBannerAd::Create(adUnitId, config);
    std::weak_ptr<bool> alive = alive_;
    // Makes a handler that just logs the event. Events that need more work call it from their own
    // handler, which checks the token itself before it touches the service.
    auto line = [this, alive](const char* event) {
        return [this, alive, event](const std::string& info) {
            if (alive.lock()) Log(std::string("IronSource Mediation: banner ") + event + " event\n" + info);
        };
    };
    auto logged = line("OnAdLoadedEvent");
    adUnit->OnAdLoadedEvent = [this, alive, logged](const std::string& info) {
        if (!alive.lock()) return;
        logged(info);
        adService->SetAdLoaded(std::nullopt, AdData::TYPE_BANNER);
    };
    adUnit->OnAdLoadFailedEvent = [this, alive](int code) {
        if (!alive.lock()) return;
        Log("IronSource Mediation: banner OnAdLoadFailedEvent event\n" + std::to_string(code));
        adService->SetAdFailedToLoad(std::nullopt, AdData::TYPE_BANNER);
    };
    auto clicked = line("OnAdClickedEvent");
    adUnit->OnAdClickedEvent = [this, alive, clicked](const std::string& info) {
        if (!alive.lock()) return;
        clicked(info);
        adService->TrackEvent(AdService::EVENT_CLICK, adService->location_showing, AdData::TYPE_BANNER, impressionData,
                              true);
    };
    adUnit->OnAdDisplayedEvent = line("OnAdDisplayedEvent");
    adUnit->OnAdDisplayFailedEvent = line("OnAdDisplayFailedEvent");
    adUnit->OnAdCollapsedEvent = line("OnAdCollapsedEvent");
    adUnit->OnAdLeftApplicationEvent = line("OnAdLeftApplicationEvent");
    adUnit->OnAdExpandedEvent = line("OnAdExpandedEvent");
    adUnit->LoadAd();
    ad->SetStartedLoading();
    return true;
}

bool BannerAd::ShowAd(const std::shared_ptr<AdData>&) {
    Log("IronSource Mediation: Show banner ad");
    // Does nothing before the first load, when there is no banner object yet.
    if (adUnit) adUnit->ShowAd();
    return false;  // the banner sits on the game; the layer does not enter its showing state
}

// Hides the banner without destroying it, so the same object remains for a later ShowAd until the
// next load replaces it.
void BannerAd::HideAd() {
    Log("IronSource Mediation: Hide banner ad");
    if (adUnit) adUnit->HideAd();
}

}  // namespace Wrenfield::IronSourceMediation
