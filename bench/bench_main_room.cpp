// The main room at its fullest, in the real game: 41 creatures (every one of the 40 kinds
// as a dressed adult, and the puppy), every toy of the jumper's levels unlocked, a full
// trash list and a thought bubble over each adult, on a 1080 x 1920 screen. The records
// go through the game's own saved-data stores, as a long session leaves them. The game
// starts in this process as `bibbles --headless` would, the room is loaded and left to
// settle, then frames are timed: unpainted (what a headless run does) and painted.
// Painted runs on as many threads as the painter picks for the machine, on eight (the
// figure its goal is set at) and on one, with the creatures' drawings and with their
// shapes; the first painted frame is timed with nothing rendered yet.
// BIBBLES_BENCH_SCREENSHOT=FILE writes a picture of the settled room. EncodePNG is what a
// screenshot of the painted room costs on top of painting it. The counters say what was
// timed: creatures, bubbles, trash, and the rigid bodies under the room with how many of
// them sleep.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/Startup.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/render/BandWorkers.h"
#include "engine/render/DrawingCache.h"
#include "engine/render/DrawingStore.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/VectorDrawing.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SvgLibrary.h"
#include "engine/render/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/physics3d/Rigidbody.h"
#include "game/appearance/clothes/ClothSkinsCacheManager.h"
#include "game/framework/AnimalDataManager.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/creatures/MindBubble.h"
#include "game/world/creatures/PuppyBehaviour.h"
#include "game/scenes/MainRoomScene.h"
#include "game/world/rooms/RoomBase.h"
#include "game/world/rooms/TrashBehaviour.h"
#include "game/framework/EnumNames.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/data/ToyData.h"
#include "game/framework/loading/SceneTransitionController.h"
#include "sdk/core/SavedData.h"

