// The main room at its fullest, in the real game: every one of the 40 creature kinds as a
// dressed adult in the room with the puppy, every toy of the jumper's levels unlocked and
// a full trash list, on a 1080 x 1920 screen. The game starts in this process as
// `bibbles --headless` would, the room is loaded and left to settle, then frames are timed:
// unpainted (what a headless run does) and painted. BIBBLES_BENCH_SCREENSHOT=FILE writes
// a picture of the settled room.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/Startup.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/appearance/clothes/ClothSkinsCacheManager.h"
#include "game/framework/AnimalDataManager.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/framework/EnumNames.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/data/ToyData.h"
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

struct FullRoom {
    FullRoom() {
        folder = fs::temp_directory_path() / ("bibbles_bench_main_room_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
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
        // BIBBLES_BENCH_SCREENSHOT=room.png shows the room that is timed.
        if (const char* shot = std::getenv("BIBBLES_BENCH_SCREENSHOT")) {
            engine::RenderSystem::CaptureScreenshot(shot);
            engine::Engine::Instance().RunFrame();
        }
    }
    ~FullRoom() {
        run.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    fs::path folder;
    std::unique_ptr<app::GameRun> run;
};

FullRoom& Room() {
    static FullRoom room;
    return room;
}

void BM_MainRoomFullUnpaintedFrame(benchmark::State& state) {
    if (!Room().run) return state.SkipWithError("the game did not start");
    engine::RenderSystem::SetAlwaysDraw(false);
    for (auto _ : state) engine::Engine::Instance().RunFrame();
    state.counters["adults"] = static_cast<double>(engine::FindObjectsOfType<AnimalBehaviour>().size());
}
BENCHMARK(BM_MainRoomFullUnpaintedFrame)->Unit(benchmark::kMicrosecond);

void BM_MainRoomFullPaintedFrame(benchmark::State& state) {
    if (!Room().run) return state.SkipWithError("the game did not start");
    engine::RenderSystem::SetAlwaysDraw(true);
    for (auto _ : state) engine::Engine::Instance().RunFrame();
    engine::RenderSystem::SetAlwaysDraw(false);
}
BENCHMARK(BM_MainRoomFullPaintedFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
