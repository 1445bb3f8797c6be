// The toilet's stalls: doors that open at the start, shut behind a creature and open again
// before it may leave; the shared waiting loop; the end sound 2 s before the stay ends.
#include "game/toys/simple/ToiletToy.h"

#include <gtest/gtest.h>

#include "engine/core/Prefabs.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "tests/game/world/ToyRoomFixture.h"

namespace {

using Door = ToiletToy::DoorState;

class ToiletToyTest : public toy_room::ToyRoomTest {
protected:
    // A fatal assertion here keeps the test body from running, so the tests can use the toilet and
    // index its two seats without checking again.
    void SetUp() override {
        ToyRoomTest::SetUp();
        engine::GameObject* object =
            engine::Prefabs::Instantiate("Toys/Toilet", engine::Vector3{0.0f, -0.7f, -1.9232f}, engine::Quaternion::Identity());
        toilet = object ? object->GetComponent<ToiletToy>() : nullptr;
        ASSERT_NE(toilet, nullptr);
        ASSERT_EQ(toilet->seats.size(), 2u);
        // Init sets both doors opening, so a test that seats a creature first runs 13 frames
        // (about 0.54 s at 24 frames a second) to let them finish.
        toilet->Init();
    }
    SeatBase& Seat(int i) { return *toilet->seats[static_cast<std::size_t>(i)]; }
    Door DoorOf(int i) const { return toilet->doorStates[static_cast<std::size_t>(i)]; }

    ToiletToy* toilet = nullptr;
};

TEST_F(ToiletToyTest, EveryDoorOpensOnceAtTheStart) {
    EXPECT_EQ(DoorOf(0), Door::Opening);
    EXPECT_EQ(DoorOf(1), Door::Opening);
    Frames(13);
    EXPECT_EQ(DoorOf(0), Door::Opened);
    EXPECT_EQ(DoorOf(1), Door::Opened);
}

TEST_F(ToiletToyTest, TheEndSoundComesThreeSecondsAfterTheDoorShutAndTheCreatureLeavesOnlyOnceItsDoorIsOpen) {
    Frames(13);
    AnimalBehaviour* creature = AddCreature({0.0f, -0.7f, -1.9232f});
    ASSERT_TRUE(Seat(0).EquipToy(creature, false, true));
    EXPECT_EQ(DoorOf(0), Door::Closing);
    // Waiting for Closed here makes the next measured time start at the shut door, leaving the
    // closing move out of it.
    SecondsUntil([&] { return DoorOf(0) == Door::Closed; });
    EXPECT_NE(toilet->waitLoopSource, nullptr);
    // The shut door jiggles on its skeleton while the creature is in.
    auto shut = toilet->skeletonAnim[0]->GetAnimationState()->GetCurrent(0);
    ASSERT_TRUE(shut);
    EXPECT_EQ(shut->GetAnimation()->Name(), "closeIdle");
    EXPECT_TRUE(shut->Loop());
    // The stay is 5 s, so an end sound at 3 s leaves the last 2 s without the loop. The tolerance
    // of two frames is about 0.083 s.
    EXPECT_NEAR(SecondsUntil([&] { return log.Mentions("the end sound plays"); }), 3.0, 2 * ROOM_FRAME);
    EXPECT_EQ(toilet->waitLoopSource, nullptr);
    // At 5 s the door opens first; the creature stays seated until it is open.
    SecondsUntil([&] { return DoorOf(0) == Door::Opening; });
    // The seat stays Equipped for the whole opening move; only a door that reads Opened turns it
    // to Removing.
    EXPECT_EQ(Seat(0).state, ToyState::Equipped);
    EXPECT_TRUE(Seat(0).HasAnimal());
    SecondsUntil([&] { return DoorOf(0) == Door::Opened; });
    EXPECT_EQ(Seat(0).state, ToyState::Removing);
    EXPECT_TRUE(log.Mentions("a relieved shout"));
}

TEST_F(ToiletToyTest, TheFirstEndSoundStopsTheSharedLoopWhileAnotherDoorIsStillShut) {
    Frames(13);
    ASSERT_TRUE(Seat(0).EquipToy(AddCreature({-0.6f, -0.7f, -1.9232f}), false, true));
    // The second creature sits down a second after the first, so the end sound found below belongs
    // to seat 0 while seat 1 is still in its stay.
    Frames(24);
    ASSERT_TRUE(Seat(1).EquipToy(AddCreature({0.6f, -0.7f, -1.9232f}), false, true));
    SecondsUntil([&] { return log.Mentions("the end sound plays"); });
    EXPECT_EQ(toilet->waitLoopSource, nullptr);
    EXPECT_EQ(DoorOf(1), Door::Closed);
}

TEST_F(ToiletToyTest, AForcedRemovalOpensTheDoorAndShoutsAfterTheCreatureHasGone) {
    Frames(13);
    AnimalBehaviour* creature = AddCreature({0.0f, -0.7f, -1.9232f});
    ASSERT_TRUE(Seat(0).EquipToy(creature, false, true));
    Frames(24);
    // No frame runs between this call and the checks after it, so the seat, its creature reference
    // and the seated count must be cleared within the call itself.
    Seat(0).TryForceRemove();
    EXPECT_FALSE(Seat(0).HasAnimal());
    EXPECT_EQ(Seat(0).animal.Get(), nullptr);
    EXPECT_EQ(toilet->seated, 0);
    EXPECT_EQ(DoorOf(0), Door::Opening);
    // Checked before the door has opened, so the same text found later can only come from the
    // opening that follows the removal.
    EXPECT_FALSE(log.Mentions("a relieved shout"));
    SecondsUntil([&] { return DoorOf(0) == Door::Opened; });
    EXPECT_TRUE(log.Mentions("a relieved shout"));
}

}  // namespace
