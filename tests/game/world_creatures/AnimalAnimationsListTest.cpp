/*
 * Checks the animation lists that AnimalAnimationsList builds from the game's own data table and a
 * real skeleton. Each check looks up animations by name, list size or direction after Init has
 * run.
 */
#include "game/world/creatures/AnimalAnimationsList.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "tests/support/EngineFixture.h"

namespace {

class AnimalAnimationsListTest : public testing_support::EngineTest {
protected:
    // Sets the skeleton asset, the table and the skeleton reference, but leaves Init to the test
    // so that its result can be checked.
    AnimalAnimationsList& MakeList() {
        auto* go = engine::GameObject::Create("Creature");
        auto* skeleton = go->AddComponent<engine::SkeletonAnimation>();
        skeleton->SetSkeletonDataAsset("skeletons/creature");
        auto* list = go->AddComponent<AnimalAnimationsList>();
        list->animationsData = AnimalAnimationsData::Load("data/animations/AnimalAnimationsData");
        list->skeletonAnimation = skeleton;
        return *list;
    }
    // Gives a readable placeholder for an unset entry, so a failed comparison prints text instead
    // of following an empty reference.
    static std::string Name(const SpineAni& ani) { return ani.IsSet() ? ani.RefAni()->animationName : "<none>"; }
};

TEST_F(AnimalAnimationsListTest, TheGamesTableGivesEveryListAndTheTracks) {
    AnimalAnimationsList& list = MakeList();
    ASSERT_NE(list.Init(), nullptr);
    EXPECT_NE(list.TrackMovement(), nullptr);
    EXPECT_NE(list.TrackEmotion(), nullptr);
    EXPECT_NE(list.TrackEat(), nullptr);
    ASSERT_EQ(list.ActionClickEmotions().size(), 3u);
    EXPECT_EQ(Name(list.ActionClickEmotions()[0]), "inLove");
    EXPECT_EQ(list.ActionCommunicationEmotions().size(), 9u);
    EXPECT_EQ(Name(list.TrainRideAnimations()[1]), "rideDirectional01_right");
    EXPECT_EQ(list.DefaultIdleAnimations().size(), 5u);
    EXPECT_TRUE(list.DressUpAnimations().empty());  // no dress-up data in the room
    // The pick is random, so only its suffix can be checked. "_left" has five characters, and a
    // length above 5 makes sure that a real name stands before it.
    const std::string left = Name(list.GetAnimByRandom(Direction::Left));
    EXPECT_TRUE(left.size() > 5 && left.ends_with("_left")) << left;
    // No kind has special data in the game's table: the common walk and the default idles.
    EXPECT_EQ(Name(list.GetDirectionalWalkingAnimation(BabyTypes::goth, Direction::Right)), "walkDirectional_right");
    EXPECT_EQ(Name(list.GetDirectionalWalkingArmsUpAnimation(BabyTypes::goth, Direction::Left)), "walkDirectionalArmsUp_left");
    EXPECT_EQ(list.GetIdleAnimations(BabyTypes::goth, false).size(), 5u);
}

}  // namespace
