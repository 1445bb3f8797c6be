/*
 * Turns a component's settings into voices on the shared renderer. The source holds voices only by
 * id: main_ for its own clip (0 when none) and a list of one-shots with their volume scales. Play
 * calls pass CanPlay, build a Voice from the current settings, hand it to the renderer and then
 * call AudioSystem::Update; most setters store a value and do the same. Sync copies the settings
 * into the live voices and lets go of those that have ended. The renderer may finish a voice
 * between two calls, so queries look it up again each time.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// NaN and infinity both give lo, so a bad volume becomes silence, not full volume.
float Clamped(float value, float lo, float hi) { return std::isfinite(value) ? std::clamp(value, lo, hi) : lo; }

}  // namespace

AudioSource::AudioSource() { AudioSystem::Register(this); }

AudioSource::~AudioSource() {
    // The voices live in the renderer and would outlast the source if they were not removed here.
    StopAll();
    AudioSystem::Unregister(this);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again must not interrupt it.
    if (clip == clip_) return;
    StopMain();
    clip_ = std::move(clip);
    // The pending position counts frames of the old clip, so it does not carry over.
    pendingPosition_ = 0.0;
}

void AudioSource::SetVolume(float volume) {
    volume_ = Clamped(volume, 0.0f, 1.0f);
    Refresh();
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = Clamped(pitch, 0.0f, 3.0f);
    Refresh();
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    Refresh();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    Refresh();
}

void AudioSource::SetPriority(int priority) { priority_ = std::clamp(priority, 0, 256); }

void AudioSource::SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) {
    group_ = std::move(group);
    Refresh();
}

void AudioSource::SetIgnoreListenerVolume(bool ignore) {
    ignoreListenerVolume_ = ignore;
    Refresh();
}

void AudioSource::SetIgnoreListenerPause(bool ignore) {
    ignoreListenerPause_ = ignore;
    Refresh();
}

void AudioSource::SetSpatialBlend(float blend) {
    spatialBlend_ = Clamped(blend, 0.0f, 1.0f);
    Refresh();
}

void AudioSource::SetMinDistance(float distance) {
    minDistance_ = Clamped(distance, 0.0f, 1e9f);
    // Keeps min <= max, which the clamp in Attenuation requires: a minimum of 600 lifts a maximum
    // of 500 to 600.
    maxDistance_ = std::max(maxDistance_, minDistance_);
    Refresh();
}

void AudioSource::SetMaxDistance(float distance) {
    maxDistance_ = std::max(Clamped(distance, 0.0f, 1e9f), minDistance_);
    Refresh();
}

void AudioSource::SetRolloffMode(AudioRolloffMode mode) {
    rolloff_ = mode;
    Refresh();
}

float AudioSource::Attenuation(float distance) const {
    // Linear from 10 to 110 gives 0.5 at distance 60 and 0 from 110 on. Logarithmic with minimum 1
    // gives 0.25 at distance 4, and past the maximum it stays at min / max without reaching 0.
    const float d = std::clamp(distance, minDistance_, maxDistance_);
    if (rolloff_ == AudioRolloffMode::Linear) {
        const float span = maxDistance_ - minDistance_;
        return span > 0.0f ? 1.0f - (d - minDistance_) / span : 1.0f;
    }
    return d > 0.0f && minDistance_ < d ? minDistance_ / d : 1.0f;
}

float AudioSource::PanNow() const {
    if (spatialBlend_ <= 0.0f) return 0.0f;
    const Vector3 offset = GetTransform().Position() - AudioListener::Position();
    const float distance = offset.Magnitude();
    // A source on top of the listener has no direction, and dividing by the distance would fail.
    // Otherwise an offset of (3, 0, 4) pans 3 / 5 = 0.6 at full blend.
    if (distance <= 1e-6f) return 0.0f;
    return spatialBlend_ * std::clamp(offset.x / distance, -1.0f, 1.0f);
}

float AudioSource::GainNow(float scale) const {
    if (mute_) return 0.0f;
    float gain = volume_ * scale;
    if (group_) gain *= group_->EffectiveGain();
    if (spatialBlend_ > 0.0f) {
        const float distance = Vector3::Distance(GetTransform().Position(), AudioListener::Position());
        // Blends from 1 towards the attenuation: blend 0.5 with attenuation 0.5 gives 0.75. The
        // listener volume is left out because the renderer applies it.
        gain *= 1.0f + spatialBlend_ * (Attenuation(distance) - 1.0f);
    }
    return gain;
}

void AudioSource::Sync() {
    AudioRenderer& renderer = AudioSystem::Renderer();
    const bool pausedNow = paused_ || (AudioListener::Pause() && !ignoreListenerPause_);
    const int rate = renderer.SampleRate();
    // Brings a voice that has not finished up to date; false for a finished or gone one.
    auto apply = [&](VoiceId id, float scale, bool ownClip) {
        // Edit also returns true for a voice that has finished but is still listed, so a separate
        // flag tells whether it is live.
        bool live = false;
        // The callback runs with the renderer's mutex held, and that mutex is not recursive, so
        // nothing in here may call Edit, Get or Remove.
        renderer.Edit(id, [&](Voice& v) {
            if (v.finished) return;
            live = true;
            v.gain = GainNow(scale);
            v.pan = PanNow();
            v.paused = pausedNow;
            v.ignoresListener = ignoreListenerVolume_;
            // SetPitch folds the position into a new offset. Doing that only on a change keeps
            // rounding from building up with each update.
            if (v.Pitch() != pitch_) v.SetPitch(pitch_, rate);
            // One-shots never take the loop setting, or they would not end.
            if (ownClip) v.loop = loop_;
            if (v.gain <= 0.0f) v.isVirtual = true;
        });
        return live;
    };
    if (main_ && !apply(main_, 1.0f, true)) StopMain();
    std::erase_if(oneShots_, [&](const OneShot& shot) {
        if (apply(shot.voice, shot.volumeScale, false)) return false;
        renderer.Remove(shot.voice);
        return true;
    });
}

bool AudioSource::CanPlay(const char* what) const {
    if (!IsActiveAndEnabled()) {
        Log::Warning(std::string("AudioSource on '") + GetGameObject().Name() + "': cannot " + what +
                     " while it or its object is disabled");
        return false;
    }
    return true;
}

void AudioSource::StartMain(std::int64_t startSample) {
    AudioSystem::Attach();
    // Runs before the clip check, so a play without a clip still ends the current one. One-shots
    // go on.
    StopMain();
    // The flag covers the one-shots too, so a new play also lets paused ones continue at the next
    // Sync.
    paused_ = false;
    if (!clip_) {
        Log::Warning("AudioSource on '" + GetGameObject().Name() + "' has no clip to play");
        return;
    }
    Voice voice;
    voice.clip = clip_;
    voice.startSample = startSample;
    voice.loop = loop_;
    voice.gain = GainNow(1.0f);
    voice.ignoresListener = ignoreListenerVolume_;
    voice.pan = PanNow();
    main_ = AudioSystem::Renderer().Start(std::move(voice), pitch_, pendingPosition_);
    // A position set in advance serves one play; the next starts from 0 unless it is set again.
    pendingPosition_ = 0.0;
    AudioSystem::Update();
}

void AudioSource::StopMain() {
    if (main_) AudioSystem::Renderer().Remove(main_);
    main_ = 0;
}

void AudioSource::Play() {
    // The clock may move on before the voice is added; Start then clamps the start to the current
    // sample.
    if (CanPlay("play")) StartMain(AudioSettings::DspSample());
}

void AudioSource::PlayDelayed(float seconds) {
    if (!CanPlay("play")) return;
    // A negative or non-finite delay means now; 0.5 s at 48000 Hz starts 24000 samples from now.
    const double delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0;
    StartMain(AudioSettings::DspSample() + AudioSettings::ToSamples(delay));
}

void AudioSource::PlayScheduled(double dspTime) {
    if (CanPlay("play")) StartMain(AudioSettings::ToSamples(dspTime));
}

void AudioSource::SetScheduledStartTime(double dspTime) {
    const std::int64_t now = AudioSettings::DspSample();
    const std::int64_t start = std::max(now, AudioSettings::ToSamples(dspTime));
    AudioSystem::Renderer().Edit(main_, [&](Voice& v) {
        // Once the voice has started, its start stays put. With main_ at 0 no voice matches and
        // the call does nothing.
        if (v.startSample > now) v.startSample = start;
    });
}

void AudioSource::SetScheduledEndTime(double dspTime) {
    const std::int64_t end = AudioSettings::ToSamples(dspTime);
    // A time before 0 gives a negative sample, which means no end. An end already past finishes
    // the voice in the next block it runs in.
    AudioSystem::Renderer().Edit(main_, [end](Voice& v) { v.endSample = end; });
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!CanPlay("play a one-shot")) return;
    if (!clip) {
        Log::Warning("AudioSource on '" + GetGameObject().Name() + "': PlayOneShot was given no clip");
        return;
    }
    AudioSystem::Attach();
    // The scale may go above 1, and a non-finite one gives silence. It is stored with the id
    // because Sync needs it to work out the gain again.
    const float scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
    Voice voice;
    voice.clip = std::move(clip);
    voice.startSample = AudioSettings::DspSample();
    voice.gain = GainNow(scale);
    voice.ignoresListener = ignoreListenerVolume_;
    voice.pan = PanNow();
    oneShots_.push_back({AudioSystem::Renderer().Start(std::move(voice), pitch_, 0.0), scale});
    AudioSystem::Update();
}

void AudioSource::StopAll() {
    // Leaves pendingPosition_ alone and does not call Update; Stop adds both.
    StopMain();
    for (const auto& shot : oneShots_) AudioSystem::Renderer().Remove(shot.voice);
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::Stop() {
    StopAll();
    pendingPosition_ = 0.0;
    AudioSystem::Update();
}

void AudioSource::Pause() {
    // The voice stays in the renderer, frozen in place, while the clock runs on. A scheduled end
    // is a clock sample and is not pushed back: if it passes during the pause, the voice finishes
    // in its first block after UnPause.
    paused_ = true;
    Refresh();
}

void AudioSource::UnPause() {
    paused_ = false;
    Refresh();
}

void AudioSource::Refresh() {
    // The whole system, not only this source: a louder or quieter voice can move others
    // into or out of the voice limit.
    AudioSystem::Update();
}

AudioSource* AudioSource::PlayClipAtPoint(std::shared_ptr<AudioClip> clip, const Vector3& position, float volume) {
    if (!clip) {
        Log::Warning("AudioSource::PlayClipAtPoint was given no clip");
        return nullptr;
    }
    GameObject* go = GameObject::Create("One shot audio");
    go->GetTransform().SetPosition(position);
    auto* source = go->AddComponent<AudioSource>();
    // Play is called below, so OnEnable must not start the clip by itself.
    source->SetPlayOnAwake(false);
    source->SetSpatialBlend(1.0f);
    source->SetVolume(volume);
    // Read before the move, which leaves clip empty.
    const float length = clip->Length();
    source->SetClip(std::move(clip));
    source->Play();
    // The extra 0.05 s keeps the object from going before the sound ends: a 1 s clip gets 1.05 s.
    Object::Destroy(go, length + 0.05f);
    return source;
}

std::optional<Voice> AudioSource::MainVoice() const {
    if (!main_) return std::nullopt;
    auto voice = AudioSystem::Renderer().Get(main_);
    // main_ can still name a voice that has ended until the next Sync, so a finished voice counts
    // as none.
    if (voice && voice->finished) return std::nullopt;
    return voice;
}

bool AudioSource::IsPlaying() const {
    AudioRenderer& renderer = AudioSystem::Renderer();
    const std::int64_t now = renderer.DspSample();
    if (auto v = MainVoice(); v && v->Sounding(now)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [&](const OneShot& shot) {
        auto v = renderer.Get(shot.voice);
        return v && v->Sounding(now);
    });
}

bool AudioSource::IsScheduled() const {
    auto v = MainVoice();
    return v && v->startSample > AudioSystem::Renderer().DspSample();
}

bool AudioSource::IsVirtual() const {
    AudioRenderer& renderer = AudioSystem::Renderer();
    const std::int64_t now = renderer.DspSample();
    bool sounding = false;
    // Notes in `sounding` that a voice is heard or would be. The source is virtual only if at
    // least one voice sounds and none of those is real; a silent, idle source returns false.
    auto real = [&](VoiceId id) {
        auto v = renderer.Get(id);
        if (!v || !v->Sounding(now)) return false;
        sounding = true;
        return !v->isVirtual;
    };
    if (main_ && real(main_)) return false;
    for (const auto& shot : oneShots_) {
        if (real(shot.voice)) return false;
    }
    return sounding;
}

std::int64_t AudioSource::ScheduledStartSample() const {
    auto v = MainVoice();
    return v ? v->startSample : -1;
}

float AudioSource::Time() const {
    const int frequency = clip_ ? clip_->Frequency() : AudioClip::DEFAULT_FREQUENCY;
    return static_cast<float>(static_cast<double>(TimeSamples()) / frequency);
}

std::int64_t AudioSource::TimeSamples() const {
    // The small addition keeps a position such as 99.9999999, short only by rounding, from reading
    // as 99.
    if (auto v = MainVoice()) return static_cast<std::int64_t>(std::floor(v->Position() + 1e-6));
    return static_cast<std::int64_t>(std::floor(pendingPosition_ + 1e-6));
}

void AudioSource::SetTime(float seconds) {
    const int frequency = clip_ ? clip_->Frequency() : AudioClip::DEFAULT_FREQUENCY;
    const double frames = std::isfinite(seconds) ? static_cast<double>(seconds) * frequency : 0.0;
    // 1.5 s of a 44100 Hz clip is frame 66150.
    SetTimeSamples(std::llround(frames));
}

void AudioSource::SetTimeSamples(std::int64_t samples) {
    // The last valid position is one before the sample count, so seeking to the full length lands
    // on the last sample. Without a clip only 0 is valid.
    const std::int64_t last = clip_ ? std::max<std::int64_t>(0, clip_->Samples() - 1) : 0;
    if (samples < 0 || samples > last) {
        Log::Warning("AudioSource on '" + GetGameObject().Name() + "': play position " + std::to_string(samples) +
                     " is outside the clip (0.." + std::to_string(last) + "), clamped");
        samples = std::clamp<std::int64_t>(samples, 0, last);
    }
    const auto position = static_cast<double>(samples);
    // A voice that has ended is not moved: the position is for the next play.
    const bool live = MainVoice() &&
                      AudioSystem::Renderer().Edit(main_, [position](Voice& v) { v.SetPosition(position); });
    // Kept until the next play uses it, or until Stop or a new clip clears it.
    if (!live) pendingPosition_ = position;
}

void AudioSource::OnEnable() {
    // Checking the clip here avoids StartMain's warning for a source that has none yet.
    if (playOnAwake_ && clip_) Play();
}

// Uses StopAll and not Stop, so a position set for the next play is still there when the source is
// enabled again.
void AudioSource::OnDisable() { StopAll(); }

}  // namespace engine
