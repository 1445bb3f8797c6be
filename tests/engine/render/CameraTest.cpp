#include <cmath>
#include <functional>
#include <vector>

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

// A sprite's visibility is kept between frames while nothing it depends on changes: each
// step changes one thing (its parent, its look, the camera's place, size, aspect and
// mask, the object's layer), and the answer must follow the bounds every time.
TEST_F(CameraTest, KeptVisibilityFollowsEveryChange) {
    Camera* cam = MakeCamera();  // sees x and y in -5..5
    GameObject* parent = GameObject::Create("parent");
    SpriteRenderer* sprite = MakeSprite("sprite", {0, 0, 0}, Color::White(), {1, 1});
    sprite->GetTransform().SetParent(&parent->GetTransform());
    sprite->GetTransform().SetLocalPosition({5.4f, 0, 0});  // reaches in to 4.9
    struct Step {
        const char* what;
        std::function<void()> change;
        bool seen;
    };
    PlaceholderLook small = sprite->Look();
    small.size = {0.5f, 0.5f};
    const std::vector<Step> steps = {
        {"as made", [] {}, true},
        {"parent moved away", [&] { parent->GetTransform().SetPosition({0.3f, 0, 0}); }, false},
        {"parent back", [&] { parent->GetTransform().SetPosition({0, 0, 0}); }, true},
        {"size set smaller", [&] { sprite->SetSize({0.5f, 0.5f}); }, false},
        {"size set larger", [&] { sprite->SetSize({1, 1}); }, true},
        {"look set smaller", [&] { sprite->SetLook(small); }, false},
        {"camera moved over", [&] { cam->GetTransform().SetPosition({0.5f, 0, -10}); }, true},
        {"camera moved back", [&] { cam->GetTransform().SetPosition({0, 0, -10}); }, false},
        {"camera grown", [&] { cam->SetOrthographicSize(6); }, true},
        {"camera narrowed", [&] { cam->SetAspect(0.5f); }, false},
        {"camera widened", [&] { cam->ResetAspect(); }, true},
        {"layer not drawn", [&] { sprite->GetGameObject().SetLayer(5); cam->SetCullingMask(1); }, false},
        {"layer drawn", [&] { cam->SetCullingMask(1 | (1 << 5)); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        Frame();
        EXPECT_EQ(sprite->IsVisible(), step.seen);
    }
}

}  // namespace
}  // namespace render_test
