// Physics stepping, 2D and 3D together.
//
// Both scenes are busy ones: bodies in a walled pen, thrown up again every 75 steps (1.5 s) so
// they keep falling, landing and touching rather than falling asleep.
//   3D: 200 rigid bodies (spheres and boxes, every fifth with a trigger sensor on a child),
//       a floor, four walls and four static trigger zones;
//   2D: 500 colliders: 200 dynamic circles, 250 static boxes (tap areas and pegs, 50 of
//       them triggers) and the pen.
// One iteration is one engine frame holding exactly one fixed step, so it runs the 3D and
// the 2D world with their contact callbacks. The target for BM_FixedStepBothWorlds is under
// 2 ms; the other two give each world's share.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SphereCollider.h"

namespace {

using namespace engine;

constexpr float STEP = 0.02f;
constexpr int BODIES_3D = 200;
constexpr int DYNAMIC_2D = 200;
constexpr int STATIC_2D = 250;
constexpr int THROW_EVERY = 75;

// Counts contact callbacks so that dispatch is part of what is measured.
class Listener : public Behaviour {
public:
    static inline long long calls = 0;
    void OnCollisionEnter(const Collision&) override { ++calls; }
    void OnTriggerEnter(Collider&) override { ++calls; }
    void OnCollisionEnter2D(const Collision2D&) override { ++calls; }
    void OnTriggerEnter2D(Collider2D&) override { ++calls; }
};

void ResetEngine() {
    EngineConfig config;
    config.fixedFrameTime = STEP;
    config.fixedDeltaTime = STEP;
    Engine::Instance().Initialize(config);
}

GameObject* Place(const char* name, const Vector3& position) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform().SetPosition(position);
    return go;
}

void StaticBox3D(const Vector3& position, const Vector3& size, bool trigger = false) {
    auto* box = Place("Wall", position)->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
}

std::vector<Rigidbody*> Build3D() {
    StaticBox3D({0, -0.5f, 0}, {16, 1, 16});
    StaticBox3D({8.5f, 4, 0}, {1, 10, 18});
    StaticBox3D({-8.5f, 4, 0}, {1, 10, 18});
    StaticBox3D({0, 4, 8.5f}, {18, 10, 1});
    StaticBox3D({0, 4, -8.5f}, {18, 10, 1});
    for (int i = 0; i < 4; ++i) StaticBox3D({-6.0f + 4.0f * static_cast<float>(i), 1, 0}, {2, 2, 2}, true);

    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < BODIES_3D; ++i) {
        const float x = -7.0f + static_cast<float>(i % 10) * 1.5f;
        const float z = -7.0f + static_cast<float>((i / 10) % 10) * 1.5f;
        const float y = 1.0f + static_cast<float>(i / 100) * 1.5f;
        GameObject* go = Place("Body", {x, y, z});
        auto* body = go->AddComponent<Rigidbody>();
        if (i % 2 == 0) {
            go->AddComponent<SphereCollider>()->SetRadius(0.4f);
        } else {
            go->AddComponent<BoxCollider>()->SetSize({0.7f, 0.7f, 0.7f});
        }
        if (i % 5 == 0) {
            GameObject* sensor = GameObject::Create("Sensor", &go->GetTransform());
            auto* zone = sensor->AddComponent<SphereCollider>();
            zone->SetRadius(0.8f);
            zone->SetIsTrigger(true);
        }
        go->AddComponent<Listener>();
        bodies.push_back(body);
    }
    return bodies;
}

void StaticBox2D(const Vector3& position, const Vector2& size, bool trigger = false) {
    auto* box = Place("Wall2D", position)->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
}

std::vector<Rigidbody2D*> Build2D() {
    // Far from the 3D scene on z: the worlds are separate, this only keeps the picture clean.
    StaticBox2D({0, -20.5f, 50}, {40, 1});
    StaticBox2D({20.5f, -10, 50}, {1, 22});
    StaticBox2D({-20.5f, -10, 50}, {1, 22});
    for (int i = 0; i < STATIC_2D - 3; ++i) {
        const float x = -19.0f + static_cast<float>(i % 25) * 1.6f;
        const float y = -19.0f + static_cast<float>(i / 25) * 0.8f;
        StaticBox2D({x, y, 50}, {0.3f, 0.3f}, i % 5 == 0);
    }
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < DYNAMIC_2D; ++i) {
        const float x = -18.0f + static_cast<float>(i % 20) * 1.8f;
        const float y = -8.0f + static_cast<float>(i / 20) * 1.0f;
        GameObject* go = Place("Circle", {x, y, 50});
        auto* body = go->AddComponent<Rigidbody2D>();
        go->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
        go->AddComponent<Listener>();
        bodies.push_back(body);
    }
    return bodies;
}

struct Scene {
    std::vector<Rigidbody*> bodies3d;
    std::vector<Rigidbody2D*> bodies2d;
    int step = 0;

    void Throw() {
        for (std::size_t i = 0; i < bodies3d.size(); ++i) {
            const float side = static_cast<float>(static_cast<int>(i % 7) - 3);
            bodies3d[i]->AddForce({side, 4, -side * 0.5f}, ForceMode::VelocityChange);
        }
        for (std::size_t i = 0; i < bodies2d.size(); ++i) {
            const float side = static_cast<float>(static_cast<int>(i % 7) - 3);
            bodies2d[i]->SetVelocity({side, 6});
        }
    }
    void FixedStep() {
        if (step++ % THROW_EVERY == 0) Throw();
        Engine::Instance().RunFrame();
    }
};

Scene MakeScene(bool with3d, bool with2d) {
    ResetEngine();
    Scene scene;
    if (with3d) scene.bodies3d = Build3D();
    if (with2d) scene.bodies2d = Build2D();
    // Into the busy part: everything has landed at least once.
    for (int i = 0; i < 100; ++i) scene.FixedStep();
    return scene;
}

void RunScene(benchmark::State& state, bool with3d, bool with2d) {
    Scene scene = MakeScene(with3d, with2d);
    const long long before = Listener::calls;
    for (auto _ : state) scene.FixedStep();
    // How busy the scene stayed: contacts and triggers begun per step.
    state.counters["enters/step"] =
        benchmark::Counter(static_cast<double>(Listener::calls - before), benchmark::Counter::kAvgIterations);
    Engine::Instance().Initialize({});
}

void BM_FixedStepBothWorlds(benchmark::State& state) { RunScene(state, true, true); }
BENCHMARK(BM_FixedStepBothWorlds)->Unit(benchmark::kMicrosecond);

void BM_FixedStep3D200Bodies(benchmark::State& state) { RunScene(state, true, false); }
BENCHMARK(BM_FixedStep3D200Bodies)->Unit(benchmark::kMicrosecond);

void BM_FixedStep2D500Colliders(benchmark::State& state) { RunScene(state, false, true); }
BENCHMARK(BM_FixedStep2D500Colliders)->Unit(benchmark::kMicrosecond);

}  // namespace
