/*
 * Turns layout JSON into values, looks and whole objects, so prefab builders can read assets that
 * leave keys out. The readers check a value's type before taking it and answer with a fallback
 * otherwise; the part functions build on them to create a named object under a parent. Load gives
 * each caller its own copy, while LoadOnce hands out references into a table shared for the run.
 * Because a missing layout comes back as an empty object, a builder goes on and gets its defaults.
 */
#include "game/framework/prefabs/PrefabLayout.h"

#include <map>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/BoneFollower.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace PrefabLayout {

// Returning an object in every case lets callers use value on the result at once: nlohmann's value
// throws on anything that is not an object.
nlohmann::json Load(std::string_view resourcePath) {
    auto json = engine::Resources::LoadJson(resourcePath);
    if (json && json->is_object()) return *json;
    if (json) engine::Log::Error("The layout '" + std::string(resourcePath) + "' is not a JSON object");
    return nlohmann::json::object();
}

const nlohmann::json& LoadOnce(std::string_view resourcePath) {
    // Node-based: references handed out stay valid while later layouts are added.
    static std::map<std::string, nlohmann::json, std::less<>> kept;
    // Paths whose failure has been logged. Emplacing one a second time reports false, so a builder
    // that runs many times logs the failure once, while the read itself is repeated each time.
    static std::set<std::string, std::less<>> reported;
    static const nlohmann::json empty = nlohmann::json::object();
    if (const auto it = kept.find(resourcePath); it != kept.end()) return it->second;
    auto json = engine::Resources::LoadJson(resourcePath);
    if (json && json->is_object()) {
        reported.erase(std::string(resourcePath));
        return kept.emplace(std::string(resourcePath), std::move(*json)).first->second;
    }
    if (reported.emplace(resourcePath).second) {
        engine::Log::Error("The layout '" + std::string(resourcePath) +
                           (json ? "' is not a JSON object" : "' could not be read") + "; it is tried again at its next use");
    }
    return empty;
}

engine::Vector2 Vec(const nlohmann::json& json, const char* key, engine::Vector2 fallback) {
    // The key is checked first because operator[] on a const json is undefined for a missing key.
    if (!json.is_object() || !json.contains(key)) return fallback;
    const auto& value = json[key];
    // Exactly two numbers are taken: [90, 110] is read, while [90] or [90, 110, 0] gives the whole
    // fallback, never a mix of the two.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return fallback;
    return {value[0].get<float>(), value[1].get<float>()};
}

// A value of the wrong type gives the fallback here, where json.value would throw.
float Number(const nlohmann::json& json, const char* key, float fallback) {
    if (!json.is_object()) return fallback;
    auto it = json.find(key);
    return it != json.end() && it->is_number() ? it->get<float>() : fallback;
}

engine::Vector3 Vec3(const nlohmann::json& json, const char* key, engine::Vector3 fallback) {
    if (!json.is_object()) return fallback;
    auto it = json.find(key);
    if (it == json.end() || !it->is_array() || it->size() < 2 || it->size() > 3) return fallback;
    engine::Vector3 at;
    // One entry that is not a number drops the whole point: [1, 2] gives (1, 2, 0), while [1, "a"]
    // gives the fallback.
    for (std::size_t i = 0; i < it->size(); ++i) {
        if (!(*it)[i].is_number()) return fallback;
        at[static_cast<int>(i)] = (*it)[i].get<float>();
    }
    return at;
}

engine::PlaceholderLook Look(const nlohmann::json& json, const char* key, const engine::PlaceholderLook& fallback) {
    if (!json.is_object() || !json.contains(key)) return fallback;
    std::string error;
    auto look = engine::PlaceholderLook::FromJson(json[key], &error);
    if (!look) {
        engine::Log::Error(std::string("A prefab look '") + key + "' is malformed: " + error);
        return fallback;
    }
    return *look;
}

