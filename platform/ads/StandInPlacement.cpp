/*
 * Counts the ads that loads bring in and shows use up, in a state that pending load tasks refer to
 * only weakly.
 */
#include "platform/ads/StandInPlacement.h"

#include <utility>

#include "engine/threads/MainThreadQueue.h"
#include "platform/ads/PlaceholderAdScreen.h"
#include "platform/ads/StandInScheduler.h"

namespace platform::ads {

StandInPlacement::StandInPlacement(std::string network, std::string label)
    : network_(std::move(network)), label_(std::move(label)) {}

void StandInPlacement::Load(const Script& script, std::function<void(bool filled)> done) {
    std::weak_ptr<State> state = state_;
    const bool fill = script.fill;
    StandInScheduler::After(script.delay, [state, fill, done = std::move(done)] {
        // Counted before the report is posted, so done(true) finds the ad ready unless a show has
        // already taken it. If the placement is gone nothing is counted, yet done still runs.
        if (auto alive = state.lock(); alive && fill) ++alive->ready;
        engine::MainThreadQueue::Post([done, fill] { done(fill); });
    });
}

bool StandInPlacement::Show(std::function<void()> closed) {
    int ready = state_->ready.load();
    // Takes one ad atomically: with ready at 1 and two callers, one swaps 1 for 0; the other's
    // exchange fails, reloads 0 and returns false.
    do {
        if (ready <= 0) return false;
    } while (!state_->ready.compare_exchange_weak(ready, ready - 1));
    auto put = [network = network_, label = label_, closed = std::move(closed)]() mutable {
        PlaceholderAdScreen::Show(network, label, std::move(closed));
    };
    if (engine::IsMainThread()) put();
    else engine::MainThreadQueue::Post(std::move(put));
    return true;
}

}  // namespace platform::ads
