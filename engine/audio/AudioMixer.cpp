/*
 * Models a mixer as a tree of named groups under one "Master", each with a volume in decibels, and
 * lets chosen volumes be set through parameter names. Load builds the tree from JSON by way of
 * Create, AddGroup and ExposeVolume. A group stores only its own volume; EffectiveGain walks up
 * the parents whenever the combined gain is wanted, so a change to a parent needs no update of its
 * children. Parents and parameters refer to groups by plain pointers, which stay valid as the
 * group list grows because each group is a separate heap object.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

void AudioMixerGroup::SetVolumeDb(float db) {
    // A NaN or either infinity, even a positive one, becomes the minimum, which DbToLinear turns
    // into silence.
    volumeDb_ = std::isfinite(db) ? std::clamp(db, AudioMixer::MIN_DB, AudioMixer::MAX_DB) : AudioMixer::MIN_DB;
}

float AudioMixerGroup::EffectiveGain() const {
    float gain = 1.0f;
    // Starts with this group and ends after the root, whose parent is null. Gains multiply where
    // decibels would add: two levels at -20 dB give 0.1 * 0.1 = 0.01. One group at the minimum
    // silences everything below it.
    for (const AudioMixerGroup* g = this; g; g = g->parent_) gain *= AudioMixer::DbToLinear(g->volumeDb_);
    return gain;
}

float AudioMixer::DbToLinear(float db) {
    // Written as a negation so that NaN also gives 0. The minimum means true silence, not the tiny
    // gain the formula would give.
    if (!(db > MIN_DB)) return 0.0f;
    return std::pow(10.0f, std::min(db, MAX_DB) / 20.0f);
}

float AudioMixer::LinearToDb(float linear) {
    // Zero, negative numbers and NaN have no usable logarithm, so they map to the minimum;
    // converting back then gives 0.
    if (!(linear > 0.0f)) return MIN_DB;
    return std::clamp(20.0f * std::log10(linear), MIN_DB, MAX_DB);
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
    std::shared_ptr<AudioMixer> mixer(new AudioMixer());
    mixer->name_ = std::move(name);
    auto master = std::make_unique<AudioMixerGroup>();
    master->name_ = "Master";
    master->mixer_ = mixer.get();
    // Master has to be the first group, because Load reaches it through groups_.front().
    mixer->groups_.push_back(std::move(master));
    return mixer;
}

std::shared_ptr<AudioMixer> AudioMixer::Load(std::string_view resourcePath) {
    const std::string where = "audio mixer '" + std::string(resourcePath) + "'";
    auto json = Resources::LoadJson(resourcePath);
    if (!json || !json->is_object()) {
        Log::Error("Cannot read the " + where);
        return nullptr;
    }
    // The type is checked first because value() throws when the key is present with another type;
    // it uses its default only when the key is missing.
    if (json->contains("name") && !(*json)["name"].is_string()) {
        Log::Error("The " + where + ": \"name\" is not a text");
        return nullptr;
    }
    auto mixer = Create(json->value("name", std::string(resourcePath)));
    // By reference: a copy of outside JSON recurses once per level of nesting.
    static const nlohmann::json noGroups = nlohmann::json::array();
    const auto found = json->find("groups");
    const nlohmann::json& groups = found != json->end() ? *found : noGroups;
    if (!groups.is_array()) {
        Log::Error("The " + where + ": \"groups\" is not an array");
        return nullptr;
    }
    // Entries are applied in file order, and AddGroup looks the parent up among existing groups,
    // so a parent must be listed before its children. Any bad entry gives up the whole mixer.
    for (const auto& entry : groups) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
            Log::Error("The " + where + ": every group needs a \"name\"");
            return nullptr;
        }
        const std::string name = entry["name"].get<std::string>();
        if (entry.contains("parent") && !entry["parent"].is_string()) {
            Log::Error("The " + where + ", group '" + name + "': \"parent\" is not a name");
            return nullptr;
        }
        const std::string parent = entry.value("parent", std::string("Master"));
        // An entry named "Master" adjusts the existing root instead of adding a group, and its
        // parent is ignored. The plain pointer outlives the temporary returned by AddGroup because
        // groups_ holds the group.
        AudioMixerGroup* group = name == "Master" ? mixer->groups_.front().get() : mixer->AddGroup(name, parent).get();
        if (!group) return nullptr;  // AddGroup logged why
        if (entry.contains("volume")) {
            if (!entry["volume"].is_number()) {
                Log::Error("The " + where + ", group '" + name + "': \"volume\" is not a number");
                return nullptr;
            }
            group->SetVolumeDb(entry["volume"].get<float>());
        }
        // Comes after the volume, because ExposeVolume records the group's current volume as the
        // one ClearFloat returns to.
        if (entry.contains("exposed")) {
            if (!entry["exposed"].is_string()) {
                Log::Error("The " + where + ", group '" + name + "': \"exposed\" is not a name");
                return nullptr;
            }
            mixer->ExposeVolume(entry["exposed"].get<std::string>(), name);
        }
    }
    return mixer;
}

AudioMixerGroup* AudioMixer::Group(std::string_view name) const {
    for (const auto& g : groups_) {
        if (g->name_ == name) return g.get();
    }
    return nullptr;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name, std::string_view parent) {
    AudioMixerGroup* up = Group(parent);
    // Names are unique within a mixer, since lookups stop at the first match. The empty name is
    // refused as well.
    if (!up || name.empty() || Group(name)) {
        Log::Error("Audio mixer '" + name_ + "': cannot add group '" + name + "' under '" + std::string(parent) +
                   (up ? "' (the name is empty or taken)" : "' (no such parent)"));
        return nullptr;
    }
    auto group = std::make_unique<AudioMixerGroup>();
    group->name_ = std::move(name);
    group->parent_ = up;
    group->mixer_ = this;
    groups_.push_back(std::move(group));
    return Share(groups_.back().get());
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) {
    AudioMixerGroup* group = Group(name);
    return group ? Share(group) : nullptr;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view prefix) {
    std::vector<std::shared_ptr<AudioMixerGroup>> found;
    for (const auto& g : groups_) {
        // The match is case-sensitive and results come in the order of creation. An empty prefix
        // matches every group, Master included.
        if (g->name_.starts_with(prefix)) found.push_back(Share(g.get()));
    }
    return found;
}

bool AudioMixer::ExposeVolume(std::string parameter, std::string_view group) {
    AudioMixerGroup* g = Group(group);
    if (!g) {
        Log::Error("Audio mixer '" + name_ + "': cannot expose '" + parameter + "', no group '" + std::string(group) + "'");
        return false;
    }
    // Exposing a name again points it at the new group and records that group's volume of the
    // moment. Several parameters may share one group.
    exposed_[std::move(parameter)] = Exposed{g, g->volumeDb_};
    return true;
}

// An unknown parameter returns false without logging. The volume goes through the group's own
// clamp, so GetFloat may report a different number from the one passed in.
bool AudioMixer::SetFloat(std::string_view parameter, float db) {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) return false;
    it->second.group->SetVolumeDb(db);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& db) const {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) return false;
    // The group's own volume, without its parents; db is left untouched when the parameter is
    // unknown.
    db = it->second.group->volumeDb_;
    return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) return false;
    // Returns to the volume held when the parameter was exposed, which need not be 0 dB.
    it->second.group->SetVolumeDb(it->second.initialDb);
    return true;
}

std::vector<std::string> AudioMixer::ExposedParameters() const {
    std::vector<std::string> names;
    for (const auto& [name, _] : exposed_) names.push_back(name);
    return names;
}

}  // namespace engine
