// The offscreen back end drawing a busy frame: 2,000 placeholder sprites (mixed
// shapes, a third outlined) and 200 text labels, seen by one orthographic camera.
//
// BM_Frame2000Sprites200Labels/W/H/T paints the frame at W x H on T threads (0: as many
// as the picture's size calls for, as in play; 1: the main thread only): 540 x 960 is the
// window's size, 1080 x 1920 the headless default, 270 x 480 a small window. Compare /0
// with /1 at one size for the gain from the threads. Wall time is reported, since the
// painting is spread over threads. BM_Frame2000Sprites200LabelsPanning moves the camera
// every frame. The whole frame is measured: visibility, collection, sorting and
// rasterising, with the labels' bitmaps cached after the first frame as they are in play.
// BM_UnpaintedFrame2000Sprites200Labels is the same frame headless when nobody asks for
// pixels: visibility only, what every headless run pays a frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using namespace engine;

constexpr int SPRITES = 2000;
constexpr int LABELS = 200;

void BuildScene(int width, int height, int threads) {
    EngineConfig config;
    config.fixedFrameTime = 1.0 / 60.0;
    Engine::Instance().Initialize(config);
    Screen::SetHeadlessSize(width, height);
    RenderSystem::SetAlwaysDraw(true);
    RenderSystem::SetPaintThreads(threads);

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({0, 0, -10});
    cameraObject->AddComponent<Camera>()->SetOrthographicSize(5);

    Rng rng(42);
    const Shape shapes[] = {Shape::Rectangle, Shape::RoundedRectangle, Shape::Ellipse, Shape::Triangle,
                            Shape::Diamond,   Shape::Capsule,          Shape::Star,    Shape::Heart};
    for (int i = 0; i < SPRITES; ++i) {
        GameObject* go = GameObject::Create("Sprite");
        go->GetTransform().SetPosition({rng.Range(-2.8f, 2.8f), rng.Range(-5.0f, 5.0f), 0});
        PlaceholderLook look;
        look.shape = shapes[i % 8];
        look.size = {rng.Range(0.2f, 0.6f), rng.Range(0.2f, 0.6f)};
        look.cornerRadius = 0.05f;
        look.color = Color(rng.Value(), rng.Value(), rng.Value(), 1);
        if (i % 3 == 0) {
            look.outlineColor = Color::Black();
            look.outlineWidth = 0.03f;
        }
        if (i < LABELS) {
            look.size = {1.0f, 0.4f};
            look.label = {"Label " + std::to_string(i), 0.18f, Color::Black(), i % 2 == 0};
        }
        auto* sprite = go->AddComponent<SpriteRenderer>();
        sprite->SetLook(look);
        sprite->SetSortingOrder(i % 7);
    }
    Engine::Instance().RunFrame();  // warm-up: label bitmaps, scratch buffers
}

void BM_Frame2000Sprites200Labels(benchmark::State& state) {
    BuildScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    for (auto _ : state) Engine::Instance().RunFrame();
    state.counters["items"] = RenderSystem::LastStats().items;
    RenderSystem::SetAlwaysDraw(false);
    RenderSystem::SetPaintThreads(0);
    Engine::Instance().Initialize({});
}
// Width, height, paint threads (0: chosen by size, as in play; 1: the main thread only).
BENCHMARK(BM_Frame2000Sprites200Labels)
    ->Args({270, 480, 0})
    ->Args({270, 480, 1})
    ->Args({540, 960, 0})
    ->Args({540, 960, 1})
    ->Args({1080, 1920, 0})
    ->Args({1080, 1920, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_UnpaintedFrame2000Sprites200Labels(benchmark::State& state) {
    BuildScene(1080, 1920, 0);
    RenderSystem::SetAlwaysDraw(false);
    for (auto _ : state) Engine::Instance().RunFrame();
    Engine::Instance().Initialize({});
}
BENCHMARK(BM_UnpaintedFrame2000Sprites200Labels)->Unit(benchmark::kMicrosecond);

// The same frame while the camera pans by a little over a pixel a frame, as the room's
// camera does: every shape lands on new sub-pixel offsets.
void BM_Frame2000Sprites200LabelsPanning(benchmark::State& state) {
    BuildScene(540, 960, 0);
    Transform& camera = Camera::Main()->GetTransform();
    float x = 0.0f;
    for (auto _ : state) {
        x += 0.013f;
        camera.SetPosition({x, 0, -10});
        Engine::Instance().RunFrame();
    }
    RenderSystem::SetAlwaysDraw(false);
    Engine::Instance().Initialize({});
}
BENCHMARK(BM_Frame2000Sprites200LabelsPanning)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
