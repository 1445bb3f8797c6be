/*
 * Checks the adapters that let the input router use the engine's camera, a single UI raycaster or
 * the whole event system through its own interfaces. Each adapter is compared with the engine
 * object behind it, then that object is destroyed and the adapter is asked again, because an
 * adapter can outlive what it wraps.
 */
#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "game/framework/input/EngineSeams.h"
#include "tests/game/framework_input/InputStandIns.h"

using engine::GameObject;
using engine::Object;
using engine::Vector3;
using namespace input_test;

namespace {

// A UI caster that hits its own object wherever the pointer is.
class WholeScreenCaster : public engine::ui::BaseRaycaster {
public:
    void Raycast(const engine::ui::PointerEventData& data, std::vector<engine::ui::RaycastResult>& results) override {
        // Keeps the pointer position, so a test can see that the adapter passed its point through
        // unchanged.
        seen = data.position;
        engine::ui::RaycastResult hit;
        hit.gameObject = &GetGameObject();
        hit.module = this;
        results.push_back(hit);
    }
    engine::Vector2 seen;
};

using EngineSeamsTest = RouterTest;

TEST_F(EngineSeamsTest, CameraConvertsWhileItLivesAndMainIsTheTaggedOne) {
    // No camera carries the tag yet, so there is nothing to wrap and the result is null.
    EXPECT_EQ(CameraScreenSpace::MainCamera(), nullptr);
    auto* object = GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    object->GetTransform().SetPosition({3, 2, -10});
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);

    const auto seam = CameraScreenSpace::MainCamera();
    ASSERT_NE(seam, nullptr);
    const Vector3 centre{camera->PixelWidth() / 2.0f, camera->PixelHeight() / 2.0f, 10};
    EXPECT_TRUE(Vector3::Approximately(seam->ScreenToWorldPoint(centre), camera->ScreenToWorldPoint(centre)));
    EXPECT_TRUE(seam->Alive());

    Object::DestroyImmediate(object);
    EXPECT_FALSE(seam->Alive());
    // With its camera gone the conversion hands back the point it was given, so a late caller gets
    // a plain value and no access to a destroyed object.
    EXPECT_EQ(seam->ScreenToWorldPoint(centre), centre);
}

TEST_F(EngineSeamsTest, RouterStopsWhenItsCameraIsGone) {
    auto* toy = AddTouchable("Toy", {1, 1, 0});
    auto stale = std::make_shared<ScaleCamera>();
    // The pointer is set but its camera reports itself dead. The router has to ask Alive() as well
    // as test for null, or the touch on the toy would still be routed.
    stale->alive = false;
    router->gameCamera = stale;
    Down(1, 1, 1);
    Frame();
    EXPECT_TRUE(toy->received.empty());
}

TEST_F(EngineSeamsTest, UiCastersAnswerWithTheObjectsTheyHit) {
    auto* panel = GameObject::Create("Panel");
    auto* caster = panel->AddComponent<WholeScreenCaster>();
    UiRaycasterSeam one(caster);
    std::vector<GameObject*> hits;
    one.Raycast({120, 80}, hits);
    EXPECT_EQ(hits, (std::vector<GameObject*>{panel}));
    EXPECT_EQ(caster->seen, (engine::Vector2{120, 80}));

    GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    EventSystemSeam all;
    // Raycast appends to the list it is given, as the caster's push_back shows, so the list is
    // emptied before each new question.
    hits.clear();
    all.Raycast({5, 5}, hits);
    EXPECT_EQ(hits, (std::vector<GameObject*>{panel}));

    // Takes the caster along with the panel; both adapters must then add nothing, the single one
    // although it was built from a pointer to that caster.
    Object::DestroyImmediate(panel);
    hits.clear();
    one.Raycast({120, 80}, hits);
    all.Raycast({120, 80}, hits);
    EXPECT_TRUE(hits.empty());
}

}  // namespace
