// AudioClip: a named piece of sound with a length. There are no sound files: each clip
// carries the description of a short generated tone (pitch, wave, note length) that the
// SDL2 back end plays; headless, only its length and rate matter.
//
//   auto beep = AudioClip::Create("Beep", 0.4f);                       // in code
//   auto click = AudioClip::Load("Audio/UI/ButtonClick");              // from the clip list
//   source->SetClip(click);
//
// The clip list is a data asset (default "audio/clips", assets/audio/clips.json):
//   {"clips": [{"name": "Audio/UI/ButtonClick", "length": 0.2, "pitch": 880,
//               "wave": "triangle", "note": 0.1, "pulse": 0}, ...]}
// Only "name" and "length" are required. "pitch" is the tone in Hz (default 440), "wave"
// "sine" (default) or "triangle", "note" the seconds the tone sounds (default: the clip's
// length up to 0.3 s), "pulse" repeats the note every so many seconds (0: once a loop).
// More lists can be added with LoadList; a name in a later list replaces an earlier one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class ToneWave { Sine, Triangle };

// How a clip sounds through the SDL2 back end.
struct AudioTone {
    float pitchHz = 440.0f;
    ToneWave wave = ToneWave::Sine;
    float noteSeconds = -1.0f;  // < 0: min(length, AudioClip::DEFAULT_NOTE_SECONDS)
    float pulseSeconds = 0.0f;  // > 0: the note again every so many seconds
};

class AudioClip {
public:
    static constexpr int DEFAULT_FREQUENCY = 44100;
    static constexpr float DEFAULT_PITCH_HZ = 440.0f;
    static constexpr float DEFAULT_NOTE_SECONDS = 0.3f;

    // Kept outside the class so that it can be a default argument of Create.
    using Tone = AudioTone;

    // Length is clamped to 0 or more, frequency to 1000..192000, channels to 1..8.
    static std::shared_ptr<AudioClip> Create(std::string name, float lengthSeconds, int frequency = DEFAULT_FREQUENCY,
                                             int channels = 1, Tone tone = {});
    // The clip of that name from the loaded clip lists (the default list is loaded on first
    // use); nullptr, with an error logged, when no list has it. Each call gives the same clip.
    static std::shared_ptr<AudioClip> Load(std::string_view name);
    // Adds the clips of a clip list asset; false (logged) when it is missing or malformed,
    // in which case nothing of it is kept.
    static bool LoadList(std::string_view resourcePath);
    // Forgets every loaded list (the default list loads again on the next Load).
    static void ClearLists();

    const std::string& Name() const { return name_; }
    float Length() const { return static_cast<float>(static_cast<double>(samples_) / frequency_); }
    // Sample frames of the clip at its own frequency.
    std::int64_t Samples() const { return samples_; }
    int Frequency() const { return frequency_; }
    int Channels() const { return channels_; }
    const Tone& GetTone() const { return tone_; }
    float NoteSeconds() const;

    // The generated tone at `seconds` into the clip, -1..1 (the envelope included).
    float ToneSample(double seconds) const;

private:
    AudioClip() = default;
    std::string name_;
    std::int64_t samples_ = 0;
    int frequency_ = DEFAULT_FREQUENCY;
    int channels_ = 1;
    Tone tone_;
};

}  // namespace engine
