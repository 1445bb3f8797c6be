// The saved-data store's main-thread costs and its file reader.
//
// BM_GenerateJson/N builds the file text of N pairs from the store's entry list, as a
// save does on the main thread; per_pair should stay flat from 1,000 to 50,000.
// BM_GenerateJsonFromMap does the same from a plain dictionary. BM_LoadAndParseFullFile reads and
// parses a 100,000-character file (the file set of a folder, as Init does). BM_Save/N is
// the whole main-thread part of SavedData::Save on the live store of N pairs: session
// values, file text, preferences hand-over and queueing. BM_SaveWriteOffFrameThread
// times Save() against the moment its file is on disk: the gap is the write, done by the
// save worker while the frame goes on. BM_SaveTaskOnWorker is the write itself, for scale.
#include <benchmark/benchmark.h>

#include <chrono>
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
    static constexpr const char* PREFIX = "bench-saved-data-";

public:
    ScratchFolder()
        : base_(fs::temp_directory_path()), path_(engine::Files::CreateUniqueFolder(base_, PREFIX).value()) {}
    ~ScratchFolder() { engine::Files::DeleteFolder(path_, base_); }
    const fs::path& Path() const { return path_; }

private:
    fs::path base_;
    fs::path path_;
};

// The store's own path: its entries listed in key order, as Save() walks them.
void BM_GenerateJson(benchmark::State& state) {
    const auto pairs = MakePairs(static_cast<int>(state.range(0)));
    SavedData::Entries entries;
    for (const auto& entry : pairs) entries.push_back(&entry);
    std::size_t size = 0;
    std::string text;
    for (auto _ : state) {
        text.clear();  // the save path reuses one buffer
        SavedData::GenerateEntriesJSON(entries, text);
        size = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["chars"] = static_cast<double>(size);
    state.counters["per_pair"] = benchmark::Counter(static_cast<double>(pairs.size()),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}
BENCHMARK(BM_GenerateJson)->Arg(1000)->Arg(5000)->Arg(20000)->Arg(50000)->Unit(benchmark::kMicrosecond);

// Any dictionary (an export, a save of given pairs): the tree is walked first.
void BM_GenerateJsonFromMap(benchmark::State& state) {
    const auto pairs = MakePairs(static_cast<int>(state.range(0)));
    std::string text;
    for (auto _ : state) {
        text.clear();
        SavedData::GenerateJSON(pairs, text);
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["per_pair"] = benchmark::Counter(static_cast<double>(pairs.size()),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}
BENCHMARK(BM_GenerateJsonFromMap)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond);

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

// A live store of `count` pairs in a fresh folder, as the game holds it after Init.
class LiveStore {
public:
    explicit LiveStore(int count) : quiet_(engine::LogCapture::Quiet) {
        engine::Application::SetDataPath(folder_.Path());
        engine::Preferences::Open(folder_.Path() / "prefs.json");
        SavedData::ResetForTests();
        SavedData::Init();
        for (const auto& [key, value] : MakePairs(count)) SavedData::SetString(key, value);
        SavedData::WaitForPendingSaves();
    }
    ~LiveStore() {
        SavedData::ResetForTests();
        engine::Preferences::Close();
    }

private:
    ScratchFolder folder_;
    engine::LogCapture quiet_;
};

void BM_Save(benchmark::State& state) {
    LiveStore store(static_cast<int>(state.range(0)));
    int coins = 0;
    for (auto _ : state) {
        SavedData::SetInt("PlayerData_Coins", ++coins);
        benchmark::DoNotOptimize(SavedData::Save());
        state.PauseTiming();
        SavedData::WaitForPendingSaves();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Save)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond)->Iterations(50);

void BM_SaveWriteOffFrameThread(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    LiveStore store(static_cast<int>(state.range(0)));
    int coins = 0;
    double onDiskAfter = 0.0;
    for (auto _ : state) {
        SavedData::SetInt("PlayerData_Coins", ++coins);
        const auto start = Clock::now();
        benchmark::DoNotOptimize(SavedData::Save());
        const auto returned = Clock::now();
        const bool stillWriting = SavedData::PendingSaveCount() > 0;
        SavedData::WaitForPendingSaves();
        const auto written = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(returned - start).count());
        onDiskAfter += std::chrono::duration<double>(written - start).count();
        if (!stillWriting) state.SkipWithError("the write was done before Save() returned");
    }
    // Iteration time is the frame thread's share; on_disk_after the time until the file
    // set is written.
    state.counters["on_disk_after"] =
        benchmark::Counter(onDiskAfter, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SaveWriteOffFrameThread)->Arg(5000)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(30);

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
