#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/input/DraggableObject.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::InputEvent;
using engine::Vector3;

// Without a camera a screen point is a world point: one pixel is one unit.
class DraggableObjectTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Input::SetBackend(nullptr);
        engine::Input::Attach();
        InteractiveObject::EnableInput();
    }
    void TearDown() override {
        InteractiveObject::EnableInput();
        EngineTest::TearDown();
    }

    // Built as a scene builder builds: the fields are set before the object wakes.
    DraggableObject* WorldObject(Vector3 at, float returnDuration) {
        DraggableObject* drag = nullptr;
        {
            engine::BuildScope scope;
            engine::GameObject* go = engine::GameObject::Create("Tool");
            go->GetTransform().SetPosition(at);
            go->AddComponent<engine::BoxCollider2D>()->SetSize({1.0f, 1.0f});
            drag = go->AddComponent<DraggableObject>();
            drag->returnDuration = returnDuration;
        }
        Frame();
        return drag;
    }
    // A finger goes down on the object and the event system hands it the press.
    void Press(DraggableObject& drag, int finger, float x, float y) {
        engine::Input::Post(InputEvent::FingerDown(finger, {x, y}));
        Frame();
        drag.OnTouchBegin({x, y, 0.0f}, {x, y, 0.0f});
    }
    void Move(int finger, float x, float y) {
        engine::Input::Post(InputEvent::FingerMove(finger, {x, y}));
        Frame();
    }
    void Release(DraggableObject& drag, int finger, float x, float y) {
        engine::Input::Post(InputEvent::FingerUp(finger, {x, y}));
        drag.OnTouchEnd({x, y, 0.0f});
    }
    static bool Near(const Vector3& a, const Vector3& b) {
        return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f && std::fabs(a.z - b.z) < 1e-3f;
    }
};

TEST_F(DraggableObjectTest, ReleasedAwayItGlidesBackOverItsReturnDurationUnlessToldToStay) {
    struct Case {
        float returnDuration;
        bool returns;
    };
    for (const Case& c : {Case{0.6f, true}, Case{-1.0f, false}}) {
        DraggableObject* drag = WorldObject({2.0f, 3.0f, 4.0f}, c.returnDuration);
        EXPECT_EQ(drag->returnOnRelease, c.returns);
        Press(*drag, 1, 2.5f, 3.0f);  // grabbed half a unit right of its centre
        Move(1, 7.5f, 5.0f);
        EXPECT_TRUE(Near(drag->GetTransform().Position(), {7.0f, 5.0f, 4.0f})) << "keeps the grab offset and its depth";
        Release(*drag, 1, 7.5f, 5.0f);
        EXPECT_FALSE(drag->IsDragging());
        Frames(3);  // 0.3 s: half way through a return
        const Vector3 midway = drag->GetTransform().Position();
        if (c.returns) {
            EXPECT_FALSE(Near(midway, {7.0f, 5.0f, 4.0f}));
            EXPECT_FALSE(Near(midway, {2.0f, 3.0f, 4.0f}));
        }
        Frames(4);
        EXPECT_TRUE(Near(drag->GetTransform().Position(), c.returns ? Vector3{2.0f, 3.0f, 4.0f} : Vector3{7.0f, 5.0f, 4.0f}))
            << c.returnDuration;
        engine::Object::Destroy(&drag->GetGameObject());
        Frame();
    }
}

