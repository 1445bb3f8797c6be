/*
 * Checks the timing of the hand that shows the player a drag, by stepping frames of 0.1 s and
 * reading the hand's position and scale and the hint's path index. A hint works in a cycle of
 * growing, moving and shrinking. The list hint then goes on to its next path, while the simple one
 * starts over. The hand belongs to the test and is only lent to the hint in StartAnimation, so a
 * stopped hint must leave it alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/framework/hints/DragHints.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

class DragHintsTest : public testing_support::EngineTest {
protected:
    // Waypoints are handed over as transforms, so their objects have to exist for as long as a
    // hint uses them.
    Transform* Point(float x, float y) {
        GameObject* object = GameObject::Create("Waypoint");
        object->GetTransform().SetPosition({x, y, 0});
        return &object->GetTransform();
    }
    Transform& Hand() { return hand->GetTransform(); }
    GameObject* hand = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        hand = GameObject::Create("Hand");
    }
};

TEST_F(DragHintsTest, ListHintPausesOnlyAfterEverySecondPath) {
    Hint::DragWorldToWorldListHint hint({{Point(0, 0), Point(1, 0)}, {Point(0, 1), Point(1, 1)}, {Point(0, 2), Point(1, 2)}},
                                        {0, 0, 0}, 1.0f);
    hint.StartAnimation(Hand());
    std::vector<std::pair<int, double>> changes;
    int last = hint.CurrentPathIndex();
    for (int frame = 0; frame < 140; ++frame) {
        // The index is looked at once a frame, so a change is seen up to 0.1 s late. The tolerance
        // of 0.15 s below covers this.
        Frame();
        if (hint.CurrentPathIndex() != last) {
            last = hint.CurrentPathIndex();
            changes.emplace_back(last, engine::Time::TimeSinceStart());
        }
    }
    // Each path: grow 0.2 s, grow again 0.2 s, move 1 s; then 1 s shrinking; 3 s more after paths 1, 3, ...
    ASSERT_GE(changes.size(), 5u);
    const int order[] = {1, 2, 0, 1, 2};
    // Paths follow each other every 2.2 s, or 5.2 s where the 3 s pause falls. The pause goes by
    // the path's place in the list, not by how many have played: the fourth one shown is path 0
    // again, and 11.0 to 13.2 has no pause.
    const double at[] = {1.4, 3.6, 8.8, 11.0, 13.2};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(changes[i].first, order[i]) << i;
        EXPECT_NEAR(changes[i].second - changes[0].second, at[i] - at[0], 0.15) << i;
    }
}

TEST_F(DragHintsTest, PathTimeIsMoveTimePerSegment) {
    Hint::DragWorldToWorldListHint hint({{Point(0, 0), Point(1, 0), Point(2, 0), Point(3, 0), Point(4, 0)}}, {0, 0, 0},
                                        0.5f);
    // The built path has two points more than the waypoints it was given.
    EXPECT_EQ(hint.BuildSplinePath({Point(0, 0), Point(1, 0)}).size(), 4u);
    hint.StartAnimation(Hand());
    // Five waypoints make four segments of 0.5 s each. The hand arrives at 2.4 s, so it is still
    // under way at 2.3 s and there at 2.5 s.
    Frames(23);  // 0.4 s of growing, then 2.0 s of moving
    EXPECT_LT(Hand().Position().x, 3.99f);
    Frames(2);
    EXPECT_NEAR(Hand().Position().x, 4.0f, 1e-3f);
}

TEST_F(DragHintsTest, StoppedHintsNeverMoveTheHandAgain) {
    struct Case {
        const char* phase;
        int frames;
    };
    // Shrinking after the first path; waiting in the pause after the second.
    for (const Case& c : {Case{"shrink", 18}, Case{"pause", 50}}) {
        Hint::DragWorldToWorldListHint hint({{Point(0, 0), Point(1, 0)}, {Point(5, 5), Point(6, 5)}}, {0, 0, 0}, 1.0f);
        hint.StartAnimation(Hand());
        Frames(c.frames);
        hint.StopAnimation();
        const Vector3 position = Hand().Position();
        const Vector3 scale = Hand().LocalScale();
        // Ten seconds are longer than the pause and a full path together, so a step still waiting
        // to run would show up as a moved or rescaled hand.
        Frames(100);
        EXPECT_EQ(Hand().Position(), position) << c.phase;
        EXPECT_EQ(Hand().LocalScale(), scale) << c.phase;
        EXPECT_FALSE(hint.IsAnimating()) << c.phase;
    }

    Hint::DragWorldToWorldHint simple(Point(0, 0), Point(3, 0), {0, 1, 0}, {0, 2, 0}, 1.0f);
    simple.StartAnimation(Hand());
    Frames(15);  // in the shrink
    simple.StopAnimation();
    const Vector3 scale = Hand().LocalScale();
    Frames(30);
    EXPECT_EQ(Hand().LocalScale(), scale);
}

TEST_F(DragHintsTest, EmptyListsAndGroupsAreSkipped) {
    Hint::DragWorldToWorldListHint none({}, {0, 0, 0}, 1.0f);
    Hand().SetPosition({7, 7, 7});
    none.StartAnimation(Hand());
    Frames(5);
    EXPECT_EQ(Hand().Position(), (Vector3{7, 7, 7}));
    // With nothing to play, the hint does not even start, and the hand stays where the test put
    // it.
    EXPECT_FALSE(none.IsAnimating());

    Hint::DragWorldToWorldListHint gaps({{}, {Point(2, 0), Point(3, 0)}, {}}, {0, 0, 0}, 1.0f);
    gaps.StartAnimation(Hand());
    // The empty first group is passed over at the start, not after a cycle of its own.
    EXPECT_EQ(gaps.CurrentPathIndex(), 1);
    Frames(30);
    EXPECT_EQ(gaps.CurrentPathIndex(), 1);  // the only group with waypoints, again
    EXPECT_TRUE(gaps.IsAnimating());
}

TEST_F(DragHintsTest, DragHintRestartsFromItsStartEveryCycle) {
    Hint::DragWorldToWorldHint hint(Point(0, 0), Point(3, 0), {0, 1, -5}, {0, 1.5f, -5}, 1.0f);
    hint.StartAnimation(Hand());
    // The hand is put at the start point plus the second offset at once, before any frame has run.
    EXPECT_EQ(Hand().Position(), (Vector3{0, 1.5f, -5}));
    Frames(10);
    EXPECT_NEAR(Hand().Position().x, 3.0f, 1e-4f);
    Frames(10);  // shrunk away: the next cycle starts at the start location, full size
    // Two seconds in, the hand is near the start again, not at the end point it had reached after
    // one.
    EXPECT_LT(Hand().Position().x, 1.0f);
    EXPECT_NEAR(Hand().Position().y, 1.5f, 0.6f);
    hint.StopAnimation();
    hint.StartAnimation(Hand());
    // Stopped in mid-cycle, the hint takes up neither the old position nor the old scale when it
    // starts again.
    EXPECT_EQ(Hand().Position(), (Vector3{0, 1.5f, -5}));
    EXPECT_EQ(Hand().LocalScale(), Vector3::One());
}

}  // namespace
