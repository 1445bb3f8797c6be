/*
 * Moves, scales and turns a child object's transform in manual time steps and checks where it
 * stands midway and at the end. The fixture builds a parent at x 10 with one child before each
 * test, and linear ease makes half the time half the way. A test starts a tween, calls Step and
 * compares the result; where a tween is left unfinished, Kill removes it before the child is
 * reused. The last two tests cover refused paths and tweens on a component's own field.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFixture.h"

namespace {

using namespace engine;

class TransformTweenTest : public tween_testing::TweenFixture {
protected:
    void SetUp() override {
        TweenFixture::SetUp();
        parent = GameObject::Create("Parent");
        // The offset keeps the two spaces apart: world x is local x + 10.
        parent->GetTransform().SetPosition({10, 0, 0});
        child = GameObject::Create("Child", &parent->GetTransform());
    }

    Transform& C() { return child->GetTransform(); }
    static void ExpectNear(const Vector3& actual, const Vector3& expected) {
        EXPECT_TRUE(Vector3::Approximately(actual, expected, 1e-4f)) << actual << " vs " << expected;
    }
    // This is the whole angle away from identity, whatever the axis, so it stands for z only while
    // the object turns about z alone.
    static float AngleZ(const Quaternion& q) { return Quaternion::Angle(q, Quaternion::Identity()); }

    GameObject* parent = nullptr;
    GameObject* child = nullptr;
};

TEST_F(TransformTweenTest, WorldAndLocalMovesAndScalesReachTheirEnds) {
    Tweens::Move(C(), {12, 2, 0}, 1.0f);
    Step(0.5f);
    ExpectNear(C().Position(), {11, 1, 0});
    Step(0.5f);
    ExpectNear(C().LocalPosition(), {2, 2, 0});

    Tweens::LocalMoveY(C(), 0.0f, 1.0f);
    Tweens::ScaleX(C(), 3.0f, 1.0f);
    Step(1.0f);
    ExpectNear(C().LocalPosition(), {2, 0, 0});
    ExpectNear(C().LocalScale(), {3, 1, 1});
    Tweens::Scale(C(), 0.5f, 1.0f);
    Step(1.0f);
    ExpectNear(C().LocalScale(), {0.5f, 0.5f, 0.5f});
}

TEST_F(TransformTweenTest, RotationsGoTheShortWayOrAsGiven) {
    C().SetLocalEulerAngles({0, 0, 350});
    Tweens::LocalRotate(C(), {0, 0, 10}, 1.0f);  // 20 degrees through 0
    // Half of the 20 degrees takes 350 to 360, which is 0; the long way round would stand at 180.
    Step(0.5f);
    EXPECT_NEAR(AngleZ(C().LocalRotation()), 0.0f, 1e-2f);
    Tweens::Kill(C());

    C().SetLocalEulerAngles({0, 0, 0});
    Tweens::LocalRotate(C(), {0, 0, 720}, 1.0f, RotateMode::FastBeyond360);
    // The 720 is kept as two full turns, so a quarter of the time gives 180.
    Step(0.25f);
    EXPECT_NEAR(C().LocalEulerAngles().z, 180.0f, 1e-2f);
    Tweens::Kill(C());

    C().SetLocalEulerAngles({0, 0, 30});
    Tweens::LocalRotate(C(), {0, 0, 90}, 1.0f).SetRelative();
    // The goal is 30 + 90 = 120. The step overshoots the 1 s duration, and the angle must stop at
    // the goal.
    Step(1.5f);
    EXPECT_NEAR(C().LocalEulerAngles().z, 120.0f, 1e-2f);
}

TEST_F(TransformTweenTest, RotateAroundSpinsEndlesslyAboutTheGivenAxis) {
    C().SetLocalEulerAngles({0, 0, 0});
    // A negative angle about -z is a positive turn about +z, 90 degrees per second.
    Tween spin = Tweens::RotateAround(C(), {0, 0, -1}, -360.0f, 4.0f).SetLoops(-1);
    Step(1.0f);
    EXPECT_NEAR(C().LocalEulerAngles().z, 90.0f, 1e-2f);
    Step(4.0f);  // one turn later, the same
    EXPECT_NEAR(C().LocalEulerAngles().z, 90.0f, 1e-2f);
    EXPECT_TRUE(spin.IsPlaying());
}

TEST_F(TransformTweenTest, PathsAreWalkedByDistance) {
    // Two legs of lengths 1 and 3: half the time is two units along, on the second leg.
    Tweens::LocalPath(C(), {{0, 0, 0}, {1, 0, 0}, {1, 3, 0}}, 2.0f, PathType::Linear)
        .SetOrientToPath(PathOrientation::Right2D);
    // One unit is left for the second leg after the first; equal time per leg would give (1, 0,
    // 0).
    Step(1.0f);
    ExpectNear(C().LocalPosition(), {1, 1, 0});
    EXPECT_NEAR(C().LocalEulerAngles().z, 90.0f, 1e-2f);  // +x turned to point up the leg
    Step(1.0f);
    ExpectNear(C().LocalPosition(), {1, 3, 0});

    // A symmetric cubic Bezier is at its middle at half the time.
    Tweens::Path(C(), {{0, 0, 0}, {0, 2, 0}, {4, 2, 0}, {4, 0, 0}}, 1.0f, PathType::CubicBezier);
    // The Bezier weights at 0.5 are 1/8, 3/8, 3/8, 1/8: x = 1.5 + 0.5 = 2 and y = 0.75 + 0.75 =
    // 1.5.
    Step(0.5f);
    ExpectNear(C().Position(), {2, 1.5f, 0});
    Tweens::Kill(C());

    // Catmull-Rom passes through every point; relative paths start where the object is.
    C().SetPosition({5, 5, 0});
    Tween curve = Tweens::Path(C(), {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, 1.0f).SetRelative();
    // The points are offsets from (5, 5, 0), so the middle one lies at (6, 6, 0).
    Step(0.5f);
    ExpectNear(C().Position(), {6, 6, 0});
    Step(0.5f);
    ExpectNear(C().Position(), {7, 5, 0});
    EXPECT_FALSE(curve.IsActive());
}

TEST_F(TransformTweenTest, BadPathsAreLoggedAndGiveAnEmptyHandle) {
    LogCapture capture(LogCapture::Quiet);
    Tween bad = Tweens::Path(C(), {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, 1.0f, PathType::CubicBezier);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_TRUE(capture.ContainsFragment(LogType::Error, "groups of four"));
    bad.SetEase(Ease::InQuad).SetLoops(2).OnComplete([] {});  // harmless on an empty handle
    Tween single = Tweens::Path(C(), {{1, 1, 1}}, 1.0f, PathType::Linear);
    EXPECT_FALSE(single.IsActive());
    // A refused path leaves nothing behind in the list of running tweens.
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TransformTweenTest, PropertyTweensReachAnyComponentAndEndWithIt) {
    struct Dial : Component {
        float level = 0.0f;
    };
    Dial* dial = child->AddComponent<Dial>();
    Tween tween = Tweens::Property(*dial, [](Dial& d) { return d.level; }, [](Dial& d, float v) { d.level = v; }, 8.0f,
                                   1.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(dial->level, 4.0f);
    EXPECT_TRUE(Tweens::IsTweening(*dial));
    EXPECT_TRUE(Tweens::IsTweening(*child));
    EXPECT_FALSE(Tweens::IsTweening(C()));  // the transform is another target
    // The target goes while its tween is half played; the next step has to end the tween instead
    // of calling the setter.
    Object::DestroyImmediate(dial);
    Step(0.5f);
    EXPECT_FALSE(tween.IsActive());
}

}  // namespace
