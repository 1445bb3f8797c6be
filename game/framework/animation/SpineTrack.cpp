/*
 * Keeps a track's speed apart from its current entry: pausing writes 0 to the entry only, leaving
 * the stored scale for continueT and later entries.
 */
#include "game/framework/animation/SpineTrack.h"

void SpineTrack::setAnimation(std::shared_ptr<engine::TrackEntry> entry) {
    track = std::move(entry);
    if (track) track->SetTimeScale(timeScale);
}

void SpineTrack::pause() {
    if (track) track->SetTimeScale(0.0f);
}

void SpineTrack::continueT() {
    if (track) track->SetTimeScale(timeScale);
}

void SpineTrack::setTimeScale(float value) {
    timeScale = value;
    if (track) track->SetTimeScale(value);
}
