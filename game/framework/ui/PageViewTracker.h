// PageViewTracker: times the page the player is on (a scene or an activity, by its
// tracking label) and reports each page view with its whole seconds.
//
//   PageViewTracker::StartTrackingNewPage("Room");     // reports the page before, if any
//   PageViewTracker::TrackPageView("Bath", 12.7f);     // a page timed elsewhere: 12 s
//
// The seconds grow by the game's frame time while a tracker object exists; without one
// pages are still reported, with 0 seconds.
#pragma once

#include <optional>
#include <string>

#include "game/framework/singletons/MonoSingleton.h"

class PageViewTracker : public MonoSingleton<PageViewTracker> {
public:
    static inline std::optional<std::string> trackedPageView;
    static inline float seconds = 0.0f;

    static void StartTrackingNewPage(const std::string& trackingLabel);
    static void StopTrackingCurrentPage();
    static void TrackPageView(const std::string& trackingLabel, float timeSpent);

    void Update() override;

protected:
    void ValidAwake() override;
};
