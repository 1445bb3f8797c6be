// The feeding chair's food tray on its own: eating, the new-food marker, free and bought foods.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/toys/scenes/feeding/FeedingItem.h"
#include "game/toys/scenes/feeding/FeedingPrefabs.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/gardening/GardeningDataManager.h"
#include "engine/text/WorldText.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/toys/scenes/SceneToyPrefabs.h"
#include "sdk/core/SavedData.h"
#include "tests/game/world/SavedDataScope.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Activity::Feeding;

// Builds a food tray under a bare object, with no chair scene around it, and uses its foods by
// calling the drag and buy handlers directly. A test that needs portions, a marker or coins saves
// them before Open, because the item's widgets are checked right after it. Results are read from
// two sides: what the item shows, and what ends up under the food's saved key.
class FeedingTest : public testing_support::EngineTest {
protected:
    static std::shared_ptr<FeedingItemData> Food(const char* name, LockType lock, int price = 0, int given = 0) {
        // The food goes through the JSON reader, so the lock type has to travel as its enum name.
        return FeedingItemData::FromJson({{"name", name}, {"lockType", std::string(EnumName(lock))}, {"price", price}, {"amountGiven", given}},
                                         "test");
    }
    void Open(std::vector<std::shared_ptr<FeedingItemData>> foods) {
        auto* root = engine::GameObject::Create("Chair");
        tray = FeedingPrefabs::BuildTray(*root, PrefabLayout::Load(FEEDING_CHAIR_DATA), {0.0f, 1.2f});
        tray->Initialize(std::move(foods), [](auto& item) { item.AnimateUse(); }, nullptr, tray->dragParentTransform.Get());
        tray->ShowItem(0);
        tray->Enable(true);
        Frames(5);
    }
    // The index must name a slot that holds a FeedingItem, since the cast's result is dereferenced
    // at once.
    FeedingItem& Slot(std::size_t i) { return *dynamic_cast<FeedingItem*>(tray->ItemAt(i)); }
    // A null widget counts as not shown, so a "not shown" check also passes for an item that has
    // no such widget.
    static bool Shown(const engine::GameObject* go) { return go != nullptr && go->ActiveSelf(); }
    static bool Shown(const engine::WorldText* text) { return text != nullptr && Shown(&text->GetGameObject()); }

    testing_support::SavedDataScope saved;
    FeedingItemManager* tray = nullptr;
};

TEST_F(FeedingTest, TheLastGardenPortionEatenClearsItsMarkerAndLeavesTheTray) {
    PlayerDataManager::Instance().SetFeedingItem("Pie", 1);
    Gardening::GardeningDataManager::SetIsFeedingItemNew("Pie", true);
    Open({Food("Pie", LockType::Special), Food("Carrot", LockType::Unlocked)});
    FeedingItem& pie = Slot(0);
    EXPECT_TRUE(Shown(pie.newItemMarker));
    EXPECT_EQ(pie.GetGameObject().Name(), "FeedingItem_Pie");
    // A drag start and end without a pointer event are enough to eat: the one saved portion
    // becomes "0".
    pie.OnDragStart(nullptr);
    pie.OnDragEnd(nullptr);
    // Both keys are read with an empty default, so a key that was not written fails here instead
    // of passing as zero.
    EXPECT_EQ(Wrenfield::SavedData::GetString("Pie_foodItem", ""), "0");
    EXPECT_EQ(Wrenfield::SavedData::GetString("NewFeedingItemPie", ""), "0");
    ASSERT_EQ(tray->TrayData().size(), 1u);
    EXPECT_EQ(tray->TrayData().front()->name, "Carrot");
    Frames(10);
    EXPECT_EQ(tray->CurrentDraggedItem(), nullptr);
}

TEST_F(FeedingTest, AFreeFoodShowsNoLockBoxStaysDraggableAndIsNotCounted) {
    Open({Food("Carrot", LockType::Unlocked)});
    FeedingItem& carrot = Slot(0);
    EXPECT_FALSE(Shown(carrot.coinsBuyButton));
    EXPECT_FALSE(Shown(carrot.adWatchButton));
    EXPECT_FALSE(Shown(carrot.amountText));
    EXPECT_FALSE(carrot.IsInactive());
    carrot.OnDragStart(nullptr);
    carrot.OnDragEnd(nullptr);
    Frames(10);
    // With a default of 0 this holds whether the key is absent or stored as 0; either way no
    // portions were counted.
    EXPECT_EQ(Wrenfield::SavedData::GetInt("Carrot_foodItem", 0), 0);
    EXPECT_FALSE(carrot.IsInactive());
}

TEST_F(FeedingTest, AFoodForCoinsWithNoneLeftOffersItsPriceAndAPurchaseAddsItsPortions) {
    PlayerDataManager::Instance().SetCoins(25);
    Open({Food("Cupcake", LockType::Coins, 10, 3)});
    FeedingItem& cupcake = Slot(0);
    EXPECT_TRUE(Shown(cupcake.coinsBuyButton));
    EXPECT_EQ(cupcake.priceText->GetText(), "10");
    EXPECT_TRUE(cupcake.IsInactive());
    cupcake.TryBuy();
    // The price of 10 leaves 15 of the 25 coins, and the three portions given are added to none,
    // hence "x3".
    EXPECT_EQ(PlayerDataManager::Instance().Coins(), 15);
    EXPECT_EQ(Wrenfield::SavedData::GetInt("Cupcake_foodItem", 0), 3);
    EXPECT_EQ(cupcake.amountText->GetText(), "x3");
    EXPECT_FALSE(cupcake.IsInactive());
}

}  // namespace
