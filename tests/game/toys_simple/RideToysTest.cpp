// The ride toys built from their data: the crocodile's rocking, the tiger's two ride
// lengths, the slide's fixed ride and the walker's limits and loops.
#include "game/toys/simple/RideToys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Prefabs.h"
#include "tests/game/world/ToyRoomFixture.h"

namespace {

// Measures how the toys move and how long they keep a rider, in frames of 1/24 s. A ride test
// seats its creature with EquipToy, lets UntilEquipped pass the way in, and then has
// SecondsUntilLeaving time the ride alone. Taps and forced removals are put in between to check
// what they change at once and what wears off. Where two toys share a test they stand 10 units
// apart, because the first is not removed.
class RideToysTest : public toy_room::ToyRoomTest {
protected:
    // Frames until the toy holds its creature seated (at most `limit`).
    int UntilEquipped(ToyBase& toy, int limit = 100) {
        int frames = 0;
        // Reaching the limit is no failure in itself; the loop just ends. Callers therefore assert
        // the Equipped state before they measure.
        while (toy.state != ToyState::Equipped && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }
    // Seconds until the seated creature starts to leave.
    double SecondsUntilLeaving(ToyBase& toy, int limit = 2000) {
        int frames = 0;
        // A ride that does not end stops at 2000 frames, about 83 s, which is far outside the
        // times the tests expect.
        while (toy.state == ToyState::Equipped && frames < limit) {
            Frame();
            ++frames;
        }
        return frames * ROOM_FRAME;
    }
};

TEST_F(RideToysTest, AnEmptyCrocodileRocksForThreeSecondsAfterLoadingThenSettlesAtOneDegree) {
    auto* croc = Place<ToyRockingHorse>("Toys/RockingCrocodile");
    ASSERT_NE(croc->pivotTransform, nullptr);
    float widest = 0.0f;
    for (int i = 0; i < 72; ++i) {  // 3 s
        Frame();
        // The body swings both ways, so the size of the angle is compared without its sign.
        widest = std::max(widest, std::fabs(croc->BodyAngle()));
    }
    EXPECT_GT(widest, 10.0f);
    // Another three seconds let the swing die down. The body then rests near one degree and not at
    // zero.
    Frames(72);
    EXPECT_NEAR(croc->BodyAngle(), 1.0f, 0.2f);
}

TEST_F(RideToysTest, ATapOnTheRiddenCrocodileDoublesItsSwingForASecond) {
    auto* croc = Place<ToyRockingHorse>("Toys/RockingCrocodile");
    AnimalBehaviour* rider = AddCreature({1.0f, -0.7f, -1.9232f});
    ASSERT_TRUE(croc->EquipToy(rider, false, true));
    EXPECT_TRUE(croc->rocking);
    croc->OnTouch(std::make_shared<WrenTouch>(engine::Vector2{0.0f, 0.0f}, router->gameCamera));
    EXPECT_FLOAT_EQ(croc->rotationMultiplierMultiplier, 2.0f);
    // The two checks close in on the one second: after 23 frames, or 0.96 s, the swing is still
    // doubled, and after 25 frames, or 1.04 s, it is back to normal.
    Frames(23);
    EXPECT_FLOAT_EQ(croc->rotationMultiplierMultiplier, 2.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(croc->rotationMultiplierMultiplier, 1.0f);
    // The rider rocks with the body.
    EXPECT_NEAR(rider->GetTransform().Position().x, croc->toySnapPosition->Position().x, 1e-4f);
    // The snap point has moved away from zero, so the match above is not just two things standing
    // still in the same place.
    EXPECT_NE(rider->GetTransform().Position().x, 0.0f);
}

TEST_F(RideToysTest, TheTigerRidesFiveSecondsForACreatureThatCameInAndTenForOneDroppedIn) {
    struct Case {
        bool cameIn;
        double ride;
    };
    for (const Case c : {Case{true, 5.0}, Case{false, 10.0}}) {
        auto* tiger = Place<ToyTiger>("Toys/Tiger", {c.cameIn ? 0.0f : 10.0f, -0.7f, -1.9232f});
        AnimalBehaviour* rider = AddCreature(tiger->GetTransform().Position() + engine::Vector3{1.0f, 0.0f, 0.0f});
        // The toy's jump setting and the second argument of EquipToy are switched together, so
        // each case is wholly a creature that came in or one that was dropped.
        tiger->jump = c.cameIn;
        ASSERT_TRUE(tiger->EquipToy(rider, c.cameIn, false));
        // The way in takes time of its own and must not count towards the 5 or 10 s.
        UntilEquipped(*tiger);
        ASSERT_EQ(tiger->state, ToyState::Equipped);
        EXPECT_NEAR(SecondsUntilLeaving(*tiger), c.ride, 2 * ROOM_FRAME) << c.cameIn;
    }
}

TEST_F(RideToysTest, TheFirstTapMakesATigerRideTenSecondsFromThenOn) {
    auto* tiger = Place<ToyTiger>("Toys/Tiger");
    AnimalBehaviour* rider = AddCreature({1.0f, -0.7f, -1.9232f});
    tiger->jump = true;
    ASSERT_TRUE(tiger->EquipToy(rider, true, false));
    UntilEquipped(*tiger);
    Frames(48);  // 2 s of the 5 s ride
    tiger->OnTouch(std::make_shared<WrenTouch>(engine::Vector2{0.0f, 0.0f}, router->gameCamera));
    // The tap turns the visit into the forced kind, the one with the longer ride.
    EXPECT_EQ(tiger->equipType, EquipType::Force);
    // The ten seconds run from the tap, not from the start. With the two already ridden, the
    // creature sits for about twelve in all.
    EXPECT_NEAR(SecondsUntilLeaving(*tiger), 10.0, 2 * ROOM_FRAME);
}

TEST_F(RideToysTest, TheSlideLetsGoOneSecondAfterTheCreatureSatDownWhateverItsStay) {
    // One stay is shorter than the slide's second and one is far longer, so neither value could
    // give the expected time by chance.
    for (const float stay : {0.2f, 30.0f}) {
        auto* slide = Place<ToySlide>("Toys/Slide", {stay < 1.0f ? 0.0f : 10.0f, -0.7f, -1.9232f});
        slide->timeInToy = stay;
        AnimalBehaviour* rider = AddCreature(slide->GetTransform().Position() + engine::Vector3{-1.5f, 0.0f, 0.0f});
        ASSERT_TRUE(slide->EquipToy(rider, false, false));
        UntilEquipped(*slide);
        ASSERT_EQ(slide->state, ToyState::Equipped);
        EXPECT_NEAR(SecondsUntilLeaving(*slide), 1.0, 2 * ROOM_FRAME) << stay;
        // Let go at the end of the slide, without a jump out.
        EXPECT_TRUE(slide->state == ToyState::Removed || slide->state == ToyState::Empty);
        EXPECT_NEAR(rider->GetTransform().Position().x,
                    slide->GetTransform().Position().x + slide->slideEndLocalPosition.x, 0.05f);
    }
}

TEST_F(RideToysTest, TheWalkerTurnsAtItsLimitsAndAForcedRemovalStopsItsLoops) {
    auto* walker = Place<ToyWalker>("Toys/Walker");
    // The limits lie one walk range to each side, so together they span twice that range.
    EXPECT_NEAR(walker->maxX - walker->minX, 2.0f * walker->walkRange, 1e-4f);
    AnimalBehaviour* rider = AddCreature({1.0f, -0.7f, -1.9232f});
    ASSERT_TRUE(walker->EquipToy(rider, false, true));
    EXPECT_NE(walker->rollingLoopSource, nullptr);
    EXPECT_NE(walker->playingLoopSource, nullptr);
    for (int i = 0; i < 240; ++i) {  // 10 s of driving stays between the limits
        Frame();
        const float x = walker->GetTransform().Position().x;
        // The walker may overstep a limit by one frame's movement before it turns, so one step and
        // a small rounding margin are allowed on each side.
        ASSERT_GE(x, walker->minX - walker->walkingSpeed * static_cast<float>(ROOM_FRAME) - 1e-4f);
        ASSERT_LE(x, walker->maxX + walker->walkingSpeed * static_cast<float>(ROOM_FRAME) + 1e-4f);
    }
    // Beyond the right limit, a walk to the right does not move it.
    walker->GetTransform().SetPosition({walker->maxX + 0.5f, -0.7f, -1.9232f});
    // State 1 is a walk to the right, and the action time of one second keeps it from being
    // replaced within the single frame that follows.
    walker->walkingState = 1;
    walker->actionTime = 1.0f;
    Frame();
    EXPECT_FLOAT_EQ(walker->GetTransform().Position().x, walker->maxX + 0.5f);

    walker->TryForceRemove();
    EXPECT_EQ(walker->rollingLoopSource, nullptr);
    EXPECT_EQ(walker->playingLoopSource, nullptr);
    EXPECT_EQ(walker->animal.Get(), nullptr);
    // The removal lets go of the rider but does not switch it off, so it remains in the room.
    EXPECT_TRUE(rider->GetGameObject().ActiveSelf());
}

}  // namespace
