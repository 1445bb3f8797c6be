// AudioSource: a component that plays clips, at a volume and pitch, into a mixer group,
// optionally placed in 3D by its transform.
//
//   auto* source = go->AddComponent<AudioSource>();
//   source->SetClip(AudioClip::Load("Audio/UI/Pop"));
//   source->SetPlayOnAwake(false);
//   source->SetOutputAudioMixerGroup(mixer->FindGroup("SFX"));
//   source->Play();                                      // now
//   source->PlayDelayed(0.5f);                           // in half a second
//   source->PlayScheduled(AudioSettings::DspTime() + 1.0);
//   source->SetScheduledEndTime(AudioSettings::DspTime() + 3.0);
//   source->PlayOneShot(clip, 1.5f);                     // on top, not stopped by Play
//
// Playing: IsPlaying() is true while the source sounds: from its start (after a delay or
// at its scheduled sample) until its clip ends, its scheduled end comes or it is stopped;
// false while paused. A source that was asked to play and waits for its start reports
// IsScheduled(); "asked to play and not done yet" is IsPlaying() || IsScheduled()
// (IsPlayingOrScheduled()). Time() is the play position in seconds (0 until the start).
//
// Virtual: a sounding source is virtual when its own path is silent (muted, zero volume,
// a silent mixer group, out of 3D range) or when it is beyond the MAX_REAL_VOICES loudest
// voices by priority (0 first, 256 last); a virtual source keeps time but is not mixed.
// The listener volume is applied at the output and makes no source virtual.
// Gains, pauses and the virtual flags are brought up to date every frame (LateUpdate
// phase) and at once by Play and the setters.
//
// Disabling the source or its object stops it; enabling it plays its clip again when
// PlayOnAwake() is set (the default).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioRenderer.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class AudioRolloffMode { Logarithmic, Linear };

class AudioSource : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    // --- what and how -----------------------------------------------------------------
    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    // Changing the clip stops the source.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float Volume() const { return volume_; }
    void SetVolume(float volume);  // 0..1
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);  // 0..3; 1 is the clip's own speed
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    bool Mute() const { return mute_; }
    void SetMute(bool mute);
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    int Priority() const { return priority_; }
    void SetPriority(int priority);  // 0..256
    const std::shared_ptr<AudioMixerGroup>& OutputAudioMixerGroup() const { return group_; }
    // nullptr: straight to the listener.
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group);
    bool IgnoreListenerVolume() const { return ignoreListenerVolume_; }
    void SetIgnoreListenerVolume(bool ignore);
    bool IgnoreListenerPause() const { return ignoreListenerPause_; }
    void SetIgnoreListenerPause(bool ignore);

    // --- 3D -----------------------------------------------------------------------------
    // 0: plain (2D), 1: fully attenuated by the distance from the listener.
    float SpatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend);
    float MinDistance() const { return minDistance_; }
    void SetMinDistance(float distance);
    float MaxDistance() const { return maxDistance_; }
    void SetMaxDistance(float distance);
    AudioRolloffMode RolloffMode() const { return rolloff_; }
    void SetRolloffMode(AudioRolloffMode mode);
    // The distance factor (0..1) at a distance from the listener, before the blend.
    float Attenuation(float distance) const;

    // --- playing ------------------------------------------------------------------------
    void Play();
    void PlayDelayed(float seconds);
    // Starts on the audio clock sample nearest `dspTime` (now when that has passed).
    void PlayScheduled(double dspTime);
    // Moves a start that has not come yet.
    void SetScheduledStartTime(double dspTime);
    // Ends the current play on the audio clock sample nearest `dspTime`.
    void SetScheduledEndTime(double dspTime);
    // Plays `clip` once on top of this source's own clip, with this source's settings and
    // its volume times `volumeScale`; Stop and Pause reach it, Play does not.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();
    // Makes an object at `position` that plays `clip` once in 3D and destroys itself.
    static AudioSource* PlayClipAtPoint(std::shared_ptr<AudioClip> clip, const Vector3& position, float volume = 1.0f);

    bool IsPlaying() const;
    bool IsScheduled() const;
    bool IsPlayingOrScheduled() const { return IsPlaying() || IsScheduled(); }
    bool IsPaused() const { return paused_; }
    bool IsVirtual() const;
    // The clock sample the current play starts (or started) on; -1 when none.
    std::int64_t ScheduledStartSample() const;

    // Play position of the source's own clip, in seconds and in clip samples. Set before
    // Play, it is where the next play starts. Out of the clip's range is clamped (logged).
    float Time() const;
    void SetTime(float seconds);
    std::int64_t TimeSamples() const;
    void SetTimeSamples(std::int64_t samples);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    struct OneShot {
        VoiceId voice;
        float volumeScale;
    };

    bool CanPlay(const char* what) const;
    void StartMain(std::int64_t startSample);
    void StopMain();
    void StopAll();  // own clip and one-shots
    // Gain, pitch, loop and pause of every voice of this source, from its settings now.
    void Sync();
    // Sync of every source and the voice limit, after a setting changed.
    void Refresh();
    float GainNow(float scale) const;
    // Left/right place from the listener: the sideways (world x) share of the direction
    // to the source, times the spatial blend; sounds straight ahead or behind are centred.
    float PanNow() const;
    std::optional<Voice> MainVoice() const;

    std::shared_ptr<AudioClip> clip_;
    std::shared_ptr<AudioMixerGroup> group_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    bool ignoreListenerVolume_ = false;
    bool ignoreListenerPause_ = false;
    int priority_ = 128;
    float spatialBlend_ = 0.0f;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;
    AudioRolloffMode rolloff_ = AudioRolloffMode::Logarithmic;

    bool paused_ = false;
    VoiceId main_ = 0;
    double pendingPosition_ = 0.0;  // clip frames, used by the next play
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
