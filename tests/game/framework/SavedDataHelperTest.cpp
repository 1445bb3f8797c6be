/*
 * Pins down how SavedDataHelper turns flags, dates and JSON values into stored text and back. The
 * cases put raw text into SavedData and read it through the helper, or write through the helper
 * and compare the text. Reads are expected to tolerate absent, blank, old or damaged data by
 * giving a defined fallback, and the JSON cases also check that a failed read leaves the stored
 * text alone.
 */
#include <vector>

#include "game/framework/ItemTypes.h"
#include "game/framework/OrderedMap.h"
#include "game/framework/PlayerRecords.h"
#include "game/framework/SavedDataHelper.h"
#include "game/framework/SerializableVectors.h"
#include "tests/game/framework/DataLayerFixture.h"

namespace data_layer_test {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using Wrenfield::SavedData;

using SavedDataHelperTest = DataLayerTest;

TEST_F(SavedDataHelperTest, FlagsAreIntsReadAsTrueAboveZero) {
    struct Case {
        const char* stored;  // nullptr: absent
        bool defaultValue;
        bool expected;
    };
    // The default applies only when the key is absent. A stored "-1" with default true therefore
    // still reads as false, because the number is not above zero.
    const Case cases[] = {
        {nullptr, true, true}, {nullptr, false, false}, {"0", true, false},
        {"1", false, true},    {"2", false, true},      {"-1", true, false},
    };
    for (const Case& c : cases) {
        // The key is deleted first so that an absent case does not see the text left by the case
        // before it.
        SavedData::DeleteKey("flag");
        if (c.stored) SavedData::SetString("flag", c.stored);
        EXPECT_EQ(SavedDataHelper::GetBool("flag", c.defaultValue), c.expected)
            << (c.stored ? c.stored : "absent") << " default " << c.defaultValue;
    }
    SavedDataHelper::SetBool("flag", true);
    EXPECT_EQ(Stored("flag"), "1");
    // An enum value can serve as the key; its name, here Hat, becomes the key text.
    SavedDataHelper::SetBool(ClothType::Hat, false);
    EXPECT_EQ(Stored("Hat"), "0");
}

TEST_F(SavedDataHelperTest, DatesAreRoundTripTextAndTheMinimumHasNoOffset) {
    SavedDataHelper::SetDateTime("when", DateTime::MinValue());
    EXPECT_EQ(Stored("when"), "0001-01-01T00:00:00.0000000");
    // The variable starts at an unrelated date, so the comparison passes only if the read really
    // overwrites it.
    DateTime read{2020, 1, 1};
    EXPECT_TRUE(SavedDataHelper::TryGetUnfixedDateTimeByKey("when", read));
    EXPECT_EQ(read, DateTime::MinValue());

    // A UTC date ends in Z, while the minimum above has no suffix. Both carry seven fraction
    // digits.
    const DateTime utc{2023, 3, 5, 14, 20, 0, DateTimeKind::Utc};
    EXPECT_EQ(SavedDataHelper::DateToString(utc), "2023-03-05T14:20:00.0000000Z");
    SavedDataHelper::SetDateTime("when", utc);
    EXPECT_TRUE(SavedDataHelper::TryGetUnfixedDateTimeByKey("when", read));
    EXPECT_EQ(read, utc);
}

TEST_F(SavedDataHelperTest, UnfixedDateReadTellsOldTextApart) {
    // The clock is set because the last case expects the current time, taken once for the table
    // and again by the read.
    engine::Clock::SetNow(DateTime(2026, 4, 10, 12, 0, 0, DateTimeKind::Local));
    struct Case {
        const char* text;
        // The expected return value: true for the current form and also for blank text, which
        // gives the minimum date; false when the text was old or unreadable.
        bool current;
        DateTime expected;
    };
    const Case cases[] = {
        {"", true, DateTime::MinValue()},
        {"   ", true, DateTime::MinValue()},
        {"2026-03-05T14:20:00.0000000", true, DateTime(2026, 3, 5, 14, 20, 0)},
        // Old culture-formatted text is read leniently and reported as old.
        {"03/05/2026 14:20:00", false, DateTime(2026, 3, 5, 14, 20, 0)},
        // Round-trip text without its seven fraction digits is not the current form.
        {"2026-03-05T14:20:00", false, DateTime(2026, 3, 5, 14, 20, 0)},
        // Nothing parses: the current local time.
        {"not a date", false, engine::Clock::Now()},
    };
    for (const Case& c : cases) {
        DateTime read;
        EXPECT_EQ(SavedDataHelper::TryGetUnfixedDateTime(c.text, read), c.current) << c.text;
        EXPECT_EQ(read, c.expected) << c.text;
    }
}

TEST_F(SavedDataHelperTest, JsonOfEmptyOrAbsentTextIsANewValue) {
    EXPECT_TRUE(SavedDataHelper::GetFromJson<std::vector<int>>("absent").empty());
    SavedData::SetJSON("blank", "");
    EXPECT_TRUE(SavedDataHelper::GetFromJson<std::vector<int>>("blank").empty());
    SavedData::SetJSON("blank", "  \n");
    EXPECT_EQ(SavedDataHelper::GetFromJson<RestaurantLevelPlayerData>("blank"), RestaurantLevelPlayerData{});
}

TEST_F(SavedDataHelperTest, DamagedJsonGivesANewValueAndKeepsTheStoredText) {
    // Four kinds of damage: text cut off in the middle, an array where an object belongs, a string
    // for a flag, and a string inside a list of numbers.
    const char* damaged[] = {"{\"IsUnlocked\":tru", "[1,2]", "{\"IsUnlocked\":\"yes\"}",
                             "{\"FoodUnlockedLevels\":[1,\"two\"]}"};
    for (const char* text : damaged) {
        SavedData::SetJSON("RestaurantLevelDataDiner", text);
        engine::LogCapture capture(engine::LogCapture::Quiet);
        // No half-read record may come back. In the last text the 1 is valid and only "two" is
        // not, yet the result equals a default record.
        EXPECT_EQ(SavedDataHelper::GetFromJson<RestaurantLevelPlayerData>("RestaurantLevelDataDiner"),
                  RestaurantLevelPlayerData{})
            << text;
        EXPECT_TRUE(capture.ContainsFragment(engine::LogType::Warning, "RestaurantLevelDataDiner")) << text;
        EXPECT_EQ(SavedData::GetJSON("RestaurantLevelDataDiner"), text);
    }
}

TEST_F(SavedDataHelperTest, MapsUseValueNamesAndDecimalKeys) {
    OrderedMap<ClothType, std::vector<std::string>> unlocked;
    unlocked[ClothType::Hat] = {"cap", "crown"};
    // An empty list is still written as a member, so Clipper survives the round trip instead of
    // disappearing.
    unlocked[ClothType::Clipper] = {};
    SavedDataHelper::SetAsJson("UnlockedClothes", unlocked);
    EXPECT_EQ(StoredJson("UnlockedClothes"), R"({"Hat":["cap","crown"],"Clipper":[]})");
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((SavedDataHelper::GetFromJson<OrderedMap<ClothType, std::vector<std::string>>>("UnlockedClothes")),
              unlocked);

    OrderedMap<int, SerializableVector2> extensions;
    // The float 0.1 must be written as the short 0.1, not with the digits of its binary value, and
    // still read back equal.
    extensions[1] = {0.1f, -2.5f};
    SavedDataHelper::SetAsJson("PermanentRoomExtensions", extensions);
    EXPECT_EQ(StoredJson("PermanentRoomExtensions"), R"({"1":{"x":0.1,"y":-2.5}})");
    EXPECT_EQ((SavedDataHelper::GetFromJson<OrderedMap<int, SerializableVector2>>("PermanentRoomExtensions")),
              extensions);
}

TEST_F(SavedDataHelperTest, RecordsReadMembersInAnyOrderAndKeepDefaultsForAbsentOnes) {
    // CollectedStickers comes before IsEggUnlocked here, and IsEggSpawned is left out and stays
    // false.
    SavedData::SetJSON("record", R"({"CollectedStickers":[true],"IsEggUnlocked":true})");
    const auto record = SavedDataHelper::GetFromJson<EggRewardsPlayerData>("record");
    EXPECT_TRUE(record.IsEggUnlocked);
    EXPECT_FALSE(record.IsEggSpawned);
    EXPECT_EQ(record.CollectedStickers, std::vector<bool>{true});
}

}  // namespace
}  // namespace data_layer_test
