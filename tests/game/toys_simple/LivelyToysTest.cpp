// The octopus's throws and taps, the trampoline's counted bounces and flip, and the
// butterfly lamp opening, closing and being stopped half-way.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Prefabs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "game/toys/simple/ToyButterflyLamp.h"
#include "game/toys/simple/ToyOctopus.h"
#include "game/toys/simple/ToyTrampoline.h"
#include "tests/game/world/ToyRoomFixture.h"

namespace {

// Plays whole visits to the toys in simulated frames and compares the moments of change with times
// taken from the toys' data. A test places a toy, seats a creature through EquipToy and then waits
// with SecondsUntil or Frames. The visit ends through the toy's own timing, BeginRemove or
// TryForceRemove. The forced path matters most for state, since it can cut a flip or an opening
// lid short and must still leave creature and toy as they were at rest.
class LivelyToysTest : public toy_room::ToyRoomTest {
protected:
    // An upright creature may have an angle just above 0 or just below 360, so both ends count. A
    // reading of 359.9995 passes, while 180 does not.
    static bool Upright(const AnimalBehaviour& creature) {
        return std::fabs(creature.GetTransform().EulerAngles().z) < 1e-3f ||
               std::fabs(creature.GetTransform().EulerAngles().z - 360.0f) < 1e-3f;
    }
};

// The first throw is expected after 0.975 s for a creature that walked in and after 0.7 s for a
// dropped one. The gap of 0.275 s is well above the tolerance of two frames, so the cases cannot
// be mistaken for each other.
TEST_F(LivelyToysTest, TheOctopusFirstThrowsADroppedCreatureSoonerThanOneThatCameIn) {
    struct Case {
        AnimalState arriving;  // a creature getting back up is one the player dropped
        double firstThrow;
    };
    float x = 0.0f;
    for (const Case c : {Case{AnimalState::Walking, 0.85 + 0.125}, Case{AnimalState::GetBackUp, 0.575 + 0.125}}) {
        auto* octopus = Place<ToyOctopus>("Toys/SecondOctopus", {x, -0.7f, -1.9232f});
        AnimalBehaviour* creature = AddCreature({x + 1.0f, -0.7f, -1.9232f}, c.arriving);
        // The first octopus and its creature stay in the room, so the second pair is placed 10
        // units away.
        x += 10.0f;
        ASSERT_TRUE(octopus->EquipToy(creature, c.arriving == AnimalState::Walking, false));
        EXPECT_NEAR(SecondsUntil([&] { return octopus->Throws() > 0; }), c.firstThrow, 2 * ROOM_FRAME);
        // Tossed up toward its height, and caught again 0.8 s later.
        Frames(9);
        EXPECT_GT(creature->GetTransform().Position().y, octopus->toySnapPosition->Position().y + 0.3f);
        // Nine frames, or 0.375 s, of the 0.8 s have already passed, which leaves about 0.425 s
        // until the next throw.
        EXPECT_NEAR(SecondsUntil([&] { return octopus->Throws() > 1; }), 0.8 - 9 * ROOM_FRAME, ROOM_FRAME + 1e-6);
    }
}

// The timer counts up towards timeInToy, so a tap lengthens the stay by setting the timer back.
TEST_F(LivelyToysTest, TapsOnTheOctopusLengthenTheStayNeverBelowNothingAndMakeTheNextThrowSpecial) {
    auto* octopus = Place<ToyOctopus>("Toys/SecondOctopus");
    AnimalBehaviour* creature = AddCreature({1.0f, -0.7f, -1.9232f});
    ASSERT_TRUE(octopus->EquipToy(creature, false, true));
    octopus->timeInToy = 20.0f;
    octopus->equipedTimer = 10.0f;
    const auto touch = std::make_shared<WrenTouch>(engine::Vector2{0.0f, 0.0f}, router->gameCamera);
    // No frame runs between the taps, so the timer changes through them alone. Three taps take 8.4
    // off the 10 and leave 1.6.
    for (int tap = 0; tap < 3; ++tap) octopus->OnTouch(touch);
    EXPECT_NEAR(octopus->equipedTimer, 10.0f - 8.4f, 1e-4f);
    octopus->OnTouch(touch);
    // The fourth tap would take the timer below zero, so it stops at 0.
    EXPECT_FLOAT_EQ(octopus->equipedTimer, 0.0f);
    EXPECT_TRUE(octopus->playSpecialAnim);
    SecondsUntil([&] { return octopus->Throws() > 0; });
    // The throw uses up the request, so one set of taps gives one special throw and not a special
    // one each time.
    EXPECT_FALSE(octopus->playSpecialAnim);
    ASSERT_EQ(octopus->specialAnims.size(), 1u);
    // The octopus has a single special animation here, and it is the creature's own youWon clip.
    EXPECT_EQ(octopus->specialAnims[0].refAni, creature->animationsData->youWon.refAni);
}

TEST_F(LivelyToysTest, TheTrampolineLetsGoAtTheUpMomentOfItsFifthBounceUpright) {
    auto* trampoline = Place<ToyTrampoline>("Toys/Trampoline");
    // The expected time further down counts four full bounces and a last press, so it holds only
    // for a jump count of five.
    ASSERT_EQ(trampoline->jumpCount, 5);
    AnimalBehaviour* creature = AddCreature({1.0f, -0.7f, -1.9232f});
    ASSERT_TRUE(trampoline->EquipToy(creature, false, true));
    // Each bounce: the mat's press up to the jump animation's "up", then 1 / 1.5 s in the air.
    ASSERT_NE(trampoline->skeletonAnimation, nullptr);
    // The moment of release comes from the clip's own event and not from a fixed number, so the
    // test follows the animation data.
    const auto jump = trampoline->skeletonAnimation->GetSkeleton()->Data().FindAnimation(trampoline->jumpAnim->animationName);
    ASSERT_TRUE(jump && jump->Events().size() == 1u);
    const double up = jump->Events()[0].time;
    const double bounce = up + 1.0 / trampoline->trampolineJumpSpeed;
    float highest = 0.0f;
    const double left = SecondsUntil([&] {
        // The condition runs while the test waits, so it also records the greatest height above
        // the snap point on the way.
        highest = std::max(highest, creature->GetTransform().Position().y - trampoline->toySnapPosition->Position().y);
        return trampoline->state != ToyState::Equipped;
    });
    // The creature is released as the fifth bounce pushes it up, so that flight does not count:
    // four whole bounces plus one press.
    EXPECT_NEAR(left, 4 * bounce + up, 2 * ROOM_FRAME);
    EXPECT_NEAR(highest, trampoline->trampolineJumpHeight, 0.05f);
    EXPECT_TRUE(Upright(*creature));
}

TEST_F(LivelyToysTest, AFlippingCreatureRemovedByForceIsBackInItsNormalPose) {
    auto* trampoline = Place<ToyTrampoline>("Toys/Trampoline");
    // Set before the creature is seated, this makes the very first bounce a flip with the bonus
    // height added.
    trampoline->prevBonusAction = ToyTrampoline::BonusAction::Rotate180;
    AnimalBehaviour* creature = AddCreature({1.0f, -0.7f, -1.9232f});
    ASSERT_TRUE(trampoline->EquipToy(creature, false, true));
    EXPECT_TRUE(trampoline->rotate);
    EXPECT_FLOAT_EQ(trampoline->finalJumpHeight, trampoline->trampolineJumpHeight + trampoline->bonusJumpHeight);
    // Eight frames, a third of a second, bring the creature into the middle of its turn, where it
    // is visibly tilted.
    Frames(8);
    EXPECT_FALSE(Upright(*creature));
    trampoline->TryForceRemove();
    EXPECT_EQ(trampoline->state, ToyState::Removed);
    EXPECT_TRUE(Upright(*creature));
    EXPECT_FALSE(trampoline->canAnimate);
}

TEST_F(LivelyToysTest, TheLampOpensForItsCreatureAndClosesWhenItHasGotDown) {
    auto* lamp = Place<ToyButterflyLamp>("Toys/ButterflyLamp");
    // The closed height is read before anything moves, because both the opening and the closing
    // are measured from it.
    const float closedY = lamp->hatch->LocalPosition().y;
    AnimalBehaviour* creature = AddCreature({1.5f, -0.7f, -1.9232f});
    ASSERT_TRUE(lamp->EquipToy(creature, false, true));
    EXPECT_FALSE(lamp->itemActive);  // it touches the lamp first
    SecondsUntil([&] { return lamp->ButterfliesOut() >= 1.0f; }, 200);
    EXPECT_TRUE(lamp->itemActive);
    EXPECT_NEAR(lamp->hatch->LocalPosition().y, closedY + lamp->hatchMove, 1e-3f);
    EXPECT_NEAR(lamp->GlowAlpha(), 1.0f, 1e-3f);
    // The butterflies' emission has moved from the systems inside to those around the lamp.
    ASSERT_FALSE(lamp->insideButterflies.empty());
    ASSERT_EQ(lamp->insideButterflies.size(), lamp->outsideButterflies.size());
    EXPECT_FLOAT_EQ(lamp->insideButterflies[0]->Emission().rateOverTime.max, 0.0f);
    EXPECT_FLOAT_EQ(lamp->outsideButterflies[0]->Emission().rateOverTime.max, 1.0f);
    EXPECT_TRUE(lamp->outsideButterflies[0]->IsPlaying());

    lamp->BeginRemove(creature);
    // The lamp starts to close only when the creature has got down, so the two seconds of closing
    // are counted from the Empty state.
    SecondsUntil([&] { return lamp->state == ToyState::Empty; }, 200);
    Frames(48);  // butterflies back in, then glow and lid
    EXPECT_FALSE(lamp->itemActive);
    EXPECT_FLOAT_EQ(lamp->ButterfliesOut(), 0.0f);
    EXPECT_NEAR(lamp->hatch->LocalPosition().y, closedY, 1e-3f);
    EXPECT_NEAR(lamp->GlowAlpha(), 0.0f, 1e-3f);
    // The emission has gone back to the systems inside, which leaves the lamp as it was before the
    // visit.
    EXPECT_FLOAT_EQ(lamp->insideButterflies[0]->Emission().rateOverTime.max, 1.0f);
    EXPECT_FLOAT_EQ(lamp->outsideButterflies[0]->Emission().rateOverTime.max, 0.0f);
}

TEST_F(LivelyToysTest, AForcedRemovalWhileTheLampOpensLeavesItClosedWithTheButterfliesInside) {
    auto* lamp = Place<ToyButterflyLamp>("Toys/ButterflyLamp");
    const float closedY = lamp->hatch->LocalPosition().y;
    AnimalBehaviour* creature = AddCreature({1.5f, -0.7f, -1.9232f});
    ASSERT_TRUE(lamp->EquipToy(creature, false, true));
    SecondsUntil([&] { return lamp->itemActive; }, 200);
    Frames(5);  // the lid on its way up
    // The lid must really have risen by now, or finding it closed at the end would show nothing.
    ASSERT_GT(lamp->hatch->LocalPosition().y, closedY + 0.01f);
    lamp->TryForceRemove();
    // The flags change within the call itself, while the lid takes time to come down and is
    // checked a second later.
    EXPECT_TRUE(lamp->forceStop);
    EXPECT_FALSE(lamp->itemActive);
    EXPECT_FLOAT_EQ(lamp->ButterfliesOut(), 0.0f);
    Frames(24);
    EXPECT_NEAR(lamp->hatch->LocalPosition().y, closedY, 1e-3f);
    EXPECT_FLOAT_EQ(lamp->ButterfliesOut(), 0.0f);  // they never flew out
    EXPECT_EQ(lamp->animal.Get(), nullptr);
}

}  // namespace
