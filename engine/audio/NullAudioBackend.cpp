#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioRenderer.h"
#include "engine/core/Time.h"

namespace engine {

NullAudioBackend::NullAudioBackend(int sampleRate) : rate_(std::clamp(sampleRate, 8000, 192000)) {}

void NullAudioBackend::Pump() {
    if (!renderer_) return;
    // A small tolerance so that 0.1 s x 48000 lands on 4800, not 4799.
    const auto target = static_cast<std::int64_t>(std::floor(Time::UnscaledTime() * rate_ + 1e-6));
    const std::int64_t now = renderer_->DspSample();
    if (target > now) renderer_->Advance(target - now);
}

}  // namespace engine
