/*
 * Builds the puppy and its bed in code, as builder functions handed to the engine's prefab
 * registry under two names. Each builder receives a root object, adds components to it and fills
 * them from its own part of one shared JSON document. Numbers written in the code are fallbacks
 * for keys the data leaves out. CreateBed registers the templates itself before it instantiates,
 * so it needs no earlier call to Register.
 */
#include "game/world/creatures/PuppyPrefab.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "game/framework/input/Collideable.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/framework/timers/Timer.h"
#include "game/framework/timers/TimerPrefab.h"
#include "game/world/creatures/PuppyBehaviour.h"
#include "game/world/states/puppy/PuppyBedObject.h"

namespace PuppyPrefab {
namespace {

using engine::GameObject;
using PrefabLayout::Number;
using PrefabLayout::Part;

// Both builders read through this one reference, so the puppy and the bed draw on the same loaded
// document.
const nlohmann::json& Values() {
    const nlohmann::json& values = PrefabLayout::LoadOnce(VALUES_PATH);
    return values;
}

// The components are made before PuppyBehaviour so that their pointers can be handed to it. The
// sphere goes with the rigid body, while the 2D box is the one given to the behaviour as its
// collideable collider.
void BuildPuppy(GameObject& root) {
    const nlohmann::json& values = Part(Values(), "puppy");
    root.SetTag("Puppy");
    auto* skeleton = root.AddComponent<engine::SkeletonAnimation>();
    skeleton->SetSkeletonDataAsset("skeletons/puppy");
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->SetMass(Number(values, "mass", 1.0f));
    body->SetFreezeRotation(true);
    body->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
    auto* sphere = root.AddComponent<engine::SphereCollider>();
    sphere->SetRadius(Number(values, "sphereRadius", 0.35f));
    // With the fallbacks, centre height and radius are both 0.35, so the sphere's lowest point
    // lies at the root's origin. Change the two together or the body floats or sinks.
    sphere->SetCenter({0.0f, Number(values, "sphereCenterY", 0.35f), 0.0f});
    auto* box = root.AddComponent<engine::BoxCollider2D>();
    box->SetSize(PrefabLayout::Vec(values, "colliderSize", {1.1f, 0.9f}));
    // The same holds for the box: 0.9 high and raised by 0.45, it spans 0 to 0.9 above the origin.
    box->SetOffset(PrefabLayout::Vec(values, "colliderOffset", {0.0f, 0.45f}));

    auto* puppy = root.AddComponent<PuppyBehaviour>();
    puppy->skeletonAnimation = skeleton;
    puppy->rb = body;
    puppy->sphereCollider = sphere;
    puppy->collideableCollider = box;
    // Read back from the body, so it has to come after SetMass above.
    puppy->defaultMass = body->Mass();
    // From here on the fallback is the value the behaviour was constructed with, so a missing key
    // leaves that field as it was.
    puppy->moveForce = Number(values, "moveForce", puppy->moveForce);
    puppy->moveDrag = Number(values, "moveDrag", puppy->moveDrag);
    puppy->maxThrowVelocity = Number(values, "maxThrowVelocity", puppy->maxThrowVelocity);
    puppy->walkStuckTimeout = Number(values, "walkStuckTimeout", puppy->walkStuckTimeout);
    puppy->walkStuckSpeedThreshold = Number(values, "walkStuckSpeedThreshold", puppy->walkStuckSpeedThreshold);
    puppy->minIdleTime = Number(values, "minIdleTime", puppy->minIdleTime);
    puppy->maxIdleTime = Number(values, "maxIdleTime", puppy->maxIdleTime);
    puppy->minSleepTime = Number(values, "minSleepTime", puppy->minSleepTime);
    puppy->maxSleepTime = Number(values, "maxSleepTime", puppy->maxSleepTime);
    puppy->minPettingCooldown = Number(values, "minPettingCooldown", puppy->minPettingCooldown);
    puppy->maxPettingCooldown = Number(values, "maxPettingCooldown", puppy->maxPettingCooldown);
    root.AddComponent<Collideable>()->touchable = puppy;
}

void BuildBed(GameObject& root) {
    const nlohmann::json& values = Part(Values(), "bed");
    root.AddComponent<engine::SpriteRenderer>()->SetLook(PrefabLayout::Look(values, "look"));
    auto* bed = root.AddComponent<PuppyBedObject>();
    auto* area = root.AddComponent<engine::BoxCollider2D>();
    area->SetSize(PrefabLayout::Vec(values, "colliderSize", {1.8f, 0.9f}));
    root.AddComponent<Collideable>()->touchable = bed;
    // Both points are children of the root, so their offsets are local and they move with the bed.
    GameObject* sleep = GameObject::Create("SleepPoint", &root.GetTransform());
    sleep->GetTransform().SetLocalPosition(PrefabLayout::Vec3(values, "sleepOffset"));
    bed->sleepTransform = &sleep->GetTransform();
    GameObject* exit = GameObject::Create("ExitPoint", &root.GetTransform());
    exit->GetTransform().SetLocalPosition(PrefabLayout::Vec3(values, "exitOffset", {-1.6f, 0.0f, -0.5f}));
    bed->exitTransform = &exit->GetTransform();
    // The timer is optional here: when none is created, timerObj is left untouched.
    if (Timer* timer = TimerPrefab::Create(&root.GetTransform())) {
        timer->GetTransform().SetLocalPosition(PrefabLayout::Vec3(values, "timerOffset", {0.0f, 1.6f, -0.1f}));
        bed->timerObj = timer;
    }
}

}  // namespace

// The Has checks make repeated calls harmless and keep a template already registered under either
// name.
void Register() {
    if (!engine::Prefabs::Has(PUPPY)) engine::Prefabs::Register(PUPPY, BuildPuppy);
    if (!engine::Prefabs::Has(BED)) engine::Prefabs::Register(BED, BuildBed);
}

// Returns null when instantiation yields no object, so callers must check the result.
PuppyBedObject* CreateBed(const engine::Vector3& position) {
    Register();
    GameObject* object = engine::Prefabs::Instantiate(BED, position, engine::Quaternion::Identity());
    return object ? object->GetComponent<PuppyBedObject>() : nullptr;
}

}  // namespace PuppyPrefab
