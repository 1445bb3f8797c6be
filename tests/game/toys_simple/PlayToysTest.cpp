// The play toys built from their data: the building blocks' build and celebration, the
// changing station holding its creature through the whole change, the sand pit's restarted
// stay and its exit point, the microphone's loops, and the easel's creature admiring the
// room's paintings (or looking sad without any) on its squashed stool.
#include "game/toys/simple/PlayToys.h"

#include <gtest/gtest.h>

#include "engine/core/Prefabs.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "game/world/rooms/Painting.h"
#include "game/world/creatures/MindBubble.h"
#include "tests/game/world/ToyRoomFixture.h"
#include "tests/game/world_creatures/CreatureRoomFixture.h"

namespace {

// Follows each toy from the seated creature to its release and checks what the toy shows, plays or
// holds meanwhile. Seat does the common part and returns once the toy is Equipped, so times
// measured after it start at the stay itself. Waiting for a state to change gives the length of
// each phase, and the state Empty marks that the creature is out. The easel is seated by hand
// because its separate seat takes the creature.
class PlayToysTest : public toy_room::ToyRoomTest {
protected:
    // Puts a new creature beside the toy and waits until it is held, jump included. The toy must
    // be free, and its timing values should be set before the call because frames pass in it.
    AnimalBehaviour* Seat(ToyBase& toy) {
        AnimalBehaviour* creature = AddCreature({1.0f, -0.7f, -1.9232f});
        EXPECT_TRUE(toy.EquipToy(creature, false, true));
        // Some toys always take their creature in with a jump.
        SecondsUntil([&] { return toy.state == ToyState::Equipped; });
        return creature;
    }
};

TEST_F(PlayToysTest, TheBlocksBuildForBuildTimeShowANewBuildingAndTheCreatureCelebratesUntilItsStayEnds) {
    auto* blocks = Place<ToyBuildingBlocks>("Toys/BuildingBlocks");
    // The times below follow from these values, so a change in the toy's data stops the test here
    // with a clear cause.
    ASSERT_EQ(blocks->builds.size(), 3u);
    ASSERT_FLOAT_EQ(blocks->buildTime, 3.0f);
    ASSERT_FLOAT_EQ(blocks->timeInToy, 5.0f);
    ASSERT_NE(blocks->activeBuild, nullptr);  // one stands from the start
    Seat(*blocks);
    EXPECT_TRUE(blocks->isBuilding);
    EXPECT_NEAR(SecondsUntil([&] { return !blocks->isBuilding; }), 3.0, 2 * ROOM_FRAME);
    ASSERT_NE(blocks->activeBuild, nullptr);
    EXPECT_TRUE(blocks->activeBuild->ActiveSelf());
    // Building and celebrating share one stay: 5 s in the toy less 3 s of building leaves 2 s.
    EXPECT_NEAR(SecondsUntil([&] { return blocks->state != ToyState::Equipped; }), 2.0, 2 * ROOM_FRAME);
}

TEST_F(PlayToysTest, TheChangingStationKeepsItsCreatureUntilTheWholeChangeHasPlayed) {
    auto* station = Place<ToyChangingStation>("Toys/ChangingStation");
    // The stay is set to only one second, so the time at which the creature leaves shows whether
    // the toy waits for its clips or for this timer.
    station->timeInToy = 1.0f;
    Seat(*station);
    // While this flag is false, the end of the stay cannot send the creature out.
    EXPECT_FALSE(station->canRemove);
    // The change is the curtain's start, action and end on the station's skeleton.
    ASSERT_NE(station->animList.skeleton, nullptr);
    const auto& data = station->animList.skeleton->GetSkeleton()->Data();
    double change = 0.0;
    // The three steps play one after another, so the whole change lasts as long as their clips
    // together.
    for (const AnimationReference& step : {station->animList.ActionStart, station->animList.Action, station->animList.ActionEnd}) {
        const auto clip = data.FindAnimation(step->animationName);
        ASSERT_TRUE(clip);
        change += clip->Duration();
    }
    EXPECT_NEAR(SecondsUntil([&] { return station->state != ToyState::Equipped; }), change, 2 * ROOM_FRAME);
    EXPECT_TRUE(station->canRemove);
}

TEST_F(PlayToysTest, ATapRestartsTheSandPitsStayAndTheCreatureJumpsOutToItsTarget) {
    auto* pit = Place<ToySandPit>("Toys/SandPit");
    EXPECT_FLOAT_EQ(pit->jumpTargetX, 1.6f);  // made absolute from the toy at x 0
    pit->timeInToy = 2.0f;
    AnimalBehaviour* creature = Seat(*pit);
    // The exit point is already set while the creature is seated: it will jump to the target and
    // not back to where it came from.
    EXPECT_FLOAT_EQ(pit->beginPos.x, pit->jumpTargetX);
    Frames(36);  // 1.5 s
    pit->OnTouch(std::make_shared<WrenTouch>(engine::Vector2{0.0f, 0.0f}, router->gameCamera));
    // The tap comes 1.5 s into a 2 s stay. Without a restart only 0.5 s would be left, with it the
    // full 2 s run again.
    EXPECT_NEAR(SecondsUntil([&] { return pit->state != ToyState::Equipped; }), 2.0, 2 * ROOM_FRAME);
    // Equipped ends when the creature starts to leave, so its landing place is read only once the
    // pit is Empty.
    SecondsUntil([&] { return pit->state == ToyState::Empty; });
    EXPECT_NEAR(creature->GetTransform().Position().x, pit->jumpTargetX, 1e-3f);
    // The sand sound and the dust belong to the visit and must not outlast it.
    EXPECT_EQ(pit->sandPlay, nullptr);
    EXPECT_FALSE(pit->dust->ActiveSelf());
}

// The two loops start with the creature. A forced removal must drop both sources at once, as the
// checks run without a frame in between.
TEST_F(PlayToysTest, TheMicrophoneSingsToItsLoopsAndAForcedRemovalStopsThem) {
    auto* microphone = Place<ToyMicrophone>("Toys/Karaoke");
    EXPECT_FALSE(microphone->Active());
    Seat(*microphone);
    EXPECT_TRUE(microphone->Active());
    EXPECT_NE(microphone->singingSource, nullptr);
    EXPECT_NE(microphone->beatSource, nullptr);
    microphone->TryForceRemove();
    EXPECT_FALSE(microphone->Active());
    EXPECT_EQ(microphone->singingSource, nullptr);
    EXPECT_EQ(microphone->beatSource, nullptr);
    EXPECT_EQ(microphone->state, ToyState::Removed);
}

TEST_F(PlayToysTest, TheEaselsCreatureAdmiresThePaintingsForFourSecondsOrLooksSadWithoutAny) {
    // One round has a painting and the other has none, which decides between admiring and looking
    // sad. Everything else is the same in both.
    for (const bool withPainting : {true, false}) {
        SCOPED_TRACE(withPainting ? "a painting hangs" : "no painting");
        auto* room = engine::GameObject::Create("Room")->AddComponent<creature_room::BareRoom>();
        if (withPainting) room->paintings.emplace_back(Painting::AddTo(*engine::GameObject::Create("Frame"), 0, 1.0f));
        auto* easel = Place<ToyEasel>("Toys/SpecialEasel");
        ASSERT_NE(easel->seat, nullptr);
        // The seat is a toy with its own state and timer, so the creature is given to it and not
        // to the easel.
        ToyEaselSeat& seat = *easel->seat;
        AnimalBehaviour* creature = AddCreature({1.0f, -0.7f, -1.9232f});
        // The creature gets its bubble here, so the test can read what it thinks of while it sits.
        creature->mindBubble = engine::GameObject::Create("Bubble", &creature->GetTransform())->AddComponent<MindBubble>();
        ASSERT_TRUE(seat.EquipToy(creature, false, true));
        // A quarter of a second is enough for the stool to reach its squashed height.
        Frames(6);
        EXPECT_NEAR(seat.seatPicture->LocalScale().y, ToyEaselSeat::SEAT_EQUIPPED_SCALE, 1e-3f);
        EXPECT_EQ(seat.isAdmiringDrawings, withPainting);
        EXPECT_EQ(creature->mindBubble->IsShowing(), withPainting);
        if (withPainting) {
            EXPECT_EQ(creature->mindBubble->State(), MindBubbleState::AdmiringDrawing);
            SecondsUntil([&] { return !seat.isAdmiringDrawings; });
            // The admiring ends by the seat's own timer, so the timer must be at the threshold
            // when the flag falls.
            EXPECT_NEAR(seat.equipedTimer, ToyEaselSeat::VIEW_ANIM_TIMER_THRESHOLD, 2 * ROOM_FRAME);
            EXPECT_FALSE(creature->mindBubble->IsShowing());
        }
        SecondsUntil([&] { return seat.state == ToyState::Empty; });
        EXPECT_FLOAT_EQ(seat.seatPicture->LocalScale().y, 1.0f);
        // Easel, creature and room all go before the next round. A room left over would still have
        // its painting and spoil the case without any.
        engine::Object::DestroyImmediate(&easel->GetGameObject());
        engine::Object::DestroyImmediate(&creature->GetGameObject());
        engine::Object::DestroyImmediate(&room->GetGameObject());
    }
}

}  // namespace
