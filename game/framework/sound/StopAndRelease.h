// StopAndRelease: ends a sound a caller keeps between frames. It stops through the running
// SoundController (which recycles pooled sources) and empties the caller's handle; a spent
// or empty handle is left alone.
//
//   StopAndRelease(loopSource);  // loopSource is nullptr afterwards
#pragma once

#include "engine/audio/AudioSource.h"
#include "game/framework/sound/SoundController.h"

inline void StopAndRelease(SoundHandle& sound) {
    if (SoundController* sounds = SoundController::Instance()) sounds->StopAudioSource(sound);
    sound.Reset();
}
