/*
 * Checks that a shadow patch lies on the floor under its creature, shrinks as the creature rises
 * and returns to its place after a disturbance. The floor height is RoomBase::GetYFromZ of the
 * creature's depth plus the shadow's offset, and the patch lies 0.01 further along z than the
 * creature. Placing happens during a frame, so each check of the patch comes after one.
 */
#include "game/world/creatures/Shadow.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/world/rooms/RoomBase.h"
#include "tests/support/EngineFixture.h"

namespace {

class ShadowTest : public testing_support::EngineTest {};

TEST_F(ShadowTest, ItStaysOnTheFloorAndShrinksWithHeight) {
    // The factor is 1 on the floor and 0 from height 3 upwards; 1.5, half way, gives 0.5. It is
    // held within those ends, so -1 still gives 1 and 7 still gives 0.
    for (const auto& [height, factor] : std::vector<std::pair<float, float>>{{0.0f, 1.0f}, {-1.0f, 1.0f}, {1.5f, 0.5f},
                                                                             {3.0f, 0.0f}, {7.0f, 0.0f}}) {
        EXPECT_FLOAT_EQ(Shadow::ScaleAt(height), factor) << height;
    }

    engine::GameObject* creature = engine::GameObject::Create("Creature");
    engine::GameObject* patch = engine::GameObject::Create("Shadow");
    // The factor multiplies the patch's own scale and keeps its proportions: at 0.5, a scale of 2
    // by 0.5 becomes 1 by 0.25.
    patch->GetTransform().SetLocalScale({2.0f, 0.5f, 1.0f});
    auto* shadow = patch->AddComponent<Shadow>();
    shadow->target = &creature->GetTransform();
    const float floor = RoomBase::GetYFromZ(-2.7475f);  // -1 at depth -2.7475
    // The floor is at -1 here, so the creature is at y 0.5, which is 1.5 above it.
    creature->GetTransform().SetPosition({3.0f, floor + 1.5f, -2.7475f});
    Frame();
    const engine::Vector3 at = patch->GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, 3.0f);
    EXPECT_FLOAT_EQ(at.y, floor);
    EXPECT_FLOAT_EQ(at.z, -2.7475f + 0.01f);
    EXPECT_FLOAT_EQ(patch->GetTransform().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(patch->GetTransform().LocalScale().y, 0.25f);
}

// Each change that moves where the patch belongs puts it there again on the next frame,
// also after frames in which nothing moved: with the patch under the creature (as the room
// builds it) and beside it.
TEST_F(ShadowTest, ItIsPlacedAgainAfterEveryChangeThatMovesItsPlace) {
    for (bool underCreature : {true, false}) {
        SCOPED_TRACE(underCreature ? "under the creature" : "beside it");
        engine::GameObject* room = engine::GameObject::Create("Room");
        engine::GameObject* creature = engine::GameObject::Create("Creature", &room->GetTransform());
        engine::GameObject* patch =
            engine::GameObject::Create("Shadow", underCreature ? &creature->GetTransform() : &room->GetTransform());
        auto* shadow = patch->AddComponent<Shadow>();
        shadow->target = &creature->GetTransform();
        engine::Transform& self = patch->GetTransform();
        // Works out the expected place from the creature's present world position and the current
        // offset, so the same check fits every change below.
        auto expectPlaced = [&](const char* after) {
            const engine::Vector3 p = creature->GetTransform().Position();
            const float floor = RoomBase::GetYFromZ(p.z) + shadow->offset;
            EXPECT_NEAR(self.Position().x, p.x, 1e-5f) << after;
            EXPECT_NEAR(self.Position().y, floor, 1e-5f) << after;
            EXPECT_NEAR(self.Position().z, p.z + 0.01f, 1e-5f) << after;
            // A patch under the creature would turn with it; it has to stay level in the world all
            // the same.
            EXPECT_NEAR(self.Rotation().z, 0.0f, 1e-6f) << after;
            EXPECT_NEAR(self.LocalScale().x, Shadow::ScaleAt(p.y - floor), 1e-5f) << after;
        };
        creature->GetTransform().SetPosition({1.0f, 0.0f, -2.0f});
        Frames(3);
        expectPlaced("standing");
        // The changes add up, as none is undone. The creature rises to (1, 1, -2), and moving the
        // room by (2, 0.5, 0) then carries it to (3, 1.5, -2).
        const std::vector<std::pair<const char*, std::function<void()>>> changes{
            {"the creature rose", [&] { creature->GetTransform().SetPosition({1.0f, 1.0f, -2.0f}); }},
            {"the room moved", [&] { room->GetTransform().SetPosition({2.0f, 0.5f, 0.0f}); }},
            {"the creature turned", [&] { creature->GetTransform().SetEulerAngles({0.0f, 0.0f, 30.0f}); }},
            {"the patch was moved", [&] { self.SetLocalPosition({5.0f, 5.0f, 5.0f}); }},
            {"the patch was scaled", [&] { self.SetLocalScale({3.0f, 3.0f, 3.0f}); }},
            {"the offset changed", [&] { shadow->offset = 0.25f; }},
        };
        for (const auto& [name, change] : changes) {
            change();
            Frame();
            expectPlaced(name);
            // A second frame in which nothing changed must leave the patch where it is.
            Frame();
            expectPlaced(name);
        }
    }
}

}  // namespace