namespace {

namespace fs = std::filesystem;

constexpr int SETTLE_FRAMES = 900;  // 15 s of game time: spawns, walks, the first trash

void Populate() {
    using Wrenfield::SavedData;
    AnimalDataManager& animals = AnimalDataManager::Instance();
    PlayerDataManager& player = PlayerDataManager::Instance();
    std::map<ClothType, std::vector<std::string>> catalogue;
    for (const auto& item : ClothSkinsCacheManager::instance().LoadRegularClothesByTypes({ClothType::Hat, ClothType::Shirt})) {
        if (item) catalogue[item->Type()].push_back(item->Name());
    }
    int id = 1;
    for (BabyTypes kind : EnumValues<BabyTypes>()) {
        if (kind == BabyTypes::None) continue;
        AnimalData record = AnimalDataManager::GetFakeAnimalData(kind);
        record.SpawnId = id++;
        record.HasAdultAppeared = true;
        animals.AddNewAnimalData(kind, record);
        animals.SetAnimalRoomID(kind, RoomID::Main);
        // A hat and a shirt each, from the catalogue.
        PlayerDataManager::ClothesMap clothes;
        for (ClothType type : {ClothType::Hat, ClothType::Shirt}) {
            const auto& items = catalogue[type];
            if (!items.empty()) clothes.insert_or_assign(type, items[static_cast<std::size_t>(id) % items.size()]);
        }
        player.SetAnimalClothing(kind, clothes, true);
    }
    SavedData::SetInt("AnimalId", id);
    for (UnlockableItemType item : EnumValues<UnlockableItemType>()) {
        SavedData::SetInt("SortedItemUnlocked" + std::to_string(static_cast<int>(item)), 1);
    }
    player.SetMinigameLevel(static_cast<int>(EnumValues<UnlockableItemType>().size()));
    nlohmann::json trash = {{"list", nlohmann::json::array()}};
    for (int i = 0; i < 30; ++i) {
        trash["list"].push_back({{"x", -8.0f + 0.55f * i}, {"z", -2.0f + 0.1f * (i % 10)}, {"y", 0.0f},
                                 {"type", i % 8}, {"coinAmount", 1}});
    }
    SavedData::SetJSON("TrashList", trash.dump());
}

void ShowBubbles();

struct FullRoom {
    FullRoom() {
        folder = engine::Files::CreateUniqueFolder(fs::temp_directory_path(), "bibbles_bench_main_room_").value();
        app::CommandLine line;
        line.headless = true;
        line.fixedDt = 1.0 / 60.0;
        line.seed = 1;
        line.now = "2026-12-20T09:00:00Z";
        line.dataDir = (folder / "data").string();
        line.prefsFile = (folder / "prefs.json").string();
        int code = 0;
        engine::Log::SetStderrEnabled(false);
        run = app::GameRun::Start(line, nullptr, code);
        if (!run) return;
        engine::Screen::SetHeadlessSize(1080, 1920);
        Populate();
        engine::SceneManager::LoadScene("MainRoom");
        engine::Engine::Instance().RunFrames(SETTLE_FRAMES);
        // The camera over the crowd, so the painted frame draws every creature that fits.
        if (RoomBase* room = RoomBase::instance()) {
            const auto adults = engine::FindObjectsOfType<AnimalBehaviour>();
            float sum = 0.0f;
            for (const AnimalBehaviour* adult : adults) sum += adult->GetTransform().Position().x;
            if (!adults.empty()) room->SetCameraX(sum / static_cast<float>(adults.size()), true);
            engine::Engine::Instance().RunFrames(30);
        }
        ShowBubbles();
        engine::Engine::Instance().RunFrames(5);
        // BIBBLES_BENCH_SCREENSHOT=room.png shows the room that is timed.
        if (const char* shot = std::getenv("BIBBLES_BENCH_SCREENSHOT")) {
            engine::RenderSystem::CaptureScreenshot(shot);
            engine::Engine::Instance().RunFrame();
        }
    }
    ~FullRoom() {
        run.reset();
        engine::Files::DeleteFolder(folder, fs::temp_directory_path());
    }
    fs::path folder;
    std::unique_ptr<app::GameRun> run;
};

FullRoom& Room() {
    static FullRoom room;
    return room;
}

double BubblesShowing() {
    const auto adults = engine::FindObjectsOfType<AnimalBehaviour>();
    return static_cast<double>(std::count_if(adults.begin(), adults.end(), [](const AnimalBehaviour* a) {
        return a->mindBubble && a->mindBubble->IsShowing();
    }));
}

// A thought bubble over every adult (adults are built without one; the room's own builder
// makes it, as the kitchen does). An adult that takes a toy lets its bubble go, so the
// timed loops show them again every half second, untimed ("bubbles_left" counts those
// still up at the end).
void ShowBubbles() {
    for (AnimalBehaviour* adult : engine::FindObjectsOfType<AnimalBehaviour>()) {
        if (!adult->mindBubble) {
            adult->mindBubble = BuildMindBubble(adult->GetTransform());
            adult->mindBubble->GetTransform().SetLocalPosition({0.9f, 2.7f, -0.2f});
        }
        adult->mindBubble->Show(MindBubbleState::AdultEat, 0.0f);
    }
}

void RunTimedFrames(benchmark::State& state) {
    ShowBubbles();
    state.counters["bubbles"] = BubblesShowing();
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 30 == 0) {
            state.PauseTiming();
            ShowBubbles();
            state.ResumeTiming();
        }
        engine::Engine::Instance().RunFrame();
    }
}

// What the timed room holds, so a reader sees the population each figure is for.
void CountPopulation(benchmark::State& state) {
    state.counters["creatures"] = static_cast<double>(engine::FindObjectsOfType<AnimalBehaviour>().size() +
                                                      engine::FindObjectsOfType<PuppyBehaviour>().size());
    state.counters["bubbles_left"] = BubblesShowing();
    state.counters["trash"] = static_cast<double>(engine::FindObjectsOfType<TrashBehaviour>().size());
    // The physics under the room: bodies simulated each step, and those at rest.
    const auto bodies = engine::FindObjectsOfType<engine::Rigidbody>();
    state.counters["bodies"] = static_cast<double>(bodies.size());
    state.counters["bodies_asleep"] = static_cast<double>(
        std::count_if(bodies.begin(), bodies.end(), [](const engine::Rigidbody* b) { return b->IsSleeping(); }));
}

