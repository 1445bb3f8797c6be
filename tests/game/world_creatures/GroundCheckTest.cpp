// A creature's ground check: asked again whenever the creature moved or its body is
// simulated; a kinematic creature standing still keeps its answer.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SphereCollider.h"
#include "game/world/creatures/GroundCheck.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;

class GroundCheckTest : public testing_support::EngineTest {};

TEST_F(GroundCheckTest, AStillKinematicCreatureKeepsItsAnswerAndAnyOtherIsAskedAgain) {
    GameObject* floor = GameObject::Create("Floor");
    floor->GetTransform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    GameObject* creature = GameObject::Create("Creature");
    auto* body = creature->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    creature->AddComponent<SphereCollider>()->SetRadius(0.5f);
    creature->GetTransform().SetPosition({0, 0.5f, 0});
    Frame();

    GroundCheck check;
    auto feet = [&] { return creature->GetTransform().Position() - Vector3{0, 0.1f, 0}; };
    auto grounded = [&] { return check.Grounded(*creature, body, feet(), 0.5f, Physics::ALL_LAYERS); };
    ASSERT_TRUE(grounded());
    // The floor goes: the still kinematic creature is not asked again...
    Object::DestroyImmediate(floor);
    EXPECT_TRUE(grounded());
    // ...until it moves, or its body is simulated.
    creature->GetTransform().SetPosition({0, 0.5f, 0.01f});
    EXPECT_FALSE(grounded());
    GameObject* second = GameObject::Create("Floor");
    second->GetTransform().SetPosition({0, -0.5f, 0});
    second->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    body->SetIsKinematic(false);
    EXPECT_TRUE(grounded());
    // Without a body the creature is asked every time too.
    Object::DestroyImmediate(second);
    GroundCheck bodiless;
    EXPECT_FALSE(bodiless.Grounded(*creature, nullptr, feet(), 0.5f, Physics::ALL_LAYERS));
}

}  // namespace
