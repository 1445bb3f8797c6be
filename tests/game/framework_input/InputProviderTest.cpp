/*
 * Puts a finger on the screen and checks what the static InputProvider queries answer, first by
 * touch, then by a ray into the 3D world, then by a UI ray cast. A test places boxes or UI
 * objects, posts a finger with the helpers inherited from RouterTest, steps a frame so that the
 * event becomes a touch, and then asks. The fixture supplies the camera source and the UI caster
 * on top of the inherited router set-up. Both are static in InputProvider, so they outlive a test
 * unless they are taken out again.
 */
#include <gtest/gtest.h>

#include "engine/physics3d/BoxCollider.h"
#include "game/framework/input/InputProvider.h"
#include "tests/game/framework_input/InputStandIns.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using namespace input_test;

namespace {

// Empty marker components: the typed queries are told apart only by which of these an object
// carries.
struct Plant : engine::Behaviour {};
struct Pest : engine::Behaviour {};

class InputProviderTest : public RouterTest {
protected:
    void SetUp() override {
        RouterTest::SetUp();
        // The lambda reads the member when it is called, so a camera swapped in by a test is found
        // at the next lookup.
        InputProvider::SetMainCameraSource([this] { return camera; });
        InputProvider::SetEventSystemRayCaster(ui);
    }
    void TearDown() override {
        // The source holds a pointer to this fixture and must be gone before the fixture is.
        InputProvider::SetMainCameraSource(nullptr);
        InputProvider::SetEventSystemRayCaster(nullptr);
        RouterTest::TearDown();
    }

    // A 3D box of 1 unit at (x, y, z); the stand-in camera's rays run along +z.
    template <typename T>
    T* AddBox(const std::string& name, Vector3 at) {
        auto* object = GameObject::Create(name);
        object->GetTransform().SetPosition(at);
        object->AddComponent<engine::BoxCollider>();
        return object->AddComponent<T>();
    }

