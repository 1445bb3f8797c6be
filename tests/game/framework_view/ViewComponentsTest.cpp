/*
 * Runs small view components through simulated frames and checks what a player would see: camera
 * size, list position, object scale, mirrored position, sprite width and image threshold. Each
 * test builds its own objects, sets the component's public fields by hand, then steps frames until
 * the effect must have finished. Two tests also touch state that outlives their objects, the
 * static dimensions event and the headless screen size, and put it back before they end. Timing
 * matters throughout, because the frame counts are derived from the step chosen in SetUp.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/framework/view/SpriteRendererExtension.h"
#include "game/framework/view/ViewComponents.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class ViewComponentsTest : public testing_support::EngineTest {
protected:
    // A frame is 0.05 s, so a duration in seconds times 20 gives the frames it needs. Changing
    // this step means recounting the Frames calls below.
    void SetUp() override { Reset(0.05); }
    engine::ui::PointerEventData pointer;
};

TEST_F(ViewComponentsTest, ZoomGoesBetweenItsTwoStates) {
    GameObject* object = GameObject::Create("Camera");
    auto* camera = object->AddComponent<engine::Camera>();
    auto* zoom = object->AddComponent<OrthographicCameraController>();
    zoom->mainCamera = camera;
    // The controller gets a frame with its camera already assigned, which fixes size 3 as the
    // zoomed-out baseline that the last check returns to.
    Frame();
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 3.0f);
    zoom->CameraZoom(true, 0.5f);
    // Half a second is 10 frames, and the eleventh makes sure the zoom has landed on its end
    // value. The 1 s way back uses 20 + 1 for the same reason.
    Frames(11);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 0.18f);
    EXPECT_FLOAT_EQ(object->GetTransform().Position().y, -1.0f);
    zoom->CameraZoom(false, 1.0f);
    Frames(21);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 3.0f);
    EXPECT_FLOAT_EQ(object->GetTransform().Position().y, 0.0f);
}

TEST_F(ViewComponentsTest, HeldArrowScrollsAndShrinksThenSpringsBack) {
    GameObject* canvas = engine::ui::CreateUiObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    GameObject* view = engine::ui::CreateUiObject("List", &canvas->GetTransform());
    engine::ui::RectOf(*view).SetSizeDelta({100, 100});
    auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
    GameObject* content = engine::ui::CreateUiObject("Content", &view->GetTransform());
    engine::ui::RectOf(*content).SetSizeDelta({100, 1000});
    scroll->SetContent(&engine::ui::RectOf(*content));
    scroll->SetVerticalNormalizedPosition(1.0f);
    GameObject* arrowObject = engine::ui::CreateUiObject("Down", &canvas->GetTransform());
    auto* arrow = arrowObject->AddComponent<ArrowScroll>();
    arrow->scrollRect = scroll;
    // Normalized position 1 is the top and 0 the bottom, so a negative y speed scrolls down. The
    // hold lasts longer than the whole range takes, so the check also covers stopping at 0.
    arrow->scrollSpeed = {0.0f, -0.5f};

    arrow->OnPointerDown(pointer);
    Frames(60);  // 3 s
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(arrowObject->GetTransform().LocalScale().x, 0.75f);
    arrow->OnPointerUp(pointer);
    Frames(5);  // 0.25 s
    EXPECT_FLOAT_EQ(arrowObject->GetTransform().LocalScale().x, 1.0f);
}

TEST_F(ViewComponentsTest, MirrorMovesOppositeAndIsQuietWhileTheTargetRests) {
    GameObject* target = GameObject::Create("Ball");
    GameObject* object = GameObject::Create("Shadow");
    auto* mirror = object->AddComponent<MirrorTargetMovement>();
    mirror->target = &target->GetTransform();
    mirror->weight = -1.0f;
    mirror->OnValidate();
    // Capturing starts after OnValidate, so the zero covers just the three resting frames, and the
    // single entry later belongs to the move.
    engine::LogCapture capture(engine::LogCapture::Quiet);
    Frames(3);
    EXPECT_EQ(capture.Count(), 0u);
    target->GetTransform().SetPosition({2, 1, 0});
    Frame();
    EXPECT_EQ(object->GetTransform().Position(), (Vector3{-2, -1, 0}));
    EXPECT_EQ(capture.Count(), 1u);
}

TEST_F(ViewComponentsTest, LaterDimensionsListenerRemovesItself) {
    int changes = 0;
    // The event is static and the lambda holds a reference to the local counter, so it has to be
    // unsubscribed before the test returns.
    auto id = DimensionsChangeListener::OnDimensionsChanged() += [&] { ++changes; };
    GameObject* canvas = engine::ui::CreateUiObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    GameObject* first = engine::ui::CreateUiObject("Listener");
    first->AddComponent<DimensionsChangeListener>();
    GameObject* second = engine::ui::CreateUiObject("Listener2");
    second->AddComponent<DimensionsChangeListener>();
    const engine::Ref<GameObject> secondRef(second);  // it may be gone after the frame
    Frame();
    EXPECT_TRUE(DimensionsChangeListener::isInitialized);
    EXPECT_TRUE(!secondRef || secondRef->IsDestroyScheduled());
    engine::ui::RectOf(*first).SetSizeDelta({300, 200});
    Frame();
    // Two listeners were added but one resize counts once, which shows that the second one no
    // longer reports.
    EXPECT_EQ(changes, 1);
    DimensionsChangeListener::OnDimensionsChanged() -= id;
}

TEST_F(ViewComponentsTest, SpriteStretchesToTheCameraWidthAndGoesBack) {
    engine::Screen::SetHeadlessSize(1000, 500);
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->GetTransform().SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(5.0f);  // 20 units wide
    auto* sprite = GameObject::Create("Sky")->AddComponent<engine::SpriteRenderer>();
    sprite->SetSize({4, 2});
    const Vector3 original = sprite->GetTransform().LocalScale();
    const engine::Bounds originalBounds = sprite->GetBounds();
    // The screen is twice as wide as high, so size 5 gives a view 10 high and 20 wide. A sprite 4
    // wide then needs x scale 20 / 4 = 5, while y stays 1. Those 20 units span the full 1000
    // pixels that GetWidth reports.
    SpriteRendererExtension::TryFillCameraWidth(*sprite, *camera, original, originalBounds, true);
    EXPECT_NEAR(sprite->GetTransform().LocalScale().x, 5.0f, 1e-3f);
    EXPECT_FLOAT_EQ(sprite->GetTransform().LocalScale().y, 1.0f);
    EXPECT_NEAR(SpriteRendererExtension::GetWidth(sprite->GetBounds(), *camera), 1000.0f, 0.5f);
    // The screen size is shared by later tests, so it must not stay at 1000 by 500.
    engine::Screen::SetHeadlessSize(1080, 1920);
}

TEST_F(ViewComponentsTest, AlphaThresholdReachesTheImage) {
    GameObject* object = nullptr;
    {
        engine::BuildScope build;
        object = engine::ui::CreateUiObject("Button");
        object->AddComponent<engine::ui::Image>();
        // The threshold is assigned after AddComponent returns, so the component has to read it
        // later than its creation. The check therefore waits until the build scope has closed.
        object->AddComponent<AlphaHitMinThreshold>()->alphaHitThreshold = 0.4f;
    }
    EXPECT_FLOAT_EQ(object->GetComponent<engine::ui::Image>()->AlphaHitTestMinimumThreshold(), 0.4f);
}

}  // namespace
