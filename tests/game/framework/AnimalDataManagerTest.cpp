/*
 * Tests the store of one saved record per kind of creature, together with its position keys and
 * the one-time conversion from older per-field keys. The manager is reached through Instance and
 * loads or converts when first asked after a start, so tests prepare the saved data first and call
 * Restart to make it read again. Changes go both to the record in memory and to its JSON text, and
 * the tests check the two sides. Room, hatch times and clock come from outside and are set by the
 * tests that depend on them.
 */
#include <vector>

#include "game/framework/SavedDataHelper.h"
#include "tests/game/framework/DataLayerFixture.h"

namespace data_layer_test {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using Wrenfield::SavedData;

// Adds the older kind of installation to the data layer fixture; the tests start from its empty
// store.
class AnimalDataManagerTest : public DataLayerTest {
protected:
    // An installation from before the records: a first run has happened, the per-field
    // keys are written, and this is the first run of the updated game.
    void OlderInstallation(const std::vector<std::pair<std::string, std::string>>& keys) {
        // The mark has to go and the old keys have to be there before the restart, because the
        // next use of Instance decides from them whether to convert.
        SavedData::DeleteKey("IsAnimalDataConverted");
        for (const auto& [key, value] : keys) SavedData::SetString(key, value);
        Restart();
        ASSERT_FALSE(SavedData::first_run());
    }
};

TEST_F(AnimalDataManagerTest, FirstRunOnAnEmptyStoreAddsNoRecordAndMarksTheConversion) {
    ASSERT_TRUE(SavedData::first_run());
    // Asking for the instance is what runs the start-up work, so the mark is checked only after
    // this.
    auto& animals = AnimalDataManager::Instance();
    EXPECT_EQ(animals.GetAnimalsCountTotal(), 0);
    EXPECT_EQ(animals.GetAnimalLifeType(BabyTypes::strawberry), BabyLifeTypes::None);
    EXPECT_EQ(Stored("IsAnimalDataConverted"), "1");
    EXPECT_FALSE(SavedData::HasKey("strawberryData"));
}

TEST_F(AnimalDataManagerTest, RecordsAreWrittenWithMembersInOrder) {
    auto& animals = AnimalDataManager::Instance();
    AnimalData record(3, BabyTypes::strawberry, BabyLifeTypes::Adult);
    record.IsEggPlaced = true;
    record.HasAdultAppeared = true;
    animals.AddNewAnimalData(BabyTypes::strawberry, record);
    // Text and member order are compared exactly, since saved games hold this form. Strawberry is
    // written as 1 and Adult as 3, and the egg times not set here are written as null.
    EXPECT_EQ(StoredJson("strawberryData"),
              R"({"SpawnId":3,"Type":1,"LifeType":3,"BabyLifeType":-1,"HatchCounter":0,"FeedToGrowCounter":0,)"
              R"("BabyState":1,"BabyStatus":1,"IsEggPlaced":true,"HasAdultAppeared":true,"EggStartTime":null,)"
              R"("EggHatchTime":null,"SkipMinutes":0})");
    // Drops the manager in memory, so the record compared below has been read back from its text.
    Restart();
    ASSERT_NE(AnimalDataManager::Instance().GetAnimalData(BabyTypes::strawberry), nullptr);
    EXPECT_EQ(*AnimalDataManager::Instance().GetAnimalData(BabyTypes::strawberry), record);
}

TEST_F(AnimalDataManagerTest, OlderInstallationIsConvertedOnce) {
    SavedData::SetString("LastTime", "2026-03-20T00:00:00.0000000");
    // The kind's own key holds its life stage and the Number key its spawn id. The other keys end
    // in the spawn id: fox has number 2, so tapToHatchCounter2 and babyStatus2 are its fields.
    // Pirate has stage -1 and gets no record.
    OlderInstallation({{"strawberry", "3"}, {"strawberryNumber", "1"},
                       {"fox", "1"}, {"foxNumber", "2"}, {"babyType2", "Newborn"}, {"tapToHatchCounter2", "4"},
                       {"EggHatching2", "1"}, {"babyStatus2", "2"}, {"animalId 2_first_time_appear", "1"},
                       {"moon", "0"}, {"moonNumber", "3"}, {"babyType3", "Hatched"},
                       {"pirate", "-1"}});
    auto& animals = AnimalDataManager::Instance();
    // A converted record has the earliest date where a new one has null, as no egg times were
    // saved for it.
    EXPECT_EQ(StoredJson("strawberryData"),
              R"({"SpawnId":1,"Type":1,"LifeType":3,"BabyLifeType":-1,"HatchCounter":0,"FeedToGrowCounter":0,)"
              R"("BabyState":1,"BabyStatus":1,"IsEggPlaced":false,"HasAdultAppeared":false,)"
              R"("EggStartTime":"0001-01-01T00:00:00.0000000","EggHatchTime":"0001-01-01T00:00:00.0000000",)"
              R"("SkipMinutes":0})");
    const AnimalData* fox = animals.GetAnimalData(BabyTypes::fox);
    ASSERT_NE(fox, nullptr);
    EXPECT_EQ(fox->BabyLifeType, BabyLifeTypes::Newborn);
    EXPECT_EQ(fox->HatchCounter, 4);
    EXPECT_TRUE(fox->IsEggPlaced);
    EXPECT_TRUE(fox->HasAdultAppeared);
    EXPECT_EQ(fox->BabyStatus, AnimalBabyStatus::Hungry);
    EXPECT_EQ(animals.GetAnimalData(BabyTypes::moon)->BabyLifeType, BabyLifeTypes::None);  // names no stage
    EXPECT_FALSE(SavedData::HasKey("pirateData"));
    EXPECT_EQ(Stored("IsAnimalDataConverted"), "1");
    EXPECT_EQ(Stored("strawberry"), "3");  // the old keys stay
    // Only adults count as unlocked; fox at stage 1 and moon at stage 0 are left out.
    EXPECT_EQ(animals.GetUnlockedAnimals(), std::vector<BabyTypes>{BabyTypes::strawberry});

    // The next run reads the records alone.
    SavedData::SetString("strawberry", "1");
    Restart();
    // The old key now says 1, so still getting Adult shows that it was not read again.
    EXPECT_EQ(AnimalDataManager::Instance().GetAnimalLifeType(BabyTypes::strawberry), BabyLifeTypes::Adult);
}

TEST_F(AnimalDataManagerTest, ConversionWithNoRoomTakesTheHatchTimeFromTheTables) {
    // A fixed clock keeps the outcome from depending on the day the test runs.
    engine::Clock::SetNow(DateTime(2026, 3, 25, 12, 0, 0, DateTimeKind::Local));
    // The texts can be read as 2 March or, with day and month swapped, as 3 February. Both
    // readings give an interval of 150 minutes, so the known hatch time decides between them.
    const std::vector<std::pair<std::string, std::string>> oldEgg = {
        {"LastTime", "2026-03-20T00:00:00.0000000"}, {"moon", "0"}, {"moonNumber", "1"},
        {"EggStart1", "03/02/2026 10:00:00"}, {"Egg1", "03/02/2026 12:30:00"}};

    // No tables: 48 hours, so the swapped 150-minute interval fits and the dates move.
    OlderInstallation(oldEgg);
    // Opened before the instance is asked for, so errors logged during the conversion are counted.
    engine::LogCapture capture(engine::LogCapture::Quiet);
    const AnimalData* egg = AnimalDataManager::Instance().GetAnimalData(BabyTypes::moon);
    ASSERT_NE(egg, nullptr);
    EXPECT_EQ(egg->EggStartTime, "2026-02-03T10:00:00.0000000");
    EXPECT_EQ(egg->EggHatchTime, "2026-02-03T12:30:00.0000000");
    // A moved date is written back to the old key as well, in the new format.
    EXPECT_EQ(Stored("EggStart1"), "2026-02-03T10:00:00.0000000");
    EXPECT_EQ(capture.Count(engine::LogType::Error), 0u);

    // A one-hour table entry for spawn id 1: the swapped interval is too long, they stay.
    EggSpawnTimesData tables;
    // The list is indexed by spawn id, so the moon with number 1 gets 3600 seconds. That is 60
    // minutes, less than the 150 of the egg.
    tables.eggHatchTimes = {7200.0f, 3600.0f};
    // The first conversion rewrote EggStart1 and set the mark, so the old texts have to be put
    // back before it can be tried again.
    OlderInstallation(oldEgg);
    // The tables have to be in place before the next line, which converts.
    CurrentRoom::SetFallbackHatchTimes(tables);
    egg = AnimalDataManager::Instance().GetAnimalData(BabyTypes::moon);
    ASSERT_NE(egg, nullptr);
    EXPECT_EQ(egg->EggStartTime, "2026-03-02T10:00:00.0000000");
    EXPECT_EQ(egg->EggHatchTime, "2026-03-02T12:30:00.0000000");
}

TEST_F(AnimalDataManagerTest, PositionsAreTwoDecimalTextAndOccupyLessThanOneUnit) {
    auto& animals = AnimalDataManager::Instance();
    animals.AddNewAnimalData(BabyTypes::strawberry, AnimalData(1, BabyTypes::strawberry, BabyLifeTypes::Adult));
    // Only x and z are stored, rounded to two decimals: -2.345 becomes "-2.35". The height of 1 is
    // dropped and comes back as 0 after the restart.
    animals.SaveAnimalPosition(BabyTypes::strawberry, {5.99f, 1.0f, -2.345f});
    EXPECT_EQ(Stored("strawberryx"), "5.99");
    EXPECT_EQ(Stored("strawberryz"), "-2.35");
    EXPECT_EQ(Stored("strawberryRoomID"), "0");

    const std::vector<BabyLifeTypes> adults{BabyLifeTypes::Adult};
    // The saved 5.99 is 0.99 away from 5 and so occupies it, while 6.99 is a whole unit away and
    // free.
    EXPECT_TRUE(animals.IsAnimalPositionOccupied(5.0f, adults));
    EXPECT_FALSE(animals.IsAnimalPositionOccupied(6.99f, adults));
    // Only creatures in the listed stages count, so an adult does not occupy a place when just
    // eggs are asked about.
    EXPECT_FALSE(animals.IsAnimalPositionOccupied(5.0f, {BabyLifeTypes::Egg}));

    Restart();
    engine::Vector3 position;
    ASSERT_TRUE(AnimalDataManager::Instance().TryGetSavedAnimalPosition(BabyTypes::strawberry, position));
    EXPECT_FLOAT_EQ(position.x, 5.99f);
    EXPECT_FLOAT_EQ(position.y, 0.0f);
    EXPECT_FLOAT_EQ(position.z, -2.35f);
    EXPECT_TRUE(AnimalDataManager::Instance().IsAnimalPositionOccupied(5.0f, adults));
}

TEST_F(AnimalDataManagerTest, OccupiedMeansStrictlyLessThanOneApart) {
    auto& animals = AnimalDataManager::Instance();
    animals.AddNewAnimalData(BabyTypes::fox, AnimalData(1, BabyTypes::fox, BabyLifeTypes::Adult));
    // The limit lies at one unit on both sides of 5: 4.01 and 5.99 occupy it, 4 and 6 do not.
    const std::pair<float, bool> cases[] = {{5.99f, true}, {6.0f, false}, {4.01f, true}, {4.0f, false}};
    for (const auto& [savedX, occupied] : cases) {
        animals.SaveAnimalPosition(BabyTypes::fox, {savedX, 0.0f, 0.0f});
        EXPECT_EQ(animals.IsAnimalPositionOccupied(5.0f, {BabyLifeTypes::Adult}), occupied) << savedX;
    }
}

TEST_F(AnimalDataManagerTest, RemovingACreatureDeletesItsRecordAndPosition) {
    // Stands in for a room, so that the stored room id differs from the 0 that is written when
    // there is none.
    class SecondRoom : public CurrentRoom::Source {
    public:
        RoomID GetRoomID() const override { return RoomID::Second; }
        float GetHatchTime(BabyTypes, int) const override { return 0.0f; }
    } room;
    // Set before the position is saved, because that is when the room id is taken.
    CurrentRoom::SetSource(&room);
    auto& animals = AnimalDataManager::Instance();
    animals.AddNewAnimalData(BabyTypes::strawberry, AnimalData(1, BabyTypes::strawberry, BabyLifeTypes::Adult));
    animals.SaveAnimalPosition(BabyTypes::strawberry, {1.0f, 0.0f, 2.0f});
    EXPECT_EQ(animals.GetAnimalRoomID(BabyTypes::strawberry), RoomID::Second);

    animals.RemoveAnimal(BabyTypes::strawberry);
    // Position and room are separate keys beside the record, and any one left behind would outlive
    // the creature.
    for (const char* key : {"strawberryData", "strawberryx", "strawberryz", "strawberryRoomID"}) {
        EXPECT_FALSE(SavedData::HasKey(key)) << key;
    }
    EXPECT_FALSE(AnimalDataManager::AnimalExists(BabyTypes::strawberry));
    engine::Vector3 position;
    EXPECT_FALSE(animals.TryGetSavedAnimalPosition(BabyTypes::strawberry, position));
}

TEST_F(AnimalDataManagerTest, SkippingHatchingMakesEveryTimerDue) {
    auto& animals = AnimalDataManager::Instance();
    animals.AddNewAnimalData(BabyTypes::fox, AnimalData(1, BabyTypes::fox, BabyLifeTypes::Egg));
    animals.AddNewAnimalData(BabyTypes::moon, AnimalData(2, BabyTypes::moon, BabyLifeTypes::Adult));
    DateTime start;
    DateTime end;
    // Starts at a value the record does not hold, so the 0 below shows that the call filled it in.
    int skip = -1;
    // A new egg has null times, which are read as the earliest date and still count as success.
    EXPECT_TRUE(animals.TryGetAnimalStartAndEndEggTimes(BabyTypes::fox, start, end, skip));
    EXPECT_EQ(start, DateTime::MinValue());
    EXPECT_EQ(end, DateTime::MinValue());
    EXPECT_EQ(skip, 0);

    animals.SkipAllHatching();
    // Moon is an adult, yet its time is set too: the stage is not looked at.
    EXPECT_EQ(animals.GetAnimalData(BabyTypes::moon)->EggHatchTime, "0001-01-01T00:00:00.0000000");
    // The stored text is checked as well, because the change has to be saved and not only made in
    // memory.
    EXPECT_NE(StoredJson("foxData").find(R"("EggHatchTime":"0001-01-01T00:00:00.0000000")"), std::string::npos);

    // A record still holding old-format text is reported as such.
    animals.GetAnimalData(BabyTypes::fox)->EggStartTime = "03/02/2026 10:00:00";
    // On failure the times are still filled in, as the widest possible span: earliest start and
    // latest end.
    EXPECT_FALSE(animals.TryGetAnimalStartAndEndEggTimes(BabyTypes::fox, start, end, skip));
    EXPECT_EQ(start, DateTime::MinValue());
    EXPECT_EQ(end, DateTime::MaxValue());
}

TEST_F(AnimalDataManagerTest, CountsAndQueriesLookAtTheStages) {
    auto& animals = AnimalDataManager::Instance();
    animals.AddNewAnimalData(BabyTypes::fox, AnimalData(1, BabyTypes::fox, BabyLifeTypes::Adult));
    animals.AddNewAnimalData(BabyTypes::moon, AnimalData(2, BabyTypes::moon, BabyLifeTypes::Egg));
    animals.AddNewAnimalData(BabyTypes::dj, AnimalData(3, BabyTypes::dj, BabyLifeTypes::Adult));
    // Moves the moon on from Egg, so the counts below come from the current stage and not from the
    // one it was added with.
    animals.SetAnimalLifeType(BabyTypes::moon, BabyLifeTypes::Newborn);
    EXPECT_EQ(animals.GetAnimalsCountTotal(), 3);
    EXPECT_EQ(animals.GetAdultAnimalsCount(), 2);
    EXPECT_EQ(animals.GetAnimalsCount(BabyLifeTypes::Newborn), 1);
    EXPECT_TRUE(animals.AnimalExistsWithLifeType(BabyTypes::moon, BabyLifeTypes::Newborn));
    EXPECT_EQ(animals.GetUnlockedAnimals(), (std::vector<BabyTypes>{BabyTypes::fox, BabyTypes::dj}));
    // A kind without a record gives None instead of failing.
    EXPECT_EQ(animals.GetAnimalLifeType(BabyTypes::alien), BabyLifeTypes::None);

    // The fake is an adult with spawn id -1 that is handed out without being registered, so the
    // kind still does not exist afterwards.
    const AnimalData fake = AnimalDataManager::GetFakeAnimalData(BabyTypes::alien);
    EXPECT_EQ(fake.SpawnId, -1);
    EXPECT_EQ(fake.LifeType, BabyLifeTypes::Adult);
    EXPECT_FALSE(AnimalDataManager::AnimalExists(BabyTypes::alien));

    // The dream creature ends the stars quest.
    EXPECT_TRUE(PlayerDataManager::Instance().HasStars());
    // An egg is enough for this; the creature does not have to be grown.
    animals.AddNewAnimalData(BabyTypes::dream, AnimalData(4, BabyTypes::dream, BabyLifeTypes::Egg));
    EXPECT_FALSE(PlayerDataManager::Instance().HasStars());
}

TEST_F(AnimalDataManagerTest, OperationsOnAKindWithoutARecordWarnAndChangeNothing) {
    auto& animals = AnimalDataManager::Instance();
    engine::LogCapture capture(engine::LogCapture::Quiet);
    animals.SetAnimalLifeType(BabyTypes::goth, BabyLifeTypes::Adult);
    animals.SetTapToHatchCounter(BabyTypes::goth, 3);
    animals.SetEggEndHatchTime(BabyTypes::goth, DateTime::MinValue());
    animals.SaveAnimalData(BabyTypes::goth);
    // Four calls, four warnings: one for each operation on the missing kind.
    EXPECT_EQ(capture.Count(engine::LogType::Warning), 4u);
    // Saving does not create a record either, so no empty entry turns up in the store.
    EXPECT_FALSE(SavedData::HasKey("gothData"));
    // The lookup answers null, which callers have to expect, and the log then names the kind that
    // was not found.
    EXPECT_EQ(animals.GetAnimalData(BabyTypes::goth), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogType::Error, "Animal data was not found! AnimalType: goth"));
}

}  // namespace
}  // namespace data_layer_test
