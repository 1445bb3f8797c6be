// Two runs of the real game on one data folder: the first plays from a new player's start
// until the first egg has grown up and quits; the second taps Play and finds the adult
// where the first left it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "engine/resources/Resources.h"
#include "tests/app/ProcessRun.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// The value of a key of the saved-data file, or "<absent>".
std::string Saved(const fs::path& file, const std::string& key) {
    const nlohmann::json data = ReadJson(file);
    for (const auto& pair : data["pairs"]) {
        if (pair["k"] == key) return pair["v"].get<std::string>();
    }
    return "<absent>";
}

void SetSaved(const fs::path& file, const std::string& key, const std::string& value) {
    nlohmann::json data = ReadJson(file);
    for (auto& pair : data["pairs"]) {
        if (pair["k"] == key) pair["v"] = value;
    }
    std::ofstream(file) << data.dump(1, '\t');
}

int Play(const fs::path& dir, const std::string& now, const fs::path& script, const std::string& log) {
    app_test::ProcessRun run = app_test::StartBibbles(
        {"--headless", "--fixed-dt", "0.016667", "--now", now, "--seed", "1", "--frames", "36000", "--data-dir",
         (dir / "data").string(), "--prefs", (dir / "prefs.json").string(), "--script", script.string()},
        dir / log);
    return run.Wait(240.0);
}

TEST(AdultReturnsRunTest, ASecondRunShowsTheGrownAdultWhereTheFirstSavedIt) {
    testing_support::TempFolder dir;
    // The first egg's scenario, without its pictures (they would land in this process's
    // folder) and the pixel checks that need them.
    const fs::path firstRun = dir.Path() / "first.script";
    {
        std::ifstream in(engine::Resources::SourceTree() / "tests/scenarios/first_egg_hatches.script");
        std::ofstream out(firstRun);
        for (std::string line; std::getline(in, line);) {
            if (line.find(" screenshot ") == std::string::npos && line.find(" expect-pixel ") == std::string::npos) {
                out << line << "\n";
            }
        }
    }
    ASSERT_EQ(Play(dir.Path(), "2026-12-20T09:00:00Z", firstRun, "first.txt"), 0);
    const fs::path saved = dir.Path() / "data/saved_data.json";
    EXPECT_TRUE(std::regex_match(Saved(saved, "strawberryx"), std::regex("-?[0-9]+\\.[0-9]{2}")))
        << Saved(saved, "strawberryx");
    EXPECT_EQ(Saved(saved, "strawberryRoomID"), "0");
    EXPECT_EQ(Saved(saved, "gameLaunched"), "<absent>");  // a platform preference only
    EXPECT_EQ(ReadJson(dir.Path() / "prefs.json").value("gameLaunched", ""), "1");

    // Between the runs the adult is said to have stood elsewhere: the second run must place
    // it there, and save that place again as it quits.
    SetSaved(saved, "strawberryx", "1.25");
    // No time away either: offline trash would take draws from the seeded random source
    // and set the adult walking before the run quits.
    SetSaved(saved, "LastTime", "2026-12-20T11:00:00.0000000+00:00");
    const fs::path secondRun = dir.Path() / "second.script";
    std::ofstream(secondRun) << "8.5 tap-object PlayButton\n13 expect-scene MainRoom\n14 expect-object AnimalAdult\n"
                                "14.5 quit\n";
    ASSERT_EQ(Play(dir.Path(), "2026-12-20T11:00:00Z", secondRun, "second.txt"), 0);
    EXPECT_EQ(Saved(saved, "strawberryx"), "1.25");
    EXPECT_EQ(Saved(saved, "strawberryRoomID"), "0");
    EXPECT_EQ(ReadJson(dir.Path() / "prefs.json").value("gameLaunched", ""), "1");
}

}  // namespace
