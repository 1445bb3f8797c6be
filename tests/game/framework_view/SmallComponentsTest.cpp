/*
 * Checks small, mostly independent components: screen-dependent settings, a gradient sky, a fade,
 * hat corrections, followers, sprite fitting, a cache of wait objects and objects with a limited
 * life. Pure calculations are called directly with tables of inputs, while components that work
 * over time are run for frames of 0.1 s. Some tests share global state: the headless screen size,
 * the screen change event and the cache of waits. They therefore set the size themselves before
 * relying on it, or compare against a count taken first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/framework/backgrounds/GradientBackground.h"
#include "game/framework/ui/Fade.h"
#include "game/framework/view/FloatingDecor.h"
#include "game/framework/view/HatFixes.h"
#include "game/framework/view/PlatformBehaviours.h"
#include "game/framework/view/SceneUtilities.h"
#include "game/framework/view/ViewComponents.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogLines.h"

namespace {

class SmallComponentsTest : public testing_support::EngineTest {};

TEST_F(SmallComponentsTest, TheDragThresholdFollowsTheScreensDensityRoundedHalfToEven) {
    // The base distance grows with density: 8 * dpi / 100. At 306.25 that is 24.5, which goes to
    // the even 24, while 320 gives 25.6 and so 26.
    const std::vector<std::pair<float, int>> cases = {{100, 8}, {250, 20}, {312.5f, 25}, {306.25f, 24}, {320, 26}, {420, 34}};
    for (const auto& [dpi, pixels] : cases) EXPECT_EQ(DragThreshold::PixelDrag(8.0f, 100.0f, dpi), pixels) << dpi;
}

TEST_F(SmallComponentsTest, TheFrameRateFollowsTheDisplayAndSlowDisplaysSyncEveryFrame) {
    // The log is captured before the first call, so that a warning for the fast display would be
    // caught as well.
    testing_support::LogLines log;
    const auto fast = FramerateTarget::ForRefreshRate(90.0f);
    EXPECT_EQ(fast.vSyncCount, 0);
    EXPECT_EQ(fast.targetFrameRate, 90);
    EXPECT_TRUE(log.warnings.empty());
    const auto slow = FramerateTarget::ForRefreshRate(50.0f);
    EXPECT_EQ(slow.vSyncCount, 1);
    EXPECT_EQ(slow.targetFrameRate, 60);
    EXPECT_TRUE(log.Has("Device refresh rate is lower than 60Hz. Setting VSync to 1."));
    // 60 is the limit itself and keeps a target of 60, the same number that a 50 Hz display gets
    // together with vertical sync.
    EXPECT_EQ(FramerateTarget::ForRefreshRate(60.0f).targetFrameRate, 60);
}

TEST_F(SmallComponentsTest, TheSkyCoversTheCameraWithItsTopOnTheCamerasTopEdge) {
    auto* cameraObject = engine::GameObject::Create("Camera");
    cameraObject->GetTransform().SetPosition({3.0f, 2.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(5.0f);
    auto* skyObject = engine::GameObject::Create("Sky");
    skyObject->AddComponent<engine::SpriteRenderer>();
    auto* sky = skyObject->AddComponent<GradientBackground>();
    sky->gameCamera = camera;
    sky->YSize = 1.2f;
    sky->UpdateSize(16.0f / 9.0f);
    // The view is 10 high and 10 * 16 / 9 = 17.78 wide. YSize stretches the height alone, to 10 *
    // 1.2 = 12.
    EXPECT_NEAR(skyObject->GetTransform().LocalScale().x, 17.78f, 0.01f);
    EXPECT_NEAR(skyObject->GetTransform().LocalScale().y, 12.0f, 1e-4f);
    // The camera's top edge is at 2 + 5 = 7. Half of the sky's 12 below that puts its middle at 1.
    EXPECT_NEAR(skyObject->GetTransform().Position().y, 1.0f, 1e-4f);  // 1 below the camera's 2
    sky->UpdateGradient(engine::Color::Blue(), engine::Color::White());
    EXPECT_EQ(sky->Top(), engine::Color::Blue());
    // The first colour given is the top one, and it is also the one the sprite renderer carries.
    EXPECT_EQ(skyObject->GetComponent<engine::SpriteRenderer>()->Look().color, engine::Color::Blue());
}

TEST_F(SmallComponentsTest, TheFadeDarkensOverItsTimeBlocksTouchesAtOnceAndClearsFromWhereItWas) {
    auto* overlay = engine::ui::CreateUiObject("Fade");
    auto* fade = overlay->AddComponent<Fade>();
    fade->bg = overlay->AddComponent<engine::ui::Image>();
    fade->fadeTime = 0.5f;
    fade->black = {0.0f, 0.0f, 0.0f, 0.8f};
    // Touches are blocked from this call on, while the picture darkens over the next 0.5 s.
    fade->InstantFade(true);
    EXPECT_TRUE(fade->bg->RaycastTarget());
    Frames(5);
    EXPECT_NEAR(fade->bg->GetColor().a, 0.8f, 1e-4f);
    Frames(2);  // one frame past the end, then it stops
    EXPECT_NEAR(fade->timer, 0.6f, 1e-4f);
    fade->InstantFade(false);
    EXPECT_FALSE(fade->bg->RaycastTarget());
    Frames(3);
    // The timer runs back from where it stood: 0.6 - 0.3 = 0.3, and 0.3 / 0.5 of the full alpha
    // 0.8 is 0.48. From 0.5 it would be 0.32 by now.
    EXPECT_NEAR(fade->bg->GetColor().a, 0.8f * 0.3f / 0.5f, 1e-3f);
}

TEST_F(SmallComponentsTest, HatsAreSizedByTheirPictureAndNeverDrawnMirrored) {
    // A picture of 700 by 350 pixels gives a scale of 2 by 1, with z at 0.
    const engine::Vector3 scale = HatScaleFix::ScaleFor(700, 350);
    EXPECT_FLOAT_EQ(scale.x, 2.0f);
    EXPECT_FLOAT_EQ(scale.y, 1.0f);
    EXPECT_FLOAT_EQ(scale.z, 0.0f);
    auto* hat = engine::GameObject::Create("Hat");
    hat->AddComponent<HatFlipFix>();
    // A width scale of exactly -1 is turned to 1, while -0.5 stays as it is.
    for (const auto& [before, after] : std::vector<std::pair<float, float>>{{-1.0f, 1.0f}, {-0.5f, -0.5f}}) {
        hat->GetTransform().SetLocalScale({before, 1.0f, 1.0f});
        Frame();
        EXPECT_FLOAT_EQ(hat->GetTransform().LocalScale().x, after) << before;
    }
}

TEST_F(SmallComponentsTest, AFollowerCoversItsWayAtItsSpeedAndRestsWithinTheError) {
    auto* target = engine::GameObject::Create("Target");
    target->GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    auto* follower = engine::GameObject::Create("Follower")->AddComponent<ObjectFollower>();
    follower->Target = &target->GetTransform();
    follower->FollowSpeed = 2.0f;
    // At speed 2 a frame covers 0.2 units, so 10 units take 50 frames. After 49 the follower is at
    // about 9.8.
    Frames(49);
    EXPECT_LT(follower->GetTransform().Position().x, 10.0f);
    Frames(1);
    EXPECT_NEAR(follower->GetTransform().Position().x, 10.0f, 1e-4f);
    // Within 0.0447 (a squared distance of 0.002) it does not move.
    target->GetTransform().SetPosition({10.04f, 0.0f, 0.0f});
    // The gap of 0.04 squared is 0.0016, below the limit, so three frames leave the follower where
    // it is.
    Frames(3);
    EXPECT_NEAR(follower->GetTransform().Position().x, 10.0f, 1e-4f);
}

TEST_F(SmallComponentsTest, ScreenShapeEntriesActOnTheirTargetsOnlyWhenTheirConditionHolds) {
    // The entry's ratio is the left side of the comparison and the screen's the right: MoreOrEqual
    // with 4:3 on a 16:9 screen asks whether 1.33 >= 1.78 and fails. Equal already tells 1.5 from
    // 1.5001.
    const struct {
        MoreLessEqual condition;
        float entry, screen;
        bool applies;
    } cases[] = {
        {MoreLessEqual::MoreOrEqual, 4.0f / 3.0f, 16.0f / 9.0f, false}, {MoreLessEqual::MoreOrEqual, 2.0f, 16.0f / 9.0f, true},
        {MoreLessEqual::MoreOrEqual, 1.5f, 1.5f, true},                 {MoreLessEqual::Less, 4.0f / 3.0f, 16.0f / 9.0f, true},
        {MoreLessEqual::Less, 1.5f, 1.5f, false},                       {MoreLessEqual::Equal, 1.5f, 1.5f, true},
        {MoreLessEqual::Equal, 1.5f, 1.5001f, false},
    };
    for (const auto& c : cases) EXPECT_EQ(DimensionChangeBehaviour::Applies(c.condition, c.entry, c.screen), c.applies) << c.entry;

    // 1600 x 900 is 16:9. It must be set before the entries run, since they compare their own 4:3
    // with the current screen.
    engine::Screen::SetHeadlessSize(1600, 900);
    testing_support::LogLines log;
    auto* kept = engine::GameObject::Create("Kept");
    auto* hidden = engine::GameObject::Create("Hidden");
    auto* gone = engine::GameObject::Create("Gone");
    engine::Ref<engine::GameObject> goneRef(gone);
    auto* dimension = engine::GameObject::Create("Dimension")->AddComponent<DimensionChangeBehaviour>();
    // The first entry's condition fails, so Kept stays active. The last one applies but has an
    // empty prefab, which must end in a log line and not stop the other entries.
    dimension->properties = {{kept, {4, 3}, MoreLessEqual::MoreOrEqual, ObjectAction::Disable, {}},
                             {hidden, {4, 3}, MoreLessEqual::Less, ObjectAction::Disable, {}},
                             {gone, {4, 3}, MoreLessEqual::Less, ObjectAction::Destroy, {}},
                             {kept, {4, 3}, MoreLessEqual::Less, ObjectAction::Create, {}}};
    dimension->ExecuteAction();
    // Lets the destruction of Gone take effect before the Ref is checked.
    Frames(1);
    EXPECT_TRUE(kept->ActiveSelf());
    EXPECT_FALSE(hidden->ActiveSelf());
    EXPECT_FALSE(goneRef);
    EXPECT_TRUE(log.Has("no prefab to create a copy of 'Kept'"));

    // A change of the screen runs the entries again while the component is enabled.
    dimension->properties = {{hidden, {4, 3}, MoreLessEqual::Less, ObjectAction::Enable, {}}};
    DimensionsChangeListener::OnDimensionsChanged().Invoke();
    EXPECT_TRUE(hidden->ActiveSelf());
    dimension->properties[0].actionToPerform = ObjectAction::Disable;
    dimension->SetEnabled(false);
    // The entry now says Disable, so Hidden staying active shows that a disabled component ignores
    // the event.
    DimensionsChangeListener::OnDimensionsChanged().Invoke();
    EXPECT_TRUE(hidden->ActiveSelf());
}

TEST_F(SmallComponentsTest, AFullScreenSpriteCoversTheViewOrStretchesToIt) {
    // Half height 5 on 1600 x 900: the view is 17.78 x 10 units.
    const struct {
        engine::Vector2 sprite;
        bool expand;
        engine::Vector3 scale;
    } cases[] = {
        {{10.0f, 10.0f}, false, {1.7777778f, 1.7777778f, 1.0f}},  // narrower than the screen: the width decides
        {{40.0f, 10.0f}, false, {1.0f, 1.0f, 1.0f}},              // wider: the height decides
        {{10.0f, 10.0f}, true, {1.7777778f, 1.0f, 1.0f}},
    };
    for (const auto& c : cases) {
        // Without expand, both axes get the larger of the two ratios: a 10 x 10 sprite needs 1.78
        // in width and 1 in height, so 1.78 is used. With expand, each axis gets its own ratio and
        // the picture is distorted.
        const engine::Vector3 scale = FullScreenSprite::FitScale(5.0f, 1600.0f, 900.0f, c.sprite, c.expand);
        EXPECT_NEAR(scale.x, c.scale.x, 1e-5f);
        EXPECT_NEAR(scale.y, c.scale.y, 1e-5f);
        EXPECT_EQ(scale.z, 1.0f);
    }
    // A sprite of width 0 has no ratio to divide by, so the scale falls back to 1 on each axis.
    EXPECT_EQ(FullScreenSprite::FitScale(5.0f, 1600.0f, 900.0f, {0.0f, 10.0f}, false), (engine::Vector3{1.0f, 1.0f, 1.0f}));

    engine::Screen::SetHeadlessSize(1600, 900);
    auto* object = engine::GameObject::Create("Backdrop");
    object->AddComponent<engine::SpriteRenderer>()->SetSize({10.0f, 10.0f});
    auto* fit = object->AddComponent<FullScreenSprite>();
    fit->targetOrthographicSize = 5.0f;
    // No frame has run yet, so the component must be listening from the moment it is added. The
    // test has no camera, and the view's half height comes from targetOrthographicSize.
    DimensionsChangeListener::OnDimensionsChanged().Invoke();  // the screen changed: fit again
    EXPECT_NEAR(object->GetTransform().LocalScale().x, 1.7777778f, 1e-5f);
    EXPECT_NEAR(object->GetTransform().LocalScale().y, 1.7777778f, 1e-5f);
}

TEST_F(SmallComponentsTest, AParallaxLayerFollowsItsTargetsXAtItsRateFromWhereItStood) {
    auto* followed = engine::GameObject::Create("Camera");
    auto* layer = engine::GameObject::Create("Hills");
    layer->GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    auto* parallax = layer->AddComponent<HorizontalParallax>();
    parallax->target = &followed->GetTransform();
    parallax->rate = 0.5f;
    followed->GetTransform().SetLocalPosition({4.0f, 9.0f, 0.0f});
    Frames(1);
    // x is 1 + 4 * 0.5 = 3. The layer keeps its own y and z, and the target's y of 9 plays no
    // part.
    EXPECT_EQ(layer->GetTransform().LocalPosition(), (engine::Vector3{3.0f, 2.0f, 3.0f}));
}

TEST_F(SmallComponentsTest, OneWaitObjectPerDuration) {
    const std::size_t before = Yielder::CachedCount();
    // Addresses are compared: the same duration must return the same object, not an equal one.
    EXPECT_EQ(&Yielder::Wait(0.2f), &Yielder::Wait(0.2f));
    EXPECT_NE(&Yielder::Wait(0.2f), &Yielder::Wait(0.3f));
    // At most two are added, not exactly two, because the cache may already hold one of these
    // durations from earlier use in the same process.
    EXPECT_LE(Yielder::CachedCount(), before + 2);
}

TEST_F(SmallComponentsTest, LifetimesEndTheirObjects) {
    auto* self = engine::GameObject::Create("Spark")->AddComponent<DestroySelf>();
    // Refs are taken while both objects live, as the component pointers must not be used after the
    // objects are gone.
    engine::Ref<engine::GameObject> spark(&self->GetGameObject());
    auto* timed = engine::GameObject::Create("Puff")->AddComponent<DestroyTimer>();
    engine::Ref<engine::GameObject> puff(&timed->GetGameObject());
    timed->DestroyIn(0.5f);
    // 0.6 s is past the 0.5 s set for Puff but within Spark's own lifetime. Spark is gone by 1.1
    // s.
    Frames(6);
    EXPECT_TRUE(spark);
    EXPECT_FALSE(puff);
    Frames(5);
    EXPECT_FALSE(spark);
}

TEST_F(SmallComponentsTest, AFloatingDecorationWithoutAmplitudesRemovesItselfAndOneWithSwaysInCycles) {
    auto* still = engine::GameObject::Create("Still")->AddComponent<ObjectFloatAround>();
    engine::GameObject& stillObject = still->GetGameObject();
    Frame();
    Frame();
    // The component is gone but its object stays, which is why the check can still go through
    // stillObject.
    EXPECT_EQ(stillObject.GetComponent<ObjectFloatAround>(), nullptr);

    auto* floater = engine::GameObject::Create("Balloon")->AddComponent<ObjectFloatAround>();
    floater->radiusToFloatAround = 0.3f;
    floater->angleMultiplier = 0.2f;
    floater->speedMultiplier = 0.5f;
    // A speed of 0.5 makes a cycle last 2 s, so 4.5 s reach into the third one and take in new
    // targets on the way.
    Frames(45);  // at least one full cycle of 2 s
    // Each new curve starts where the last one ended; the sway starts at the last target.
    const float start = floater->AngleStart();
    EXPECT_LE(std::abs(floater->AngleTarget()), 18.0f);
    EXPECT_LE(std::abs(start), 18.0f);
    const engine::Vector3 at = floater->GetTransform().LocalPosition();
    // The radius limits each axis by itself, measured from the origin where the balloon was
    // created. The margin is for rounding.
    EXPECT_LE(std::abs(at.x), 0.3f + 1e-4f);
    EXPECT_LE(std::abs(at.y), 0.3f + 1e-4f);
}

}  // namespace
