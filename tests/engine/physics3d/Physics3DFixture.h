// Small 3D scenes for the physics tests: a fixed step of 0.02 s, helpers that place
// colliders and bodies, and a behaviour that writes down every contact callback it gets.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Collision.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SphereCollider.h"
#include "tests/engine/physics2d/ContactEntries.h"
#include "tests/support/EngineFixture.h"

namespace physics3d_test {

using namespace engine;

// "TriggerEnter Other", "CollisionStay Floor", ... one entry per callback.
class ContactLog3D : public Behaviour, public physics_test::ContactEntries {
public:
    // The three enter fields hold the latest OnCollisionEnter only: a later enter overwrites them,
    // and trigger, stay and exit callbacks leave them alone.
    Vector3 enterNormal;
    Vector3 enterRelativeVelocity;
    std::string enterOwnCollider;

    void OnTriggerEnter(Collider& other) override { Add("TriggerEnter", other); }
    void OnTriggerStay(Collider& other) override { Add("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { Add("TriggerExit", other); }
    void OnCollisionEnter(const Collision& c) override {
        Add("CollisionEnter", *c.collider);
        enterRelativeVelocity = c.relativeVelocity;
        // GetContact(0) needs at least one contact. An enter without any still updates the
        // velocity above, but the normal and the collider name keep their earlier values.
        if (c.ContactCount() > 0) {
            enterNormal = c.GetContact(0).normal;
            enterOwnCollider = c.GetContact(0).thisCollider->GetGameObject().Name();
        }
    }
    void OnCollisionStay(const Collision& c) override { Add("CollisionStay", *c.collider); }
    void OnCollisionExit(const Collision& c) override { Add("CollisionExit", *c.collider); }
};

class Physics3DTest : public testing_support::EngineTest {
public:
    static constexpr float STEP = 0.02f;

    // Frame length and fixed step are equal, so each frame advances physics by one step. A test
    // that wants another ratio calls Reset again with its own frame length.
    void SetUp() override { Reset(STEP, STEP); }

    // The position is set before the helpers below add components, so a collider or body is
    // created already in its place.
    static GameObject* Place(const std::string& name, const Vector3& position) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform().SetPosition(position);
        return go;
    }
    // The size is full edge lengths centred on the position: a depth of 1 at z 5 puts the front
    // face at z 4.5. No Rigidbody is added.
    static BoxCollider* StaticBox(const std::string& name, const Vector3& position, const Vector3& size) {
        auto* box = Place(name, position)->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }
    static SphereCollider* StaticSphere(const std::string& name, const Vector3& position, float radius) {
        auto* sphere = Place(name, position)->AddComponent<SphereCollider>();
        sphere->SetRadius(radius);
        return sphere;
    }
    static Rigidbody* Ball(const std::string& name, const Vector3& position, float radius = 0.5f) {
        GameObject* go = Place(name, position);
        auto* body = go->AddComponent<Rigidbody>();
        go->AddComponent<SphereCollider>()->SetRadius(radius);
        return body;
    }
    // Centred at y -0.5 with height 1, its top lies at y 0, so a ball of radius 0.5 rests with its
    // centre at y 0.5.
    static BoxCollider* Floor() { return StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20}); }
    // Adding 0.5 before the cast rounds to the nearest frame, where a quotient just under a whole
    // number would otherwise lose one: 0.5 s gives 25.5, cut to 25 frames. The count assumes
    // frames of STEP, whatever length a test has passed to Reset.
    void Seconds(float seconds) { Frames(static_cast<long long>(seconds / STEP + 0.5f)); }
};

}  // namespace physics3d_test
