// A played session killed with SIGKILL at seeded moments loses nothing: the coins,
// creatures and unlocks the saved-data files held at the kill are still there after the
// game starts again from them and plays on. (Per-run counters and timers may move.)
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Random.h"
#include "tests/app/ProcessRun.h"
#include "tests/support/TempFolder.h"

namespace app_test {
namespace {

namespace fs = std::filesystem;
using SavedPairs = std::map<std::string, std::string>;

// The session that is killed: the whole game played from a fresh install.
constexpr const char* SESSION_SCRIPT = "tests/scenarios/whole_game_session.script";
constexpr int KILL_POINTS = 20;
constexpr int AT_ONCE = 10;

std::vector<std::string> SessionArgs(const fs::path& dir, const std::string& script, const char* now) {
    return {"--headless", "--fixed-dt", "0.016667", "--now", now, "--seed", "1", "--frames", "108000",
            "--data-dir", (dir / "data").string(), "--prefs", (dir / "prefs.json").string(), "--script",
            fs::absolute(script).string()};
}

// The pairs of one saved-data file; nullopt when it is missing or does not parse.
std::optional<SavedPairs> ReadPairs(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (!json.is_object() || !json.contains("pairs") || !json["pairs"].is_array()) return std::nullopt;
    SavedPairs pairs;
    for (const auto& pair : json["pairs"]) {
        if (pair.contains("k") && pair.contains("v") && pair["k"].is_string() && pair["v"].is_string()) {
            pairs[pair["k"].get<std::string>()] = pair["v"].get<std::string>();
        }
    }
    return pairs;
}

// What a restart starts from: the main file, else its backup (the game's own order).
std::optional<SavedPairs> SavedAtKill(const fs::path& data) {
    if (auto pairs = ReadPairs(data / "saved_data.json")) return pairs;
    return ReadPairs(data / "saved_data_backup.json");
}

bool IsCreatureRecord(const std::string& value) { return value.find("\"SpawnId\"") != std::string::npos; }

std::optional<long long> Number(const SavedPairs& pairs, const std::string& key) {
    const auto it = pairs.find(key);
    if (it == pairs.end()) return std::nullopt;
    char* end = nullptr;
    const long long n = std::strtoll(it->second.c_str(), &end, 10);
    if (end == it->second.c_str()) return std::nullopt;
    return n;
}

// The lost things, one line each; empty when nothing saved before the kill is gone.
std::string Losses(const SavedPairs& before, const SavedPairs& after) {
    std::string lost;
    for (const auto& [key, value] : before) {
        const bool creature = IsCreatureRecord(value);
        const bool unlock = key.find("Unlocked") != std::string::npos && value != "0";
        if (!creature && !unlock) continue;  // counters and timers may move on a restart
        const auto it = after.find(key);
        if (it == after.end()) {
            lost += "  '" + key + "' is gone\n";
            continue;
        }
        if (creature) {
            const auto was = nlohmann::json::parse(value, nullptr, false);
            const auto now = nlohmann::json::parse(it->second, nullptr, false);
            if (!now.is_object() || was.value("SpawnId", -1) != now.value("SpawnId", -2) ||
                was.value("Type", -1) != now.value("Type", -2)) {
                lost += "  creature '" + key + "' changed from " + value + " to " + it->second + "\n";
            }
        } else if (it->second != value) {
            lost += "  unlock '" + key + "' went from " + value + " to " + it->second + "\n";
        }
    }
    // Counts that only grow: the coins and the next creature id.
    for (const char* key : {"Coins", "AnimalId"}) {
        const auto was = Number(before, key);
        const auto now = Number(after, key);
        if (was && (!now || *now < *was)) {
            lost += std::string("  ") + key + " went from " + std::to_string(*was) + " to " +
                    (now ? std::to_string(*now) : std::string("nothing")) + "\n";
        }
    }
    return lost;
}

// The test's folder goes at the end, however the test ends; after a failure it stays for a
// look at the runs' logs and data (its place is printed).
struct FolderOfTheTest {
    ~FolderOfTheTest() {
        if (::testing::Test::HasFailure()) {
            std::fprintf(stderr, "the runs' folders are kept in %s\n", folder.Path().c_str());
            folder.Keep();
        }
    }
    testing_support::TempFolder folder;
};

struct Killed {
    fs::path dir;
    double atSeconds = 0.0;
    std::optional<SavedPairs> saved;
};

TEST(KillAnywhereRunTest, ASessionKilledAtTwentySeededMomentsLosesNothingSavedBeforeTheKill) {
    FolderOfTheTest folder;
    const fs::path& root = folder.folder.Path();
    fs::create_directories(root / "whole");

    // The whole session once, for its length; it must pass on its own.
    const auto start = std::chrono::steady_clock::now();
    ProcessRun whole = StartBibbles(SessionArgs(root / "whole", SESSION_SCRIPT, "2026-12-20T09:00:00Z"),
                                    root / "whole" / "run.log");
    ASSERT_EQ(whole.Wait(240.0), 0) << whole.Output();
    const double length = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // The kill points: seeded fractions of the session's length.
    engine::Rng rng(20261227);
    std::vector<Killed> kills;
    for (int i = 0; i < KILL_POINTS; ++i) {
        kills.push_back({root / ("kill" + std::to_string(i)), length * (0.02 + 0.96 * rng.Value()), std::nullopt});
    }
    // Batched by moment, early with early, so a batch lasts about as long as its own kills
    // and not as long as the latest one of the whole list.
    std::sort(kills.begin(), kills.end(), [](const Killed& a, const Killed& b) { return a.atSeconds < b.atSeconds; });

    const std::string restartScript = (root / "restart.script").string();
    // A run killed while the developer console was open starts with it open again (it stays
    // on until closed), so the restart first closes it blind: a tap on its input line and
    // "close" do nothing on the bare start menu.
    // Play leads to the room the player was last in, the main room or the second room.
    std::ofstream(restartScript) << "9 tap 215 33\n9.2 text close\n9.4 key return\n"
                                    "10.5 tap-object PlayButton\n11 wait-log Room scene:\n13 quit\n";

    for (std::size_t first = 0; first < kills.size(); first += AT_ONCE) {
        const std::size_t last = std::min(kills.size(), first + AT_ONCE);
        std::vector<ProcessRun> runs;
        const auto batchStart = std::chrono::steady_clock::now();
        for (std::size_t i = first; i < last; ++i) {
            fs::create_directories(kills[i].dir);
            runs.push_back(StartBibbles(SessionArgs(kills[i].dir, SESSION_SCRIPT, "2026-12-20T09:00:00Z"),
                                        kills[i].dir / "run.log"));
        }
        // Each is killed at its moment, counted from the batch's start (the list is in
        // order of moments).
        for (std::size_t i = first; i < last; ++i) {
            std::this_thread::sleep_until(batchStart + std::chrono::duration<double>(kills[i].atSeconds));
            runs[i - first].Signal(SIGKILL);
            runs[i - first].Wait(10.0);
            kills[i].saved = SavedAtKill(kills[i].dir / "data");
        }
        // Each starts again from what it left, an hour later, and plays on into its room.
        std::vector<ProcessRun> restarts;
        for (std::size_t i = first; i < last; ++i) {
            std::vector<std::string> args = SessionArgs(kills[i].dir, restartScript, "2026-12-20T10:00:00Z");
            restarts.push_back(StartBibbles(args, kills[i].dir / "restart.log"));
        }
        for (std::size_t i = first; i < last; ++i) {
            ProcessRun& restart = restarts[i - first];
            SCOPED_TRACE("killed after " + std::to_string(kills[i].atSeconds) + " s: " + kills[i].dir.string());
            ASSERT_EQ(restart.Wait(120.0), 0) << restart.Output();
            if (!kills[i].saved) continue;  // killed before the first save: nothing to keep
            const auto after = ReadPairs(kills[i].dir / "data" / "saved_data.json");
            ASSERT_TRUE(after) << "the restarted game left no readable saved data";
            EXPECT_EQ(Losses(*kills[i].saved, *after), "");
        }
    }
}

}  // namespace
}  // namespace app_test