    std::shared_ptr<ScaleCamera> camera = std::make_shared<ScaleCamera>();
    std::shared_ptr<FixedUiCaster> ui = std::make_shared<FixedUiCaster>();
};

TEST_F(InputProviderTest, WithoutATouchEveryQueryAnswersNothing) {
    // With a box under the usual finger position, the false answers below come from the missing
    // touch and not from an empty scene.
    AddBox<Plant>("Plant", {1, 1, 0});
    // The outputs start with junk and the lists with one entry, so the checks prove that a failed
    // query resets them.
    Vector3 v{9, 9, 9};
    Vector2 v2{9, 9};
    Plant* plant = nullptr;
    std::vector<Plant*> plants{nullptr};
    std::vector<Vector3> points{Vector3{}};
    EXPECT_FALSE(InputProvider::TryGetTouch(v));
    EXPECT_EQ(v, Vector3::Zero());
    EXPECT_FALSE(InputProvider::TryGetTouchScreenPos(v2));
    EXPECT_EQ(v2, Vector2::Zero());
    EXPECT_FALSE(InputProvider::IsTouching());
    EXPECT_FALSE(InputProvider::IsScreenTouchedThisFrame());
    EXPECT_FALSE(InputProvider::TryGetTouchWorldPos(v));
    EXPECT_FALSE(InputProvider::IsTouching(plant));
    EXPECT_FALSE(InputProvider::IsTouching(plants, points));
    EXPECT_TRUE(plants.empty());
    EXPECT_TRUE(points.empty());
}

TEST_F(InputProviderTest, FirstAndLastTouchAndThePhases) {
    Down(1, 1, 1);
    Frame();
    Vector3 first, last;
    EXPECT_TRUE(InputProvider::IsScreenTouchedThisFrame());
    // Finger 1 stays down, so two touches exist from here: the first at (100, 100) and the last at
    // (300, 400).
    Down(2, 3, 4);
    Frame();
    ASSERT_TRUE(InputProvider::TryGetTouch(first));
    ASSERT_TRUE(InputProvider::TryGetTouchScreenPos(last));
    EXPECT_EQ(first, (Vector3{100, 100, 0}));
    EXPECT_EQ(last, (Vector3{300, 400, 0}));
    EXPECT_TRUE(InputProvider::IsScreenTouchedThisFrame());  // the last one began now
    Frame();
    EXPECT_FALSE(InputProvider::IsScreenTouchedThisFrame());
    EXPECT_TRUE(InputProvider::IsTouching());
    // Finger 1 is still down, yet the touch is expected to be over: it is the last touch that
    // decides, not whichever finger is held.
    Up(2, 3, 4);
    Frame();
    EXPECT_FALSE(InputProvider::IsTouching());
}

TEST_F(InputProviderTest, WorldQueriesFollowTheRayThroughTheLastTouch) {
    // The three boxes share x and y and differ in depth, so one ray passes through them in the
    // order near, far, farther.
    auto* near = AddBox<Plant>("Near", {1, 1, 0});
    auto* far = AddBox<Pest>("Far", {1, 1, 5});
    AddBox<Plant>("Farther", {1, 1, 10});
    Down(1, 1, 1);
    Frame();

    Vector3 world;
    ASSERT_TRUE(InputProvider::IsWorldTouchedThisFrame(world));
    EXPECT_NEAR(world.z, -0.5f, 0.02f);  // the near box's face (less the collision margin)
    // Bit 5 selects layer 5 alone. The near box is not moved to that layer, so the ray passes it
    // and stops at the far box's face, 5 - 0.5 = 4.5.
    const engine::LayerMask onlyFar = 1u << 5;
    far->GetGameObject().SetLayer(5);
    ASSERT_TRUE(InputProvider::TryGetTouchWorldPos(onlyFar, world));
    EXPECT_NEAR(world.z, 4.5f, 0.02f);

    Plant* plant = nullptr;
    Pest* pest = nullptr;
    EXPECT_TRUE(InputProvider::IsTouching(plant));
    EXPECT_EQ(plant, near);
    EXPECT_FALSE(InputProvider::IsTouching(pest));  // the nearest hit carries no Pest
    std::vector<Plant*> plants;
    EXPECT_TRUE(InputProvider::IsTouching(plants));
    // The list form looks through the whole ray: Near and Farther both carry a Plant, the Pest
    // between them is left out.
    EXPECT_EQ(plants.size(), 2u);
    std::vector<Pest*> pests;
    std::vector<Vector3> points;
    EXPECT_TRUE(InputProvider::IsTouching(pests, points));
    EXPECT_EQ(pests, (std::vector<Pest*>{far}));
    // Three boxes are hit but one point comes back, so the points belong to the components found
    // and not to the raw hits.
    ASSERT_EQ(points.size(), 1u);
    EXPECT_TRUE(InputProvider::IsObjectTouchedThisFrame(*near));
    // The far box lies on the ray too, but only the nearest hit counts as the touched object.
    EXPECT_FALSE(InputProvider::IsObjectTouchedThisFrame(*far));

    Frame();  // no longer began: the world is not "touched this frame", but still touched
    EXPECT_FALSE(InputProvider::IsWorldTouchedThisFrame(world));
    EXPECT_EQ(world, Vector3::Zero());
    EXPECT_TRUE(InputProvider::TryGetTouchWorldPos(world));
}

TEST_F(InputProviderTest, HitsListWithoutTheTypeIsStillATouch) {
    AddBox<Plant>("Plant", {1, 1, 0});
    Down(1, 1, 1);
    Frame();
    std::vector<Pest*> pests;
    std::vector<Vector3> points;
    // With a points list, a hit on anything answers true even if the type is not found; the form
    // without points needs a component of the type.
    EXPECT_TRUE(InputProvider::IsTouching(pests, points));
    EXPECT_TRUE(pests.empty());
    EXPECT_FALSE(InputProvider::IsTouching(pests));
}

TEST_F(InputProviderTest, UiQueryGivesTheFirstObjectCarryingTheType) {
    auto* label = GameObject::Create("Label");
    auto* button = GameObject::Create("Button");
    auto* plantButton = button->AddComponent<Plant>();
    // The label comes first and carries no Plant, so the query has to go on to the button. The
    // world query for a single component differs: it stops at the nearest hit.
    ui->objects = {label, button};
    Down(1, 1, 1);
    Frame();
    Plant* found = nullptr;
    EXPECT_TRUE(InputProvider::IsTouchingUI(found));
    EXPECT_EQ(found, plantButton);
    Pest* none = nullptr;
    EXPECT_FALSE(InputProvider::IsTouchingUI(none));
}

TEST_F(InputProviderTest, CameraIsLookedUpAgainWhenTheCachedOneIsGone) {
    AddBox<Plant>("Plant", {1, 1, 0});
    int lookups = 0;
    InputProvider::SetMainCameraSource([&] {
        ++lookups;
        return camera;
    });
    Down(1, 1, 1);
    Frame();
    Vector3 world;
    EXPECT_TRUE(InputProvider::TryGetTouchWorldPos(world));
    EXPECT_TRUE(InputProvider::TryGetTouchWorldPos(world));
    // Two queries share one lookup, so the camera is cached after the first.
    EXPECT_EQ(lookups, 1);
    // Replacing the member alone would not be noticed while the cached camera still reports itself
    // alive; the flag is what forces the second lookup.
    camera->alive = false;  // the old camera is gone
    camera = std::make_shared<ScaleCamera>();
    EXPECT_TRUE(InputProvider::TryGetTouchWorldPos(world));
    EXPECT_EQ(lookups, 2);
}

}  // namespace
