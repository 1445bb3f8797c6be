// Touch routing in a busy room: 300 touchable objects in a 30 x 10 grid of 1-unit boxes,
// each with a second plain collider behind it, a room camera and one UI caster that
// misses. One iteration is three frames: five fingers go down on touchables (every third
// passes its touch on to the one behind), then move, then lift; the router makes and
// routes five records, keeps them up to date and lets them go. The target is well under
// a millisecond per iteration, next to a 16 ms frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "game/framework/input/CameraDrag.h"
#include "game/framework/input/Collideable.h"
#include "game/framework/input/InputManager.h"
#include "game/framework/input/Touchable.h"

namespace {

using namespace engine;

constexpr float PIXELS_PER_UNIT = 100.0f;
constexpr int FINGERS = 5;

class ScaleCamera : public ScreenCamera {
public:
    Vector3 ScreenToWorldPoint(const Vector3& s) const override { return {s.x / PIXELS_PER_UNIT, s.y / PIXELS_PER_UNIT, 0}; }
    Ray ScreenPointToRay(const Vector3& s) const override { return Ray(ScreenToWorldPoint(s), Vector3::Forward()); }
};

class MissingUi : public UiRayCaster {
public:
    void Raycast(const Vector2&, std::vector<GameObject*>&) override {}
};

class RoomCamera : public Behaviour, public CameraDrag {
public:
    void BeginDragging(const std::shared_ptr<WrenTouch>& touch) override {
        if (!held || !held->active) held = touch;
    }
    void ClearTouch() override { held.reset(); }
    std::shared_ptr<WrenTouch> held;
};

class Toy : public Touchable {
public:
    bool TransferTouch() const override { return transfer; }
    void Update() override {
        if (activeTouch && !activeTouch->active) OnTouchEnd(false);
    }
    bool transfer = false;
};

void BuildRoom() {
    Engine::Instance().Initialize({.fixedFrameTime = 1.0 / 60.0});
    Input::SetBackend(nullptr);
    Input::Attach();
    auto* router = GameObject::Create("Router")->AddComponent<InputManager>();
    router->gameCamera = std::make_shared<ScaleCamera>();
    router->uiRaycasters.push_back(std::make_shared<MissingUi>());
    router->SetCamMovement(GameObject::Create("Camera")->AddComponent<RoomCamera>());
    int n = 0;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 30; ++x, ++n) {
            auto* object = GameObject::Create("Toy");
            object->GetTransform().SetPosition({x + 0.5f, y + 0.5f, 0});
            object->AddComponent<BoxCollider2D>();
            auto* toy = object->AddComponent<Toy>();
            toy->transfer = n % 3 == 0;
            object->AddComponent<Collideable>()->touchable = toy;
            auto* wall = GameObject::Create("Wall");
            wall->GetTransform().SetPosition({x + 0.5f, y + 0.5f, 1});
            wall->AddComponent<BoxCollider2D>();
        }
    }
    Engine::Instance().RunFrame();
}

void BM_RouteFiveFingers(benchmark::State& state) {
    BuildRoom();
    int round = 0;
    for (auto _ : state) {
        for (int f = 0; f < FINGERS; ++f) {
            const Vector2 at{((round * 7 + f * 5) % 30 + 0.5f) * PIXELS_PER_UNIT, ((round + f) % 10 + 0.5f) * PIXELS_PER_UNIT};
            Input::Post(InputEvent::FingerDown(f, at));
        }
        Engine::Instance().RunFrame();
        for (int f = 0; f < FINGERS; ++f) Input::Post(InputEvent::FingerMove(f, {f * 40.0f + 20, 300}));
        Engine::Instance().RunFrame();
        for (int f = 0; f < FINGERS; ++f) Input::Post(InputEvent::FingerUp(f, {f * 40.0f + 20, 300}));
        Engine::Instance().RunFrame();
        ++round;
    }
    state.SetItemsProcessed(state.iterations() * FINGERS);
}
BENCHMARK(BM_RouteFiveFingers)->Unit(benchmark::kMicrosecond);

}  // namespace
