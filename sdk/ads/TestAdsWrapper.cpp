/*
 * Plays the part of an ad network without contacting one: a load is a timed wait ending in
 * CompleteLoad, and a show puts up the controller's screen. ShowAd only raises try_show_ad for
 * full-screen types; Update then calls TryShowAd until location_showing is set or the tries run
 * out. The close comes back through the callback that Init gives the controller. The controller
 * must therefore be registered before Init runs.
 */
#include "sdk/ads/TestAdsWrapper.h"

#include <chrono>
#include <cmath>
#include <string_view>
#include <thread>

#include "engine/threads/MainThreadQueue.h"
#include "engine/threads/WorkerPool.h"
#include "sdk/ads/AdServices.h"
#include "sdk/ads/TestAdsController.h"
#include "sdk/analytics/PellixListener.h"
#include "sdk/core/WrenLogger.h"

namespace Wrenfield {

using Logging::WrenLogger;

namespace {

// One scheduler is shared by all instances, built on first use. While it is empty, LoadAd falls
// back to the worker.
TestAdsWrapper::LoadScheduler& Scheduler() {
    static TestAdsWrapper::LoadScheduler scheduler;
    return scheduler;
}

void ScheduleOnWorker(int delayMs, std::function<void()> completion) {
    engine::WorkerPool::Shared().Submit([delayMs, completion = std::move(completion)]() mutable {
        // Only the sleep happens on the worker, and it occupies that thread for the whole delay.
        // The completion changes ad and service state, so it is posted to the main thread.
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        engine::MainThreadQueue::Post(std::move(completion));
    });
}

bool IsFullScreenType(std::string_view type) {
    return type == AdData::TYPE_INTERSTITIAL || type == AdData::TYPE_INTERSTITIAL_VIDEO || type == AdData::TYPE_VIDEO;
}

}  // namespace

TestAdsWrapper::TestAdsWrapper() { service_id = SERVICE_TEST_ADS; }

void TestAdsWrapper::SetLoadScheduler(LoadScheduler scheduler) { Scheduler() = std::move(scheduler); }

void TestAdsWrapper::Init() {
    if (auto* controller = TestAdsController::instance()) {
        // The controller stores this callback, so it holds the service weakly: a strong pointer
        // would keep the service alive, and once the service is gone a close does nothing.
        std::weak_ptr<AdService> self = weak_from_this();
        controller->SetCloseCallback([self](bool completed) {
            if (auto service = std::static_pointer_cast<TestAdsWrapper>(self.lock())) service->EventAdClosed(completed);
        });
    } else {
        WrenLogger::LogWarning("TestAdsWrapper.Init: no TestAdsController in the scene; test ads cannot be closed");
    }
    state = STATE_ENABLED;
    max_interstitial_attempts = max_interstitial_video_attempts = max_rewarded_video_attempts = -1;
    max_panel_attempts = max_banner_attempts = max_in_game_attempts = -1;
    test_mode = false;
}

bool TestAdsWrapper::LoadAd(const std::shared_ptr<AdData>& ad, const AdPreferences& /*preferences*/) {
    if (!ad || ad->state != AdData::STATE_EMPTY) return false;
    ad->SetStartedLoading();
    if (!IsFullScreenType(ad->type) && ad->type != AdData::TYPE_PANEL) return false;

    std::weak_ptr<AdService> self = weak_from_this();
    // The ad is held strongly so it outlives the wait; the service is held weakly, so a load that
    // ends after the service is gone is dropped.
    auto completion = [self, ad] {
        if (auto service = std::static_pointer_cast<TestAdsWrapper>(self.lock())) service->CompleteLoad(ad);
    };
    // 0.5 s * 1000 = 500 ms, rounded to the nearest whole millisecond.
    const int delayMs = static_cast<int>(std::lround(RandomLoadTime * 1000.0f));
    if (Scheduler()) Scheduler()(delayMs, std::move(completion));
    else ScheduleOnWorker(delayMs, std::move(completion));
    return true;
}

void TestAdsWrapper::CompleteLoad(const std::shared_ptr<AdData>& ad) {
    // Must come before the report, which reads its success flag from ad->state.
    SetAdLoaded(std::nullopt, ad->type);
    PellixListener::TrackAdLoaded(ad->LoadTimeInMS(), ad->state == AdData::STATE_LOADED, std::string(), ad->attempt,
                                  title, ad->type);
}

bool TestAdsWrapper::ShowAd(const std::shared_ptr<AdData>& ad) {
    AdService::ShowAd(ad);
    if (!ad) return false;
    if (IsFullScreenType(ad->type)) {
        state = STATE_SHOWING_AD;
        try_show_ad = true;
        tries_counter = 0;
        // Emptied as soon as it is used, because LoadAd accepts only an ad in STATE_EMPTY.
        ad->SetEmpty();
        AdServices::CountShow(ad->type);
        return true;
    }
    if (ad->type == AdData::TYPE_PANEL) {
        if (auto* controller = TestAdsController::instance()) controller->ShowPanelAd();
        return true;
    }
    return false;
}

void TestAdsWrapper::HidePanelAd(bool /*show_animation*/) {
    if (auto* controller = TestAdsController::instance()) controller->HidePanelAd();
}

void TestAdsWrapper::Update() {
    if (try_show_ad) TryShowAd();
}

void TestAdsWrapper::TryShowAd() {
    auto* controller = TestAdsController::instance();
    if (location_showing) {
        try_show_ad = false;
        const std::string type = location_showing->ad ? location_showing->ad->type : std::string("undefined");
        if (controller) controller->ShowAd(type, location_showing->keyword.getKeyword());
        return;
    }
    // With TRIES_LIMIT at 5, the first five updates without a location only count; the sixth gives
    // up and shows the screen with "undefined" texts.
    ++tries_counter;
    if (tries_counter <= TRIES_LIMIT) return;
    try_show_ad = false;
    if (controller) controller->ShowAd("undefined", "undefined");
}

AppConfigAdNetwork TestAdsWrapper::GetAdnetworkParameters() {
    AppConfigAdNetwork entry;
    entry.ad_network_id = SERVICE_TEST_ADS;
    entry.keyword = "testads";
    entry.title = "Test Ads";
    AppConfigAdNetworkSettings settings;
    settings.enabled = true;
    settings.test_mode = 0;
    settings.allow_no_comp = true;
    entry.settings = settings;
    return entry;
}

}  // namespace Wrenfield
