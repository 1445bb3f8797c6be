// Overlapping UI and world objects: taps and drags reach the top-most target only.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Physics2DRaycaster.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;
using ui_test::UiTest;

namespace {

constexpr float PIXELS_PER_UNIT = 192.0f;  // orthographic size 5 on a 1920 px tall screen

// The camera is centred on the world origin, which falls in the middle of the 1080 x 1920 screen:
// {0.75, 0} gives {684, 960}.
Vector2 ScreenOf(Vector2 world) { return {540.0f + world.x * PIXELS_PER_UNIT, 960.0f + world.y * PIXELS_PER_UNIT}; }

class WorldTouchTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->GetTransform().SetPosition({0, 0, -10});
        cameraObject->AddComponent<Camera>()->SetOrthographicSize(5);
        cameraObject->AddComponent<Physics2DRaycaster>();
        // A rug on the floor, a pet standing on it (drawn above), and a button over both.
        AddProbe(WorldObject("Rug", {0, 0}, {4, 2}, 0));
        AddProbe(WorldObject("Pet", {1, 0}, {1, 1}, 5));
        // 96 px is half a unit, so the button covers x 1 to 1.5 and leaves the pet's left half,
        // 0.5 to 1, free to tap.
        AddProbe(MakeImage("Button", nullptr, ScreenOf({1.25f, 0}), {96, 96}), false);
        Frame();
    }

    // The collider gives the raycast something to hit; the objects share z = 0, so the sorting
    // order is what puts one above another.
    GameObject* WorldObject(const char* name, Vector2 position, Vector2 size, int order) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform().SetPosition({position.x, position.y, 0});
        go->AddComponent<BoxCollider2D>()->SetSize(size);
        go->AddComponent<SpriteRenderer>()->SetSortingOrder(order);
        return go;
    }

    int Count(const std::string& entry) const { return static_cast<int>(std::count(log->begin(), log->end(), entry)); }
};

}  // namespace

TEST_F(WorldTouchTest, ScriptedTapReachesTheTopMostTargetOnly) {
    struct Case {
        const char* name;
        Vector2 world;
        const char* receiver;
    };
    const Case cases[] = {
        {"button over pet and rug", {1.25f, 0}, "Button"},
        {"pet over rug", {0.75f, 0}, "Pet"},
        {"rug alone", {-1.5f, 0}, "Rug"},
    };
    for (const Case& c : cases) {
        // The probes share one log across the cases, so it is emptied to count this tap alone.
        log->clear();
        InputScript::Tap(ScreenOf(c.world));
        Frames(3);
        for (const char* name : {"Button", "Pet", "Rug"}) {
            // The other two must get 0, which shows that a tap does not pass through to what lies
            // below.
            const int expected = std::string(name) == c.receiver ? 1 : 0;
            EXPECT_EQ(Count(std::string(name) + ":down"), expected) << c.name << ", " << name;
            EXPECT_EQ(Count(std::string(name) + ":click"), expected) << c.name << ", " << name;
        }
    }
    log->clear();
    InputScript::Tap(ScreenOf({-4, 3}));  // empty floor
    Frames(3);
    EXPECT_TRUE(log->empty());
}

TEST_F(WorldTouchTest, DragOnAWorldObjectRaisesBeginDragDragEndDragInOrder) {
    // The drag leaves the pet (top at y 0.5) and the rug (top at 1) and ends over neither, yet its
    // events must stay with the pet.
    InputScript::Drag({ScreenOf({0.75f, 0}), ScreenOf({0.75f, 2})}, 0.2f);
    // 30 frames of 1/60 s are 0.5 s, enough for the 0.2 s drag to finish.
    Frames(30);
    std::vector<std::string> drags;
    for (const std::string& e : *log) {
        if (e == "Pet:begin" || e == "Pet:drag" || e == "Pet:end") {
            // Repeats in a row become one entry, so the number of drag events does not matter; a
            // second begin after an end would still show.
            if (drags.empty() || drags.back() != e) drags.push_back(e);
        }
    }
    EXPECT_EQ(drags, (std::vector<std::string>{"Pet:begin", "Pet:drag", "Pet:end"}));
    EXPECT_EQ(Count("Pet:click"), 0);
    EXPECT_EQ(Count("Rug:begin"), 0);
}
