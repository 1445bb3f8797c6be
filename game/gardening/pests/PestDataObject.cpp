/*
 * Turns the pest settings from JSON into one PestDataObject per entry and makes the random draws
 * based on them. Default loads the file on first use and passes it to ListFromJson, which runs
 * ReadJson on each entry and keeps those that name a known kind. ReadJson fills missing keys with
 * defaults and leaves particle bursts and sound lists to the two helpers above it. The loaded
 * numbers then stay fixed, while ShouldReward and the Generate methods draw afresh at every call.
 */
#include "game/gardening/pests/PestDataObject.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"

namespace Gardening::Pests {

namespace {

// No value means the kind has no such burst: the key is absent or does not hold an object. An
// empty object still gives a burst, made entirely of the template's defaults.
std::optional<PestParticlesTemplate> ParticlesOf(const nlohmann::json& json, const char* key) {
    auto it = json.find(key);
    if (it == json.end() || !it->is_object()) return std::nullopt;
    PestParticlesTemplate t;
    if (auto c = it->find("color"); c != it->end() && c->is_string()) {
        // A colour that does not parse keeps the default white rather than dropping the burst.
        t.color = engine::Color::FromHtml(c->get<std::string>()).value_or(t.color);
    }
    // A burst has at least one particle: a count of 0 or -3 becomes 1.
    t.count = std::max(1, it->value("count", t.count));
    t.size = it->value("size", t.size);
    t.speed = it->value("speed", t.speed);
    t.lifetime = it->value("lifetime", t.lifetime);
    t.gravity = it->value("gravity", t.gravity);
    if (auto look = it->find("look"); look != it->end()) {
        std::string error;
        t.look = engine::PlaceholderLook::FromJson(*look, &error);
        if (!t.look) engine::Log::Warning("Pests: a particle look does not read: " + error);
    }
    return t;
}

// Entries that are not strings and clips that do not load are left out, so the result may be
// shorter than the JSON list, or empty.
std::vector<std::shared_ptr<engine::AudioClip>> ClipsOf(const nlohmann::json& json, const char* key) {
    // Read once it reads: a list that failed is tried again by the next pests.
    static bool listLoaded = false;
    if (!listLoaded) listLoaded = engine::AudioClip::LoadList(PestDataObject::CLIPS_PATH);
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    auto it = json.find(key);
    if (it == json.end() || !it->is_array()) return clips;
    for (const nlohmann::json& name : *it) {
        if (!name.is_string()) continue;
        if (auto clip = engine::AudioClip::Load(name.get<std::string>())) clips.push_back(std::move(clip));
    }
    return clips;
}

}  // namespace

// With a chance of 0.25, a draw of 0.2 gives the reward and a draw of 0.3 does not.
bool PestDataObject::ShouldReward() const { return engine::Random::Value() <= chanceToGiveReward; }
float PestDataObject::GenerateGrowingTime() const { return engine::Random::Range(minGrowTime, maxGrowTime); }
float PestDataObject::GenerateIdleTime() const { return engine::Random::Range(moveCooldownMin, moveCooldownMax); }
float PestDataObject::GenerateMoveSpeed() const { return engine::Random::Range(moveSpeedMin, moveSpeedMax); }

// The kind is settled before any member is written, so a rejected entry leaves the object as it
// was. After that point the entry is accepted, and a bad look only logs a warning.
bool PestDataObject::ReadJson(const nlohmann::json& json, int index) {
    const std::string where = "pest entry " + std::to_string(index);
    if (!json.is_object()) {
        engine::Log::Error("Garden: the " + where + " is not an object");
        return false;
    }
    std::optional<PestTypes> kind;
    if (auto it = json.find("pestType"); it != json.end() && it->is_string()) kind = ParseEnum<PestTypes>(it->get<std::string>());
    if (!kind) {
        engine::Log::Error("Garden: the " + where + " names no pest kind");
        return false;
    }
    pestType = *kind;
    // A pest needs at least one tap, so 0 in the file becomes 1; growStagesCount below has the
    // same lower limit.
    tapsToKill = std::max(1, json.value("tapsToKill", 1));
    coinsReward = json.value("coinsReward", 0);
    chanceToGiveReward = json.value("chanceToGiveReward", 1.0f);
    isGrounded = json.value("isGrounded", false);
    // Leaving out both speeds makes the kind static. If it is grounded as well, the controller has
    // to find it a free map tile.
    moveSpeedMin = json.value("moveSpeedMin", 0.0f);
    moveSpeedMax = json.value("moveSpeedMax", 0.0f);
    moveCooldownMin = json.value("moveCooldownMin", 0.0f);
    moveCooldownMax = json.value("moveCooldownMax", 0.0f);
    minGrowTime = json.value("minGrowTime", 0.0f);
    maxGrowTime = json.value("maxGrowTime", 0.0f);
    targetSize = json.value("targetSize", 1.0f);
    growStagesCount = std::max(1, json.value("growStagesCount", 3));
    cooldownBetweenStages = json.value("cooldownBetweenStages", 5.0f);
    growBurstParticlesTemplate = ParticlesOf(json, "growBurstParticlesTemplate");
    tapParticlesTemplate = ParticlesOf(json, "tapParticlesTemplate");
    killParticlesTemplate = ParticlesOf(json, "killParticlesTemplate");
    tapSounds = ClipsOf(json, "tapSounds");
    growSounds = ClipsOf(json, "growSounds");
    moveSounds = ClipsOf(json, "moveSounds");
    destroySounds = ClipsOf(json, "destroySounds");
    // Only an array of exactly two numbers replaces the default tap area.
    if (auto it = json.find("colliderSize"); it != json.end() && it->is_array() && it->size() == 2) {
        colliderSize = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    }
    // This look also decides the pest's class: when it is absent or malformed, pestSprite stays
    // empty and the factory builds a skeletal pest.
    if (auto it = json.find("pestSprite"); it != json.end()) {
        std::string error;
        pestSprite = engine::PlaceholderLook::FromJson(*it, &error);
        if (!pestSprite) engine::Log::Warning("Garden: the look of the " + where + " is malformed (" + error + ")");
    }
    // Filled for sprite kinds too. The skin is named after the kind unless the entry's spine
    // object gives another name.
    spine.type = pestType;
    spine.skinName = std::string(EnumName(pestType));
    if (auto it = json.find("spine"); it != json.end() && it->is_object()) {
        spine.facingDirection = it->value("facingDirection", 0);
        spine.skinName = it->value("skinName", spine.skinName);
        spine.idleAnimation = it->value("idleAnimation", spine.idleAnimation);
        spine.customDisappearAnimation = it->value("customDisappearAnimation", std::string());
    }
    return true;
}

std::vector<PestDataObject> PestDataObject::ListFromJson(const nlohmann::json& json) {
    std::vector<PestDataObject> list;
    auto it = json.is_object() ? json.find("pests") : json.end();
    if (it == json.end() || !it->is_array()) {
        engine::Log::Error("Garden: the pests file has no 'pests' list");
        return list;
    }
    int index = 0;
    for (const nlohmann::json& entry : *it) {
        PestDataObject data;
        // The index advances for rejected entries too, so a logged number is the entry's
        // zero-based place in the file. If the second of three fails, the log says entry 1 and the
        // list holds two.
        if (data.ReadJson(entry, index++)) list.push_back(std::move(data));
    }
    return list;
}

// The list is built once and never changed, so pointers to its elements stay valid. A failed load
// is not tried again: a missing file logs its own error, then the missing 'pests' list, and leaves
// an empty list for the rest of the run.
const std::vector<PestDataObject>& PestDataObject::Default() {
    static const std::vector<PestDataObject> list = [] {
        auto json = engine::Resources::LoadJson(RESOURCE_PATH);
        if (!json) engine::Log::Error(std::string("Garden: the pests file '") + RESOURCE_PATH + "' is missing");
        return ListFromJson(json.value_or(nlohmann::json::object()));
    }();
    return list;
}

}  // namespace Gardening::Pests
