/*
 * Keeps two process-wide ad sets, one for interstitials and one for videos, and plays the ad
 * network's part for them. Load arms a placement, Play shows it, and the outcome returns as an
 * event code to the set's one callback. Queued answers hold only a weak pointer to that callback,
 * so replacing the shared object in Reset silences whatever is still in flight. mutex_ guards the
 * placements and scripted settings.
 */
#include "platform/ads/superawesome/SuperAwesomeSdk.h"

#include <atomic>

#include "engine/threads/MainThreadQueue.h"

namespace platform::ads {
namespace {

std::atomic<bool> initialized{false};

}  // namespace

SuperAwesomeAdSet::SuperAwesomeAdSet(std::string name, std::string label, bool videos)
    : name_(std::move(name)), label_(std::move(label)), videos_(videos) {}

// Assigns into the shared function object instead of replacing the pointer, so an answer already
// on its way reaches the new callback.
void SuperAwesomeAdSet::SetCallback(Callback callback) {
    Record("SetCallback", {});
    std::lock_guard lock(mutex_);
    *callback_ = std::move(callback);
}

// The caller must already hold mutex_. A placement is created on first use, and the returned
// reference lasts until Reset clears the map.
StandInPlacement& SuperAwesomeAdSet::PlacementOf(int placementId) {
    auto it = placements_.find(placementId);
    if (it == placements_.end()) it = placements_.emplace(placementId, StandInPlacement(SuperAwesomeSdk::NETWORK_NAME, label_)).first;
    return it->second;
}

// Queues the event instead of calling the handler here, because callers hold mutex_, which isn't
// recursive: a handler that calls Load again would otherwise block on it.
void SuperAwesomeAdSet::Post(int placementId, int event) {
    std::weak_ptr<Callback> callback = callback_;
    engine::MainThreadQueue::Post([callback, placementId, event] {
        auto handler = callback.lock();
        if (handler && *handler) (*handler)(placementId, event);
    });
}

void SuperAwesomeAdSet::Raise(int placementId, int event) {
    if (*callback_) (*callback_)(placementId, event);
}

void SuperAwesomeAdSet::Load(int placementId) {
    Record("Load", {std::to_string(placementId)});
    std::lock_guard lock(mutex_);
    StandInPlacement& placement = PlacementOf(placementId);
    // A ready placement keeps its ad and answers AlreadyLoaded; no second load is started.
    if (placement.Ready()) return Post(placementId, AlreadyLoaded);
    std::weak_ptr<Callback> callback = callback_;
    placement.Load({!empty_.count(placementId), delay_}, [callback, placementId](bool filled) {
        auto handler = callback.lock();
        if (handler && *handler) (*handler)(placementId, filled ? Loaded : Empty);
    });
}

bool SuperAwesomeAdSet::HasAdAvailable(int placementId) {
    std::lock_guard lock(mutex_);
    auto it = placements_.find(placementId);
    // Looks up without PlacementOf, so asking about an unknown id returns false and creates
    // nothing.
    return it != placements_.end() && it->second.Ready();
}

void SuperAwesomeAdSet::Play(int placementId) {
    Record("Play", {std::to_string(placementId)});
    std::lock_guard lock(mutex_);
    std::weak_ptr<Callback> callback = callback_;
    // Copied to a local so the closing lambda captures no pointer to the set.
    const bool videos = videos_;
    const bool playing = PlacementOf(placementId).Show([callback, placementId, videos] {
        auto handler = callback.lock();
        if (!handler || !*handler) return;
        // A closed video reports Ended (7) and then Closed (8); an interstitial reports only
        // Closed.
        if (videos) (*handler)(placementId, Ended);
        (*handler)(placementId, Closed);
    });
    Post(placementId, playing ? Shown : FailedToShow);
}

void SuperAwesomeAdSet::Reset() {
    calls_.Clear();
    std::lock_guard lock(mutex_);
    placements_.clear();
    empty_.clear();
    delay_ = StandInPlacement::DEFAULT_DELAY;
    // Dropping the old object expires the weak pointers held by pending answers, so they do
    // nothing.
    callback_ = std::make_shared<Callback>();
}

void SuperAwesomeAdSet::SetEmptyPlacements(std::set<int> placements) {
    std::lock_guard lock(mutex_);
    empty_ = std::move(placements);
}

void SuperAwesomeAdSet::Fill(int placementId) {
    std::lock_guard lock(mutex_);
    PlacementOf(placementId).Fill();
}

void SuperAwesomeAdSet::SetDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    delay_ = delay;
}

void SuperAwesomeSdk::InitSdk(bool /*logging*/) { initialized = true; }

bool SuperAwesomeSdk::Initialized() { return initialized; }

SuperAwesomeAdSet& SuperAwesomeSdk::Interstitials() {
    static SuperAwesomeAdSet* set = new SuperAwesomeAdSet("interstitials", "interstitial", false);
    return *set;
}

SuperAwesomeAdSet& SuperAwesomeSdk::Videos() {
    static SuperAwesomeAdSet* set = new SuperAwesomeAdSet("videos", "video", true);
    return *set;
}

void SuperAwesomeSdk::Reset() {
    initialized = false;
    Interstitials().Reset();
    Videos().Reset();
}

}  // namespace platform::ads
