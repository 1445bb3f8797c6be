// The saved-data store's main-thread costs and its file reader.
//
// BM_GenerateJson5000Pairs builds the file text of 5,000 pairs, as a save does on the
// main thread. BM_LoadAndParseFullFile reads and parses a 100,000-character file (the
// file set of a folder, as Init does). BM_SaveRequest is the whole main-thread part of
// SavedData::Save with 5,000 pairs: session values, file text, preferences copy and
// queueing; the writing happens on the save worker (BM_SaveTaskOnWorker, for scale).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "sdk/core/SavedData.h"

namespace {

namespace fs = std::filesystem;
using Wrenfield::SavedData;

// Keys and values shaped like the game's: enumeration names, counters, dates, JSON records.
SavedData::Dictionary MakePairs(int count) {
    SavedData::Dictionary pairs;
    for (int i = 0; i < count; ++i) {
        std::string value;
        switch (i % 4) {
            case 0: value = std::to_string(i * 37); break;
            case 1: value = "2026-12-20T13:35:24.0000000Z"; break;
            case 2: value = R"({\"kind\":12,\"stage\":3,\"name\":\"Bibble )" + std::to_string(i) + R"(\"})"; break;
            default: value = "Adult"; break;
        }
        pairs.emplace("PlayerData_Item_" + std::to_string(i), std::move(value));
    }
    return pairs;
}

class ScratchFolder {
public:
    ScratchFolder() : path_(fs::temp_directory_path() / ("bench-saved-data-" + std::to_string(::getpid()))) {
        fs::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

void BM_GenerateJson5000Pairs(benchmark::State& state) {
    const auto pairs = MakePairs(5000);
    std::size_t size = 0;
    for (auto _ : state) {
        std::string text;
        SavedData::GenerateJSON(pairs, text);
        size = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["chars"] = static_cast<double>(size);
}
BENCHMARK(BM_GenerateJson5000Pairs)->Unit(benchmark::kMicrosecond);

void BM_LoadAndParseFullFile(benchmark::State& state) {
    ScratchFolder folder;
    // As many pairs as fit into the fixed length, so the whole file is content.
    SavedData::Dictionary pairs;
    std::string text;
    for (int count = 100; ; count += 20) {
        std::string candidate;
        SavedData::GenerateJSON(MakePairs(count), candidate);
        if (candidate.size() >= SavedData::FILE_LENGTH - 100) break;
        pairs = MakePairs(count);
        text = std::move(candidate);
    }
    SavedData::AddPadding(text);
    engine::Files::WriteText(folder.Path() / SavedData::SAVED_DATA_FILE, text);
    std::size_t loaded = 0;
    for (auto _ : state) {
        const auto record = SavedData::GetSavedData(folder.Path());
        loaded = record.pairs ? record.pairs->size() : 0;
        benchmark::DoNotOptimize(loaded);
    }
    state.counters["pairs"] = static_cast<double>(loaded);
    state.counters["chars"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadAndParseFullFile)->Unit(benchmark::kMicrosecond);

void BM_SaveRequest(benchmark::State& state) {
    ScratchFolder folder;
    engine::LogCapture quiet(engine::LogCapture::Quiet);
    engine::Application::SetDataPath(folder.Path());
    engine::Preferences::Open(folder.Path() / "prefs.json");
    SavedData::ResetForTests();
    SavedData::Init();
    for (const auto& [key, value] : MakePairs(5000)) SavedData::SetString(key, value);
    SavedData::WaitForPendingSaves();
    for (auto _ : state) {
        SavedData::SetString("PlayerData_Coins", "120");
        benchmark::DoNotOptimize(SavedData::Save());
        state.PauseTiming();
        SavedData::WaitForPendingSaves();
        state.ResumeTiming();
    }
    SavedData::ResetForTests();
    engine::Preferences::Close();
}
BENCHMARK(BM_SaveRequest)->Unit(benchmark::kMicrosecond)->Iterations(50);

void BM_SaveTaskOnWorker(benchmark::State& state) {
    ScratchFolder folder;
    engine::LogCapture quiet(engine::LogCapture::Quiet);
    engine::Application::SetDataPath(folder.Path());
    engine::Preferences::Open(folder.Path() / "prefs.json");
    const auto pairs = MakePairs(5000);
    for (auto _ : state) {
        std::string text;
        SavedData::GenerateJSON(pairs, text);
        SavedData::SaveToFile(std::move(text));
        SavedData::WaitForPendingSaves();
    }
    engine::Preferences::Close();
}
BENCHMARK(BM_SaveTaskOnWorker)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
