/*
 * Follows one spring joint through its use: it pulls a weightless ball onto the anchor, stops
 * acting once disconnected, and exerts no force inside its slack range.
 */
#include <gtest/gtest.h>

#include "engine/physics3d/SpringJoint.h"
#include "tests/engine/physics3d/Physics3DFixture.h"

namespace physics3d_test {
namespace {

using SpringJointTest = Physics3DTest;

TEST_F(SpringJointTest, ASpringPullsItsBodyToTheAnchorAndLetsGoWhenDisconnected) {
    Rigidbody* ball = Ball("Ball", {4, 0, 0});
    ball->SetUseGravity(false);
    auto* joint = Place("Hand", {0, 0, 0})->AddComponent<SpringJoint>();
    joint->spring = 40.0f;
    joint->damper = 12.0f;
    joint->connectedBody = ball;
    // Spring 40 times a stretch of 4 gives 160, negative because the pull points back to the
    // origin; a ball at rest adds no damping.
    EXPECT_NEAR(joint->CurrentForce().x, -160.0f, 1e-3f);
    Seconds(4.0f);
    EXPECT_NEAR(ball->Position().x, 0.0f, 0.05f);  // settled on the anchor, damped

    joint->connectedBody = nullptr;
    ball->SetVelocity({1, 0, 0});
    Seconds(1.0f);
    EXPECT_NEAR(ball->Position().x, 1.0f, 0.05f);  // nothing pulls any more

    // Within maxDistance the spring is slack.
    joint->connectedBody = ball;
    joint->maxDistance = 2.0f;
    ball->SetVelocity({});
    EXPECT_EQ(joint->CurrentForce(), Vector3::Zero());
}

}  // namespace
}  // namespace physics3d_test
