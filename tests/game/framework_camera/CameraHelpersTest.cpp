/*
 * Checks the small camera and layout components one by one: the size adjuster, the shake, values
 * chosen by aspect ratio, the aspect listener and the container that fits its children. Several of
 * them meet at the static event of AspectRatioListener, which the tests either raise by hand or
 * trigger through a new headless screen size and a frame. Screen size and event subscribers
 * outlive a single test, so a test that changes them puts them back at its end.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/camera/AspectRatioListener.h"
#include "game/framework/camera/AspectRatioValue.h"
#include "game/framework/camera/CameraShake.h"
#include "game/framework/camera/CameraSizeAdjuster.h"
#include "game/framework/ui/CanvasContainerResize.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class CameraHelpersTest : public testing_support::EngineTest {};

// Takes the place of the jumper's camera fit and only keeps the aspects it is handed, so a test
// can see that the adjuster passes them on.
class RecordingJumper : public JumperCameraFit {
public:
    void UpdateCamHeightAndWidth(float aspect) override { aspects.push_back(aspect); }
    std::vector<float> aspects;
};

TEST_F(CameraHelpersTest, SizeAdjusterWidensTheViewForTheMinimumWidth) {
    struct Case {
        float minX, minY, size, aspect, expected;
    };
    // A view is 2 x size high and 2 x size x aspect wide, so size 5 at aspect 1.5 shows 15 by 10
    // units. The last row needs 30 / 15 x 5 = 10 for its width and 14 / 2 = 7 for its height, and
    // the larger one satisfies both.
    const Case cases[] = {
        {20, 0, 5, 1.5f, 20.0f / 15.0f * 5.0f},  // too narrow: 6.67
        {10, 0, 5, 1.5f, 5.0f},                  // wide enough: the scene's size
        {0, 14, 5, 1.5f, 7.0f},                  // too short: 14 units of height
        {30, 14, 5, 1.5f, 10.0f},                // both: the larger
    };
    // Declared outside the loop because each adjuster keeps a plain pointer to it; it has to
    // outlive them.
    RecordingJumper jumper;
    for (const Case& c : cases) {
        auto* object = GameObject::Create("Camera");
        auto* camera = object->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(c.size);
        auto* adjuster = object->AddComponent<CameraSizeAdjuster>();
        adjuster->cam = camera;
        adjuster->defaultSize = 5;
        adjuster->minX = c.minX;
        adjuster->minY = c.minY;
        adjuster->controller = &jumper;
        adjuster->UpdateCameraSize(c.aspect);
        EXPECT_NEAR(camera->OrthographicSize(), c.expected, 1e-4f) << c.minX << " " << c.minY;
        // Destroyed within the round, so that just one camera and one adjuster exist for each
        // case.
        engine::Object::DestroyImmediate(object);
    }
    EXPECT_EQ(jumper.aspects.size(), 4u);
}

TEST_F(CameraHelpersTest, SizeAdjusterFollowsAspectChanges) {
    auto* object = GameObject::Create("Camera");
    auto* camera = object->AddComponent<engine::Camera>();
    auto* adjuster = object->AddComponent<CameraSizeAdjuster>();
    adjuster->cam = camera;
    adjuster->minX = 20;
    Frame();
    // Set after the first frame, so the event below starts from a known size. A width of 20 at
    // aspect 1 needs a size of 20 / (2 x 1) = 10.
    camera->SetOrthographicSize(5.0f);
    AspectRatio::AspectRatioListener::OnAspectRatioChanged()(1.0f);  // width 10 at size 5
    EXPECT_NEAR(camera->OrthographicSize(), 10.0f, 1e-4f);
    // Immediate destruction matters here: the event is raised on the next line with no frame in
    // between, so the adjuster must already have left the list of subscribers.
    engine::Object::DestroyImmediate(object);
    AspectRatio::AspectRatioListener::OnAspectRatioChanged()(1.0f);  // unsubscribed: no crash
}

TEST_F(CameraHelpersTest, ShakeEndsBackAtTheOriginalPosition) {
    Reset(0.05);
    auto* object = GameObject::Create("Camera");
    object->GetTransform().SetLocalPosition({1, 2, -10});
    auto* shake = object->AddComponent<CameraShake>();
    Frame();
    // At 0.05 s a frame, 0.35 s lasts about seven frames. One runs before the shaken position is
    // checked, and the seven after it carry the time past the end.
    shake->shakeDuration = 0.35f;
    Frame();
    EXPECT_NE(object->GetTransform().LocalPosition(), (Vector3{1, 2, -10}));
    EXPECT_LE(Vector3::Distance(object->GetTransform().LocalPosition(), {1, 2, -10}), 0.7f + 1e-5f);
    Frames(7);  // 0.4 s in all
    EXPECT_EQ(shake->shakeDuration, 0.0f);
    // Compared exactly, because the shake has to put the stored position back and not merely stop
    // close to it.
    EXPECT_EQ(object->GetTransform().LocalPosition(), (Vector3{1, 2, -10}));
}

TEST_F(CameraHelpersTest, VectorByAspectIsClampedBetweenItsEnds) {
    engine::Screen::SetHeadlessSize(500, 500);  // aspect 1, below the narrowest supported
    // Each new screen size below is followed by a frame, which lets this listener take it in
    // before the value is read.
    GameObject::Create("Listener")->AddComponent<AspectRatio::AspectRatioListener>();
    Frame();
    AspectRatio::AspectRatioVector3 value{{0, 0, 0}, {10, 20, 0}};
    EXPECT_EQ(value.GetValue(), (Vector3{0, 0, 0}));
    EXPECT_LT(AspectRatio::AspectRatioVector3::GetLerpValue(), 0.0f);  // the raw value is not clamped

    const float middle = (AspectRatio::AspectRatioVector3::MIN_ASPECT_RATIO +
                          AspectRatio::AspectRatioVector3::MAX_ASPECT_RATIO) / 2.0f;
    // Halfway between the two limits the blend is 0.5, so y is half of 20. The height of 10000
    // keeps the error from cutting the width to a whole number below 0.0001 of the aspect.
    engine::Screen::SetHeadlessSize(static_cast<int>(middle * 10000), 10000);
    Frame();
    EXPECT_NEAR(value.GetValue().y, 10.0f, 0.01f);
    engine::Screen::SetHeadlessSize(3000, 1000);
    Frame();
    EXPECT_EQ(value.GetValue(), (Vector3{10, 20, 0}));
    engine::Screen::SetHeadlessSize(1080, 1920);
}

TEST_F(CameraHelpersTest, OneAspectListenerLastsTheRun) {
    GameObject* first = GameObject::Create("AspectRatioListener");
    first->AddComponent<AspectRatio::AspectRatioListener>();
    GameObject* second = GameObject::Create("AspectRatioListener2");
    second->AddComponent<AspectRatio::AspectRatioListener>();
    int changes = 0;
    // Counting starts before the first two frames, so the single change expected at the end also
    // means that an unchanged size raises nothing.
    auto id = AspectRatio::AspectRatioListener::OnAspectRatioChanged() += [&](float) { ++changes; };
    Frames(2);
    EXPECT_EQ(GameObject::Find("AspectRatioListener2"), nullptr);  // the duplicate removed itself
    EXPECT_EQ(first->GetScene(), &engine::SceneManager::DontDestroyOnLoadScene());
    engine::Screen::SetHeadlessSize(800, 400);
    Frames(2);
    EXPECT_EQ(changes, 1);  // one listener, one change
    // The handler refers to a local counter, so it must be removed before the test returns.
    AspectRatio::AspectRatioListener::OnAspectRatioChanged() -= id;
    engine::Screen::SetHeadlessSize(1080, 1920);
}

TEST_F(CameraHelpersTest, ContainerTakesTheSpanOfItsChildren) {
    GameObject* canvas = engine::ui::CreateUiObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    GameObject* content = engine::ui::CreateUiObject("Content", &canvas->GetTransform());
    // The lowest row is neither the first nor the last, so a height of 250 can only come from
    // comparing all three. The container keeps its width of 300, and its height of 10 is replaced.
    for (float y : {-40.0f, -250.0f, -120.0f}) {
        engine::ui::RectOf(*engine::ui::CreateUiObject("Row", &content->GetTransform())).SetAnchoredPosition({0, y});
    }
    GameObject* container = engine::ui::CreateUiObject("Container", &canvas->GetTransform());
    engine::ui::RectOf(*container).SetSizeDelta({300, 10});
    auto* resize = container->AddComponent<CanvasContainerResize>();
    resize->contentTransform = &engine::ui::RectOf(*content);
    Frame();
    EXPECT_EQ(engine::ui::RectOf(*container).SizeDelta(), (engine::Vector2{300, 250}));
    // Measuring again would give a height of 900, so the unchanged 250 shows that later children
    // are ignored.
    engine::ui::RectOf(*engine::ui::CreateUiObject("Late", &content->GetTransform())).SetAnchoredPosition({0, -900});
    Frame();  // measured once only
    EXPECT_EQ(engine::ui::RectOf(*container).SizeDelta(), (engine::Vector2{300, 250}));
}

}  // namespace
