// Small 2D scenes for the physics tests: a fixed step of 0.02 s, helpers that place
// colliders and bodies, and a behaviour that writes down every contact callback it gets.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "tests/engine/physics2d/ContactEntries.h"
#include "tests/support/EngineFixture.h"

namespace physics2d_test {

using namespace engine;

// "TriggerEnter Other", "CollisionStay Floor", ... one entry per callback.
class ContactLog : public Behaviour, public physics_test::ContactEntries {
public:
    std::vector<Collision2D> collisions;  // Enter only; pointers are stale after the call
    Vector2 lastEnterNormal;
    Vector2 lastEnterRelativeVelocity;

    void OnTriggerEnter2D(Collider2D& other) override { Add("TriggerEnter", other); }
    void OnTriggerStay2D(Collider2D& other) override { Add("TriggerStay", other); }
    void OnTriggerExit2D(Collider2D& other) override { Add("TriggerExit", other); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        Add("CollisionEnter", *c.collider);
        if (c.ContactCount() > 0) lastEnterNormal = c.GetContact(0).normal;
        lastEnterRelativeVelocity = c.relativeVelocity;
    }
    void OnCollisionStay2D(const Collision2D& c) override { Add("CollisionStay", *c.collider); }
    void OnCollisionExit2D(const Collision2D& c) override { Add("CollisionExit", *c.collider); }
};

class Physics2DTest : public testing_support::EngineTest {
public:
    static constexpr float STEP = 0.02f;

    void SetUp() override { Reset(STEP, STEP); }

    static GameObject* Place(const std::string& name, const Vector2& position, float z = 0.0f) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform().SetPosition({position.x, position.y, z});
        return go;
    }
    static BoxCollider2D* StaticBox(const std::string& name, const Vector2& position, const Vector2& size,
                                    float z = 0.0f) {
        auto* box = Place(name, position, z)->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        return box;
    }
    static Rigidbody2D* DynamicCircle(const std::string& name, const Vector2& position, float radius) {
        GameObject* go = Place(name, position);
        auto* body = go->AddComponent<Rigidbody2D>();
        go->AddComponent<CircleCollider2D>()->SetRadius(radius);
        return body;
    }
    static Vector2 Position(const Component& c) { return Vector2(c.GetTransform().Position()); }
    void Seconds(float seconds) { Frames(static_cast<long long>(seconds / STEP + 0.5f)); }
};

}  // namespace physics2d_test
