// Stand-ins for what the router is wired to in a scene: a camera that maps 100 screen
// pixels to one world unit, UI casters with fixed answers, a room camera that records
// drags, touchables that log what reaches them and dragged agents.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "game/framework/input/CameraDrag.h"
#include "game/framework/input/Collideable.h"
#include "game/framework/input/IDragableAgent.h"
#include "game/framework/input/InputBlocker.h"
#include "game/framework/input/InputManager.h"
#include "game/framework/input/ScreenCamera.h"
#include "game/framework/input/Touchable.h"
#include "game/framework/input/UiRayCaster.h"
#include "tests/support/EngineFixture.h"

namespace input_test {

// Used in both directions: the finger helpers multiply by it and the camera divides, so Down(1,
// 2.5f, 1.2f) posts (250, 120) and the camera gives back (2.5, 1.2).
inline constexpr float PIXELS_PER_UNIT = 100.0f;

class ScaleCamera : public ScreenCamera {
public:
    engine::Vector3 ScreenToWorldPoint(const engine::Vector3& s) const override {
        // Depth is passed on unscaled; only x and y are pixels.
        return {s.x / PIXELS_PER_UNIT, s.y / PIXELS_PER_UNIT, s.z};
    }
    engine::Ray ScreenPointToRay(const engine::Vector3& s) const override {
        // The ray starts at z = -50, well in front of the boxes the tests place at z = 0 and
        // beyond, and runs straight ahead without perspective.
        return engine::Ray({s.x / PIXELS_PER_UNIT, s.y / PIXELS_PER_UNIT, -50.0f}, engine::Vector3::Forward());
    }
    bool Alive() const override { return alive; }
    // Cleared by a test to play a camera that has been destroyed while someone still holds it.
    bool alive = true;
};

// Hits `objects` everywhere, or nothing while empty.
class FixedUiCaster : public UiRayCaster {
public:
    // Appends to `results` without clearing it, and the position is only recorded, never used to
    // choose the hits.
    void Raycast(const engine::Vector2& at, std::vector<engine::GameObject*>& results) override {
        ++casts;
        lastPosition = at;
        for (auto& ref : objects) {
            // References that no longer lead to an object are passed over, so the caller gets no
            // null entries.
            if (ref) results.push_back(ref.Get());
        }
    }
    std::vector<engine::Ref<engine::GameObject>> objects;
    int casts = 0;
    engine::Vector2 lastPosition;
};

// Keeps the first record it is given, as the room camera does while a drag is held.
class RecordingCamera : public engine::Behaviour, public CameraDrag {
public:
    void BeginDragging(const std::shared_ptr<WrenTouch>& touch) override {
        ++requests;
        // A second finger is refused while the held record is active. Once that record goes
        // inactive the next request replaces it, without ClearTouch having to come first.
        // `requests` counts the refused calls as well.
        if (!held || !held->active) held = touch;
    }
    void ClearTouch() override {
        ++clears;
        held.reset();
    }
    std::shared_ptr<WrenTouch> held;
    int requests = 0;
    int clears = 0;
};

// Keeps every record and every end it receives. `log` is borrowed and may be null; several
// touchables can share one list, which then shows the order in which they were reached.
class LoggingTouchable : public Touchable {
public:
    bool CameraMovementAllowed() const override { return allowCamera; }
    bool TransferTouch() const override { return transfer; }
    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override {
        Touchable::OnTouch(touch);
        if (log) log->push_back(GetGameObject().Name());
        received.push_back(touch);
    }
    void OnTouchEnd(bool forced) override {
        ends.push_back(forced);
        Touchable::OnTouchEnd(forced);
    }
    bool allowCamera = true;
    bool transfer = false;
    std::vector<std::string>* log = nullptr;
    std::vector<std::shared_ptr<WrenTouch>> received;
    // One entry for each end, true where it was forced, so the size also tells whether an end came
    // twice.
    std::vector<bool> ends;
};

// A touchable that hands itself to the router as a dragged agent when touched and takes itself out
// again when the drag ends. Between those two calls the router can reach it through the
// IDragableAgent methods.
class Agent : public Touchable, public IDragableAgent {
public:
    std::shared_ptr<WrenTouch> touch() const override { return record; }
    void setTouch(std::shared_ptr<WrenTouch> t) override { record = std::move(t); }
    // Falls back to the object's own transform until another is set, and again if null is set.
    engine::Transform* AgentTransform() const override { return transform ? transform : &GetTransform(); }
    void SetAgentTransform(engine::Transform* t) override { transform = t; }
    bool HasHoverFeedback() const override { return true; }
    void OnTouch(const std::shared_ptr<WrenTouch>& t) override {
        Touchable::OnTouch(t);
        // The record is stored before the agent is registered, so that touch() already answers
        // when the router asks for it.
        record = t;
        InputManager::BeginDraggingAgent(*this);
    }
    void OnDragEnd(bool actOnTarget) override {
        // The suffix keeps the two outcomes apart in a shared log: ":act" when the drag ended on a
        // target to act on, ":drop" otherwise.
        if (log) log->push_back(GetGameObject().Name() + (actOnTarget ? ":act" : ":drop"));
        InputManager::EndDraggingAgent(*this);
    }
    std::shared_ptr<WrenTouch> record;
    engine::Transform* transform = nullptr;
    std::vector<std::string>* log = nullptr;
};

class SwitchBlocker : public InputBlocker {
public:
    bool IsBlocking() const override { return blocking; }
    bool blocking = false;
};

// A router in a fresh headless engine, with the stand-in camera.
class RouterTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The input backend and the transition caster source are static. They are set to null here
        // so that a value left by an earlier test cannot reach this one.
        engine::Input::SetBackend(nullptr);
        engine::Input::Attach();
        InputManager::SetTransitionRayCasterSource(nullptr);
        auto* object = engine::GameObject::Create("Router");
        router = object->AddComponent<InputManager>();
        // Set after the component is added but before the first frame, so the router has its
        // camera by the time touches arrive.
        router->gameCamera = std::make_shared<ScaleCamera>();
    }

    RecordingCamera* AddRoomCamera() {
        auto* camera = engine::GameObject::Create("RoomCamera")->AddComponent<RecordingCamera>();
        // The router must be told of the camera; creating the object alone does not connect them.
        router->SetCamMovement(camera);
        return camera;
    }

    // A touchable with a 1 x 1 box at world (x, y, z) and a Collideable naming it.
    template <typename T = LoggingTouchable>
    T* AddTouchable(const std::string& name, engine::Vector3 at) {
        auto* object = engine::GameObject::Create(name);
        object->GetTransform().SetPosition(at);
        object->AddComponent<engine::BoxCollider2D>();
        auto* touchable = object->AddComponent<T>();
        // The Collideable is the link from the box to the touchable. Both sit on one object here,
        // but it is this field that names the receiver.
        object->AddComponent<Collideable>()->touchable = touchable;
        return touchable;
    }

    // Fingers at world positions (screen = world * 100).
    static void Down(int finger, float x, float y) {
        // Only posts the event: a test has to step a frame before the touch can be seen. The same
        // finger number must be used in Move and Up to continue the touch.
        engine::Input::Post(engine::InputEvent::FingerDown(finger, {x * PIXELS_PER_UNIT, y * PIXELS_PER_UNIT}));
    }
    static void Move(int finger, float x, float y) {
        engine::Input::Post(engine::InputEvent::FingerMove(finger, {x * PIXELS_PER_UNIT, y * PIXELS_PER_UNIT}));
    }
    static void Up(int finger, float x, float y) {
        engine::Input::Post(engine::InputEvent::FingerUp(finger, {x * PIXELS_PER_UNIT, y * PIXELS_PER_UNIT}));
    }

    InputManager* router = nullptr;
};

}  // namespace input_test
