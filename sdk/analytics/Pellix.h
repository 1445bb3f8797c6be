// Pellix: the game's entry to the maker's analytics service. Every call goes to the
// registered receiver through PellixListener; without one it is dropped and the sent
// callback never runs.
//
//   Pellix::TrackEvent("coins_earned", "economy", "earn", "basketball", 25.0);
//   Pellix::TrackPageView("MainRoom", 42);
#pragma once

#include <optional>
#include <string>

#include "sdk/analytics/PellixListener.h"

namespace Wrenfield {

class Pellix {
public:
    static void TrackEvent(const std::string& eventName, const std::string& category, const std::string& action,
                           const std::string& label, std::optional<double> value = std::nullopt,
                           PellixListener::SentCallback sentCallback = {}) {
        PellixListener::TrackCustomEvent(eventName, category, action, label, value, std::move(sentCallback));
    }

    static void TrackPageView(const std::string& label, std::optional<int> secondsSpent = std::nullopt) {
        PellixListener::TrackPageView(label, secondsSpent);
    }
};

}  // namespace Wrenfield
