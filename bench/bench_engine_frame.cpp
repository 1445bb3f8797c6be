// Frame dispatch and routine resumption of the engine core.
//
// BM_FrameWith10kUpdates runs whole frames of 10,000 behaviours that override Update;
// BM_PlainVirtualLoop calls Update on the same objects from a plain vector, the floor
// the dispatch is compared with (the frame should stay within 1.2 times it).
// BM_ResumeRoutines resumes 1,000 to 100,000 routines that each wait a frame;
// BM_FrameWithSleepingRoutines has most of them waiting an hour.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Engine.h"

namespace {

using namespace engine;

constexpr int COUNT = 10000;

class Ticker : public Behaviour {
public:
    void Update() override { ++ticks; }
    int ticks = 0;
};

class Still : public Behaviour {};

std::vector<Ticker*> MakeTickers() {
    EngineConfig config;
    config.fixedFrameTime = 1.0 / 60.0;
    Engine::Instance().Initialize(config);
    std::vector<Ticker*> tickers;
    tickers.reserve(COUNT);
    for (int i = 0; i < COUNT; ++i) {
        auto* go = GameObject::Create("T");
        tickers.push_back(go->AddComponent<Ticker>());
        go->AddComponent<Still>();  // behaviours without Update must cost nothing per frame
    }
    Engine::Instance().RunFrame();  // Start calls
    return tickers;
}

void BM_FrameWith10kUpdates(benchmark::State& state) {
    auto tickers = MakeTickers();
    for (auto _ : state) Engine::Instance().RunFrame();
    benchmark::DoNotOptimize(tickers.front()->ticks);
    Engine::Instance().Initialize({});
}
BENCHMARK(BM_FrameWith10kUpdates)->Unit(benchmark::kMicrosecond);

void BM_PlainVirtualLoop(benchmark::State& state) {
    auto tickers = MakeTickers();
    std::vector<Behaviour*> plain(tickers.begin(), tickers.end());
    for (auto _ : state) {
        for (Behaviour* b : plain) b->Update();
        benchmark::ClobberMemory();
    }
    Engine::Instance().Initialize({});
}
BENCHMARK(BM_PlainVirtualLoop)->Unit(benchmark::kMicrosecond);

Routine WaitForever(int* resumes) {
    for (;;) {
        co_await NextFrame();
        ++*resumes;
    }
}

// A fresh engine with one behaviour to start routines on.
Behaviour* RoutineHost() {
    EngineConfig config;
    config.fixedFrameTime = 1.0 / 60.0;
    Engine::Instance().Initialize(config);
    return GameObject::Create("Host")->AddComponent<Still>();
}

// N routines that each wait a frame, resumed every frame; the routines a second
// (items_per_second) should stay about the same from 1,000 to 100,000.
void BM_ResumeRoutines(benchmark::State& state) {
    Behaviour* host = RoutineHost();
    int resumes = 0;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) host->StartCoroutine(WaitForever(&resumes));
    for (auto _ : state) Engine::Instance().RunFrame();
    state.counters["resumes/frame"] = static_cast<double>(resumes) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * count);  // routines a second
    Engine::Instance().Initialize({});
}
BENCHMARK(BM_ResumeRoutines)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

Routine SleepLong(int* resumes) {
    for (;;) {
        co_await WaitForSeconds(3600.0);
        ++*resumes;
    }
}

// A frame with N routines that all wait an hour and 100 that wait a frame: the sleepers
// should cost next to nothing.
void BM_FrameWithSleepingRoutines(benchmark::State& state) {
    Behaviour* host = RoutineHost();
    int resumes = 0;
    for (int i = 0; i < state.range(0); ++i) host->StartCoroutine(SleepLong(&resumes));
    for (int i = 0; i < 100; ++i) host->StartCoroutine(WaitForever(&resumes));
    for (auto _ : state) Engine::Instance().RunFrame();
    Engine::Instance().Initialize({});
}
BENCHMARK(BM_FrameWithSleepingRoutines)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
