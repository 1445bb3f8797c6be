// Small readers for the prefabs' layout assets (assets/prefabs/): sizes, positions and
// placeholder looks of UI parts, each with a fallback when the asset leaves it out.
//
//   const nlohmann::json layout = PrefabLayout::Load("prefabs/GamesPopup");
//   engine::GameObject* panel = PrefabLayout::UiPart("Panel", parent, layout["title"]);
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/PlaceholderLook.h"

namespace engine {
class ParticleSystem;
class SkeletonAnimation;
}

namespace PrefabLayout {

// The asset, or an empty object (logged by the resources) when it is missing.
nlohmann::json Load(std::string_view resourcePath);
// The asset read once and kept for the run, for builders that run many times. A read
// that fails gives an empty object, is logged once, and is tried again at the next
// call, so a failure never stays for the rest of the run. Main thread.
const nlohmann::json& LoadOnce(std::string_view resourcePath);
engine::Vector2 Vec(const nlohmann::json& json, const char* key, engine::Vector2 fallback);
// json[key] when it is a number, else the fallback.
float Number(const nlohmann::json& json, const char* key, float fallback);
// json[key] as a point of two or three numbers (z 0 when left out), else the fallback.
engine::Vector3 Vec3(const nlohmann::json& json, const char* key, engine::Vector3 fallback = {});
// The object `json[key]`, or an empty object when it is missing or not an object.
const nlohmann::json& Part(const nlohmann::json& json, const char* key);
// A look from `json[key]`; the fallback when it is missing, logged when it is malformed.
engine::PlaceholderLook Look(const nlohmann::json& json, const char* key, const engine::PlaceholderLook& fallback = {});
// A UI object under `parent` at the part's "position" with its "size" (stretched over the
// parent without one), an image of its "look" and a label of its "text" ("fontSize",
// "bold", "color"), each when given.
engine::GameObject* UiPart(const std::string& name, engine::Transform& parent, const nlohmann::json& part,
                           bool raycastTarget = false);
// A world object under `parent` at the part's local "position", with a sprite of its "look"
// when it has one.
engine::GameObject* SpritePart(const std::string& name, engine::Transform& parent, const nlohmann::json& part);
// A particle system on its own object under `parent`, from the part's keys (each optional):
//   "position" [x, y, z], "rotation" (degrees about z: where the emitter points; it emits
//   along its up), "particle" (the look), "lifetime", "speed", "size" (a number or
//   [min, max]), "rate" (a second), "count" (a burst at each cycle's start), "loop"
//   (default true), "duration" (a cycle's seconds, default 1), "delay" (seconds before it starts), "gravity" (times 9.81), "color" (an HTML colour or
//   [from, to]),
//   "shape" ("Point", "Circle", "Edge", "Box"), "radius", "box" [w, h], "world" (particles
//   stay where they were born when the emitter moves), "endScale" (size at death, a share
//   of the start size). It does not play until told.
engine::ParticleSystem* ParticlePart(const std::string& name, engine::Transform& parent, const nlohmann::json& part);
// A skeleton on its own object `name` under `parent`, from the part's "skeleton" (a
// resource path) at its "position"; null when the part names no skeleton.
engine::SkeletonAnimation* SkeletonPart(const std::string& name, engine::Transform& parent, const nlohmann::json& part);
// Keeps `object` on the skeleton's bone (its rotation too when asked; its depth stays), so
// that a sprite moves with the skeleton's animations. Nothing without a skeleton.
void FollowBone(engine::GameObject& object, engine::SkeletonAnimation* skeleton, const std::string& bone, bool rotation = true);

}  // namespace PrefabLayout