void BM_MainRoomFullUnpaintedFrame(benchmark::State& state) {
    if (!Room().run) return state.SkipWithError("the game did not start");
    engine::RenderSystem::SetAlwaysDraw(false);
    RunTimedFrames(state);
    CountPopulation(state);
}
BENCHMARK(BM_MainRoomFullUnpaintedFrame)->Name("MainRoom/FullPopulation/Unpainted")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MainRoomFullUnpaintedFrame)->Name("MainRoom/FortyAdultsPuppyEveryToy/Headless")->Unit(benchmark::kMicrosecond);

// Painted on as many threads as the renderer picks for the picture (0), or on the calling
// thread alone (1): the work of painting, which a loaded machine does not stretch.
constexpr int PAINTED_WARM_UP_FRAMES = 10;
void PaintedFrames(benchmark::State& state, int threads) {
    if (!Room().run) return state.SkipWithError("the game did not start");
    engine::RenderSystem::SetPaintThreads(threads);
    engine::RenderSystem::SetAlwaysDraw(true);
    // A few frames untimed first: the first painted frame renders every drawing at its size
    // (timed on its own below), which would otherwise be the only iteration timed when this
    // benchmark runs first.
    engine::Engine::Instance().RunFrames(PAINTED_WARM_UP_FRAMES);
    RunTimedFrames(state);
    engine::RenderSystem::SetAlwaysDraw(false);
    engine::RenderSystem::SetPaintThreads(0);
    CountPopulation(state);
    state.counters["paint_threads"] = threads > 0 ? threads : engine::BandWorkers::ThreadsFor(1080 * 1920);
}

void BM_MainRoomFullPaintedFrame(benchmark::State& state) { PaintedFrames(state, 0); }
BENCHMARK(BM_MainRoomFullPaintedFrame)->Name("MainRoom/FullPopulation/Painted1080x1920")->Unit(benchmark::kMillisecond)->UseRealTime();

// Eight threads whatever the machine has: the figure the painter's goal is set at.
void BM_MainRoomFullPaintedFrameEightThreads(benchmark::State& state) { PaintedFrames(state, 8); }
BENCHMARK(BM_MainRoomFullPaintedFrameEightThreads)
    ->Name("MainRoom/FullPopulation/Painted1080x1920/EightThreads")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_MainRoomFullPaintedFrameOneThread(benchmark::State& state) { PaintedFrames(state, 1); }
BENCHMARK(BM_MainRoomFullPaintedFrameOneThread)
    ->Name("MainRoom/FullPopulation/Painted1080x1920/OneThread")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One painted picture of the room turned into a PNG file's bytes, as a screenshot is.
