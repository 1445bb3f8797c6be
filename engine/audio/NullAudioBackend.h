// NullAudioBackend: sounds nothing. At the start of every frame it advances the audio
// clock to the engine's unscaled time (sample-exact: the clock reads
// floor(unscaled seconds x rate) samples), so sources start, play and end on time.
#pragma once

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
public:
    static constexpr int DEFAULT_RATE = 48000;

    explicit NullAudioBackend(int sampleRate = DEFAULT_RATE);
    const char* Name() const override { return "null"; }
    int SampleRate() const override { return rate_; }
    void Start(AudioRenderer& renderer) override { renderer_ = &renderer; }
    void Stop() override { renderer_ = nullptr; }
    void Pump() override;

private:
    int rate_;
    AudioRenderer* renderer_ = nullptr;
};

}  // namespace engine