// The result refers into json or to a static empty object, so json must outlive it; passing a
// temporary would leave the reference dangling.
const nlohmann::json& Part(const nlohmann::json& json, const char* key) {
    static const nlohmann::json empty = nlohmann::json::object();
    if (!json.is_object()) return empty;
    auto it = json.find(key);
    return it != json.end() && it->is_object() ? *it : empty;
}

engine::GameObject* SpritePart(const std::string& name, engine::Transform& parent, const nlohmann::json& part) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    object->GetTransform().SetLocalPosition(Vec3(part, "position"));
    if (part.contains("look")) object->AddComponent<engine::SpriteRenderer>()->SetLook(Look(part, "look"));
    return object;
}

namespace {

// A number, or [min, max] for a value drawn between the two.
engine::MinMaxFloat Range(const nlohmann::json& json, const char* key, float fallback) {
    const auto it = json.find(key);
    if (it == json.end()) return fallback;
    if (it->is_number()) return it->get<float>();
    // A plain 0.5 is a fixed value and [0.5, 2] a range; [0.5] or [1, 2, 3] gives the fallback
    // without a log.
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
        return {(*it)[0].get<float>(), (*it)[1].get<float>()};
    }
    return fallback;
}

// A colour, or [from, to] for a colour drawn between the two; white when absent.
engine::MinMaxColor Colors(const nlohmann::json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end()) return engine::Color::White();
    // A value that is not a string or cannot be read turns white with no log. So ["#ff0000", 5]
    // gives the pair red and white, and an array of three falls through to the last line and gives
    // plain white.
    auto one = [](const nlohmann::json& value) {
        const auto color = value.is_string() ? engine::Color::FromHtml(value.get<std::string>()) : std::nullopt;
        return color.value_or(engine::Color::White());
    };
    if (it->is_array() && it->size() == 2) return {one((*it)[0]), one((*it)[1])};
    return one(*it);
}

}  // namespace

engine::ParticleSystem* ParticlePart(const std::string& name, engine::Transform& parent, const nlohmann::json& part) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    object->GetTransform().SetLocalPosition(Vec3(part, "position"));
    if (const float turn = Number(part, "rotation", 0.0f); turn != 0.0f) {
        object->GetTransform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, turn));
    }
    auto* system = object->AddComponent<engine::ParticleSystem>();
    system->ParticleLook() = Look(part, "particle", system->ParticleLook());
    auto& main = system->Main();
    main.playOnAwake = false;
    main.loop = part.is_object() ? part.value("loop", true) : true;
    main.duration = Number(part, "duration", 1.0f);
    main.startLifetime = Range(part, "lifetime", 1.0f);
    main.startSpeed = Range(part, "speed", 0.5f);
    main.startSize = Range(part, "size", 1.0f);
    main.gravityModifier = Number(part, "gravity", 0.0f);
    main.startColor = Colors(part, "color");
    main.startDelay = Number(part, "delay", 0.0f);
    if (part.is_object() && part.value("world", false)) main.simulationSpace = engine::ParticleSimulationSpace::World;
    system->Emission().rateOverTime = Number(part, "rate", 0.0f);
    // Cut to a whole number first: 3.9 makes a burst of 3, while 0.5 becomes 0 and sets no burst.
    if (const int count = static_cast<int>(Number(part, "count", 0.0f)); count > 0) {
        system->Emission().bursts = {{.time = 0.0f, .count = count}};
    }
    auto& shape = system->Shape();
    const std::string kind = part.is_object() ? part.value("shape", std::string("Circle")) : std::string("Circle");
    // A name that matches none of the three, a misspelt one too, gives the circle.
    shape.shape = kind == "Point"  ? engine::ParticleEmitterShape::Point
                  : kind == "Edge" ? engine::ParticleEmitterShape::Edge
                  : kind == "Box"  ? engine::ParticleEmitterShape::Box
                                   : engine::ParticleEmitterShape::Circle;
    shape.radius = Number(part, "radius", 0.1f);
    const engine::Vector2 area = Vec(part, "box", {1.0f, 1.0f});
    shape.scale = {area.x, area.y, 1.0f};
    if (part.is_object() && part.contains("endScale")) {
        system->SizeOverLifetime().enabled = true;
        system->SizeOverLifetime().endScale = Number(part, "endScale", 1.0f);
    }
    // Added, the system started playing with the engine's defaults (they play on awake):
    // it waits, as shaped, until it is told.
    system->Stop(false, engine::ParticleStopBehavior::StopEmittingAndClear);
    return system;
}

