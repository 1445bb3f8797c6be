// Toys with seats (the multi-seat base and the bun swing) and the activity toy's zoom.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Prefabs.h"
#include "game/toys/base/ActivityToyBase.h"
#include "game/toys/base/ToyBunSwing.h"
#include "game/toys/base/ToyPrefabs.h"
#include "tests/game/world/ToyRoomFixture.h"

namespace {

// Runs a bun swing with two seats frame by frame in a test room and checks how taken seats change
// its amplitude, how seats are looked up, and when a stay's timer restarts. Each swing test starts
// with AddSwing, which places the prefab and calls Init, and lets time pass through the room's
// frames. Widest samples the angle once a frame, so amplitudes are judged from what the swing
// really did. The zoom test needs no object, as it calls a static function.
class SeatToysTest : public toy_room::ToyRoomTest {
protected:
    ToyBunSwing* AddSwing() {
        engine::GameObject* object = engine::Prefabs::Instantiate(BUN_SWING_PREFAB, engine::Vector3{6.0f, 0.0f, 0.0f},
                                                                  engine::Quaternion::Identity());
        auto* swing = object->GetComponent<ToyBunSwing>();
        swing->Init();
        return swing;
    }
    // The largest swing angle seen over `seconds`.
    float Widest(ToyBunSwing& swing, double seconds) {
        float widest = 0.0f;
        // Rounded, not truncated: a quotient such as 59.9999 would otherwise lose its last frame.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / ROOM_FRAME)); ++i) {
            Frame();
            widest = std::max(widest, std::fabs(swing.currentRot));
        }
        return widest;
    }
};

TEST_F(SeatToysTest, TheSwingSwingsWiderWithBothSeatsTakenFromItsNextHalfSwing) {
    ToyBunSwing* swing = AddSwing();
    ASSERT_EQ(swing->seats.size(), 2u);
    EXPECT_FLOAT_EQ(swing->swingAmount, swing->maxIdleAngle);
    Frames(6);
    EXPECT_LT(swing->currentRot, 0.0f);  // first to the left

    AnimalBehaviour* left = AddCreature({5.0f, 0.0f, 0.0f});
    AnimalBehaviour* right = AddCreature({7.0f, 0.0f, 0.0f});
    ASSERT_TRUE(swing->seats[0]->EquipToy(left, false, true));
    ASSERT_TRUE(swing->seats[1]->EquipToy(right, false, true));
    EXPECT_EQ(swing->seated, 2);
    EXPECT_FLOAT_EQ(swing->swingAmount, swing->maxActiveAngle);
    // The half swing under way keeps its amplitude; the next one is wider.
    const double half = 2.0 * swing->timeToSwing;
    // swingAmount already holds the active angle here, so this bound fails if the swing takes up
    // the new amplitude before its next half swing.
    EXPECT_LE(Widest(*swing, half - 2 * ROOM_FRAME), swing->maxIdleAngle + 1e-4f);
    // The angle is read once a frame and the peak can fall between two frames, hence the wide
    // tolerance of half a degree.
    EXPECT_NEAR(Widest(*swing, half), swing->maxActiveAngle, 0.5f);
    EXPECT_NE(swing->swingPivot->LocalEulerAngles().z, 0.0f);

    // One gets up: the seat is free at once and the swing calms down.
    swing->seats[1]->BeginRemove(right);
    EXPECT_FALSE(swing->seats[1]->HasAnimal());
    EXPECT_EQ(swing->seated, 1);
    EXPECT_FLOAT_EQ(swing->swingAmount, swing->maxIdleAngle);
    EXPECT_EQ(swing->seats[1]->state, ToyState::Removing);
}

TEST_F(SeatToysTest, SeatsAreCountedFoundByPointAndTheirStaysRestartOnANewTouch) {
    ToyBunSwing* swing = AddSwing();
    SeatBase* first = swing->seats[0].Get();
    SeatBase* second = swing->seats[1].Get();
    EXPECT_EQ(swing->GetSeatIndex(*second), 1);
    EXPECT_TRUE(swing->IsSeatEmpty(0));
    engine::LogCapture capture{engine::LogCapture::Quiet};
    // False would also be the answer for a taken seat, so the logged error is what tells an
    // unknown index apart.
    EXPECT_FALSE(swing->IsSeatEmpty(7));
    EXPECT_TRUE(capture.Contains("seat 7 not found!"));

    // Equally far from both: the earlier seat; none that is taken when asking for taken.
    const engine::Vector3 a = first->toySnapPosition->Position();
    const engine::Vector3 b = second->toySnapPosition->Position();
    const engine::Vector2 middle{(a.x + b.x) / 2, (a.y + b.y) / 2};
    EXPECT_EQ(swing->GetClosestSeatToPoint(middle, false), first);
    EXPECT_EQ(swing->GetClosestSeatToPoint(middle, true), nullptr);

    AnimalBehaviour* creature = AddCreature({5.0f, 0.0f, 0.0f});
    ASSERT_TRUE(second->EquipToy(creature, false, true));
    // The point lies exactly on the free first seat, yet the second is returned: being taken
    // decides before distance does.
    EXPECT_EQ(swing->GetClosestSeatToPoint({a.x, a.y}, true), second);
    swing->drawIndex = [](int, int) { return 0; };
    EXPECT_EQ(swing->GetEmptySeat(), first);

    Frames(24);
    EXPECT_GT(second->equipedTimer, 0.5f);
    swing->activeTouch = std::make_shared<WrenTouch>(engine::Vector2{600.0f, 100.0f}, router->gameCamera);
    swing->activeTouch->touch.phase = engine::TouchPhase::Began;
    Frame();
    // The timer may already have counted the frame in which it restarted, so up to one and a half
    // frames are allowed.
    EXPECT_LT(second->equipedTimer, static_cast<float>(ROOM_FRAME) * 1.5f);
}

TEST_F(SeatToysTest, AnActivityToysZoomGrowsOnScreensNarrowerThanItsReference) {
    struct Case {
        float screenRatio, zoom;
    };
    // Below the reference ratio the zoom grows by reference / screen: 5.0 * 1.5 / 1.0 = 7.5. At
    // 1.5 and wider it stays 5.0.
    for (const Case c : {Case{1.0f, 7.5f}, Case{1.5f, 5.0f}, Case{2.0f, 5.0f}}) {
        EXPECT_FLOAT_EQ(ActivityToyBase::AdjustedZoom(5.0f, 1.5f, c.screenRatio), c.zoom) << c.screenRatio;
    }
}

}  // namespace
