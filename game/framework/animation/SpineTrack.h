// SpineTrack: one animation track as the game drives it: the entry playing now and a time
// scale that outlives it, so that a slowed or paused track keeps its speed when the next
// animation is set on it through SpineAnimationsController.
#pragma once

#include <memory>

#include "engine/skeleton/AnimationState.h"

class SpineTrack {
public:
    explicit SpineTrack(int index) : index(index) {}

    // Makes `entry` the current one and gives it the track's time scale.
    void setAnimation(std::shared_ptr<engine::TrackEntry> entry);
    // The current entry stands still; the stored time scale stays.
    void pause();
    // The current entry runs at the stored time scale again.
    void continueT();
    void setTimeScale(float value);

    std::shared_ptr<engine::TrackEntry> track;  // the current entry, or none
    int index;
    float timeScale = 1.0f;
};
