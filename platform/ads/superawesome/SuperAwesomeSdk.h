// SuperAwesomeSdk: a desktop stand-in for the second kids' ad SDK. Ads are addressed by
// numeric placement ids, in two sets (interstitials and videos), each with one callback
// taking (placement id, event code); the events come on the main thread. A load fills
// its placement on the stand-ins' thread after a delay; a play shows the placeholder
// full-screen ad.
//
//   SuperAwesomeSdk::InitSdk(true);
//   auto& videos = SuperAwesomeSdk::Videos();
//   videos.SetCallback([](int placement, int event) { ... });
//   videos.Load(22);
//   if (videos.HasAdAvailable(22)) videos.Play(22);
#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/ads/StandInCall.h"
#include "platform/ads/StandInPlacement.h"
#include "platform/android/CallRecorder.h"

namespace platform::ads {

class SuperAwesomeAdSet {
public:
    enum Event { Loaded = 0, Empty = 1, FailedToLoad = 2, AlreadyLoaded = 3, Shown = 4, FailedToShow = 5,
                 Clicked = 6, Ended = 7, Closed = 8, Paused = 9, Playing = 10 };
    using Callback = std::function<void(int placementId, int event)>;

    SuperAwesomeAdSet(std::string name, std::string label, bool videos);

    void SetOrientationPortrait() { Record("SetOrientationPortrait", {}); }
    void SetOrientationLandscape() { Record("SetOrientationLandscape", {}); }
    void SetConfigurationProduction() { Record("SetConfigurationProduction", {}); }
    void DisableTestMode() { Record("DisableTestMode", {}); }
    void EnableCloseButtonWithWarning() { Record("EnableCloseButtonWithWarning", {}); }
    void DisableCloseButton() { Record("DisableCloseButton", {}); }
    void SetCallback(Callback callback);
    void Load(int placementId);
    bool HasAdAvailable(int placementId);
    void Play(int placementId);

    // --- tests ---
    void Reset();
    // Loads of these ids come back empty.
    void SetEmptyPlacements(std::set<int> placements);
    // An ad of this id is available at once.
    void Fill(int placementId);
    void SetDelay(std::chrono::milliseconds delay);
    std::vector<StandInCall> Calls() const { return calls_.All(); }
    // Sends an event as the SDK would (main thread, now).
    void Raise(int placementId, int event);

private:
    void Record(std::string method, std::vector<std::string> args) { calls_.Add({std::move(method), std::move(args)}); }
    StandInPlacement& PlacementOf(int placementId);
    void Post(int placementId, int event);

    std::string name_;
    std::string label_;
    bool videos_;
    android::CallRecorder<StandInCall> calls_;
    std::mutex mutex_;
    std::map<int, StandInPlacement> placements_;
    std::set<int> empty_;
    std::chrono::milliseconds delay_ = StandInPlacement::DEFAULT_DELAY;
    std::shared_ptr<Callback> callback_ = std::make_shared<Callback>();
};

class SuperAwesomeSdk {
public:
    static constexpr const char* FULL_NAME = "platform.ads.SuperAwesomeSdk";
    static constexpr const char* NETWORK_NAME = "SuperAwesome";

    static void InitSdk(bool logging);
    static bool Initialized();
    static SuperAwesomeAdSet& Interstitials();
    static SuperAwesomeAdSet& Videos();
    // Tests: both sets and the start forgotten.
    static void Reset();
};

}  // namespace platform::ads
