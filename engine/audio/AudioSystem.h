// AudioSystem: the audio server. It owns the back end and the renderer (voices, mixer,
// clock) and, once a frame, brings every source's voices up to date.
//
//   AudioSystem::SetBackend(CreateSdlAudioBackend());   // the executable, with a window
//   // headless and in tests nothing is needed: the null back end is the default
//
// The frame: the back end is pumped in FramePhase::Input at PUMP_ORDER (first of all, so
// the null back end's clock reads the frame's unscaled time), and sources are synced in
// FramePhase::LateUpdate at UPDATE_ORDER (after the game changed volumes this frame):
// gains from volume, mute, mixer group and distance; the listener volume; pauses; the
// voice limit.
// Every Engine::Initialize (epoch) empties the voices and sets the clock back to 0.
#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioRenderer.h"

namespace engine {

class AudioSource;

class AudioSystem {
public:
    static constexpr int MAX_REAL_VOICES = 32;
    static constexpr int PUMP_ORDER = -1000;
    static constexpr int UPDATE_ORDER = 1000;
    static constexpr int CHANNELS = 2;

    // nullptr: the null back end. Voices playing on the old back end are dropped.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    static AudioBackend& Backend();
    static AudioRenderer& Renderer();

    // Registers the frame steps for the current engine epoch (done by every source call).
    static void Attach();
    // The per-frame sync; also run by Play so that a new voice is ranked at once.
    static void Update();

    // Sounding voices that are mixed, and those that only keep time.
    static int RealVoiceCount();
    static int VirtualVoiceCount();

private:
    friend class AudioSource;
    static void Register(AudioSource* source);
    static void Unregister(AudioSource* source);
};

}  // namespace engine
