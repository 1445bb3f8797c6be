/*
 * Plays the mediation SDK from one shared state: test settings decide how starts, loads and shows
 * turn out, and calls are recorded for reading back. Settings are copied when a call is made,
 * while handlers are looked up when the event arrives, so a handler may be set after the call that
 * leads to it. Results wait on the scheduler and then pass through the main-thread queue, except
 * impression data, which is raised on the scheduler's thread. Full-screen ads must be loaded
 * before they can be shown, each show using up one load; banners only keep a shown flag.
 */
#include "platform/ads/mediation/MediationSdk.h"

#include <mutex>
#include <stdexcept>

#include "engine/threads/MainThreadQueue.h"
#include "platform/ads/StandInScheduler.h"
#include "platform/android/CallRecorder.h"

namespace platform::ads {
namespace {

struct Sdk {
    std::mutex mutex;
    android::CallRecorder<StandInCall> calls;
    std::vector<std::pair<std::string, std::string>> metaData;
    std::optional<std::string> startFailure;
    // The code that loads fail with. A stored 0 is still a failure, since it is the presence of a
    // value that decides.
    std::optional<int> loadFailure;
    std::optional<std::string> showFailure;
    std::chrono::milliseconds delay = StandInPlacement::DEFAULT_DELAY;
    std::chrono::milliseconds impressionDelay{300};
    // Numbers the auction ids. Reset leaves it running, so impressions after a reset do not reuse
    // earlier ids.
    int impressions = 0;
};

Sdk& State() {
    // Never destroyed: the stand-ins' thread may still run while the process exits.
    static Sdk* sdk = new Sdk();
    return *sdk;
}

// Runs a handler of a still living object on the main thread.
template <typename Object, typename Fn>
void OnMain(const std::shared_ptr<Object>& object, Fn&& fn) {
    // The queued work holds only a weak pointer, so it does not keep the object alive and does
    // nothing if the object is gone by then. The locked pointer keeps it alive while fn runs.
    std::weak_ptr<Object> weak = object;
    engine::MainThreadQueue::Post([weak, fn = std::forward<Fn>(fn)] {
        if (auto alive = weak.lock()) fn(*alive);
    });
}

}  // namespace

void MediationSdk::Record(std::string method, std::vector<std::string> args) {
    State().calls.Add({std::move(method), std::move(args)});
}

void MediationSdk::Init(const std::string& appKey) {
    Record("Init", {appKey});
    std::optional<std::string> failure;
    std::chrono::milliseconds delay;
    {
        // The outcome and the delay are fixed here, so a later FailStart, SetDelay or Reset does
        // not change a start already under way. The lock ends with this block, before the task is
        // scheduled.
        std::lock_guard lock(State().mutex);
        failure = State().startFailure;
        delay = State().delay;
    }
    StandInScheduler::After(delay, [failure] {
        engine::MainThreadQueue::Post([failure] {
            if (failure) {
                if (OnInitFailed) OnInitFailed(*failure);
            } else if (OnInitSucceeded) {
                OnInitSucceeded("{\"configuration\":\"desktop stand-in\"}");
            }
        });
    });
}

void MediationSdk::SetMetaData(const std::string& key, const std::string& value) {
    Record("SetMetaData", {key, value});
    std::lock_guard lock(State().mutex);
    // Pairs are appended, not replaced: a key set twice appears twice, in call order.
    State().metaData.emplace_back(key, value);
}

void MediationSdk::SetConsent(bool consent) { Record("SetConsent", {consent ? "true" : "false"}); }

void MediationSdk::SetSegment(const MediationSegment& segment) {
    std::vector<std::string> args{std::to_string(segment.creation_date)};
    // The creation date comes first, then one key=value text per pair: a date of 0 with the pair
    // level and 5 is recorded as "0", "level=5".
    for (const auto& [key, value] : segment.custom) args.push_back(key + "=" + value);
    Record("SetSegment", std::move(args));
}

void MediationSdk::ValidateIntegration() { Record("ValidateIntegration", {}); }

void MediationSdk::LaunchTestSuite() { Record("LaunchTestSuite", {}); }

// Restores the default settings and drops the SDK-wide handlers. Tasks already scheduled are not
// cancelled; they find these handlers empty unless new ones have been set. Ad objects keep their
// own handlers and their ready ads.
void MediationSdk::Reset() {
    Sdk& sdk = State();
    sdk.calls.Clear();
    std::lock_guard lock(sdk.mutex);
    sdk.metaData.clear();
    sdk.startFailure.reset();
    sdk.loadFailure.reset();
    sdk.showFailure.reset();
    sdk.delay = StandInPlacement::DEFAULT_DELAY;
    sdk.impressionDelay = std::chrono::milliseconds(300);
    OnInitSucceeded = nullptr;
    OnInitFailed = nullptr;
    OnImpressionDataReady = nullptr;
}

void MediationSdk::FailStart(std::optional<std::string> error) {
    std::lock_guard lock(State().mutex);
    State().startFailure = std::move(error);
}

void MediationSdk::FailLoads(std::optional<int> code) {
    std::lock_guard lock(State().mutex);
    State().loadFailure = code;
}

void MediationSdk::ThrowOnShow(std::optional<std::string> message) {
    std::lock_guard lock(State().mutex);
    // Read by full-screen shows only; banners do not consult it.
    State().showFailure = std::move(message);
}

void MediationSdk::SetDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(State().mutex);
    State().delay = delay;
}