void BM_MainRoomEncodePNG(benchmark::State& state) {
    if (!Room().run) return state.SkipWithError("the game did not start");
    engine::RenderSystem::SetAlwaysDraw(true);
    engine::Engine::Instance().RunFrame();
    engine::RenderSystem::SetAlwaysDraw(false);
    const engine::Texture* frame = engine::RenderSystem::LastFrame();
    if (!frame) return state.SkipWithError("no frame was painted");
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = engine::ImageConversion::EncodeToPNG(frame->DrawnPixels().data(), frame->Width(), frame->Height()).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["png_kib"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_MainRoomEncodePNG)->Name("MainRoom/FullPopulation/EncodePNG1080x1920")->Unit(benchmark::kMillisecond);

// The eight-thread frame with every drawing switched off (their shapes drawn instead):
// what the drawings cost, in one run.
void BM_MainRoomFullPaintedFrameShapes(benchmark::State& state) {
    engine::VectorDrawing::SetEnabled(false);
    PaintedFrames(state, 8);
    engine::VectorDrawing::SetEnabled(true);
}
BENCHMARK(BM_MainRoomFullPaintedFrameShapes)
    ->Name("MainRoom/FullPopulation/Painted1080x1920/EightThreads/Shapes")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The first painted frame of the room as a transition shows it: nothing rendered yet, every
// drawing read, parsed and rendered at its size (or, with drawings off, only shape masks
// built; or, stored, every size read from a DrawingStore an earlier frame filled, as in a
// window's later runs). The differences are what the drawings add to a scene's first frame.
void FirstPaintedFrames(benchmark::State& state, bool drawings, bool stored = false) {
    if (!Room().run) return state.SkipWithError("the game did not start");
    engine::VectorDrawing::SetEnabled(drawings);
    engine::RenderSystem::SetAlwaysDraw(true);
    const std::filesystem::path store = std::filesystem::temp_directory_path() / ("bench-drawings-" + std::to_string(::getpid()));
    if (stored) {
        engine::DrawingStore::SetFolder(store);
        engine::DrawingCache::ForgetEverywhere();
        engine::VectorDrawing::ForgetDocuments();
        engine::Engine::Instance().RunFrame();  // fills the store
    }
    for (auto _ : state) {
        state.PauseTiming();
        engine::DrawingCache::ForgetEverywhere();
        engine::VectorDrawing::ForgetDocuments();
        state.ResumeTiming();
        engine::Engine::Instance().RunFrame();
    }
    engine::RenderSystem::SetAlwaysDraw(false);
    engine::VectorDrawing::SetEnabled(true);
    if (stored) {
        engine::DrawingStore::SetFolder({});
        std::error_code ec;
        std::filesystem::remove_all(store, ec);
    }
    CountPopulation(state);
}
void BM_MainRoomFirstFrameStored(benchmark::State& state) { FirstPaintedFrames(state, true, true); }
BENCHMARK(BM_MainRoomFirstFrameStored)->Name("MainRoom/FirstPaintedFrame/DrawingsStored")->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_MainRoomFirstFrameDrawings(benchmark::State& state) { FirstPaintedFrames(state, true); }
BENCHMARK(BM_MainRoomFirstFrameDrawings)->Name("MainRoom/FirstPaintedFrame/Drawings")->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_MainRoomFirstFrameShapes(benchmark::State& state) { FirstPaintedFrames(state, false); }
BENCHMARK(BM_MainRoomFirstFrameShapes)->Name("MainRoom/FirstPaintedFrame/Shapes")->Unit(benchmark::kMillisecond)->UseRealTime();

// The room's first frames as a transition ends on it, as MainRoom does: the cover stays
// half a second, then opens (HideLoadingScreen(0.5 s)), with nothing rendered before the
// first of them. Drawings the cover hides are rendered meanwhile in the background, so
// the figure is the LONGEST frame from the first covered one to the first with the cover
// gone (manual time), with drawings and with shapes. The SVG libraries are open, as the
// start menu's drawings leave them before any room.
// Timed after the first-frame figures: its many frames move the room on (walks,
// bubbles).
void CoveredStartFrames(benchmark::State& state, bool drawings) {
    if (!Room().run) return state.SkipWithError("the game did not start");
    SceneTransitionController* transition = SceneTransitionController::Instance();
    if (!transition) return state.SkipWithError("no transition");
    engine::SvgLibrary::Available();
    engine::VectorDrawing::SetEnabled(drawings);
    engine::RenderSystem::SetAlwaysDraw(true);
    double frames = 0.0, firstCovered = 0.0;
    for (auto _ : state) {
        transition->ShowLoadingScreen(false, 0.0f);
        while (transition->mask < SceneTransitionController::MASK_SCALE) engine::Engine::Instance().RunFrame();
        engine::DrawingCache::ForgetEverywhere();
        engine::VectorDrawing::ForgetDocuments();
        transition->HideLoadingScreen(0.5f, false);
        double longest = 0.0;
        int count = 0;
        for (bool open = false; !open; ++count) {
            open = transition->mask <= 0.0f;
            const auto start = std::chrono::steady_clock::now();
            engine::Engine::Instance().RunFrame();
            const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (count == 0) firstCovered = took;
            longest = std::max(longest, took);
        }
        frames = count;
        state.SetIterationTime(longest);
    }
    engine::RenderSystem::SetAlwaysDraw(false);
    engine::VectorDrawing::SetEnabled(true);
    state.counters["frames"] = frames;
    state.counters["first_covered_ms"] = firstCovered * 1000.0;
}
void BM_MainRoomCoveredStartDrawings(benchmark::State& state) { CoveredStartFrames(state, true); }
BENCHMARK(BM_MainRoomCoveredStartDrawings)
    ->Name("MainRoom/TransitionEnd/LongestFrame/Drawings")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
void BM_MainRoomCoveredStartShapes(benchmark::State& state) { CoveredStartFrames(state, false); }
BENCHMARK(BM_MainRoomCoveredStartShapes)
    ->Name("MainRoom/TransitionEnd/LongestFrame/Shapes")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace
