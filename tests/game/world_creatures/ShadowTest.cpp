#include "game/world/creatures/Shadow.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/world/rooms/RoomBase.h"
#include "tests/support/EngineFixture.h"

namespace {

class ShadowTest : public testing_support::EngineTest {};

TEST_F(ShadowTest, ItStaysOnTheFloorAndShrinksWithHeight) {
    for (const auto& [height, factor] : std::vector<std::pair<float, float>>{{0.0f, 1.0f}, {-1.0f, 1.0f}, {1.5f, 0.5f},
                                                                             {3.0f, 0.0f}, {7.0f, 0.0f}}) {
        EXPECT_FLOAT_EQ(Shadow::ScaleAt(height), factor) << height;
    }

    engine::GameObject* creature = engine::GameObject::Create("Creature");
    engine::GameObject* patch = engine::GameObject::Create("Shadow");
    patch->GetTransform().SetLocalScale({2.0f, 0.5f, 1.0f});
    auto* shadow = patch->AddComponent<Shadow>();
    shadow->target = &creature->GetTransform();
    const float floor = RoomBase::GetYFromZ(-2.7475f);  // -1 at depth -2.7475
    creature->GetTransform().SetPosition({3.0f, floor + 1.5f, -2.7475f});
    Frame();
    const engine::Vector3 at = patch->GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, 3.0f);
    EXPECT_FLOAT_EQ(at.y, floor);
    EXPECT_FLOAT_EQ(at.z, -2.7475f + 0.01f);
    EXPECT_FLOAT_EQ(patch->GetTransform().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(patch->GetTransform().LocalScale().y, 0.25f);
}

}  // namespace
