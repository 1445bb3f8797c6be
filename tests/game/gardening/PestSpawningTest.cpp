/*
 * Checks how many pests a time away is worth and how a weighted draw picks a kind while each kind
 * may have a cap. The draws and the batch run without a scene: living counts come from a callback
 * over a local map, which a test changes between draws. LogLines listens only while it lives, so
 * where it is declared decides which messages a test counts.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/gardening/pests/PestsController.h"
#include "game/gardening/pests/WeightedPestsList.h"

namespace {

using Gardening::Pests::PestSpawnCondition;
using Gardening::Pests::PestTypes;
using Gardening::Pests::WeightedPestsList;

// Collects the log lines written while it lives.
struct LogLines {
    // The callback holds this object's address, so the destructor must unsubscribe before the
    // vectors go. The members are already built when this body runs, so a message can be stored at
    // once.
    LogLines() {
        id = engine::Log::Subscribe([this](const std::string& message, const std::string&, engine::LogType type) {
            (type == engine::LogType::Error ? errors : infos).emplace_back(message);
        });
    }
    ~LogLines() { engine::Log::Unsubscribe(id); }
    std::vector<std::string> infos, errors;
    std::uint64_t id = 0;
};

TEST(PestSpawningTest, TimeAwayGivesItsCountAndLogsIt) {
    const struct {
        double minutes;
        // Ten minutes still gives nothing and 10.5 gives 5, so the first pests need more than ten
        // minutes.
        int count;
    } cases[] = {{0, 0}, {10, 0}, {10.5, 5}, {100, 8}, {1440, 50}, {2880, 95}};
    for (const auto& c : cases) {
        LogLines log;
        EXPECT_EQ(Gardening::Pests::PestsController::PestsForTimeAway(c.minutes), c.count) << c.minutes;
        ASSERT_EQ(log.infos.size(), 1u);
        std::ostringstream expected;
        expected << "Minutes away: " << c.minutes << ". Pests to spawn: " << c.count;
        EXPECT_EQ(log.infos[0], expected.str());
    }
}

TEST(PestSpawningTest, ACappedKindPassesTheDrawToTheNextHeavierKindUnderItsCap) {
    // Sorted, the weights are 1, 3 and 5 with a sum of 9, so a draw of 0.5 lands on Fly and the
    // top draw of 9 on Snail.
    const WeightedPestsList list({{PestTypes::Snail, 5.0f, 1}, {PestTypes::Fly, 1.0f, 2}, {PestTypes::Grass1, 3.0f, 0}});
    ASSERT_EQ(list.Conditions()[0].pestType, PestTypes::Fly);  // ascending weight
    EXPECT_FLOAT_EQ(list.TotalWeight(), 9.0f);
    std::map<PestTypes, int> living;
    // Reads the map by reference, so a change to living counts in the next draw; a kind not yet in
    // the map reads as 0.
    auto count = [&](PestTypes t) { return living[t]; };

    EXPECT_EQ(list.TryGetTargetPestType(0.5f, count), PestTypes::Fly);
    living[PestTypes::Fly] = 2;
    EXPECT_EQ(list.TryGetTargetPestType(0.5f, count), PestTypes::Grass1);
    EXPECT_EQ(list.TryGetTargetPestType(9.0f, count), PestTypes::Snail);
    living[PestTypes::Snail] = 1;
    // Declared after the draws that succeed, so it counts only the error of the failing one.
    // Grass1 is still free, yet the draw does not turn back to a lighter kind.
    LogLines log;
    EXPECT_EQ(list.TryGetTargetPestType(9.0f, count), std::nullopt);  // nothing heavier left
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_FALSE(list.EveryKindAtItsCap(count));  // Grass1 has no cap

    LogLines empty;
    EXPECT_EQ(WeightedPestsList().TryGetTargetPestType(0.0f, count), std::nullopt);
    ASSERT_EQ(empty.errors.size(), 1u);
    EXPECT_EQ(empty.errors[0], "Check the weighted pests list. The total weight is 0.");
}

TEST(PestSpawningTest, AYearAwayEndsTheBatchOnceEveryKindIsAtItsCap) {
    const WeightedPestsList list({{PestTypes::Fly, 1.0f, 2}, {PestTypes::Snail, 2.0f, 3}});
    std::map<PestTypes, int> living;
    auto count = [&](PestTypes t) { return living[t]; };
    int spawned = 0;
    LogLines log;
    // Drawing 0 each time gives Fly until its cap of 2, then Snail up to 3. The batch therefore
    // ends after 2 + 3 = 5 tries, whatever count the year asks for.
    const int tried = Gardening::Pests::SpawnPestsBatch(Gardening::Pests::PestsController::PestsForTimeAway(525600.0), list, count, [&] {
        // What one spawn does: the kind drawn comes to life.
        if (auto kind = list.TryGetTargetPestType(0.0f, count)) {
            ++living[*kind];
            ++spawned;
        }
    });
    EXPECT_EQ(spawned, 5);
    EXPECT_EQ(tried, 5);
    EXPECT_EQ(log.errors.size(), 1u);  // one line for the batch, not one per draw
}

TEST(PestSpawningTest, TheGamesListCapsEveryKindAndBadEntriesAreSkipped) {
    engine::Resources::SetRoot({});
    const WeightedPestsList& list = WeightedPestsList::Default();
    EXPECT_EQ(list.Conditions().size(), 16u);
    // A cap of 0 means no cap, and a single such kind would keep a batch from ending early.
    for (const PestSpawnCondition& c : list.Conditions()) EXPECT_GT(c.maxSpawnCount, 0) << EnumName(c.pestType);

    // An unknown kind and a negative weight are each dropped alone; the valid Snail after them is
    // still read.
    const auto read = WeightedPestsList::FromJson(nlohmann::json::parse(
        R"({"weightedPestsList": [{"pestType": "Dragon", "weight": 1}, {"pestType": "Fly", "weight": -1},
                                   {"pestType": "Snail", "weight": 2, "maxSpawnCount": 4}]})"));
    ASSERT_EQ(read.Conditions().size(), 1u);
    EXPECT_EQ(read.Conditions()[0].pestType, PestTypes::Snail);
}

}  // namespace
