// The merge game's arithmetic: steps to the goal, the next egg, camera size by aspect and
// how long a collapsing platform shakes.
#include <gtest/gtest.h>

#include <vector>

#include "game/minigames/merge/MergeRules.h"

namespace {

using B = BabyTypes;

TEST(MergeRulesTest, TotalStepsDoubleForEveryKindUpToTheGoal) {
    const std::vector<B> order{B::strawberry, B::scientist, B::pirate, B::farmer};
    const MergeSteps steps = MergeRules::TotalSteps(order, 3, 2.0f);
    EXPECT_FLOAT_EQ(steps.total, 15.0f);  // eight hatches and seven merges
    std::vector<std::pair<B, float>> perKind(steps.perKind.begin(), steps.perKind.end());
    EXPECT_EQ(perKind, (std::vector<std::pair<B, float>>{{B::strawberry, 1}, {B::scientist, 2}, {B::pirate, 4}, {B::farmer, 8}}));
    // The first level: two eggs and one merge.
    EXPECT_FLOAT_EQ(MergeRules::TotalSteps(order, 1, 2.0f).total, 3.0f);
    // A goal outside the order (index -1) is the first egg alone.
    EXPECT_FLOAT_EQ(MergeRules::TotalSteps(order, -1, 2.0f).total, 1.0f);
}

TEST(MergeRulesTest, NextEggIndexFollowsTheHighestAndLowestCreatures) {
    // m = 2: level 4 on the board allows eggs of index 1, but never above the lowest creature.
    EXPECT_EQ(MergeRules::NextAnimalIndex(2.0f, 3, 8, 4, std::nullopt), 1);
    EXPECT_EQ(MergeRules::NextAnimalIndex(2.0f, 3, 8, 4, 0), 0);
    EXPECT_EQ(MergeRules::NextAnimalIndex(2.0f, 3, 8, 6, 1), 1);
    EXPECT_EQ(MergeRules::NextAnimalIndex(2.0f, 3, 8, 1, 3), 0);
    // A modifier of 0 or less always gives the first kind.
    EXPECT_EQ(MergeRules::NextAnimalIndex(0.0f, 3, 8, 6, std::nullopt), 0);
}

TEST(MergeRulesTest, CameraSizeByAspect) {
    struct Case {
        float aspect;
        bool tutorial;
        float size;
    };
    for (const Case& c : {Case{1.65f, false, 6.3f}, Case{1.6f, false, 6.5f}, Case{1.2f, false, 7.0f}, Case{1.8f, false, 5.82f},
                          Case{1.65f, true, 5.3f}, Case{1.2f, true, 6.0f}}) {
        EXPECT_NEAR(MergeRules::CameraSize(c.aspect, 7.0f, c.tutorial), c.size, 1e-5f) << "aspect " << c.aspect;
    }
}

TEST(MergeRulesTest, ShakeLoopsNeverDivideByZero) {
    struct Case {
        int loops, maxCameraHeight, spawnHeight, count;
    };
    for (const Case& c : {Case{4, 20, 0, 4}, Case{4, 20, 10, 3}, Case{4, 20, 40, 3}, Case{0, 20, 0, -1}, Case{2, 20, 5, 3},
                          // the divisor comes out 0: loops above maxCameraHeight + 2, or no height at all
                          Case{30, 20, 0, 30}, Case{30, 20, 15, 30}, Case{4, 0, 0, 4}, Case{1, 0, 0, 3}}) {
        EXPECT_EQ(MergeRules::ShakeLoopsOnCollapse(c.loops, c.maxCameraHeight, c.spawnHeight), c.count)
            << c.loops << " loops, height " << c.maxCameraHeight << ", spawned at " << c.spawnHeight;
    }
}

TEST(MergeRulesTest, DataKeepsGoalsInTheOrder) {
    const nlohmann::json json = {
        {"animalsMergeOrder", {"strawberry", "scientist", "nobody", "moon"}},
        {"levelsData", {{{"animalType", "scientist"}, {"spawnedTypeModifier", 2}}, {{"animalType", "dragon"}}}},
        {"endlessModeData", {{"mergeComboCount", 4}}},
        {"maxCameraHeight", 20}};
    const MergeGameData data = MergeGameData::FromJson(json, "test");
    EXPECT_EQ(data.animalsMergeOrder, (std::vector<B>{B::strawberry, B::scientist, B::moon}));
    ASSERT_EQ(data.levelsData.size(), 2u);
    EXPECT_EQ(data.levelsData[0].animalType, B::scientist);
    EXPECT_EQ(data.levelsData[1].animalType, B::moon);  // not in the order: the last kind
    EXPECT_EQ(data.endlessModeData.MergeComboCount(), 4);
    EXPECT_FLOAT_EQ(data.endlessModeData.NextSpawnedTypeModifier(), 2.0f);
    EXPECT_EQ(data.AnimalsOrderIndexOf(B::dragon), -1);
}

}  // namespace
