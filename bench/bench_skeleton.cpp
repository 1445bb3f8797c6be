// The skeletal-animation runtime on the test creature (8 bones, 9 slots).
//
// BM_Skeletons100x4Tracks: 100 skeletons, each with 4 looping tracks (body bob, walk,
// wave, blink keys), updated by a 60 Hz frame, applied and world-transformed: the per-
// frame cost of the runtime alone. BM_SkeletonComponents100 runs whole engine frames
// of 100 SkeletonAnimation components doing the same, and BM_DrawItems100 lists the
// draw items of 100 skeletons, as the renderer will every frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/skeleton/SkeletonComponent.h"

namespace {

using namespace engine;

constexpr int SKELETONS = 100;
constexpr float FRAME = 1.0f / 60.0f;
const char* const TRACKS[4] = {"idle", "walk", "wave", "blink"};

void StartTracks(AnimationState& state, int index) {
    for (int track = 0; track < 4; ++track) {
        auto entry = state.SetAnimation(track, TRACKS[track], true);
        entry->SetTrackTime(0.037f * static_cast<float>(index + track));  // out of step
    }
}

std::shared_ptr<const SkeletonData> CritterData() {
    EngineConfig config;
    config.fixedFrameTime = FRAME;
    Engine::Instance().Initialize(config);
    auto asset = SkeletonDataAsset::Load("skeletons/test_critter");
    return asset->GetSkeletonData();
}

void BM_Skeletons100x4Tracks(benchmark::State& bench) {
    auto data = CritterData();
    std::vector<std::unique_ptr<Skeleton>> skeletons;
    std::vector<std::unique_ptr<AnimationState>> states;
    for (int i = 0; i < SKELETONS; ++i) {
        skeletons.push_back(std::make_unique<Skeleton>(data));
        skeletons.back()->SetSkin("base");
        skeletons.back()->SetSlotsToSetupPose();
        states.push_back(std::make_unique<AnimationState>(data));
        StartTracks(*states.back(), i);
    }
    for (auto _ : bench) {
        for (int i = 0; i < SKELETONS; ++i) {
            states[i]->Update(FRAME);
            states[i]->Apply(*skeletons[i]);
            skeletons[i]->UpdateWorldTransform();
        }
        benchmark::DoNotOptimize(skeletons.back()->Bones().back().WorldX());
    }
    bench.SetItemsProcessed(bench.iterations() * SKELETONS);
}
BENCHMARK(BM_Skeletons100x4Tracks)->Unit(benchmark::kMicrosecond);

std::vector<SkeletonAnimation*> MakeComponents() {
    CritterData();
    std::vector<SkeletonAnimation*> components;
    for (int i = 0; i < SKELETONS; ++i) {
        auto* go = GameObject::Create("critter");
        go->GetTransform().SetPosition({static_cast<float>(i % 10), static_cast<float>(i / 10), 0.0f});
        auto* critter = go->AddComponent<SkeletonAnimation>();
        critter->SetSkeletonDataAsset("skeletons/test_critter");
        critter->SetInitialSkinName("base");
        critter->Initialize(false);
        StartTracks(*critter->GetAnimationState(), i);
        components.push_back(critter);
    }
    return components;
}

void BM_SkeletonComponents100(benchmark::State& bench) {
    MakeComponents();
    for (auto _ : bench) Engine::Instance().RunFrame();
    bench.SetItemsProcessed(bench.iterations() * SKELETONS);
}
BENCHMARK(BM_SkeletonComponents100)->Unit(benchmark::kMicrosecond);

void BM_DrawItems100(benchmark::State& bench) {
    auto components = MakeComponents();
    Engine::Instance().RunFrame();
    for (auto _ : bench) {
        std::size_t items = 0;
        for (SkeletonAnimation* critter : components) items += critter->DrawItems().size();
        benchmark::DoNotOptimize(items);
    }
}
BENCHMARK(BM_DrawItems100)->Unit(benchmark::kMicrosecond);

}  // namespace
