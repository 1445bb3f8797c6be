/*
 * Mixes voices into a block of interleaved floats and keeps the sample clock. Render and Advance
 * both go through Run, Advance with a null output, so a voice moves the same way whether or not it
 * is heard. Run holds the lock while RunVoice takes each voice through the block, and stores the
 * new clock value only afterwards. A voice that ends is just marked finished; it stays in the list
 * until Remove, RemoveFinished or Reset drops it.
 */
#include "engine/audio/AudioRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace engine {

void Voice::SetPitch(float newPitch, int outputRate) {
    // Position depends on step, so it is read before step changes and set again after. Otherwise a
    // voice 1000 samples in at step 1 would jump to position 2000 when step became 2.
    const double at = Position();
    pitch = std::clamp(std::isfinite(newPitch) ? newPitch : 1.0f, 0.0f, 3.0f);
    // A 22050 Hz clip at pitch 2 on a 44100 Hz output steps 2 x 22050 / 44100 = 1 clip frame per
    // output sample.
    step = clip ? pitch * static_cast<double>(clip->Frequency()) / outputRate : 0.0;
    SetPosition(at);
}

AudioRenderer::AudioRenderer(int sampleRate, int channels) : rate_(sampleRate), channels_(std::max(1, channels)) {}

void AudioRenderer::Render(float* out, int frames) {
    if (frames <= 0) return;
    // Voices add to the buffer, so it must start silent; the clamp comes after the last voice, on
    // the full sum.
    std::memset(out, 0, sizeof(float) * static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels_));
    Run(out, frames);
    for (int i = 0; i < frames * channels_; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioRenderer::Advance(std::int64_t frames) {
    if (frames > 0) Run(nullptr, frames);
}

void AudioRenderer::Run(float* out, std::int64_t frames) {
    std::lock_guard lock(mutex_);
    // Relaxed is enough because the clock is written only under this lock; the release store below
    // pairs with the lock-free acquire in DspSample.
    const std::int64_t blockStart = dsp_.load(std::memory_order_relaxed);
    for (Voice& v : voices_) RunVoice(v, out, blockStart, frames);
    dsp_.store(blockStart + frames, std::memory_order_release);
}

void AudioRenderer::RunVoice(Voice& v, float* out, std::int64_t blockStart, std::int64_t frames) {
    if (v.finished || v.paused) return;
    const std::int64_t blockEnd = blockStart + frames;
    // An end at or before the start leaves nothing to play, so the voice finishes even while its
    // start is still ahead.
    if (v.endSample >= 0 && v.endSample <= std::max(blockStart, v.startSample)) {
        v.finished = true;
        return;
    }
    const double length = v.clip ? static_cast<double>(v.clip->Samples()) : 0.0;
    if (length <= 0.0 || v.Position() >= length) {
        // With nothing left to play, a scheduled voice still waits for the block that holds its
        // start.
        if (v.startSample < blockEnd) v.finished = true;
        return;
    }
    // A start at 1100 in a block from 1024 skips 76 frames. A start beyond the block puts i at or
    // past stop, so the loop does not run.
    std::int64_t i = std::max<std::int64_t>(0, v.startSample - blockStart);
    std::int64_t stop = frames;
    if (v.endSample >= 0) stop = std::min(stop, v.endSample - blockStart);
    const float amplitude = v.gain * MASTER_AMPLITUDE * (v.ignoresListener ? 1.0f : ListenerGain());
    const bool mix = out && !v.isVirtual && amplitude > 0.0f;
    const double clipRate = v.clip->Frequency();
    while (i < stop) {
        // Samples until the clip's end at this pitch (a frozen pitch never gets there).
        std::int64_t n = stop - i;
        if (v.step > 0.0) {
            // With 10 clip frames left at step 3, ceil(3.33) gives 4 output samples. The 1e-9
            // keeps rounding from adding one more, and the lower bound of 1 keeps the loop moving.
            const auto toEnd = static_cast<std::int64_t>(std::ceil((length - v.Position()) / v.step - 1e-9));
            n = std::clamp<std::int64_t>(toEnd, 1, n);
        }
        if (mix) {
            // Equal power, scaled so that a centred voice keeps its full amplitude on both
            // sides; mono and wider outputs get the plain amplitude on every channel.
            const double angle = (std::clamp(v.pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
            const bool stereo = channels_ == 2;
            // Pan -1 gives angle 0: the left side gets 1.41 times the amplitude, the right side
            // none.
            const float left = stereo ? amplitude * static_cast<float>(std::cos(angle) * std::numbers::sqrt2) : amplitude;
            const float right = stereo ? amplitude * static_cast<float>(std::sin(angle) * std::numbers::sqrt2) : amplitude;
            for (std::int64_t j = 0; j < n; ++j) {
                const double at = v.offset + static_cast<double>(v.advanced + j) * v.step;
                const float s = v.clip->ToneSample(at / clipRate);
                float* frame = out + (i + j) * channels_;
                if (stereo) {
                    frame[0] += left * s;
                    frame[1] += right * s;
                } else {
                    for (int c = 0; c < channels_; ++c) frame[c] += amplitude * s;
                }
            }
        }
        // Outside the mix branch, so virtual and unheard voices keep time too.
        v.advanced += n;
        i += n;
        if (v.Position() >= length - 1e-9) {
            if (!v.loop) {
                v.finished = true;
                return;
            }
            // Keeps the overshoot: position 1002 in a clip of 1000 goes on from 2. A position a
            // hair below the end passes through fmod unchanged, so the next line sends it to 0.
            v.SetPosition(std::fmod(v.Position(), length));
            if (v.Position() >= length - 1e-9) v.SetPosition(0.0);
        }
    }
    if (v.endSample >= 0 && v.endSample <= blockEnd) v.finished = true;
}

void AudioRenderer::Reset() {
    std::lock_guard lock(mutex_);
    // lastId_ is not reset, so an id from before cannot match a later voice.
    voices_.clear();
    dsp_.store(0, std::memory_order_release);
    listenerGain_.store(1.0f, std::memory_order_relaxed);
}

VoiceId AudioRenderer::Start(Voice voice, float pitch, double position) {
    std::lock_guard lock(mutex_);
    // The first id is 1, which leaves 0 free to mean no voice.
    voice.id = ++lastId_;
    voice.startSample = std::max(voice.startSample, dsp_.load(std::memory_order_relaxed));
    voice.finished = false;
    // The position goes in first because SetPitch carries it over to the new step.
    voice.SetPosition(std::max(0.0, position));
    voice.SetPitch(pitch, rate_);
    voices_.push_back(std::move(voice));
    return lastId_;
}

void AudioRenderer::Remove(VoiceId id) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

std::optional<Voice> AudioRenderer::Get(VoiceId id) const {
    std::optional<Voice> copy;
    Read(id, [&](const Voice& v) { copy = v; });
    return copy;
}

std::vector<Voice> AudioRenderer::Voices() const {
    std::lock_guard lock(mutex_);
    return voices_;
}

std::size_t AudioRenderer::RemoveFinished() {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [](const Voice& v) { return v.finished; });
    return voices_.size();
}

std::size_t AudioRenderer::VoiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

}  // namespace engine

