/*
 * Checks how PlayerDataManager keeps unlocks, clothing, rooms, restaurants, egg rewards and small
 * per-item flags, and the exact text it leaves in SavedData. A test typically changes the shared
 * instance, then compares the stored value under its key. Where persistence matters, it calls
 * Restart(), fetches the instance again and reads the value back. Key names, enum names, member
 * order and number formats are all compared literally, so changing one of them fails a test here
 * and would also stop existing saves from matching.
 */
#include <vector>

#include "tests/game/framework/DataLayerFixture.h"

namespace data_layer_test {
namespace {

using Wrenfield::SavedData;

class PlayerUnlocksTest : public DataLayerTest {
protected:
    // Two sticker-locked kinds, in the asset's order (one by number, one by name).
    void WriteEggRewards() {
        // Both callers write this asset before they take the PlayerDataManager instance, because
        // the reward records follow from its contents. Kind 23 is given by number and comes back
        // as mermaid, the first record in the map.
        WriteAsset("EggRewardsData/EggRewardsData.json",
                   R"({"lockedAnimals":[{"animalType":23,"requiredStickersCount":5},)"
                   R"({"animalType":"pearl","requiredStickersCount":3}]})");
    }
};

TEST_F(PlayerUnlocksTest, ClothingIsStoredByKindAndTypeName) {
    auto& player = PlayerDataManager::Instance();
    PlayerDataManager::ClothesMap clothes;
    clothes[ClothType::Hat] = "cap";
    // The last argument decides whether the change is saved. With false the key stays absent; the
    // same call with true writes the whole map, the kind's name outside and the cloth type's name
    // inside.
    player.SetAnimalClothing(BabyTypes::strawberry, clothes, false);
    EXPECT_FALSE(SavedData::HasKey("AnimalClothes"));
    player.SetAnimalClothing(BabyTypes::strawberry, clothes, true);
    EXPECT_EQ(StoredJson("AnimalClothes"), R"({"strawberry":{"Hat":"cap"}})");

    // Asking about a kind without clothing gives an empty map and must not insert an entry, so the
    // count stays at one, for strawberry.
    EXPECT_TRUE(player.GetBabyClothing(BabyTypes::fox).empty());
    EXPECT_EQ(player.GetAnimalsClothing().size(), 1u);

    Restart();
    auto& next = PlayerDataManager::Instance();
    EXPECT_EQ(*next.GetBabyClothing(BabyTypes::strawberry).get(ClothType::Hat), "cap");
}

TEST_F(PlayerUnlocksTest, UnlockListsHoldEachNameOnceInUnlockOrder) {
    auto& player = PlayerDataManager::Instance();
    player.UnlockCloth(ClothType::Shoes, "boots");
    player.UnlockCloth(ClothType::Shoes, "sandals");
    // Removing the key makes any write visible: if the repeated unlock of boots saved anything,
    // the key would be back.
    SavedData::DeleteKey("UnlockedClothes");
    player.UnlockCloth(ClothType::Shoes, "boots");  // already there: nothing is written
    EXPECT_FALSE(SavedData::HasKey("UnlockedClothes"));
    player.UnlockCloth(ClothType::Hat, "cap");
    // The lists live on in memory after the key was deleted, so the next new unlock writes all of
    // them again. Shoes comes before Hat because it was unlocked first, not because of the enum's
    // order.
    EXPECT_EQ(StoredJson("UnlockedClothes"), R"({"Shoes":["boots","sandals"],"Hat":["cap"]})");
    EXPECT_TRUE(player.IsClothUnlocked(ClothType::Shoes, "sandals"));
    // A name counts only under its own type: sandals is unlocked for Shoes and stays locked for
    // Dress.
    EXPECT_FALSE(player.IsClothUnlocked(ClothType::Dress, "sandals"));

    player.UnlockMakeUpTool(MakeUpType::Blush, "pink");
    player.UnlockToothbrush(ToothbrushType::Unicorn, "sparkle");
    player.UnlockToothpaste(ToothpasteType::Mint, "fresh");
    EXPECT_EQ(StoredJson("UnlockedMakeUpTools"), R"({"Blush":["pink"]})");
    EXPECT_EQ(StoredJson("UnlockedToothbrushes"), R"({"Unicorn":["sparkle"]})");
    EXPECT_EQ(StoredJson("UnlockedToothpaste"), R"({"Mint":["fresh"]})");
    EXPECT_TRUE(player.IsToothpasteToolUnlocked(ToothpasteType::Mint, "fresh"));

    // Clearing saves an empty map instead of deleting the key, and leaves the other tools' lists
    // as they were.
    player.ClearUnlockedToothbrushes();
    EXPECT_EQ(StoredJson("UnlockedToothbrushes"), "{}");
    EXPECT_EQ(StoredJson("UnlockedMakeUpTools"), R"({"Blush":["pink"]})");
    EXPECT_FALSE(player.IsToothbrushToolUnlocked(ToothbrushType::Unicorn, "sparkle"));
}

TEST_F(PlayerUnlocksTest, ClearingClothesKeepsTheKindsClearingMakeUpRemovesThem) {
    auto& player = PlayerDataManager::Instance();
    PlayerDataManager::ClothesMap clothes;
    clothes[ClothType::Dress] = "blue";
    player.SetAnimalClothing(BabyTypes::fox, clothes, true);
    player.UnlockCloth(ClothType::Dress, "blue");
    PlayerDataManager::FacePaintMap paint;
    paint[MakeUpType::Nose] = "dot";
    player.SetAnimalFacePaint(BabyTypes::fox, paint);
    EXPECT_EQ(StoredJson("AnimalMakeUp"), R"({"fox":{"Nose":"dot"}})");

    // One call empties two stored values: the worn clothes, where fox stays as a key with nothing
    // in it, and the unlocked clothes, which become an empty map. Clearing face paint below drops
    // the fox key as well.
    player.ClearClothingData();
    EXPECT_EQ(StoredJson("AnimalClothes"), R"({"fox":{}})");
    EXPECT_EQ(StoredJson("UnlockedClothes"), "{}");
    player.ClearAnimalFacepaintData();
    EXPECT_EQ(StoredJson("AnimalMakeUp"), "{}");
    EXPECT_TRUE(player.GetAnimalFacePaint(BabyTypes::fox).empty());
}

TEST_F(PlayerUnlocksTest, KitchenRoomsAndAgesAreMapsWithDefaults) {
    auto& player = PlayerDataManager::Instance();
    // Reading before anything is set gives false, a default vector and 0, without an error.
    EXPECT_FALSE(player.GetKitchenFoodLockStatus("pizza"));
    EXPECT_EQ(player.GetRoomExtension(1), SerializableVector2{});
    EXPECT_EQ(player.GetAnimalAge(BabyTypes::moon), 0);
    player.SetKitchenFoodLockStatus("pizza", true);
    // An explicit false is stored as an entry of its own, so cake appears in the text although it
    // reads the same as a food that was never set.
    player.SetKitchenFoodLockStatus("cake", false);
    player.AddRoomExtension(1, {4.5f, 0.0f});
    player.SetAnimalAge(BabyTypes::moon, 3);
    EXPECT_EQ(StoredJson("UnlockedKitchenFood"), R"({"pizza":true,"cake":false})");
    // The integer room key turns into the JSON name "1", and a whole float keeps its decimal as
    // 0.0.
    EXPECT_EQ(StoredJson("PermanentRoomExtensions"), R"({"1":{"x":4.5,"y":0.0}})");
    EXPECT_EQ(StoredJson("AnimalAges"), R"({"moon":3})");
    Restart();
    auto& next = PlayerDataManager::Instance();
    EXPECT_TRUE(next.GetKitchenFoodLockStatus("pizza"));
    EXPECT_EQ(next.GetRoomExtension(1), SerializableVector2(4.5f, 0.0f));
    EXPECT_EQ(next.GetAnimalAge(BabyTypes::moon), 3);
}

TEST_F(PlayerUnlocksTest, RestaurantRecordsOnePerTypeAndClearingWritesOnlyExistingKeys) {
    auto& player = PlayerDataManager::Instance();
    EXPECT_EQ(player.RestaurantLevelsData().size(), 3u);
    // The callback edits the record in place and the result is saved after it, so both changes
    // reach the stored text in one write.
    player.ModifyAndSaveRestaurantData(RestaurantType::Diner, [](RestaurantLevelPlayerData& record) {
        record.IsUnlocked = true;
        record.FoodUnlockedLevels.push_back(2);
    });
    EXPECT_EQ(StoredJson("RestaurantLevelDataDiner"), R"({"IsUnlocked":true,"FoodUnlockedLevels":[2]})");
    // A null callback is allowed: the record is saved unchanged, here with its default members.
    player.ModifyAndSaveRestaurantData(RestaurantType::FastFood, nullptr);
    EXPECT_EQ(StoredJson("RestaurantLevelDataFastFood"), R"({"IsUnlocked":false,"FoodUnlockedLevels":[]})");

    // Clearing puts empty text under the keys that exist and resets the records in memory. The
    // Restaurant type was never saved, so its key must not appear now.
    player.ClearRestaurantsData();
    EXPECT_EQ(StoredJson("RestaurantLevelDataDiner"), "");
    EXPECT_FALSE(SavedData::HasKey("RestaurantLevelDataRestaurant"));
    EXPECT_FALSE(player.RestaurantLevelsData().get(RestaurantType::Diner)->IsUnlocked);

    engine::LogCapture capture(engine::LogCapture::Quiet);
    // Value 9 has no record. The call has to warn with the number and write no key for it.
    player.ModifyAndSaveRestaurantData(static_cast<RestaurantType>(9), nullptr);
    EXPECT_TRUE(capture.ContainsFragment(engine::LogType::Warning, "restaurant type 9"));
    EXPECT_FALSE(SavedData::HasKey("RestaurantLevelData9"));
}

TEST_F(PlayerUnlocksTest, EggRewardRecordsExistForTheAssetsKinds) {
    WriteEggRewards();
    auto& player = PlayerDataManager::Instance();
    ASSERT_EQ(player.EggRewardAnimalsData().size(), 2u);
    EXPECT_EQ(player.EggRewardAnimalsData().begin()->first, BabyTypes::mermaid);

    // Arguments are the sticker index and the list's length. The list gets five entries and the
    // one at index 2 becomes true.
    player.SetEggRewardsStickerUnlocked(BabyTypes::mermaid, 2, 5);
    EXPECT_EQ(StoredJson("EggRewardAnimalDatamermaid"),
              R"({"IsEggUnlocked":false,"IsEggSpawned":false,"CollectedStickers":[false,false,true,false,false]})");
    EXPECT_TRUE(player.IsEggRewardsStickerUnlocked(BabyTypes::mermaid, 2));
    // Valid indexes run from 0 to 4 here, so 5 reads as not unlocked instead of failing.
    EXPECT_FALSE(player.IsEggRewardsStickerUnlocked(BabyTypes::mermaid, 5));
    EXPECT_EQ(player.GetUnlockedStickersCount(BabyTypes::mermaid), 0);  // the egg is not unlocked yet

    // An index at the list's end changes no entry but the record is still written.
    SavedData::DeleteKey("EggRewardAnimalDatamermaid");
    player.SetEggRewardsStickerUnlocked(BabyTypes::mermaid, 5, 5);
    EXPECT_EQ(StoredJson("EggRewardAnimalDatamermaid"),
              R"({"IsEggUnlocked":false,"IsEggSpawned":false,"CollectedStickers":[false,false,true,false,false]})");

    // Once the egg is unlocked the count includes stickers collected earlier: index 2 from before
    // and index 0 from the next call make 2.
    player.SetEggRewardAnimalUnlocked(BabyTypes::mermaid);
    player.SetEggRewardsStickerUnlocked(BabyTypes::mermaid, 0, 5);
    EXPECT_EQ(player.GetUnlockedStickersCount(BabyTypes::mermaid), 2);

    Restart();
    // The asset is written again before the new instance is taken, so that the mermaid record
    // exists to receive its saved stickers.
    WriteEggRewards();
    auto& next = PlayerDataManager::Instance();
    EXPECT_EQ(next.GetUnlockedStickersCount(BabyTypes::mermaid), 2);
    next.ClearEggRewardsData();
    // As with restaurants, clearing empties the mermaid text but creates nothing for pearl, which
    // was never saved.
    EXPECT_EQ(StoredJson("EggRewardAnimalDatamermaid"), "");
    EXPECT_FALSE(SavedData::HasKey("EggRewardAnimalDatapearl"));
    EXPECT_EQ(next.GetUnlockedStickersCount(BabyTypes::mermaid), 0);
}

TEST_F(PlayerUnlocksTest, EggRewardOperationsOnAKindWithoutARecordWarnAndWriteNothing) {
    auto& player = PlayerDataManager::Instance();  // no egg-rewards asset: no records
    engine::LogCapture capture(engine::LogCapture::Quiet);
    // Setters and getters warn alike: the two calls here and the two reads below add up to the
    // four warnings expected.
    player.SetEggRewardsStickerUnlocked(BabyTypes::fox, 0, 3);
    player.SetEggRewardAnimalUnlocked(BabyTypes::fox);
    EXPECT_FALSE(player.IsEggRewardsStickerUnlocked(BabyTypes::fox, 0));
    EXPECT_EQ(player.GetUnlockedStickersCount(BabyTypes::fox), 0);
    EXPECT_EQ(capture.Count(engine::LogType::Warning), 4u);
    EXPECT_FALSE(SavedData::HasKey("EggRewardAnimalDatafox"));
}

TEST_F(PlayerUnlocksTest, PerItemFlagsUseTheirKeysAndDefaults) {
    auto& player = PlayerDataManager::Instance();
    // Pictures and stickers start locked, a shaker starts as not owned, and the default-clothes
    // flag takes its default from the caller.
    EXPECT_TRUE(player.GetPictureLock(4));
    EXPECT_TRUE(player.IsStickerLocked(9));
    EXPECT_FALSE(player.HasShaker(BabyTypes::joy));
    EXPECT_TRUE(player.GetHasDefaultClothes(BabyTypes::joy, true));

    player.SetPictureLock(4, false);
    player.UnlockSticker(9);
    player.GiveShaker(BabyTypes::joy);
    player.SetHasDefaultClothes(BabyTypes::joy, false);
    player.SetShouldHaveDefaultClothes(BabyTypes::joy, true);
    player.SetIsMinigamePlayed(GamesList::PopIt);
    player.SetIsActivityPlayed(ActivitiesList::Teeth);
    player.SetMatchingAnimalType(2, BabyTypes::cupid);
    player.SetFeedingItem("apple", 3);

    // Flags are stored as the text 0 or 1. Kinds appear by name inside a key, as in HasShaker_joy,
    // but by number as a value: cupid is stored as 5.
    const std::pair<const char*, const char*> stored[] = {
        {"PictureLocks4", "0"},         {"StickerLocks9", "0"},
        {"HasShaker_joy", "1"},         {"joy_costumeIndex", "0"},
        {"joy_costumeIndexRemoved", "1"}, {"PopIt_isPlayed", "1"},
        {"Teeth_isPlayed", "1"},        {"MatchingAnimalType2", "5"},
        {"apple_foodItem", "3"},
    };
    for (const auto& [key, value] : stored) EXPECT_EQ(Stored(key), value) << key;
    EXPECT_TRUE(player.GetIsMinigamePlayed(GamesList::PopIt));
    EXPECT_EQ(player.GetMatchingAnimalType(2), BabyTypes::cupid);
    // A slot that was never set reads as None.
    EXPECT_EQ(player.GetMatchingAnimalType(3), BabyTypes::None);
}

TEST_F(PlayerUnlocksTest, RunnerGoesEndlessOnceEveryAdultHasItsShaker) {
    auto& player = PlayerDataManager::Instance();
    // With no adults the condition holds trivially. Adding fox as an adult without a shaker makes
    // it false, and giving fox a shaker makes it true again; moon is still an egg, so its missing
    // shaker does not count.
    EXPECT_TRUE(player.ShouldGoRunnerEndless());  // no adults yet
    AnimalDataManager::Instance().AddNewAnimalData(BabyTypes::fox, AnimalData(2, BabyTypes::fox, BabyLifeTypes::Adult));
    AnimalDataManager::Instance().AddNewAnimalData(BabyTypes::moon, AnimalData(3, BabyTypes::moon, BabyLifeTypes::Egg));
    EXPECT_FALSE(player.ShouldGoRunnerEndless());
    player.GiveShaker(BabyTypes::fox);
    EXPECT_TRUE(player.ShouldGoRunnerEndless());
}

}  // namespace
}  // namespace data_layer_test
