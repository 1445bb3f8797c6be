// What one device block of the SDL2 back end costs the audio thread: mixing N voices of
// generated tone into 1024 stereo frames (21 ms of sound at 48 kHz), and the per-frame
// sync of the sources on the main thread.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioRenderer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

constexpr int RATE = 48000;
constexpr int BLOCK = 1024;

void BM_MixBlock(benchmark::State& state) {
    engine::AudioRenderer renderer(RATE, 2);
    auto clip = engine::AudioClip::Create("Tone", 10.0f);
    for (int i = 0; i < state.range(0); ++i) {
        engine::Voice voice;
        voice.clip = clip;
        voice.gain = 0.5f;
        voice.loop = true;
        renderer.Start(voice, 0.9f + 0.01f * static_cast<float>(i), 0.0);
    }
    std::vector<float> out(BLOCK * 2);
    for (auto _ : state) {
        renderer.Render(out.data(), BLOCK);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * BLOCK * state.range(0));
}
BENCHMARK(BM_MixBlock)->Arg(1)->Arg(8)->Arg(32);

void BM_SyncSources(benchmark::State& state) {
    engine::EngineConfig config;
    config.fixedFrameTime = 1.0 / 60.0;
    engine::Engine::Instance().Initialize(config);
    auto clip = engine::AudioClip::Create("Tone", 600.0f);
    for (int i = 0; i < state.range(0); ++i) {
        auto* source = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
        source->SetClip(clip);
        source->SetSpatialBlend(1.0f);
        source->SetLoop(true);
        source->Play();
    }
    for (auto _ : state) engine::AudioSystem::Update();
    engine::Engine::Instance().Initialize({});
}
BENCHMARK(BM_SyncSources)->Arg(9)->Arg(40);

}  // namespace
