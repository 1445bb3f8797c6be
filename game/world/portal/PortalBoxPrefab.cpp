/*
 * Builds the portal box from its layout data and places it in the room. The builder creates the
 * sprites, then the touch area, then the PortalBox component, whose fields it fills from the
 * layout with the component's own defaults as fallback. The root is left inactive, so the box
 * appears only when PortalBox::Init activates it. BuildPortalBoxObject registers the prefab itself
 * and needs no earlier call.
 */
#include "game/world/portal/PortalBoxPrefab.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/input/Collideable.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/world/portal/PortalBox.h"
#include "game/world/rooms/RoomBase.h"

namespace {

// Makes a single puff: no steady emission, no loop, and one burst at time 0, of 16 particles
// unless the data says otherwise.
engine::GameObject* Sparkles(const char* name, engine::Transform& parent, const nlohmann::json& part, engine::Vector3 at) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    object->GetTransform().SetLocalPosition(at);
    auto* system = object->AddComponent<engine::ParticleSystem>();
    system->ParticleLook() = PrefabLayout::Look(part, "particle");
    auto& main = system->Main();
    // UnlockSequence activates the object and then calls Play itself, so activation alone must not
    // start the system.
    main.playOnAwake = false;
    main.loop = false;
    main.duration = 1.0f;
    main.startLifetime = PrefabLayout::Number(part, "lifetime", 0.8f);
    main.startSpeed = PrefabLayout::Number(part, "speed", 1.6f);
    system->Emission().rateOverTime = 0.0f;
    system->Emission().bursts = {{.time = 0.0f, .count = static_cast<int>(PrefabLayout::Number(part, "count", 16.0f))}};
    object->SetActive(false);
    return object;
}

// A name absent from the data keeps the default of BoxAnimationList. value() throws if part is not
// a JSON object.
PortalBox::BoxAnimationList Animations(const nlohmann::json& part, PortalBox::BoxTrack track) {
    PortalBox::BoxAnimationList list;
    list.track = track;
    list.idleAnim = part.value("idleAnim", list.idleAnim);
    list.unchainedAnim = part.value("unchainedAnim", list.unchainedAnim);
    list.unlockAnim = part.value("unlockAnim", list.unlockAnim);
    return list;
}

void BuildPortalBox(engine::GameObject& root) {
    const nlohmann::json layout = PrefabLayout::Load(PORTAL_BOX_DATA);
    engine::Transform& at = root.GetTransform();
    using Track = PortalBox::BoxTrack;
    engine::GameObject* body = PrefabLayout::SpritePart("Box", at, PrefabLayout::Part(layout, "box"));
    // Chains and locks hang from the body, so they pulse with it. The key hangs from the root: it
    // follows the box's flight but not the body's pulse.
    engine::GameObject* chains = PrefabLayout::SpritePart("Chains", body->GetTransform(), PrefabLayout::Part(layout, "chains"));
    const nlohmann::json& pirate = PrefabLayout::Part(layout, "pirateLock");
    const nlohmann::json& princess = PrefabLayout::Part(layout, "princessLock");
    engine::GameObject* pirateLock = PrefabLayout::SpritePart("PirateLock", body->GetTransform(), pirate);
    engine::GameObject* princessLock = PrefabLayout::SpritePart("PrincessLock", body->GetTransform(), princess);
    engine::GameObject* key = PrefabLayout::SpritePart("Key", at, PrefabLayout::Part(layout, "key"));
    const nlohmann::json& sparkles = PrefabLayout::Part(layout, "lockParticles");

    const nlohmann::json& touch = PrefabLayout::Part(layout, "touchCollider");
    auto* area = root.AddComponent<engine::BoxCollider2D>();
    // The default area reaches from 0 to 1.6 above the root and 0.95 to either side, as the offset
    // lifts its centre by half its height.
    area->SetOffset(PrefabLayout::Vec(touch, "offset", {0.0f, 0.8f}));
    area->SetSize(PrefabLayout::Vec(touch, "size", {1.9f, 1.6f}));
    // The box's fields come before its Awake, which remembers the key's place.
    root.SetActive(false);
    auto* box = root.AddComponent<PortalBox>();
    root.AddComponent<Collideable>()->touchable = box;
    box->keyPopup = key;
    box->chains = chains;
    // The order must match the values of BoxTrack, which PortalBox uses as indices: princess 0,
    // pirate 1, body 2. The animations below follow the same order.
    box->trackParts = {&princessLock->GetTransform(), &pirateLock->GetTransform(), &body->GetTransform()};
    // Placed at the locks' positions but under the root, so the sparkles neither swing nor vanish
    // with a lock that is hidden.
    box->redLockParticles = Sparkles("RedLockParticles", at, sparkles, PrefabLayout::Vec3(pirate, "position"));
    box->greenLockParticles = Sparkles("GreenLockParticles", at, sparkles, PrefabLayout::Vec3(princess, "position"));
    box->firstKeySprite = PrefabLayout::Look(layout, "firstKey");
    box->secondKeySprite = PrefabLayout::Look(layout, "secondKey");
    box->minIdleWaitTime = PrefabLayout::Number(layout, "minIdleWaitTime", box->minIdleWaitTime);
    box->maxIdleWaitTime = PrefabLayout::Number(layout, "maxIdleWaitTime", box->maxIdleWaitTime);
    box->idleLength = PrefabLayout::Number(layout, "idleLength", box->idleLength);
    box->unlockLength = PrefabLayout::Number(layout, "unlockLength", box->unlockLength);
    box->cameraMoveSpeed = PrefabLayout::Number(layout, "cameraMoveSpeed", box->cameraMoveSpeed);
    const nlohmann::json& animations = PrefabLayout::Part(layout, "animations");
    box->animations = {Animations(PrefabLayout::Part(animations, "PrincessLock"), Track::PrincessLock),
                       Animations(PrefabLayout::Part(animations, "PirateLock"), Track::PirateLock),
                       Animations(PrefabLayout::Part(animations, "Main"), Track::Main)};
    key->SetActive(false);
}

}  // namespace

void RegisterPortalBoxPrefab() {
    // The check makes repeated calls harmless to an existing registration.
    if (!engine::Prefabs::Has(PORTAL_BOX_PREFAB)) engine::Prefabs::Register(PORTAL_BOX_PREFAB, BuildPortalBox);
}

PortalBox* BuildPortalBoxObject() {
    RegisterPortalBoxPrefab();
    // Without a position in the data the box stands at x 10.5, y -0.6, and z is worked out from y.
    // The result is null if the prefab yields no object.
    const engine::Vector2 at = PrefabLayout::Vec(PrefabLayout::Load(PORTAL_BOX_DATA), "position", {10.5f, -0.6f});
    engine::GameObject* object = engine::Prefabs::Instantiate(PORTAL_BOX_PREFAB, {at.x, at.y, RoomBase::GetZFromY(at.y)},
                                                              engine::Quaternion::Identity());
    return object ? object->GetComponent<PortalBox>() : nullptr;
}
