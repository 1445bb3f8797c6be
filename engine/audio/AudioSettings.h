// AudioSettings: the audio clock and the output format.
//
//   double now = AudioSettings::DspTime();              // seconds of sound played
//   source->PlayScheduled(now + 0.25);
//
// The clock counts output samples (DspSample() / OutputSampleRate() seconds). With the
// null back end it follows the engine's unscaled time, sample-exact; with SDL2 it is the
// samples the device has taken, so it moves in blocks of a few milliseconds.
#pragma once

#include <cstdint>

namespace engine {

class AudioSettings {
public:
    static double DspTime();
    static std::int64_t DspSample();
    static int OutputSampleRate();
    // Seconds to samples of the clock, rounded to the nearest sample.
    static std::int64_t ToSamples(double seconds);
};

}  // namespace engine
