/*
 * Posts raw finger events and checks where the real camera ends up, so that the input queue,
 * InputManager and CameraMovement are covered as one chain. SetUp builds the camera and its
 * movement first, since the router needs both: the camera wrapped in a CameraScreenSpace, and the
 * movement that receives the drags. Nothing moves until a frame runs, so each posted event is
 * followed by Frame before the state is read.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/framework/camera/CameraMovement.h"
#include "game/framework/input/EngineSeams.h"
#include "game/framework/input/InputManager.h"
#include "tests/game/framework_camera/RoomStandIn.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;

namespace {

// The touch router with the room camera behind its camera seam: a finger on empty floor
// pans the room, and losing focus drops the drag.
class CameraDragRoutingTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetHeadlessSize(1000, 500);
        engine::Input::SetBackend(nullptr);
        engine::Input::Attach();
        InputManager::SetTransitionRayCasterSource(nullptr);
        {
            // The scope keeps the new components from waking until it closes, so CameraMovement
            // wakes with its camera already assigned.
            engine::BuildScope build;
            GameObject* object = GameObject::Create("Main Camera");
            object->SetTag("MainCamera");
            object->GetTransform().SetPosition({0, 0, -10});
            camera = object->AddComponent<engine::Camera>();
            // The view is 2 x 2.5 = 5 units high on 500 pixels, which gives the scale used by the
            // finger positions below.
            camera->SetOrthographicSize(2.5f);  // 100 pixels a unit
            movement = object->AddComponent<CameraMovement>();
            movement->cameraToMove = camera;
        }
        router = GameObject::Create("Router")->AddComponent<InputManager>();
        router->gameCamera = std::make_shared<CameraScreenSpace>(camera);
        router->SetCamMovement(movement);
    }
    void TearDown() override {
        engine::Screen::SetHeadlessSize(1080, 1920);
        EngineTest::TearDown();
    }
    float X() const { return camera->GetTransform().Position().x; }

    // The scope below refers to the room, so the room must be declared first: it is then built
    // before the scope and destroyed after it.
    camera_test::TestRoom room;
    camera_test::CurrentRoomScope scope{room};
    engine::Camera* camera = nullptr;
    CameraMovement* movement = nullptr;
    InputManager* router = nullptr;
};

TEST_F(CameraDragRoutingTest, FingerPansTheRoomAndFocusLossDropsIt) {
    engine::Input::Post(engine::InputEvent::FingerDown(0, {500, 250}));
    Frame();
    ASSERT_TRUE(movement->Dragging());
    // From pixel 500 to 300 is -200 pixels, or -2 units, and the camera moves the opposite way to
    // +2. That is well inside the room's limit of 20 - 5 = 15, so no clamping hides the result.
    engine::Input::Post(engine::InputEvent::FingerMove(0, {300, 250}));  // two units left
    Frame();
    Frame();
    EXPECT_NEAR(X(), 2.0f, 1e-3f);  // the world under the finger followed it
    Frames(3);                      // a still finger: the camera stays
    EXPECT_NEAR(X(), 2.0f, 1e-3f);

    engine::Engine::Instance().SetFocused(false);
    Frame();
    EXPECT_FALSE(movement->Dragging());
    // Focus belongs to the engine instance, not to this fixture, so it is given back before the
    // test ends.
    engine::Engine::Instance().SetFocused(true);
}

}  // namespace