void MediationSdk::SetImpressionDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(State().mutex);
    State().impressionDelay = delay;
}

std::vector<StandInCall> MediationSdk::Calls() { return State().calls.All(); }

std::vector<std::pair<std::string, std::string>> MediationSdk::MetaData() {
    std::lock_guard lock(State().mutex);
    return State().metaData;
}

StandInPlacement::Script MediationSdk::LoadScript() {
    std::lock_guard lock(State().mutex);
    // With no failure set and the default delay this gives {true, 150 ms}; with failure code 7 it
    // gives {false, 150 ms}. The code itself is fetched separately through LoadFailure.
    return {!State().loadFailure.has_value(), State().delay};
}

std::optional<int> MediationSdk::LoadFailure() {
    std::lock_guard lock(State().mutex);
    return State().loadFailure;
}

std::optional<std::string> MediationSdk::ShowFailure() {
    std::lock_guard lock(State().mutex);
    return State().showFailure;
}

std::chrono::milliseconds MediationSdk::ImpressionDelay() {
    std::lock_guard lock(State().mutex);
    return State().impressionDelay;
}

// --- full-screen ads ---

MediationFullScreenAd::MediationFullScreenAd(std::string adUnitId, bool rewarded)
    : adUnitId_(std::move(adUnitId)), rewarded_(rewarded),
      placement_(MediationSdk::NETWORK_NAME, rewarded ? "rewarded video" : "interstitial") {}

std::shared_ptr<MediationFullScreenAd> MediationFullScreenAd::Create(std::string adUnitId, bool rewarded) {
    // The constructor is private, so std::make_shared cannot reach it. Ads must be owned by a
    // shared_ptr, because LoadAd and ShowAd take weak and shared pointers to the object itself.
    return std::shared_ptr<MediationFullScreenAd>(new MediationFullScreenAd(std::move(adUnitId), rewarded));
}

void MediationFullScreenAd::LoadAd() {
    MediationSdk::Record(rewarded_ ? "LoadRewarded" : "LoadInterstitial", {adUnitId_});
    // The 0 only fills the gap when no failure is set; the script then fills the load and the code
    // goes unused.
    const int code = MediationSdk::LoadFailure().value_or(0);
    std::weak_ptr<MediationFullScreenAd> weak = weak_from_this();
    // Holding the ad weakly lets its owner drop it during a load; the result is then discarded
    // without an event.
    placement_.Load(MediationSdk::LoadScript(), [weak, code](bool filled) {
        auto self = weak.lock();
        if (!self) return;
        if (filled) {
            if (self->OnAdLoaded) self->OnAdLoaded("adUnitId: " + self->adUnitId_);
        } else if (self->OnAdLoadFailed) {
            self->OnAdLoadFailed(code);
        }
    });
}