engine::SkeletonAnimation* SkeletonPart(const std::string& name, engine::Transform& parent, const nlohmann::json& part) {
    const std::string asset = part.is_object() ? part.value("skeleton", std::string()) : std::string();
    // Checked before the object is made, so a part without a skeleton leaves nothing behind under
    // the parent.
    if (asset.empty()) return nullptr;
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    object->GetTransform().SetLocalPosition(Vec3(part, "position"));
    auto* skeleton = object->AddComponent<engine::SkeletonAnimation>();
    skeleton->SetSkeletonDataAsset(asset);
    skeleton->Initialize(false);
    return skeleton;
}

void FollowBone(engine::GameObject& object, engine::SkeletonAnimation* skeleton, const std::string& bone, bool rotation) {
    // Accepts the null that SkeletonPart gives for a part without a skeleton, so the two can be
    // chained without a check between them.
    if (skeleton == nullptr) return;
    auto* follower = object.AddComponent<engine::BoneFollower>();
    follower->SetSkeletonComponent(skeleton);
    follower->SetBoneName(bone);
    follower->SetFollowBoneRotation(rotation);
    follower->SetFollowZPosition(false);
}

engine::GameObject* UiPart(const std::string& name, engine::Transform& parent, const nlohmann::json& part,
                           bool raycastTarget) {
    engine::GameObject* object = engine::ui::CreateUiObject(name, &parent);
    engine::ui::RectTransform& rect = engine::ui::RectOf(*object);
    const engine::Vector2 size = Vec(part, "size", {});
    // Only when neither side is positive does the part fill its parent, and its position is then
    // not read. A size of [200, 0] still counts as given and keeps its position.
    if (size.x <= 0.0f && size.y <= 0.0f) {
        rect.Stretch();
    } else {
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(Vec(part, "position", {}));
    }
    // Turned about the view axis, in degrees (a triangle's apex points up unturned).
    if (const float turn = Number(part, "rotation", 0.0f); turn != 0.0f) object->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, turn});
    if (part.is_object() && part.contains("look")) {
        auto* image = object->AddComponent<engine::ui::Image>();
        image->SetLook(Look(part, "look"));
        image->SetRaycastTarget(raycastTarget);
    }
    if (part.is_object() && part.contains("text")) {
        // The label is a child of its own: one object draws one graphic.
        engine::GameObject* label = object;
        // The image is added above, before this test. A part named "Title" with both a look and a
        // text gets a child "TitleLabel" that fills it; a part with text alone carries the text
        // itself.
        if (object->GetComponent<engine::ui::Image>() != nullptr) {
            label = engine::ui::CreateUiObject(name + "Label", &object->GetTransform());
            engine::ui::RectOf(*label).Stretch();
        }
        auto* text = label->AddComponent<engine::ui::Text>();
        text->SetText(part.value("text", std::string()));
        text->SetFontSize(part.value("fontSize", 32.0f));
        text->SetBold(part.value("bold", false));
        text->SetAlignment(engine::TextAlign::Center, engine::TextVerticalAlign::Middle);
        if (part.contains("color") && part["color"].is_string()) {
            // A colour that cannot be read gives black, while a part without the key keeps the
            // text component's own colour.
            text->SetColor(engine::Color::FromHtml(part["color"].get<std::string>()).value_or(engine::Color::Black()));
        }
        // Touches are left to the image behind the label, whatever raycastTarget says, so a
        // button's text does not catch its taps.
        text->SetRaycastTarget(false);
    }
    return object;
}

}  // namespace PrefabLayout
