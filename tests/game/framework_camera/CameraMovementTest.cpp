/*
 * Covers the room camera's movement by calling CameraMovement directly: clamping, pushes, timed
 * moves, zooms and drags. The limits come from the TestRoom that is current for the whole fixture,
 * and the half width of the view from the screen's aspect and the camera's size. With 0.05 s a
 * frame, durations are checked by counting frames, usually with one or more to spare so that
 * rounding in the summed time cannot decide a result.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/framework/camera/AspectRatioListener.h"
#include "game/framework/camera/CameraMovement.h"
#include "game/framework/input/WrenTouch.h"
#include "tests/game/framework_camera/RoomStandIn.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using engine::Vector3;
using namespace camera_test;

namespace {

class CameraMovementTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // Fixes the frame step at 0.05 s, which the frame counts in the tests below rely on.
        Reset(0.05);
        engine::Screen::SetHeadlessSize(1000, 500);  // aspect 2: half width = 2 x size
        engine::BuildScope build;  // fields set before the component wakes, as a scene builder does
        GameObject* object = GameObject::Create("Main Camera");
        object->SetTag("MainCamera");
        object->GetTransform().SetPosition({0, 0, -10});
        camera = object->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(2.5f);  // half width 5
        movement = object->AddComponent<CameraMovement>();
        movement->cameraToMove = camera;
    }
    void TearDown() override {
        engine::Screen::SetHeadlessSize(1080, 1920);
        EngineTest::TearDown();
    }

    float X() const { return camera->GetTransform().Position().x; }

    TestRoom room;
    CurrentRoomScope scope{room};
    engine::Camera* camera = nullptr;
    CameraMovement* movement = nullptr;
};

// The camera's centre must stay half a view away from each wall. With walls at -12 and 30 and a
// half width of 5 it may go from -7 to 25. The widths are changed after the movement has woken, so
// they must be read from the room at the time of the call.
TEST_F(CameraMovementTest, ClampKeepsTheViewInsideTheRoom) {
    room.widthLeft = 12;
    room.widthRight = 30;
    ASSERT_FLOAT_EQ(movement->CameraHalfWidth(), 5.0f);
    EXPECT_FLOAT_EQ(movement->ClampX(-100), 5.0f - 12.0f);
    EXPECT_FLOAT_EQ(movement->ClampX(100), 30.0f - 5.0f);
    EXPECT_FLOAT_EQ(movement->ClampX(3), 3.0f);
}

TEST_F(CameraMovementTest, MovePositionReturnsTheAskedAmountEvenWhenClamped) {
    // The camera stops at 20 - 5 = 15, yet the result is the 100 that was asked for; a caller
    // cannot learn the real shift from it. A result of 0 means that the push was refused, as
    // below.
    EXPECT_FLOAT_EQ(movement->MovePosition(100.0f), 100.0f);
    EXPECT_FLOAT_EQ(X(), 15.0f);
    EXPECT_FLOAT_EQ(camera->GetTransform().Position().z, -10.0f);

    movement->SetAllowMovement(false);
    EXPECT_FLOAT_EQ(movement->MovePosition(-3.0f), 0.0f);
    EXPECT_FLOAT_EQ(X(), 15.0f);
}

TEST_F(CameraMovementTest, MoveTimeIsTheShareOfTheRoomWidth) {
    int completed = 0;
    // The full room width of 20 + 20 would take 2 s, so a quarter of it takes 0.5 s, or ten
    // frames. Nine frames must not finish the move, and eleven must.
    movement->MoveCameraTo(10.0f, 2.0f, [&] { ++completed; });  // 10 of 40 units: 0.5 s
    EXPECT_TRUE(movement->IsMovingTransition());
    Frames(9);  // 0.45 s
    EXPECT_EQ(completed, 0);
    EXPECT_LT(X(), 10.0f);
    Frames(2);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(X(), 10.0f);
    EXPECT_FALSE(movement->IsMovingTransition());

    // A move over no distance still reports completion, so callers can wait for the callback
    // without first comparing positions.
    movement->MoveCameraTo(10.0f, 2.0f, [&] { ++completed; });  // already there
    Frame();
    EXPECT_EQ(completed, 2);
}

TEST_F(CameraMovementTest, ScriptedMoveRefusesAnotherMoveDragsAndPushes) {
    // Ends at x 4 and y 1 with the size halved from 2.5 to 1.25. Until then the movement counts as
    // scripted and turns other requests away.
    movement->ZoomAndMoveIn(4.0f, 1.0f, 0.5f, 0.5f);
    int completed = 0;
    // A refused move calls its completion at once, so a sequence waiting on it goes on although
    // the camera did not go to -10.
    movement->MoveCameraTo(-10.0f, 2.0f, [&] { ++completed; });
    EXPECT_EQ(completed, 1);  // at once
    EXPECT_FLOAT_EQ(movement->MovePosition(1.0f), 0.0f);
    auto touch = std::make_shared<WrenTouch>(engine::Vector2{0, 0}, nullptr);
    movement->BeginDragging(touch);
    EXPECT_FALSE(movement->Dragging());
    // Placing the camera does not cancel the scripted move or shift its target: it still ends at x
    // 4 below.
    movement->SetPosition(2.0f, false);  // placing still works
    EXPECT_FLOAT_EQ(X(), 2.0f);

    Frames(40);  // 2 s: the 1 s move and the 0.5 s zoom are over
    EXPECT_FALSE(movement->IsMovingTransition());
    EXPECT_EQ(camera->GetTransform().Position(), (Vector3{4.0f, 1.0f, -10.0f}));
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 1.25f);

    // Zooming out brings back both the size and the height of 0 from before the zoom. Twelve
    // frames are 0.6 s, just past the 0.5 s asked for.
    movement->ZoomOut(0.5f);
    Frames(12);
    EXPECT_FALSE(movement->IsMovingTransition());
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 2.5f);
    EXPECT_FLOAT_EQ(camera->GetTransform().Position().y, 0.0f);
}

TEST_F(CameraMovementTest, DragFollowsTheFingerUntilItIsLifted) {
    auto touch = std::make_shared<WrenTouch>(engine::Vector2{0, 0}, nullptr);
    // Touch positions are in world units, so they depend on where the camera is. The drag starts
    // with world point 1 under the finger and tries to keep it there.
    touch->pos = {1.0f, 0, 0};
    movement->BeginDragging(touch);
    ASSERT_TRUE(movement->Dragging());
    auto other = std::make_shared<WrenTouch>(engine::Vector2{0, 0}, nullptr);
    movement->BeginDragging(other);  // a second finger does not take over

    // Point 1 is now 2 units left of the finger, so the camera moves by 1 - 3 = -2. Seen from
    // there, the same screen point lies at 3 - 2 = 1, the starting value, which is why the next
    // frame moves nothing.
    touch->pos = {3.0f, 0, 0};  // the finger moved 2 units right relative to the camera
    Frame();
    EXPECT_FLOAT_EQ(X(), -2.0f);
    touch->pos = {1.0f, 0, 0};  // the same screen point: the camera stays
    Frame();
    EXPECT_FLOAT_EQ(X(), -2.0f);

    touch->active = false;
    Frame();
    EXPECT_FALSE(movement->Dragging());
}

TEST_F(CameraMovementTest, NewScreenSizeRaisesOneChangeAndWidensTheClamp) {
    GameObject::Create("AspectRatioListener")->AddComponent<AspectRatio::AspectRatioListener>();
    int changes = 0;
    float last = 0;
    auto id = AspectRatio::AspectRatioListener::OnAspectRatioChanged() += [&](float aspect) {
        ++changes;
        last = aspect;
    };
    Frame();
    // The listener's first frame may report the starting aspect, so counting begins after it.
    changes = 0;

    engine::Screen::SetHeadlessSize(1500, 500);
    Frames(3);
    AspectRatio::AspectRatioListener::OnAspectRatioChanged() -= id;
    EXPECT_EQ(changes, 1);
    EXPECT_FLOAT_EQ(last, 3.0f);
    EXPECT_FLOAT_EQ(AspectRatio::AspectRatioListener::CurrentAspectRatio(), 3.0f);
    // At 1500 by 500 the aspect is 3 and the half width 3 x 2.5 = 7.5, so the right limit drops
    // from 15 to 12.5.
    EXPECT_FLOAT_EQ(movement->CameraHalfWidth(), 7.5f);
    EXPECT_FLOAT_EQ(movement->ClampX(100), 20.0f - 7.5f);
}

TEST_F(CameraMovementTest, WithoutARoomNothingIsClampedAndMovesAreImmediate) {
    // With no source there are no walls to clamp to and no room width to take a share of for the
    // move time. The fixture's scope clears the source again at its end, which does no harm.
    CurrentRoom::SetSource(nullptr);
    EXPECT_FLOAT_EQ(movement->ClampX(1000.0f), 1000.0f);
    bool done = false;
    movement->MoveCameraTo(50.0f, 2.0f, [&] { done = true; });
    Frame();
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(X(), 50.0f);
}

}  // namespace
