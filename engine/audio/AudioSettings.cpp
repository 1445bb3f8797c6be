/*
 * Reads the audio clock and turns seconds into output samples, attaching the audio system before
 * each clock read.
 */
#include "engine/audio/AudioSettings.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"

namespace engine {

double AudioSettings::DspTime() {
    AudioSystem::Attach();
    const AudioRenderer& r = AudioSystem::Renderer();
    return static_cast<double>(r.DspSample()) / r.SampleRate();
}

std::int64_t AudioSettings::DspSample() {
    AudioSystem::Attach();
    return AudioSystem::Renderer().DspSample();
}

int AudioSettings::OutputSampleRate() { return AudioSystem::Renderer().SampleRate(); }

std::int64_t AudioSettings::ToSamples(double seconds) {
    // llround has no usable result for NaN or infinity, so both give sample 0. At 48000 Hz, 0.25 s
    // gives 12000.
    if (!std::isfinite(seconds)) return 0;
    return std::llround(seconds * OutputSampleRate());
}

}  // namespace engine
