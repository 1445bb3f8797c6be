/*
 * Checks the small helpers for curves, rectangles, colliders and contact events, mostly by calling
 * them directly with numbers that can be worked out by hand. Contacts are not simulated: the tests
 * call the trigger handlers themselves, so what is checked is the filtering and the pause states,
 * not the physics engine. Log messages are captured for each test because one helper reports a
 * missing collider only that way.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/PlaceholderLook.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/core/Log.h"
#include "game/framework/colliders/ColliderEvents.h"
#include "game/framework/colliders/ColliderExtensions.h"
#include "game/framework/colliders/ColliderSizeAdjuster.h"
#include "game/framework/helpers/Bezier.h"
#include "game/framework/helpers/CollisionBase.h"
#include "game/framework/helpers/MathHelper.h"
#include "game/framework/helpers/RectTransformExtensions.h"
#include "tests/support/EngineFixture.h"

using engine::Vector2;
using engine::Vector3;
using namespace Utility;

namespace {

class HelpersTest : public testing_support::EngineTest {
protected:
    // As a member it is in place before a test adds its first component, and so catches messages
    // logged while a component is being added.
    engine::LogCapture log_{engine::LogCapture::Quiet};
};

// Has no behaviour of its own; its presence on an object is what the contact filter looks for.
struct Marker : engine::Behaviour {};

TEST_F(HelpersTest, ParabolaPeaksMidwayAndKeepsFallingPastTheEnd) {
    const Vector3 start{0, 1, 0}, end{4, 1, 2};
    // The midpoint of start and end is (2, 1, 1), and the height of 2 is added in full at half
    // way.
    EXPECT_EQ(MathHelper::Parabola(start, end, 2.0f, 0.5f), Vector3(2, 3, 1));
    const Vector3 past = MathHelper::Parabola(start, end, 2.0f, 1.5f);
    EXPECT_EQ(past.x, 4.0f);
    EXPECT_EQ(past.z, 2.0f);
    // Past the end, x and z stay at the end point but the height goes on along the curve: 4 * 2 *
    // 1.5 * (1 - 1.5) = -6.
    EXPECT_FLOAT_EQ(past.y, 1.0f - 6.0f);
    EXPECT_TRUE(MathHelper::IsInAreaBounds({2, 5}, 2.0f));
    // The upper bound itself belongs to the range.
    EXPECT_TRUE(MathHelper::IsInAreaBounds({2, 5}, 5.0f));
    EXPECT_FALSE(MathHelper::IsInAreaBounds({2, 5}, 5.0001f));
    EXPECT_FLOAT_EQ(MathHelper::Remap(0.25f, 0, 1, -10, 10), -5.0f);
    // A source range of zero width divides by zero. The result is not finite and no error is
    // raised, so callers must rule out equal bounds themselves.
    EXPECT_FALSE(std::isfinite(MathHelper::Remap(1.0f, 2, 2, 0, 1)));
}

TEST_F(HelpersTest, BezierClampsItsParameter) {
    const Vector2 a{0, 0}, b{1, 2}, c{3, 2}, d{4, 0};
    EXPECT_EQ(Bezier::EvaluateCubic(a, b, c, d, 1.5f), d);
    EXPECT_EQ(Bezier::EvaluateCubic(a, b, c, d, -1.0f), a);
    // At one half the weights are 1/4, 1/2 and 1/4: x = 0.5 + 0.75 = 1.25 and y = 1 + 0.5 = 1.5.
    EXPECT_EQ(Bezier::EvaluateQuadratic(a, b, c, 0.5f), Vector2(1.25f, 1.5f));
    EXPECT_EQ(Bezier::EvaluateQuadratic3D({0, 0, 0}, {1, 1, 1}, {2, 0, 4}, 9.0f), Vector3(2, 0, 4));
    const Vector3 mid = Bezier::EvaluateCubic3D({0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}, 0.5f);
    // Here the weights are 1/8, 3/8, 3/8 and 1/8: x = (3 + 9 + 4) / 8 = 2 and y = (6 + 6) / 8 =
    // 1.5.
    EXPECT_FLOAT_EQ(mid.x, 2.0f);
    EXPECT_FLOAT_EQ(mid.y, 1.5f);
}

TEST_F(HelpersTest, WorldRectanglesOverlapOnlyWithSharedArea) {
    auto rect = [](Vector2 position, Vector2 size) {
        engine::GameObject* object = engine::ui::CreateUiObject("R");
        auto& r = engine::ui::RectOf(*object);
        r.SetSizeDelta(size);
        object->GetTransform().SetPosition({position.x, position.y, 0});
        return &r;
    };
    auto* a = rect({0, 0}, {2, 2});
    auto* edge = rect({2, 0}, {2, 2});
    auto* inside = rect({1.5f, 1.5f}, {2, 2});
    // The rectangle is held as its lower corner and its size, so one of 2 by 2 centred on the
    // origin starts at (-1, -1).
    EXPECT_EQ(Utils::RectTransformExtensions::WorldRect(*a), engine::Rect(-1, -1, 2, 2));
    // Both have a side at x = 1 and share only that line, which is no area. The other one starts
    // at 0.5 and really reaches into it.
    EXPECT_FALSE(Utils::RectTransformExtensions::Overlaps(*a, *edge));
    EXPECT_TRUE(Utils::RectTransformExtensions::Overlaps(*a, *inside));

    const engine::Rect flipped{1, 1, -2, -2};  // the same area as a, spanned backwards
    // The last argument decides whether negative sizes are turned round first. Without that, a
    // rectangle spanned backwards overlaps nothing here, even where it covers the same area.
    EXPECT_FALSE(Utils::RectTransformExtensions::Overlaps(flipped, {0, 0, 1, 1}, false));
    EXPECT_TRUE(Utils::RectTransformExtensions::Overlaps(flipped, {0, 0, 1, 1}, true));
}

TEST_F(HelpersTest, ContactEventsFilterByTheOtherObjectsComponents) {
    auto* self = engine::GameObject::Create("Toy");
    self->AddComponent<engine::BoxCollider>();
    auto* events = self->AddComponent<ColliderEvents>();
    int raised = 0;
    for (auto kind : {TriggerEvent::TriggerEnter, TriggerEvent::TriggerStay, TriggerEvent::TriggerExit}) {
        events->RegisterTriggerEvent<Marker>(kind, [&raised] { ++raised; });
    }
    // Three registrations filter by the same component type, and the type is kept once, not once
    // for each event kind.
    EXPECT_EQ(events->registeredTriggerTypes.Size(), 1u);  // listed once
    auto* plain = engine::GameObject::Create("Plain")->AddComponent<engine::BoxCollider>();
    auto* marked = engine::GameObject::Create("Marked")->AddComponent<engine::BoxCollider>();
    marked->GetGameObject().AddComponent<Marker>();

    for (auto* other : {plain, marked}) {
        events->OnTriggerEnter(*other);
        events->OnTriggerStay(*other);
        events->OnTriggerExit(*other);
    }
    // Six calls arrive, but only the three from the marked object pass the filter.
    EXPECT_EQ(raised, 3);

    events->PauseTriggerEvents();
    events->OnTriggerEnter(*marked);
    // The general resume also lifts a pause that was set for trigger events alone.
    events->UnpauseEvents();
    events->OnTriggerEnter(*marked);
    EXPECT_EQ(raised, 4);
}

TEST_F(HelpersTest, A2DComponentWithoutColliderStaysDisabledThroughAResume) {
    auto* events = engine::GameObject::Create("Bare")->AddComponent<ColliderEvents2D>();
    EXPECT_TRUE(log_.Mentions(ContactEvents::MISSING_COLLIDER_LOG));
    // The missing collider is noticed as the component is added, and sets this state without any
    // frame having run.
    EXPECT_EQ(events->collisionDetectionState, ColliderEventState::Disabled);
    events->UnpauseEvents();
    EXPECT_EQ(events->collisionDetectionState, ColliderEventState::Disabled);
    events->PauseEvents();  // a pause overwrites it ...
    events->UnpauseEvents();
    EXPECT_EQ(events->collisionDetectionState, ColliderEventState::Enabled);  // ... and a resume enables it

    int raised = 0;
    events->RegisterTriggerEvent(TriggerEvent::TriggerEnter, [&raised] { ++raised; });
    auto* other = engine::GameObject::Create("Other")->AddComponent<engine::BoxCollider2D>();
    events->PauseTriggerEvents();
    events->OnTriggerEnter2D(*other);
    events->ResumeTriggerEvents();
    events->OnTriggerEnter2D(*other);
    EXPECT_EQ(raised, 1);
}

TEST_F(HelpersTest, RandomPointsStayInsideTheirColliders) {
    auto* object = engine::GameObject::Create("Area");
    object->GetTransform().SetPosition({10, 0, 0});
    auto* circle = object->AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(2.0f);
    auto* box = engine::GameObject::Create("Box")->AddComponent<engine::BoxCollider>();
    box->SetSize({2, 4, 6});
    // Points are drawn at random, so many are tried. The circle's points must be in world space,
    // around (10, 0), and the box's must lie within half its size on each axis: 1, 2 and 3.
    for (int i = 0; i < 500; ++i) {
        EXPECT_LE((ColliderExtensions::GetRandomPoint(*circle) - Vector2(10, 0)).Magnitude(), 2.0f + 1e-4f);
        const Vector3 p = ColliderExtensions::GetRandomPoint(*box);
        EXPECT_TRUE(std::fabs(p.x) <= 1 && std::fabs(p.y) <= 2 && std::fabs(p.z) <= 3) << p;
    }
}

TEST_F(HelpersTest, CollisionBaseTakesOnlySelectedColliders) {
    auto* base = engine::GameObject::Create("Slot")->AddComponent<CollisionBase>();
    auto* chosen = engine::GameObject::Create("A")->AddComponent<engine::BoxCollider2D>();
    auto* other = engine::GameObject::Create("B")->AddComponent<engine::BoxCollider2D>();
    base->checkOnlySelected = true;
    base->colliders = {chosen};
    base->OnTriggerEnter2D(*other);
    EXPECT_EQ(base->activeCollider, nullptr);
    // The collider is a selected one, yet an exit is ignored here, because with its default
    // setting the component reacts to entering.
    base->OnTriggerExit2D(*chosen);  // not the detection type
    EXPECT_EQ(base->activeCollider, nullptr);
    base->OnTriggerEnter2D(*chosen);
    EXPECT_EQ(base->activeCollider, chosen);
    // Passing null clears the active collider.
    base->SetCollider(nullptr);
    EXPECT_EQ(base->activeCollider, nullptr);
}

TEST_F(HelpersTest, BoxFitsATiltedLookByItsPivot) {
    engine::PlaceholderLook look;
    look.size = {2, 4};
    look.pivot = {0.5f, 0.0f};
    Vector3 size, centre;
    ASSERT_TRUE(ColliderSizeAdjuster::TryCalculateBoxColliderBounds(&look, 90.0f, size, centre));
    // Tilted by 90 degrees, the look's height of 4 lies wholly along z and nothing is left along
    // y. The pivot is at the bottom edge, so the centre is half the height away, at z = 2.
    EXPECT_NEAR(size.y, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(size.z, 4.0f);
    EXPECT_FLOAT_EQ(centre.z, 2.0f);
    EXPECT_FALSE(ColliderSizeAdjuster::TryCalculateBoxColliderBounds(nullptr, 0.0f, size, centre));
    // Even when it fails the call writes to its outputs, giving a size of one, so the earlier
    // result is lost.
    EXPECT_EQ(size, Vector3(1, 1, 1));

    auto* box = engine::GameObject::Create("Bed")->AddComponent<engine::BoxCollider>();
    ASSERT_TRUE(ColliderSizeAdjuster::TryAdjustBoxColliderBounds(box, &look, 0.0f, 0.5f, 0.25f));
    EXPECT_EQ(box->Size(), Vector3(1, 3, 0));
    // The look of 2 by 4 shrinks to 1 by 3, and the centre sits at half the new height. The box
    // therefore still starts at the pivot's level instead of shrinking towards its middle.
    EXPECT_EQ(box->Center(), Vector3(0, 1.5f, 0));
}

}  // namespace
