// The SDL2 audio back end: opens the default output device (32-bit float, stereo) and
// fills it from the AudioRenderer on SDL's audio thread, so the audio clock counts the
// samples the device has taken.
//
//   if (auto sdl = CreateSdlAudioBackend()) AudioSystem::SetBackend(std::move(sdl));
//
// nullptr (logged) when SDL has no audio device here; the caller keeps the null back end.
#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

std::unique_ptr<AudioBackend> CreateSdlAudioBackend();

}  // namespace engine
