// AudioRenderer: the voices that are sounding, the small mixer that turns them into
// samples, and the audio clock (samples rendered since the engine started). Back ends
// call Render or Advance from their own thread; the audio system and sources edit voices
// from the main thread. One lock guards both sides; a render holds it for one block.
//
// Written by hand: SDL2_mixer plays sound files and chunks we do not have, and gives no
// sample-exact scheduling on a clock we own; this mixer is a loop over a few voices.
//
// Positions are in clip sample frames (a double, so that pitch can step by fractions);
// start and end are absolute output samples of the clock.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

using VoiceId = std::uint64_t;

struct Voice {
    VoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;
    std::int64_t startSample = 0;
    std::int64_t endSample = -1;  // < 0: none
    float gain = 1.0f;
    float pan = 0.0f;  // -1 left .. 1 right, equal power; stereo output only
    bool loop = false;
    bool paused = false;
    bool isVirtual = false;  // advances but is not mixed
    bool ignoresListener = false;  // not scaled by the listener volume
    bool finished = false;

    double Position() const { return offset + static_cast<double>(advanced) * step; }
    void SetPosition(double frames) {
        offset = frames;
        advanced = 0;
    }
    void SetPitch(float pitch, int outputRate);
    float Pitch() const { return pitch; }
    double Step() const { return step; }
    // Started, not paused, not finished, at the clock sample `now`.
    bool Sounding(std::int64_t now) const { return !finished && !paused && now >= startSample; }

private:
    friend class AudioRenderer;
    // Position = offset + advanced x step, so that long runs do not gather rounding.
    double offset = 0.0;
    std::int64_t advanced = 0;
    double step = 1.0;
    float pitch = 1.0f;
};

class AudioRenderer {
public:
    static constexpr float MASTER_AMPLITUDE = 0.25f;

    AudioRenderer(int sampleRate, int channels);

    int SampleRate() const { return rate_; }
    int Channels() const { return channels_; }
    std::int64_t DspSample() const { return dsp_.load(std::memory_order_acquire); }
    // The listener volume: scales every voice but those that ignore it, at the output,
    // so that a quiet listener makes no voice virtual.
    void SetListenerGain(float gain) { listenerGain_.store(gain, std::memory_order_relaxed); }
    float ListenerGain() const { return listenerGain_.load(std::memory_order_relaxed); }

    // Mixes the next `frames` frames into `out` (interleaved, Channels() wide, -1..1) and
    // moves the clock on.
    void Render(float* out, int frames);
    // Moves the clock and every voice on without making samples.
    void Advance(std::int64_t frames);
    // No voices, clock at 0.
    void Reset();

    // `voice.startSample` is clamped to now or later. Returns the new voice's id.
    VoiceId Start(Voice voice, float pitch, double position);
    void Remove(VoiceId id);
    // Runs `edit` on the voice under the lock; false when there is no such voice.
    template <typename Fn>
    bool Edit(VoiceId id, Fn&& edit) {
        std::lock_guard lock(mutex_);
        Voice* v = Find(id);
        if (v != nullptr) edit(*v);
        return v != nullptr;
    }
    // Runs `read` on the voice under the lock, without copying it; false when there is none.
    template <typename Fn>
    bool Read(VoiceId id, Fn&& read) const {
        std::lock_guard lock(mutex_);
        const Voice* v = Find(id);
        if (v != nullptr) read(*v);
        return v != nullptr;
    }
    std::optional<Voice> Get(VoiceId id) const;
    // A copy of every voice, in start order.
    std::vector<Voice> Voices() const;
    // Drops voices that have finished; returns how many are left.
    std::size_t RemoveFinished();
    std::size_t VoiceCount() const;

private:
    // The voice with that id, or null; the caller holds the lock.
    const Voice* Find(VoiceId id) const {
        for (const Voice& v : voices_) {
            if (v.id == id) return &v;
        }
        return nullptr;
    }
    Voice* Find(VoiceId id) { return const_cast<Voice*>(std::as_const(*this).Find(id)); }
    void Run(float* out, std::int64_t frames);
    void RunVoice(Voice& v, float* out, std::int64_t blockStart, std::int64_t frames);

    const int rate_;
    const int channels_;
    std::atomic<std::int64_t> dsp_{0};
    std::atomic<float> listenerGain_{1.0f};
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    VoiceId lastId_ = 0;
};

}  // namespace engine
