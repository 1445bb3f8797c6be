// AudioBackend: where the mixed sound goes. The null back end (the default, headless and
// in tests) sounds nothing and moves the audio clock with the engine's unscaled time; the
// SDL2 back end (engine/audio/sdl/SdlAudioBackend.h) pulls mixed samples from a device.
//
//   AudioSystem::SetBackend(CreateSdlAudioBackend());   // nullptr falls back to null
//
// A back end only moves samples: it is handed the AudioRenderer (voices, mixing, the
// clock) and calls its Render, from whatever thread it likes.
#pragma once

namespace engine {

class AudioRenderer;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;
    // Output frames a second; fixed for the life of the back end.
    virtual int SampleRate() const = 0;
    // Starts and stops pulling samples from the renderer (which outlives Stop).
    virtual void Start(AudioRenderer& renderer) = 0;
    virtual void Stop() = 0;
    // Once a frame, on the main thread, at the start of the frame.
    virtual void Pump() {}
};

}  // namespace engine