TEST_F(DraggableObjectTest, DisabledInputStartsNoDragAndTheDragFollowsTheFirstTouch) {
    DraggableObject* drag = WorldObject({0.0f, 0.0f, 0.0f}, 0.6f);
    InteractiveObject::DisableInput();
    Press(*drag, 1, 0.0f, 0.0f);
    Move(1, 3.0f, 0.0f);
    EXPECT_FALSE(drag->IsDragging());
    EXPECT_TRUE(Near(drag->GetTransform().Position(), {0.0f, 0.0f, 0.0f}));
    Release(*drag, 1, 3.0f, 0.0f);  // a release after no drag does nothing
    Frame();
    EXPECT_TRUE(Near(drag->GetTransform().Position(), {0.0f, 0.0f, 0.0f}));

    InteractiveObject::EnableInput();
    engine::Input::Post(InputEvent::FingerDown(1, {10.0f, 10.0f}));  // a first finger elsewhere
    Frame();
    Press(*drag, 2, 0.0f, 0.0f);
    Move(2, 1.0f, 1.0f);
    // The first finger of the list leads: the object jumps by that finger's offset from the press.
    EXPECT_TRUE(Near(drag->GetTransform().Position(), {10.0f, 10.0f, 0.0f}));
    Move(1, 12.0f, 10.0f);
    EXPECT_TRUE(Near(drag->GetTransform().Position(), {12.0f, 10.0f, 0.0f}));

    // Every finger lifted: the drag ends by itself and the object goes home; so does a pause.
    engine::Input::Post(InputEvent::FingerUp(1, {12.0f, 10.0f}));
    engine::Input::Post(InputEvent::FingerUp(2, {1.0f, 1.0f}));
    Frames(2);
    EXPECT_FALSE(drag->IsDragging());
    Frames(7);
    EXPECT_TRUE(Near(drag->GetTransform().Position(), {0.0f, 0.0f, 0.0f}));
    Press(*drag, 3, 0.0f, 0.0f);
    drag->OnApplicationPause(true);
    EXPECT_FALSE(drag->IsDragging());
}

TEST_F(DraggableObjectTest, InACanvasItMovesByItsAnchoredPositionAndReturnsThere) {
    engine::GameObject* root = engine::ui::CreateUiObject("Canvas");
    root->AddComponent<engine::ui::Canvas>();
    engine::GameObject* go = engine::ui::CreateUiObject("Scissors", &root->GetTransform());
    engine::ui::RectTransform& rect = engine::ui::RectOf(*go);
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetSizeDelta({100, 100});
    rect.SetAnchoredPosition({200, 300});
    auto* drag = go->AddComponent<DraggableObject>();
    Frame();
    ASSERT_TRUE(drag->IsCanvasObject());
    Press(*drag, 1, 210.0f, 300.0f);
    Move(1, 410.0f, 350.0f);
    Frame();  // the canvas lays out again: the element stays where the finger took it
    EXPECT_EQ(rect.AnchoredPosition(), (engine::Vector2{400, 350}));
    Release(*drag, 1, 410.0f, 350.0f);
    Frames(7);
    EXPECT_EQ(rect.AnchoredPosition(), (engine::Vector2{200, 300}));
}

TEST_F(DraggableObjectTest, BiggestColliderAndContainedPoints) {
    engine::GameObject* go = engine::GameObject::Create("Rake");
    go->AddComponent<engine::BoxCollider2D>()->SetSize({1.0f, 4.0f});
    go->AddComponent<engine::BoxCollider2D>()->SetSize({3.0f, 1.0f});
    go->AddComponent<engine::BoxCollider2D>()->SetSize({3.0f, 2.0f});  // as wide: the first wins
    auto* drag = go->AddComponent<DraggableObject>();
    Frame();
    const auto bounds = drag->GetBiggestCollBounds();
    ASSERT_TRUE(bounds.has_value());
    EXPECT_FLOAT_EQ(bounds->Size().x, 3.0f);
    EXPECT_FLOAT_EQ(bounds->Size().y, 1.0f);
    EXPECT_TRUE(drag->ContainsPoint({0.0f, 1.8f, 5.0f}));  // only in the tall one
    EXPECT_TRUE(drag->ContainsPoint({1.4f, 0.0f, 0.0f}));
    EXPECT_FALSE(drag->ContainsPoint({1.4f, 1.5f, 0.0f}));
}

}  // namespace