void MediationFullScreenAd::ShowAd(const std::string& placementName) {
    MediationSdk::Record(rewarded_ ? "ShowRewarded" : "ShowInterstitial", {adUnitId_, placementName});
    // Thrown straight to the caller, after the call is recorded but before an ad is taken, so a
    // ready ad stays ready.
    if (auto failure = MediationSdk::ShowFailure()) throw std::runtime_error(*failure);
    auto self = shared_from_this();
    // The screen keeps this action until the tap, and a shared pointer here would keep the ad
    // alive that long. If the ad is dropped while on show, the tap still closes the screen but
    // raises no events.
    const bool shown = placement_.Show([weak = std::weak_ptr<MediationFullScreenAd>(self)] {
        auto ad = weak.lock();
        if (!ad) return;
        // The reward is raised before the close, so a handler for the close can already rely on
        // it.
        if (ad->rewarded_ && ad->OnAdRewarded) ad->OnAdRewarded("reward: 1");
        if (ad->OnAdClosed) ad->OnAdClosed("adUnitId: " + ad->adUnitId_);
    });
    if (!shown) {
        OnMain(self, [](MediationFullScreenAd& ad) {
            if (ad.OnAdDisplayFailed) ad.OnAdDisplayFailed("no ad is ready");
        });
        return;
    }
    OnMain(self, [](MediationFullScreenAd& ad) {
        if (ad.OnAdDisplayed) ad.OnAdDisplayed("adUnitId: " + ad.adUnitId_);
    });
    // The impression record follows from the SDK's own thread.
    MediationImpression record;
    {
        // The lock must end with this block: ImpressionDelay below takes the same mutex, which is
        // not recursive, and would deadlock if it were still held. The counter is raised before
        // use, so the first id is "auction-1".
        std::lock_guard lock(State().mutex);
        record.auction_id = "auction-" + std::to_string(++State().impressions);
    }
    record.placement = placementName;
    record.ad_network = "desktop";
    record.instance_id = adUnitId_;
    record.instance_name = "desktop stand-in";
    record.ad_format = rewarded_ ? "rewarded_video" : "interstitial";
    record.revenue = 0.002;
    // The record is copied into the task, so the data arrives even if the ad object is gone by
    // then. The delay runs from this call, whether or not the ad has been closed.
    StandInScheduler::After(MediationSdk::ImpressionDelay(), [record] {
        // Calling a copy lets the handler replace or clear OnImpressionDataReady while it runs
        // without destroying itself.
        if (auto handler = MediationSdk::OnImpressionDataReady) handler(record);
    });
}

// --- banners ---

MediationBannerAd::MediationBannerAd(std::string adUnitId, MediationBannerConfig config)
    : adUnitId_(std::move(adUnitId)), config_(std::move(config)) {}

std::shared_ptr<MediationBannerAd> MediationBannerAd::Create(std::string adUnitId, MediationBannerConfig config) {
    return std::shared_ptr<MediationBannerAd>(new MediationBannerAd(std::move(adUnitId), std::move(config)));
}

void MediationBannerAd::LoadAd() {
    MediationSdk::Record("LoadBanner", {adUnitId_, config_.placement_name, config_.position, config_.size});
    const auto failure = MediationSdk::LoadFailure();
    std::weak_ptr<MediationBannerAd> weak = weak_from_this();
    // Banners have no placement, so only the script's delay is used and no ready ad is counted.
    // The failure read above decides the result, even if the setting changes while the load waits.
    StandInScheduler::After(MediationSdk::LoadScript().delay, [weak, failure] {
        engine::MainThreadQueue::Post([weak, failure] {
            auto self = weak.lock();
            if (!self) return;
            if (failure) {
                if (self->OnAdLoadFailedEvent) self->OnAdLoadFailedEvent(*failure);
            } else if (self->OnAdLoadedEvent) {
                self->OnAdLoadedEvent("adUnitId: " + self->adUnitId_);
            }
        });
    });
}

void MediationBannerAd::ShowAd() {
    MediationSdk::Record("ShowBanner", {adUnitId_});
    // Only the flag behind Shown() changes; no event is raised and no placeholder screen appears.
    shown_ = true;
}

void MediationBannerAd::HideAd() {
    MediationSdk::Record("HideBanner", {adUnitId_});
    shown_ = false;
}

void MediationBannerAd::DestroyAd() {
    MediationSdk::Record("DestroyBanner", {adUnitId_});
    // The banner counts as hidden from here on, but the object lives until its last shared_ptr
    // goes.
    shown_ = false;
}

void MediationBannerAd::Dispose() { MediationSdk::Record("DisposeBanner", {adUnitId_}); }

}  // namespace platform::ads
