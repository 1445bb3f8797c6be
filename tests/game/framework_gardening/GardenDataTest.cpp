/*
 * Checks what the garden's data layer writes to the saved store and what it makes of stored text
 * when reading it back. Values go in through the static manager and are compared with the raw text
 * under their keys, so these tests fix the save format: a renamed key or a changed number would
 * cut players off from existing saves. The manager keeps state between calls, such as the pest
 * list, so the fixture resets it around each test and pins the clock to a fixed local time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "game/framework/SavedDataHelper.h"
#include "game/framework/gardening/GardeningDataManager.h"
#include "tests/game/framework/DataLayerFixture.h"

using namespace Gardening;
using Plants::GardeningPlantType;
using Plants::PlantSpotSaveData;
using Pests::PestSaveData;
using Pests::PestTypes;
using Wrenfield::SavedData;
using Garden = GardeningDataManager;

namespace {

class GardenDataTest : public data_layer_test::DataLayerTest {
protected:
    void SetUp() override {
        DataLayerTest::SetUp();
        Garden::ResetForTests();
        // A fixed time makes the stored date texts predictable. Tests move it on by hand with
        // Advance.
        engine::Clock::SetNow(engine::DateTime(2026, 12, 20, 13, 35, 24, engine::DateTimeKind::Local));
    }
    void TearDown() override {
        // The manager is reset before the base fixture takes down what lies beneath it, the
        // reverse of the order in SetUp.
        Garden::ResetForTests();
        DataLayerTest::TearDown();
    }
};

TEST_F(GardenDataTest, AFreshInstallReadsEmptyDefaults) {
    for (int spot = 0; spot < Garden::GARDENING_SPOTS_COUNT; ++spot) {
        const PlantSpotSaveData data = Garden::LoadGardeningSpot(spot);
        EXPECT_EQ(data.type, GardeningPlantType::none);
        // A missing record gives a hole scale of 1, not 0, so an untouched spot has its full size.
        EXPECT_EQ(data.holeScale, 1.0f);
    }
    EXPECT_TRUE(Garden::LoadGardeningBasketContents().empty());
    EXPECT_EQ(Garden::LoadGardeningBasketAvailableYieldHolderIndex(), 0);
    EXPECT_EQ(Garden::GetGardeningTier(), 0);
    EXPECT_EQ(Garden::GardeningVisitCount(), 0);
    // The first-time flag reads false on an empty store even though the visit count is 0, so it
    // cannot be used to detect a new install.
    EXPECT_FALSE(Garden::IsFirstTimeInGardening());
    EXPECT_TRUE(Garden::GetPestSaveData().empty());
}

TEST_F(GardenDataTest, KeysCarryTheValueNamesWithoutSeparators) {
    Garden::SetHasPlantedSeed(GardeningPlantType::carrot, true);
    Garden::SetHasHarvestedPlant(GardeningPlantType::banana, true);
    Garden::RegisterFeedingItemMade(Recipes::RecipeName::CarrotCake);
    Garden::SetIsFeedingItemNew("Soup", true);
    Garden::SetGardeningTier(2);
    EXPECT_EQ(Stored("SeedPlanted_carrot"), "1");
    EXPECT_EQ(Stored("PlantHarvested_banana"), "1");
    EXPECT_EQ(Stored("FeedingItemDone_CarrotCake"), "1");
    // This key has no underscore between prefix and name, while the tier's key ends in one with
    // nothing after it. Both must stay exactly so for older saves to be found.
    EXPECT_EQ(Stored("NewFeedingItemSoup"), "1");
    EXPECT_EQ(Stored("GardeningTier_"), "2");
    EXPECT_TRUE(Garden::HasFeedingItemBeenMadeOnce(Recipes::RecipeName::CarrotCake));
    EXPECT_FALSE(Garden::GetHasPlantedSeed(GardeningPlantType::corn));
}

TEST_F(GardenDataTest, PlantStockNeverGoesBelowZero) {
    Garden::ChangePlantAmount(GardeningPlantType::carrot, 3);
    Garden::ChangePlantAmount(GardeningPlantType::carrot, -5);
    // 3 - 5 would be -2; the stored amount stops at 0.
    EXPECT_EQ(Stored("GardeningPlantAmount_carrot"), "0");
}

TEST_F(GardenDataTest, TheLastVisitIsReadOnceInTheGeneralForm) {
    // The general form has whole seconds only, so the extra 600 ms are cut off, not rounded up to
    // 25.
    Garden::SetLastVisitTime(engine::Clock::Now().AddMilliseconds(600));
    EXPECT_EQ(Stored("GardenLastTimeVisited"), "12/20/2026 13:35:24");
    engine::Clock::Advance(engine::TimeSpan::FromMinutes(10));

    EXPECT_EQ(engine::text::FormatGeneral(Garden::GetLastVisitTime()), "12/20/2026 13:35:24");
    // Reading the visit time also removes the key, so a second read finds nothing and gives the
    // current time, by now ten minutes later.
    EXPECT_FALSE(SavedData::HasKey("GardenLastTimeVisited"));
    EXPECT_EQ(Garden::GetLastVisitTime(), engine::Clock::Now());

    // Text that is not a date: the current time, a warning naming the key, the text kept.
    SavedData::SetString("GardenLastTimeVisited", "yesterday");
    EXPECT_EQ(Garden::GetLastVisitTime(), engine::Clock::Now());
    EXPECT_TRUE(log_.ContainsFragment(engine::LogType::Warning, "GardenLastTimeVisited"));
    // Only a successful read removes the key. Text that cannot be parsed stays where it is.
    EXPECT_EQ(Stored("GardenLastTimeVisited"), "yesterday");
}

TEST_F(GardenDataTest, ASpotKeepsItsPlantAndKnowsWhenItIsReady) {
    PlantSpotSaveData spot;
    spot.type = GardeningPlantType::carrot;
    spot.startTime = engine::Clock::Now();
    spot.secondsRequired = 600;
    spot.holeScale = 0.8f;
    Garden::SaveGardeningSpot(1, spot);
    // The date up to its seven decimals is 27 characters long, and substr(27) takes what follows,
    // the zone offset, from the machine running the test. IsReadyToHarvest is written along with
    // the fields, although it follows from the start time and the duration.
    EXPECT_EQ(StoredJson("GardeningSpot_1"),
              R"({"type":3,"startTime":"2026-12-20T13:35:24.0000000)" +
                  engine::text::FormatRoundTrip(engine::Clock::Now()).substr(27) +
                  R"(","secondsRequired":600,"isSpedUp":false,"isDouble":false,"holeScale":0.8,"IsReadyToHarvest":false})");

    engine::Clock::Advance(engine::TimeSpan::FromSeconds(599));
    // One second short of the 600. The limit itself counts as ready, as the next step shows.
    EXPECT_FALSE(Garden::LoadGardeningSpot(1).IsReadyToHarvest());
    engine::Clock::Advance(engine::TimeSpan::FromSeconds(1));
    const PlantSpotSaveData loaded = Garden::LoadGardeningSpot(1);
    EXPECT_TRUE(loaded.IsReadyToHarvest());
    EXPECT_EQ(loaded.holeScale, 0.8f);

    Garden::ClearGardeningSpot(1);
    EXPECT_EQ(Garden::LoadGardeningSpot(1).type, GardeningPlantType::none);
}

TEST_F(GardenDataTest, ARecordThatDoesNotReadGivesANewOneAndKeepsTheText) {
    SavedData::SetJSON("GardeningSpot_2", R"({"type":3,"startTime":"last week"})");
    SavedData::SetJSON("GardeningBasketContents", "[1,");
    // One bad field spoils the whole record: the type 3 in the text could be read, yet the spot
    // comes back as none and not as a half-filled plant.
    EXPECT_EQ(Garden::LoadGardeningSpot(2).type, GardeningPlantType::none);
    EXPECT_TRUE(Garden::LoadGardeningBasketContents().empty());
    EXPECT_TRUE(log_.ContainsFragment(engine::LogType::Warning, "GardeningSpot_2"));
    EXPECT_TRUE(log_.ContainsFragment(engine::LogType::Warning, "GardeningBasketContents"));
    EXPECT_EQ(StoredJson("GardeningBasketContents"), "[1,");
}

TEST_F(GardenDataTest, PestsAreNumberedOnLoadAndPairedByTheirId) {
    SavedData::SetJSON("PestSaveData", R"({"PestSaveData":[{"Type":2,"GS":1,"GP":0.5,"Pos":null},)"
                                       R"({"Type":0,"GS":3,"GP":0,"Pos":{"x":1,"y":2,"z":0}}]})");
    // This reference is to the manager's live list, so the later checks see each update and
    // removal without fetching it again.
    const auto& pests = Garden::GetPestSaveData();
    ASSERT_EQ(pests.size(), 2u);
    // The stored text has no ids; they are given out by position on load, starting at 0.
    EXPECT_EQ(pests[0].ID, 0);
    EXPECT_EQ(pests[1].ID, 1);
    EXPECT_EQ(pests[1].Pos->y, 2.0f);

    // A copy keeps its id of 0, and it is this id, not the type or position, that tells the update
    // which entry to replace.
    PestSaveData snail = pests[0];
    snail.GS = 2;
    Garden::UpdatePestSaveData(snail);  // in place
    PestSaveData weed(PestTypes::SpikyWeed02);
    // A new pest takes the next free number after the loaded ones. Built before the load, it could
    // not know which ids were in use.
    EXPECT_EQ(weed.ID, 2);
    Garden::UpdatePestSaveData(weed);  // appended
    ASSERT_EQ(pests.size(), 3u);
    EXPECT_EQ(pests[0].GS, 2);
    EXPECT_EQ(pests[2].Type, PestTypes::SpikyWeed02);
    EXPECT_EQ(StoredJson("PestSaveData").find("\"GS\":2"), std::string::npos);  // memory only

    // Removal writes the whole list even when the id is unknown, so this call also brings the two
    // earlier updates into the store.
    Garden::RemovePestSaveData(99);  // not mapped: nothing removed, still saved
    EXPECT_EQ(pests.size(), 3u);
    EXPECT_EQ(StoredJson("PestSaveData"),
              R"({"PestSaveData":[{"Type":2,"GS":2,"GP":0.5,"Pos":null},{"Type":0,"GS":3,"GP":0.0,)"
              R"("Pos":{"x":1.0,"y":2.0,"z":0.0}},{"Type":12,"GS":1,"GP":0.0,"Pos":null}]})");
    Garden::RemovePestSaveData(1);
    ASSERT_EQ(pests.size(), 2u);
    // The remaining pests keep their ids and are not renumbered, so from here on an id is no
    // longer an index into the list.
    EXPECT_EQ(pests[1].ID, 2);
}

TEST_F(GardenDataTest, SavedDataHelperFlagsAndDates) {
    SavedDataHelper::SetBool("Flag", true);
    EXPECT_EQ(Stored("Flag"), "1");
    const std::vector<std::pair<std::string, bool>> stored = {{"5", true}, {"1", true}, {"0", false}, {"-1", false}};
    for (const auto& [text, expected] : stored) {
        SavedData::SetString("Flag", text);
        // The default passed in is the opposite of the expected value, so a call that merely fell
        // back to it would fail. The four cases show that a number above zero is true, and zero or
        // below is false.
        EXPECT_EQ(SavedDataHelper::GetBool("Flag", !expected), expected) << text;
    }
    const std::string utc = SavedDataHelper::DateToString(engine::DateTime(2026, 12, 20, 9, 0, 0, engine::DateTimeKind::Utc));
    EXPECT_EQ(utc, "2026-12-20T09:00:00.0000000Z");
}

}  // namespace
