#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/activities/dressup/WardrobeController.h"
#include "game/framework/PlayerDataManager.h"
#include "tests/game/world_creatures/CreatureRoomFixture.h"

namespace {

using WardrobeTest = creature_room::CreatureRoomTest;

// Going into the wardrobe opens the dress-up scene: a creature that walks or falls into it
// by itself (a creature put back in the room where the wardrobe stands) is not taken, one
// the child carries in is.
TEST_F(WardrobeTest, ACreatureComingInByItselfIsNotTakenOneCarriedInIs) {
    auto* wardrobe = engine::GameObject::Create("Wardrobe")->AddComponent<WardrobeController>();
    AnimalBehaviour* fox = AddAdult(BabyTypes::fox, {1, 0, -1});
    Frame();

    EXPECT_FALSE(wardrobe->EquipToy(fox, true, true));
    EXPECT_EQ(wardrobe->state, ToyState::Empty);
    EXPECT_FALSE(PlayerDataManager::Instance().GetIsActivityPlayed(ActivitiesList::DressUp));

    EXPECT_TRUE(wardrobe->EquipToy(fox, false, true));
    EXPECT_NE(wardrobe->state, ToyState::Empty);
    EXPECT_TRUE(PlayerDataManager::Instance().GetIsActivityPlayed(ActivitiesList::DressUp));
}

}  // namespace
