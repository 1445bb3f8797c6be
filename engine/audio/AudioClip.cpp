/*
 * Builds clips from code or from JSON lists and computes their sound from a formula, one sample at
 * a time. Load fills a shared library from the default list on first use and then looks names up
 * in it; LoadList checks a whole list before adding it. Both paths make clips through Create,
 * which brings the numbers into range, so ToneSample can rely on them. The library has no lock of
 * its own.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

constexpr const char* DEFAULT_LIST = "audio/clips";
// The fade-in and fade-out of a note, which keep the wave from starting or stopping with a jump
// that would be heard as a click.
constexpr double ATTACK_SECONDS = 0.005;
constexpr double RELEASE_SECONDS = 0.03;

struct Library {
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    // True once the default list has been tried, whether or not it loaded.
    bool defaultLoaded = false;
};

Library& Lib() {
    static Library library;
    return library;
}

// A missing key counts as success and leaves out at the default its caller put there; only a value
// of the wrong type fails.
bool ReadNumber(const nlohmann::json& entry, const char* key, float& out, std::string& error) {
    if (!entry.contains(key)) return true;
    if (!entry[key].is_number()) {
        error = std::string("'") + key + "' is not a number";
        return false;
    }
    out = entry[key].get<float>();
    return true;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float lengthSeconds, int frequency, int channels,
                                             Tone tone) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->frequency_ = std::clamp(frequency, 1000, 192000);
    clip->channels_ = std::clamp(channels, 1, 8);
    const double length = std::isfinite(lengthSeconds) ? std::max(0.0, static_cast<double>(lengthSeconds)) : 0.0;
    // The length is kept as whole frames, and Length() is computed back from them: 0.4 s at 44100
    // Hz is 17640 frames. It can therefore differ from the requested length by up to half a frame.
    clip->samples_ = std::llround(length * clip->frequency_);
    tone.pitchHz = std::isfinite(tone.pitchHz) ? std::clamp(tone.pitchHz, 20.0f, 20000.0f) : DEFAULT_PITCH_HZ;
    // With 0 as the first argument, std::max also turns a NaN into 0, meaning no repeat.
    tone.pulseSeconds = std::max(0.0f, tone.pulseSeconds);
    clip->tone_ = tone;
    return clip;
}

bool AudioClip::LoadList(std::string_view resourcePath) {
    auto json = Resources::LoadJson(resourcePath);
    const std::string where = "audio clip list '" + std::string(resourcePath) + "'";
    if (!json) {
        Log::Error("Cannot read the " + where);
        return false;
    }
    // The object test must come first, since indexing an array or a number by key throws. A
    // missing "clips" is inserted as null by the index and then fails the array test.
    if (!json->is_object() || !(*json)["clips"].is_array()) {
        Log::Error("The " + where + " has no \"clips\" array");
        return false;
    }
    // Clips gather here first, so an error in a later entry returns before the library has
    // changed.
    std::vector<std::shared_ptr<AudioClip>> parsed;
    int index = 0;
    for (const auto& entry : (*json)["clips"]) {
        std::string error;
        float length = 0.0f;
        Tone tone;
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() || !entry.contains("length")) {
            error = "needs a \"name\" and a \"length\"";
        } else if (ReadNumber(entry, "length", length, error) && ReadNumber(entry, "pitch", tone.pitchHz, error) &&
                   ReadNumber(entry, "note", tone.noteSeconds, error) &&
                   ReadNumber(entry, "pulse", tone.pulseSeconds, error)) {
            const std::string wave = entry.value("wave", std::string("sine"));
            if (wave == "triangle") {
                tone.wave = ToneWave::Triangle;
            } else if (wave != "sine") {
                error = "wave '" + wave + "' is neither \"sine\" nor \"triangle\"";
            }
            if (length < 0.0f) error = "length is negative";
        }
        if (!error.empty()) {
            Log::Error("The " + where + ", clip " + std::to_string(index) + ": " + error);
            return false;
        }
        parsed.push_back(Create(entry["name"].get<std::string>(), length, DEFAULT_FREQUENCY, 1, tone));
        ++index;
    }
    // std::move is only a cast here, so the clip still holds its name when the key is read.
    // Replacing an entry does not affect users who share the old clip.
    for (auto& clip : parsed) Lib().clips[clip->Name()] = std::move(clip);
    return true;
}

void AudioClip::ClearLists() {
    Lib().clips.clear();
    Lib().defaultLoaded = false;
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view name) {
    Library& lib = Lib();
    if (!lib.defaultLoaded) {
        // Set before the attempt, so a missing or malformed default list is not tried again on
        // each call, only after ClearLists.
        lib.defaultLoaded = true;
        if (Resources::Exists(DEFAULT_LIST)) LoadList(DEFAULT_LIST);
    }
    auto it = lib.clips.find(name);
    if (it == lib.clips.end()) {
        Log::Error("Audio clip '" + std::string(name) + "' is in no clip list");
        return nullptr;
    }
    return it->second;
}

float AudioClip::NoteSeconds() const {
    // Either way the note is cut to the clip's length: a 0.2 s clip with no note set sounds for
    // 0.2 s, a 2 s clip for 0.3 s.
    return tone_.noteSeconds >= 0.0f ? std::min(tone_.noteSeconds, Length()) : std::min(Length(), DEFAULT_NOTE_SECONDS);
}

float AudioClip::ToneSample(double seconds) const {
    const double note = NoteSeconds();
    double local = seconds;
    // Folds the time into the current pulse. With a pulse of 0.5 and a note of 0.1, 1.05 s becomes
    // 0.05 and sounds, while 1.2 s becomes 0.2 and is silent.
    if (tone_.pulseSeconds > 0.0f) local = std::fmod(seconds, static_cast<double>(tone_.pulseSeconds));
    if (local < 0.0 || local >= note) return 0.0f;
    // Two ramps multiplied: 0.0025 s into a note the attack factor is 0.5, and 0.015 s before its
    // end the release factor is 0.5. Notes shorter than both ramps together never reach full
    // level.
    const double envelope = std::min(1.0, local / ATTACK_SECONDS) * std::min(1.0, (note - local) / RELEASE_SECONDS);
    // Uses the clip's time rather than the folded time, so the wave's phase runs on across pulses
    // instead of restarting with each note.
    const double cycles = seconds * tone_.pitchHz;
    const double phase = cycles - std::floor(cycles);
    // The triangle goes from -1 at phase 0 through 0 at 0.25 to 1 at 0.5, and back down.
    const double wave = tone_.wave == ToneWave::Sine ? std::sin(2.0 * std::numbers::pi * phase)
                                                     : 1.0 - 4.0 * std::abs(phase - 0.5);
    return static_cast<float>(wave * envelope);
}

}  // namespace engine
