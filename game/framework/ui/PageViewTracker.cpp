/*
 * Keeps the current page and its running time in static state, so pages can be started and stopped
 * without an object, while Update on a live tracker adds the time. Stopping reports the page and
 * clears both.
 */
#include "game/framework/ui/PageViewTracker.h"

#include "engine/core/Time.h"
#include "game/framework/analytics/AnalyticsTracker.h"

void PageViewTracker::ValidAwake() {
    if (GetTransform().Parent() != nullptr) GetTransform().SetParent(nullptr);
    engine::Object::DontDestroyOnLoad(&GetGameObject());
}

void PageViewTracker::Update() {
    if (trackedPageView) seconds += engine::Time::DeltaTime();
}

void PageViewTracker::StartTrackingNewPage(const std::string& trackingLabel) {
    // Stopping first sets the seconds back to 0 for the new page; repeating the same label counts
    // as a new view.
    if (trackedPageView) StopTrackingCurrentPage();
    trackedPageView = trackingLabel;
}

void PageViewTracker::StopTrackingCurrentPage() {
    if (trackedPageView) TrackPageView(*trackedPageView, seconds);
    trackedPageView.reset();
    seconds = 0.0f;
}

void PageViewTracker::TrackPageView(const std::string& trackingLabel, float timeSpent) {
    AnalyticsTracker::TrackSceneVisit(trackingLabel, static_cast<int>(timeSpent));
}
