// AudioMixer: named groups that sources play into (Master at the top, then Music, SFX, ...)
// and parameters exposed by name, in decibels, that set a group's volume.
//
//   auto mixer = AudioMixer::Load("audio/mixer");     // assets/audio/mixer.json
//   source->SetOutputAudioMixerGroup(mixer->FindGroup("SFX"));
//   mixer->SetFloat("SFXVolume", -80.0f);              // silent
//   float db; mixer->GetFloat("MusicVolume", db);
//
// A group's volume is in dB: 0 is unchanged, -80 (or below) is silent; a source's gain
// is the product of its group's and every parent's linear gain (10^(dB/20)).
// The mixer asset:
//   {"name": "GameMixer",
//    "groups": [{"name": "Music", "parent": "Master", "volume": 0, "exposed": "MusicVolume"},
//               {"name": "SFX", "exposed": "SFXVolume"}]}
// "parent" defaults to Master, "volume" to 0 dB; Master always exists and may be listed to
// expose it. Groups hold a share of their mixer, so a source keeps the mixer alive.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer;

class AudioMixerGroup {
public:
    const std::string& Name() const { return name_; }
    AudioMixerGroup* Parent() const { return parent_; }
    AudioMixer& Mixer() const { return *mixer_; }
    float VolumeDb() const { return volumeDb_; }
    void SetVolumeDb(float db);
    // Linear gain of this group and its parents.
    float EffectiveGain() const;

private:
    friend class AudioMixer;
    std::string name_;
    AudioMixerGroup* parent_ = nullptr;
    AudioMixer* mixer_ = nullptr;
    float volumeDb_ = 0.0f;
};

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    static constexpr float MIN_DB = -80.0f;
    static constexpr float MAX_DB = 20.0f;

    static std::shared_ptr<AudioMixer> Create(std::string name = "Mixer");
    // Builds a mixer from an asset; nullptr (logged) when it is missing or malformed.
    static std::shared_ptr<AudioMixer> Load(std::string_view resourcePath);

    // 0 dB is 1, MIN_DB and below are 0.
    static float DbToLinear(float db);
    // 0 gives MIN_DB.
    static float LinearToDb(float linear);

    const std::string& Name() const { return name_; }
    std::shared_ptr<AudioMixerGroup> Master() { return Share(groups_.front().get()); }
    // Adds a group under `parent` (by name); nullptr (logged) when the name is taken or
    // the parent is unknown.
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name, std::string_view parent = "Master");
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name);
    // Groups whose name starts with `prefix` (case-sensitive), in creation order.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view prefix);

    // Names `parameter` as the volume of `group`; false (logged) when the group is unknown.
    bool ExposeVolume(std::string parameter, std::string_view group);
    // False when no such parameter is exposed; the value is clamped to MIN_DB..MAX_DB.
    bool SetFloat(std::string_view parameter, float db);
    bool GetFloat(std::string_view parameter, float& db) const;
    // Back to the value the parameter had when it was exposed.
    bool ClearFloat(std::string_view parameter);
    std::vector<std::string> ExposedParameters() const;

private:
    AudioMixer() = default;
    std::shared_ptr<AudioMixerGroup> Share(AudioMixerGroup* group) {
        return std::shared_ptr<AudioMixerGroup>(shared_from_this(), group);
    }
    AudioMixerGroup* Group(std::string_view name) const;

    struct Exposed {
        AudioMixerGroup* group = nullptr;
        float initialDb = 0.0f;
    };
    std::string name_;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;  // Master first
    std::map<std::string, Exposed, std::less<>> exposed_;
};

}  // namespace engine
