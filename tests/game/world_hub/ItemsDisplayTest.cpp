/*
 * Drives the item displays from saved unlock keys, gifts and living creatures, and checks which
 * toys stand in the room afterwards. A test makes its room through HubTest, then either keeps the
 * game's own records or puts in a few of its own. An unlock is then followed both ways: a saved
 * key makes DisplayItems load its toy into itemsMap, and an unlock call loads the toy and writes
 * its key.
 */
#include <gtest/gtest.h>

#include "engine/core/Prefabs.h"
#include "game/framework/PlayerDataManager.h"
#include "game/toys/machines/greenhouse/ToyGreenhouse.h"
#include "game/world/items/ItemsDisplayMainRoom.h"
#include "game/world/items/ItemsDisplaySecondRoom.h"
#include "sdk/core/SavedData.h"
#include "tests/game/world_hub/HubFixture.h"

namespace hub_test {
namespace {

using Wrenfield::SavedData;

// The path is built from the type's name, so Bed1 loads Toys/Bed1. The record is returned shared
// and not yet listed, so a test can still spoil it, as the bad record test does with its path.
std::shared_ptr<JumperUnlockableToyData> Jumper(UnlockableItemType type, float x) {
    auto record = std::make_shared<JumperUnlockableToyData>();
    record->toyType = type;
    record->toyPosition = {x, 0.0f, 0.0f};
    record->loadPath = "Toys/" + std::string(EnumName(type));
    return record;
}

class ItemsDisplayTest : public HubTest {
protected:
    // A display read from the game's records, then emptied for a test's own.
    template <typename Display>
    Display* EmptyDisplay() {
        // MakeRoom fills this pointer by reference. The lists are then cleared, or the game's own
        // toys would mix into a test's counts and extents.
        Display* display = nullptr;
        MakeRoom(display);
        display->toyData.clear();
        display->animalUnlockableToyData.clear();
        display->specialUnlockableToyData.clear();
        display->specificAnimalUnlockableToyData.clear();
        return display;
    }
};

TEST_F(ItemsDisplayTest, AnOldUnlockKeyShowsItsToyAndIsSavedUnderTheNewKey) {
    ItemsDisplayMainRoom* display = nullptr;
    MakeRoom(display);
    Frame();  // the game's records are read
    ASSERT_EQ(display->toyData.size(), 24u);
    SavedData::SetInt("ItemUnlocked3", 1);
    // Only the old key has been set, so the new key read back below must have been written by this
    // pass.
    display->DisplayItems();
    ASSERT_EQ(display->itemsMap.size(), 1u);
    ASSERT_TRUE(display->itemsMap.contains(3));
    EXPECT_EQ(display->itemsMap.get(3)->Get()->GetGameObject().Name(), "Toilet");
    EXPECT_EQ(SavedData::GetInt("SortedItemUnlocked3", 0), 1);
    EXPECT_TRUE(display->IsJumperUnlockableItemUnlocked(UnlockableItemType::Toilet));
    EXPECT_FALSE(display->IsJumperUnlockableItemUnlocked(UnlockableItemType::Bed1));
    // Shown once: a second pass loads nothing more.
    display->DisplayItems();
    EXPECT_EQ(display->itemsMap.size(), 1u);
}

TEST_F(ItemsDisplayTest, TheSecondRoomKeysItsToysByTypeAndTheBathWidensTheRoomForGood) {
    ItemsDisplaySecondRoom* display = nullptr;
    MakeRoom(display, RoomID::Second);
    Frame();
    // The list's order is not the key: reversed, the saved bath is still the bath.
    std::reverse(display->toyData.begin(), display->toyData.end());
    // The 6 goes with the Bath type and not with a place in the list. The unlock call further down
    // takes a place instead, hence its 0 for the same toy.
    SavedData::SetInt("MergeUnlockedItem6", 1);
    display->DisplayItems();
    ASSERT_TRUE(display->IsMergeGameUnlockableItemUnlocked(SecondRoomUnlockableItemType::Bath));
    EXPECT_EQ(display->itemsMap.size(), 1u);
    EXPECT_EQ(PlayerDataManager::Instance().GetRoomExtension(1).y, 66.0f);

    // Loading it from a gift writes its key, too.
    SavedData::DeleteKey("MergeUnlockedItem6");
    // With its key deleted and the map emptied, the bath counts as absent, so the value read below
    // must come from the unlock call and not from the start of the test.
    display->itemsMap.clear();
    display->UnlockMinigameUnlockableItem(0);  // the bath, first in the reversed list
    EXPECT_EQ(SavedData::GetInt("MergeUnlockedItem6", 0), 1);
}

TEST_F(ItemsDisplayTest, ACreatureCountItemIsOfferedAtItsCountOnlyWhileItIsNotThere) {
    auto* display = EmptyDisplay<ItemsDisplayMainRoom>();
    auto pen = std::make_shared<AnimalUnlockableToyData>();
    pen->type = ToyUnlockedByAnimalType::PlayPen;
    pen->numberOfAnimals = 2;
    pen->giftbox = GiftboxType::PlayPen;
    pen->toyPosition = {-13.0f, -0.7f, -1.92f};
    pen->loadPath = "Toys/PlayPen";
    display->animalUnlockableToyData = {pen};
    Frame();
    auto penGifts = [] {
        int count = 0;
        for (const GiftData& gift : GiftsDataManager::instance().gifts()) count += gift.Type() == GiftboxType::PlayPen;
        return count;
    };

    AddAdults({BabyTypes::strawberry});
    display->TryGiveAnimalItems();
    EXPECT_EQ(penGifts(), 0);

    AddAdults({BabyTypes::scientist});
    display->TryGiveAnimalItems();
    ASSERT_EQ(penGifts(), 1);
    EXPECT_TRUE(Wrenfield::SavedData::HasKey("GiftList"));

    // Opened: the pen stands in the room and is not offered again.
    GiftsDataManager::instance().gifts().clear();
    display->UnlockAnimalItem(GiftboxType::PlayPen);
    ASSERT_TRUE(display->IsAnimalUnlockableItemUnlocked(ToyUnlockedByAnimalType::PlayPen));
    EXPECT_EQ(SavedData::GetInt("PlayPen", 0), 1);
    display->TryGiveAnimalItems();
    EXPECT_EQ(penGifts(), 0);
}

TEST_F(ItemsDisplayTest, TheExtentKeepsZeroAndLeavingKeepsCreatureSpecificItems) {
    auto* display = EmptyDisplay<ItemsDisplayMainRoom>();
    display->toyData = {Jumper(UnlockableItemType::Bed1, 4.0f), Jumper(UnlockableItemType::Trampoline, 9.0f)};
    auto shaker = std::make_shared<Data::SpecificAnimalUnlockableToyData>();
    shaker->babyType = BabyTypes::clown;
    shaker->toyType = SpecificAnimalUnlockableItems::ShakerDisplay;
    shaker->toyPosition = {12.0f, 0.0f, 0.0f};
    shaker->loadPath = "Toys/ShakerDisplay";
    display->specificAnimalUnlockableToyData = {shaker};
    Frame();
    // The lists already hold records but no toy is loaded, so the extent comes from loaded toys
    // and not from records.
    EXPECT_EQ(display->GetMinMax(), (std::pair<float, float>{0.0f, 0.0f}));
    display->UnlockMinigameUnlockableItem(0);
    display->UnlockMinigameUnlockableItem(1);
    display->TryUnlockSpecificAnimalItem(*shaker);
    // The toys stand at 4, 9 and 12. The upper end follows the shelf at 12, while the lower end
    // stays at 0 instead of rising to 4.
    EXPECT_EQ(display->GetMinMax(), (std::pair<float, float>{0.0f, 12.0f}));
    // The band holds the jumper toys, not the creature-specific shelf.
    EXPECT_EQ(display->GetItemsInBounds(3.0f, 13.0f).size(), 2u);

    display->DisableAllItems();
    EXPECT_FALSE(display->itemsMap.get(0)->Get()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(display->specificAnimalItemsMap.get(SpecificAnimalUnlockableItems::ShakerDisplay)
                    ->Get()->GetGameObject().ActiveSelf());
}

TEST_F(ItemsDisplayTest, BadRecordsAreLoggedAndSkipped) {
    auto* display = EmptyDisplay<ItemsDisplayMainRoom>();
    auto missing = Jumper(UnlockableItemType::Bed1, 1.0f);
    missing->loadPath = "Toys/NoSuchTemplate";
    // The bad record goes first, so the good one behind it loads only if the pass carries on after
    // the failure.
    display->toyData = {missing, Jumper(UnlockableItemType::Trampoline, 2.0f)};
    Frame();
    SavedData::SetInt("SortedItemUnlocked0", 1);
    SavedData::SetInt("SortedItemUnlocked1", 1);
    display->DisplayItems();
    EXPECT_FALSE(display->itemsMap.contains(0));
    EXPECT_TRUE(display->itemsMap.contains(1));
    EXPECT_TRUE(log_.Mentions("'Toys/NoSuchTemplate' of Bed1 does not load"));
    // A record asked for that the lists lack.
    EXPECT_EQ(display->GetSpecialItemData(SpecialUnlockableItems::Kitchen), nullptr);
    EXPECT_TRUE(log_.Mentions("no special item Kitchen"));
    display->UnlockMinigameUnlockableItem(7);  // out of the list: nothing
    EXPECT_EQ(display->itemsMap.size(), 1u);

    // Records that do not read are left out of the lists.
    auto* other = EmptyDisplay<ItemsDisplayMainRoom>();
    // A wrong value in one field does not cost a record its place: the PlayPen entry is kept
    // although its giftbox is a number.
    other->LoadRecords(nlohmann::json::parse(R"({"toyData": [{"kind": "JumperUnlockableToyData", "toyType": "NoToy"}, 7],
        "animalUnlockableToyData": [{"type": "PlayPen", "numberOfAnimals": 2, "giftbox": 7}]})"), "test");
    EXPECT_EQ(other->toyData.size(), 1u);  // the bad type kept its default; 7 is not a record
    EXPECT_EQ(other->animalUnlockableToyData.size(), 1u);
    EXPECT_TRUE(log_.Mentions("is no value of its list"));
}

TEST_F(ItemsDisplayTest, TheGreenhouseArrivesWithItsCreature) {
    ItemsDisplayMainRoom* display = nullptr;
    MakeRoom(display);
    Frame();
    // Init runs once before the farmer lives and once after, on the same display, so the second
    // run must pick up a creature added since the first.
    display->Init();
    EXPECT_FALSE(display->IsSpecificAnimalItemUnlocked(SpecificAnimalUnlockableItems::Greenhouse));
    AddAdults({BabyTypes::farmer});
    display->Init();
    EXPECT_TRUE(display->IsSpecificAnimalItemUnlocked(SpecificAnimalUnlockableItems::Greenhouse));
    EXPECT_EQ(SavedData::GetInt("Greenhouse", 0), 1);
    EXPECT_NE(display->GetUnlockedSpecificAnimalItemByType<ToyGreenhouse>(), nullptr);
}

}  // namespace
}  // namespace hub_test
