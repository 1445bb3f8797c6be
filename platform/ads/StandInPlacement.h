// StandInPlacement: one ad placement of a stand-in ad SDK. A load "fetches" an ad on the
// stand-ins' background thread after a delay and reports on the main thread whether one
// came; a show uses the ad up and puts up the placeholder full-screen ad, whose tap
// closes it. Scripts decide what loads answer.
//
//   StandInPlacement placement("Kidoz", "interstitial");
//   placement.Load([](bool filled) { ... });          // main thread, later
//   if (placement.Ready()) placement.Show([] { closed(); });
#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace platform::ads {

class StandInPlacement {
public:
    static constexpr std::chrono::milliseconds DEFAULT_DELAY{150};

    struct Script {
        bool fill = true;  // false: loads come back empty
        std::chrono::milliseconds delay = DEFAULT_DELAY;
    };

    StandInPlacement(std::string network, std::string label);

    // `done` runs on the main thread once the load is over, with whether an ad came.
    void Load(const Script& script, std::function<void(bool filled)> done);
    bool Ready() const { return state_->ready.load() > 0; }
    // Makes an ad ready at once (tests, "already loaded" answers).
    void Fill() { ++state_->ready; }
    // False when no ad is ready; otherwise uses it up and shows the placeholder ad.
    // `closed` runs on the main thread when the ad is tapped away.
    bool Show(std::function<void()> closed);

private:
    struct State {
        std::atomic<int> ready{0};
    };
    std::string network_;
    std::string label_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace platform::ads
