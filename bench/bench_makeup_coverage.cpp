// The face-paint activity's once-a-second coverage check at its heaviest: four active paint
// areas with 512 x 512 masks, each read back from its render texture into the CPU copy and
// scanned for uncovered pixels (MakeUpPaintArea::CheckIfAreaIsCompleted, which never
// completes here). Half of each mask is painted, so the count does real work on both sides
// of the alpha threshold.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "game/appearance/makeup/MakeUpPaintArea.h"

namespace {

constexpr int MASK_SIZE = 512;
constexpr int AREAS = 4;

void BM_CoverageCheckFourMasks512(benchmark::State& state) {
    std::vector<std::shared_ptr<MakeUpPaintArea>> areas;
    for (int i = 0; i < AREAS; ++i) {
        auto area = std::make_shared<MakeUpPaintArea>();
        area->completionThreshold = 0;  // never completes: every check counts
        area->SetRenderTexture(std::make_shared<engine::Texture2D>(MASK_SIZE, MASK_SIZE),
                               std::make_shared<engine::Material>("Skeleton/MakeUpMask"), MakeUpApplyMode::Paint, i == 0);
        auto& pixels = area->RenderTex()->BeginDrawing();
        for (std::size_t p = 0; p < pixels.size() / 2; ++p) pixels[p] = engine::Color32(255, 255, 255, 255);
        area->Initialize();
        areas.push_back(std::move(area));
    }
    for (auto _ : state) {
        for (const auto& area : areas) benchmark::DoNotOptimize(area->CheckIfAreaIsCompleted());
    }
    state.SetItemsProcessed(state.iterations() * AREAS * MASK_SIZE * MASK_SIZE);
}
BENCHMARK(BM_CoverageCheckFourMasks512)->Unit(benchmark::kMicrosecond);

}  // namespace
