// The developer console's performance diagnostics, per frame: the strip's column write
// and scroll (BM_StripFrame), the pop-up's digit buffers (BM_PopUpBuffers) and one value
// added to a graph line (BM_LineAddValue). Each counts the heap allocations it makes
// once built ("allocs" per iteration), which must stay 0; the global operator new of
// this program counts them.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "sdk/console/graph/UILineRenderer.h"
#include "sdk/console/performance/PerformanceMonitor.h"
#include "sdk/console/performance/PerformancePopUp.h"

namespace {

std::atomic<long long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace Wrenfield::PerformanceMonitor;

void Setup() {
    engine::EngineConfig config;
    config.fixedFrameTime = 1.0 / 60.0;
    engine::Engine::Instance().Initialize(config);
}

template <typename Body>
void CountAllocations(benchmark::State& state, Body body) {
    const long long before = allocations.load();
    for (auto _ : state) body();
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations.load() - before),
                                                  benchmark::Counter::kAvgIterations);
}

void BM_StripFrame(benchmark::State& state) {
    Setup();
    auto* canvas = engine::ui::CreateUiObject(PerformanceMonitor::CANVAS_NAME);
    auto* monitor = canvas->AddComponent<PerformanceMonitor>();
    monitor->AddComponents(*canvas);
    float frame = 0.016f;
    CountAllocations(state, [&] {
        monitor->Step(frame, frame);
        frame = frame > 0.09f ? 0.016f : frame + 0.001f;
    });
}
BENCHMARK(BM_StripFrame);

void BM_PopUpBuffers(benchmark::State& state) {
    Setup();
    auto* popUp = engine::ui::CreateUiObject("PopUp")->AddComponent<PerformancePopUp>();
    popUp->SetTotalMemory(3800);
    int fps = 0, used = 0;
    CountAllocations(state, [&] {
        popUp->UpdateValues(fps, used);
        fps = (fps + 7) % 1200;
        used = (used + 13) % 4000;
        benchmark::DoNotOptimize(popUp->memoryData.data());
    });
}
BENCHMARK(BM_PopUpBuffers);

float fakeNow = 0.0f;

void BM_LineAddValue(benchmark::State& state) {
    Setup();
    auto* line = engine::ui::CreateUiObject("Line")->AddComponent<Graph::UILineRenderer>();
    line->dataLength = 60;
    line->InitWithArea(60.0f, {0, 0}, {300, 90});
    line->SetSections({{{}, {}, 30, 60}, {{}, {}, 30, 30}, {{}, {}, 30, 15}});
    Graph::UILineRenderer::clock = [] { return fakeNow; };
    float value = 0.0f;
    CountAllocations(state, [&] {
        fakeNow += 1.0f;  // every value lands on a new point
        line->AddValue(value);
        value = value > 70.0f ? 0.0f : value + 3.0f;
    });
    Graph::UILineRenderer::clock = nullptr;
}
BENCHMARK(BM_LineAddValue);

}  // namespace
