/*
 * Pins how bed seats are built, loaded, searched and saved by the one BedDataManager on top of the
 * SavedData store. A test either plants JSON under a bed's key or edits the live seats behind
 * GetBedData, calls the manager, and then compares the seats in memory with the stored text.
 * Planted records go in before the first Beds() call, because the fixture has just dropped the
 * managers and they load on first access.
 */
#include "game/framework/BedDataManager.h"

#include <gtest/gtest.h>

#include "game/framework/SavedDataHelper.h"
#include "tests/game/framework/DataLayerFixture.h"

namespace data_layer_test {
namespace {

using Wrenfield::SavedData;

class BedDataManagerTest : public DataLayerTest {
protected:
    static BedDataManager& Beds() { return BedDataManager::Instance(); }
};

TEST_F(BedDataManagerTest, AFirstRunHasEmptySeatsAndWritesNothingUntilABedIsSaved) {
    // The key is checked after the same bed has been read twice, so building fresh seats is shown
    // to store nothing.
    for (const auto& [type, seats] : BedDataManager::bedTypesWithTimers) {
        ASSERT_NE(Beds().GetBedData(type), nullptr);
        EXPECT_EQ(Beds().GetBedData(type)->Seats.size(), static_cast<std::size_t>(seats)) << EnumName(type);
        EXPECT_FALSE(SavedData::HasKey(BedDataManager::GetBedDataKey(type)));
    }
    // With five seats the valid indexes of the play pen are 0 to 4, which is why the tests below
    // use seat 3 as a real one and 5 as the first one outside.
    EXPECT_EQ(Beds().GetBedData(BedType::PlayPen)->Seats.size(), 5u);

    Beds().SaveBedData(BedType::JungleBed);
    EXPECT_EQ(StoredJson("JungleBedData"),
              R"({"Seats":[{"AnimalType":0,"IsActive":false,"IsSelfEquiped":false,"SleepStartTime":null,"SleepEndTime":null}]})");
    EXPECT_FALSE(SavedData::HasKey("HammockData"));
}

TEST_F(BedDataManagerTest, StoredSeatsComeBackAsTheyWereWhateverTheirCount) {
    // AnimalType is stored as a number, here 7 for star. One stored seat stays one, although a
    // fresh play pen would have five.
    SavedData::SetJSON("PlayPenData", R"({"Seats":[{"AnimalType":7,"IsActive":true,"IsSelfEquiped":true,)"
                                      R"("SleepStartTime":"2026-12-20T09:00:00.0000000Z","SleepEndTime":null}]})");
    SavedData::SetJSON("HammockData", R"({"Seats":[]})");
    // A record without "Seats" differs from one with an empty array: the hammock keeps its zero
    // seats, the pineapple gets a fresh one.
    SavedData::SetJSON("PineappleData", R"({})");
    const BedData& pen = *Beds().GetBedData(BedType::PlayPen);
    ASSERT_EQ(pen.Seats.size(), 1u);  // a stored array is kept as it is
    EXPECT_EQ(pen.Seats[0].AnimalType, BabyTypes::star);
    EXPECT_TRUE(pen.Seats[0].IsSelfEquiped);
    // The text form shows an absent end time as nothing after "end:" and closes the seat with a
    // line break.
    EXPECT_EQ(pen.ToString(), "animal:star active:True selfEquiped:True start:2026-12-20T09:00:00.0000000Z end:\n");
    EXPECT_TRUE(Beds().GetBedData(BedType::Hammock)->Seats.empty());
    EXPECT_EQ(Beds().GetBedData(BedType::Pineapple)->Seats.size(), 1u);  // no array: fresh seats
}

// A damaged record gives fresh seats with a warning that names its key; the stored text
// stays until that bed is saved.
TEST_F(BedDataManagerTest, ADamagedRecordGivesFreshSeatsAndKeepsItsTextUntilSaved) {
    SavedData::SetJSON("ShellData", "{");
    ASSERT_EQ(Beds().GetBedData(BedType::Shell)->Seats.size(), 1u);
    EXPECT_EQ(Beds().GetBedData(BedType::Shell)->Seats[0].AnimalType, BabyTypes::None);
    EXPECT_TRUE(log_.ContainsFragment(engine::LogType::Warning, "ShellData"));
    EXPECT_EQ(StoredJson("ShellData"), "{");
    Beds().SaveBedData(BedType::Shell);
    EXPECT_NE(StoredJson("ShellData"), "{");
}

TEST_F(BedDataManagerTest, SleepingAnywhereNeedsAnActiveSeat) {
    // A reference to the manager's own record: the fox written through it is what the later
    // searches find.
    BedData& pen = *Beds().GetBedData(BedType::PlayPen);
    pen.Seats[3].AnimalType = BabyTypes::fox;
    // Both outputs start with values a failed search has to overwrite, so a stale bed can't be
    // mistaken for a hit: the pointer becomes null and the type CrownBed.
    BedData* found = &pen;
    BedType type = BedType::PlayPen;
    EXPECT_FALSE(Beds().IsAnimalSleepingAnywhere(BabyTypes::fox, &found, &type));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(type, BedType::CrownBed);

    // The fox was put in the seat without saving; switching the seat on is also what brings the
    // play pen into the store.
    Beds().SetIfBedSeatIsActive(BedType::PlayPen, 3, true);
    EXPECT_TRUE(Beds().IsAnimalSleepingAnywhere(BabyTypes::fox, &found, &type));
    EXPECT_EQ(found, &pen);
    EXPECT_EQ(type, BedType::PlayPen);
    EXPECT_TRUE(SavedData::HasKey("PlayPenData"));

    Beds().SetIfBedSeatIsActive(BedType::PlayPen, 5, false);  // past the seats: nothing
    EXPECT_TRUE(Beds().IsAnimalSleepingAnywhere(BabyTypes::fox));
}

TEST_F(BedDataManagerTest, RemovingAKindClearsInactiveSeatsToo) {
    // The moon seats differ in their flags, one active and self-equipped, one neither, and the fox
    // between them must stay. Removal goes by the animal alone.
    Beds().GetBedData(BedType::JungleBed)->Seats[0] = {BabyTypes::moon, true, true, std::nullopt, std::nullopt};
    Beds().GetBedData(BedType::PlayPen)->Seats[1] = {BabyTypes::moon, false, false, std::nullopt, std::nullopt};
    Beds().GetBedData(BedType::PlayPen)->Seats[2] = {BabyTypes::fox, true, false, std::nullopt, std::nullopt};
    Beds().TryRemoveAnimalFromBed(BabyTypes::moon);
    EXPECT_EQ(Beds().GetBedData(BedType::JungleBed)->Seats[0].AnimalType, BabyTypes::None);
    EXPECT_FALSE(Beds().GetBedData(BedType::JungleBed)->Seats[0].IsSelfEquiped);
    EXPECT_EQ(Beds().GetBedData(BedType::PlayPen)->Seats[1].AnimalType, BabyTypes::None);
    EXPECT_EQ(Beds().GetBedData(BedType::PlayPen)->Seats[2].AnimalType, BabyTypes::fox);
    // Only beds that lost an animal are written; the hammock held none and still has no key.
    EXPECT_TRUE(SavedData::HasKey("JungleBedData"));
    EXPECT_TRUE(SavedData::HasKey("PlayPenData"));
    EXPECT_FALSE(SavedData::HasKey("HammockData"));
}

TEST_F(BedDataManagerTest, SeatTimesReadOnlyFromEmptyOrRoundTripText) {
    engine::DateTime start;
    engine::DateTime end;
    // A seat with no times is not a failure: the call succeeds and gives MinValue for both.
    EXPECT_TRUE(Beds().TryGetBedStartAndEndTimes(BedType::Hammock, 0, start, end));
    EXPECT_EQ(start, engine::DateTime::MinValue());
    EXPECT_EQ(end, engine::DateTime::MinValue());

    BedSeatSaveData& seat = Beds().GetBedData(BedType::Hammock)->Seats[0];
    seat.SleepStartTime = "2026-12-20T09:00:00.0000000Z";
    seat.SleepEndTime = "2026-12-20T10:30:00.0000000Z";
    ASSERT_TRUE(Beds().TryGetBedStartAndEndTimes(BedType::Hammock, 0, start, end));
    // 09:00 to 10:30 is 90 minutes, and 90 * 60 = 5400 seconds.
    EXPECT_EQ((end - start).TotalSeconds(), 5400.0);

    // The start text is still readable, yet one bad text fails the pair, and the outputs become
    // the widest interval instead of keeping 09:00.
    seat.SleepEndTime = "20/12/2026 10:30";
    EXPECT_FALSE(Beds().TryGetBedStartAndEndTimes(BedType::Hammock, 0, start, end));
    EXPECT_EQ(start, engine::DateTime::MinValue());
    EXPECT_EQ(end, engine::DateTime::MaxValue());
}

TEST_F(BedDataManagerTest, ResettingEndTimesWakesEverySeat) {
    // "x" and "y" are no dates, so the reset has to work without reading the old times.
    Beds().GetBedData(BedType::CrownBed)->Seats[0] = {BabyTypes::prince, true, false, "x", "y"};
    Beds().ResetAllBedsEndTimes();
    EXPECT_FALSE(Beds().IsAnimalSleepingAnywhere(BabyTypes::prince));
    EXPECT_EQ(Beds().GetBedData(BedType::CrownBed)->Seats[0].SleepEndTime,
              SavedDataHelper::DateToString(engine::DateTime::MinValue()));
    // The reset stores each bed of the table, including those this test never touched.
    for (const auto& [type, seats] : BedDataManager::bedTypesWithTimers) {
        EXPECT_TRUE(SavedData::HasKey(BedDataManager::GetBedDataKey(type)));
    }
    // A value without bed data gives null, so a caller with an unchecked type must test the
    // pointer.
    EXPECT_EQ(Beds().GetBedData(static_cast<BedType>(5)), nullptr);
}

}  // namespace
}  // namespace data_layer_test
