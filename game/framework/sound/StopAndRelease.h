// StopAndRelease: ends a source a caller keeps between frames. It stops through the running
// SoundController (which recycles pooled sources) or directly when none runs, and clears the
// caller's handle; nullptr is left alone.
//
//   StopAndRelease(loopSource);  // loopSource is nullptr afterwards
#pragma once

#include "engine/audio/AudioSource.h"
#include "game/framework/sound/SoundController.h"

inline void StopAndRelease(engine::AudioSource*& source) {
    if (source == nullptr) return;
    if (SoundController* sounds = SoundController::Instance()) {
        sounds->StopAudioSource(source);
    } else {
        source->Stop();
    }
    source = nullptr;
}
