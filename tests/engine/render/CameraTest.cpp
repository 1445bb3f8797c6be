#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/render/RenderTexture.h"
#include "tests/engine/render/RenderFixture.h"

namespace render_test {
namespace {

using CameraTest = RenderTest;

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraTest, OrthographicConversionsMapTheViewOntoThePixels) {
    Camera* cam = MakeCamera();
    // 10 units tall over 64 pixels; the camera's x-y sits at the screen's centre.
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {32, 32, 10});
    ExpectNear(cam->WorldToScreenPoint({5, 5, 0}), {64, 64, 10});
    ExpectNear(cam->WorldToViewportPoint({-5, 0, 0}), {0, 0.5f, 10});
    ExpectNear(cam->ScreenToWorldPoint({16, 48, 10}), {-2.5f, 2.5f, 0});
    ExpectNear(cam->ViewportToWorldPoint({1, 0, 10}), {5, -5, 0});
    ExpectNear(cam->ScreenToViewportPoint({16, 48, 3}), {0.25f, 0.75f, 3});

    const Ray ray = cam->ScreenPointToRay({16, 48, 0});
    ExpectNear(ray.direction, {0, 0, 1});
    ExpectNear(ray.origin, {-2.5f, 2.5f, -10 + cam->NearClipPlane()});
}

TEST_F(CameraTest, PerspectiveConversionsRoundTripAndRaysLeaveTheEye) {
    Camera* cam = MakeCamera();
    cam->SetOrthographic(false);
    cam->SetFieldOfView(90);
    // At 10 units with a 90 degree field of view, half the height is 10 units.
    ExpectNear(cam->WorldToScreenPoint({10, 10, 0}), {64, 64, 10});
    ExpectNear(cam->ScreenToWorldPoint({64, 64, 20}), {20, 20, 10});
    const Ray ray = cam->ScreenPointToRay({64, 32, 0});
    ExpectNear(ray.direction, Vector3(1, 0, 1).Normalized());
    for (const Vector3 world : {Vector3{1, 2, 0}, Vector3{-3, 0.5f, 5}}) {
        ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(world)), world);
    }
}

TEST_F(CameraTest, RotatedCameraConvertsInItsOwnFrame) {
    Camera* cam = MakeCamera();
    cam->GetTransform().SetRotation(Quaternion::Euler(0, 0, 90));  // screen up is world -x
    ExpectNear(cam->WorldToScreenPoint({-5, 0, 0}), {32, 64, 10});
    ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint({1.5f, -2, 0})), {1.5f, -2, 0});
}

TEST_F(CameraTest, ViewportRectSetsPixelSizeAndAspect) {
    Camera* cam = MakeCamera();
    cam->SetRect({0.5f, 0, 0.5f, 1});
    EXPECT_EQ(cam->PixelWidth(), 32);
    EXPECT_EQ(cam->PixelHeight(), 64);
    EXPECT_FLOAT_EQ(cam->Aspect(), 0.5f);
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {48, 32, 10});
    // A rectangle past the edge is cut to the target.
    cam->SetRect({0.75f, -0.5f, 1, 1});
    EXPECT_EQ(cam->PixelWidth(), 16);
    EXPECT_EQ(cam->PixelHeight(), 32);
    // A render texture target gives the pixel size.
    cam->SetRect({0, 0, 1, 1});
    cam->SetTargetTexture(std::make_shared<RenderTexture>(20, 10));
    EXPECT_EQ(cam->PixelWidth(), 20);
    EXPECT_FLOAT_EQ(cam->Aspect(), 2.0f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* untagged = MakeCamera("Other");
    untagged->GetGameObject().SetTag("Untagged");
    Camera* first = MakeCamera("First");
    Camera* second = MakeCamera("Second");
    EXPECT_EQ(Camera::Main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    EXPECT_EQ(Camera::AllCamerasCount(), 2);
    Object::Destroy(&second->GetGameObject());
    Frame();
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, SeesOnlyBoxesInsideTheViewVolume) {
    Camera* cam = MakeCamera();
    EXPECT_TRUE(cam->Sees(Bounds({0, 0, 0}, {1, 1, 0})));
    EXPECT_TRUE(cam->Sees(Bounds({5.4f, 0, 0}, {1, 1, 0})));  // overlaps the edge
    EXPECT_FALSE(cam->Sees(Bounds({6, 0, 0}, {1, 1, 0})));
    EXPECT_FALSE(cam->Sees(Bounds({0, 0, -20}, {1, 1, 0})));  // behind the camera
    EXPECT_FALSE(cam->Sees(Bounds({0, 0, 2000}, {1, 1, 0})));  // past the far plane
    cam->SetOrthographic(false);
    EXPECT_TRUE(cam->Sees(Bounds({30, 0, 100}, {1, 1, 0})));  // farther away the view is wider
    EXPECT_FALSE(cam->Sees(Bounds({30, 0, 0}, {1, 1, 0})));
}

}  // namespace
}  // namespace render_test
