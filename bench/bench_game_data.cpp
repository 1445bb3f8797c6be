// The game's data layer: what one change or one first access costs on the main thread.
//
// BM_PlayerDataFirstAccess builds PlayerDataManager from a store holding a full set of
// clothes, make-up and unlock lists for all 40 kinds (every collection is parsed).
// BM_SaveCreatureRecord is one field setter of a creature record: JSON text, quote
// escaping and the store's write with its preferences mirror.
// BM_WriteClothingOfAllKinds writes the whole "AnimalClothes" map, as every clothing
// change does.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/PlayerDataManager.h"
#include "sdk/core/SavedData.h"

namespace {

namespace fs = std::filesystem;
using Wrenfield::SavedData;

class DataFolder {
    static constexpr const char* PREFIX = "bench-game-data-";

public:
    DataFolder()
        : base_(fs::temp_directory_path()), path_(engine::Files::CreateUniqueFolder(base_, PREFIX).value()) {
        engine::Log::SetStderrEnabled(false);
        engine::Application::SetDataPath(path_);
        engine::Preferences::Open(path_ / "prefs.json");
        SavedData::ResetForTests();
        SavedData::Init();
        PlayerDataManager::ResetForTests();
        AnimalDataManager::ResetForTests();
    }
    ~DataFolder() {
        PlayerDataManager::ResetForTests();
        AnimalDataManager::ResetForTests();
        SavedData::WaitForPendingSaves();
        SavedData::ResetForTests();
        engine::Preferences::Close();
        engine::Files::DeleteFolder(path_, base_);
    }

private:
    fs::path base_;
    fs::path path_;
};

void DressEveryKind() {
    auto& player = PlayerDataManager::Instance();
    for (BabyTypes kind : EnumValues<BabyTypes>()) {
        PlayerDataManager::ClothesMap clothes;
        clothes[ClothType::Hat] = "hat_" + EnumName(kind);
        clothes[ClothType::Shirt] = "shirt_" + EnumName(kind);
        clothes[ClothType::Shoes] = "shoes_" + EnumName(kind);
        clothes[ClothType::Glasses] = "glasses_" + EnumName(kind);
        player.SetAnimalClothing(kind, clothes, false);
        PlayerDataManager::FacePaintMap paint;
        paint[MakeUpType::Blush] = "blush_" + EnumName(kind);
        player.SetAnimalFacePaint(kind, paint);
        player.UnlockCloth(ClothType::Hat, "hat_" + EnumName(kind));
        player.SetAnimalAge(kind, static_cast<int>(kind));
    }
    player.SetAnimalClothing(BabyTypes::None, player.GetBabyClothing(BabyTypes::None), true);
}

void BM_PlayerDataFirstAccess(benchmark::State& state) {
    DataFolder folder;
    DressEveryKind();
    for (auto _ : state) {
        PlayerDataManager::ResetForTests();
        benchmark::DoNotOptimize(&PlayerDataManager::Instance());
    }
}
BENCHMARK(BM_PlayerDataFirstAccess);

void BM_SaveCreatureRecord(benchmark::State& state) {
    DataFolder folder;
    auto& animals = AnimalDataManager::Instance();
    animals.AddNewAnimalData(BabyTypes::fox, AnimalData(4, BabyTypes::fox, BabyLifeTypes::Egg));
    int taps = 0;
    for (auto _ : state) animals.SetTapToHatchCounter(BabyTypes::fox, ++taps);
}
BENCHMARK(BM_SaveCreatureRecord);

void BM_WriteClothingOfAllKinds(benchmark::State& state) {
    DataFolder folder;
    DressEveryKind();
    auto& player = PlayerDataManager::Instance();
    const PlayerDataManager::ClothesMap clothes = player.GetBabyClothing(BabyTypes::fox);
    for (auto _ : state) player.SetAnimalClothing(BabyTypes::fox, clothes, true);
}
BENCHMARK(BM_WriteClothingOfAllKinds);

}  // namespace
