/*
 * Checks a tray of draggable items that can be bought, from its data list through its slots to the
 * saved counts and the player's coins. SoapData, SoapItem and SoapTray are the smallest concrete
 * types the templates accept, and a registered prefab builds each slot's item. A tray has to be
 * initialized with its data before it is enabled, and frames must then pass until the show
 * animation ends, because items cannot be dragged before that. MakeTray does all of this, and
 * records in the fixture's list each item the tray reports as released.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/text/WorldText.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/draggable/BaseWorldDraggableBuyable.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogLines.h"
#include "tests/support/MinigameFakes.h"

namespace {

using Draggable::Buyable::BuyableScriptableObject;

// One kind of item: how it is locked, what it costs, how many uses one purchase adds, and the name
// its saved count is filed under.
struct SoapData : BuyableScriptableObject {
    SoapData(std::string itemName, ::LockType lock, int itemPrice, int given) : name(std::move(itemName)) {
        lockType = lock;
        price = itemPrice;
        amountGiven = given;
    }
    std::string name;
};
using SoapPtr = std::shared_ptr<SoapData>;

// The key joins the data's name and the suffix, so "foam" is stored as "foam_soap". An item in an
// empty slot has no data, and the key falls back to the bare suffix instead of reading a null
// pointer.
class SoapItem : public Draggable::BaseWorldDraggableBuyable<SoapData> {
public:
    std::string SavedDataSuffix() const override { return "_soap"; }
    std::string SavedDataKey() const override { return Data() ? Data()->name + SavedDataSuffix() : SavedDataSuffix(); }
};

class SoapTray : public Draggable::Buyable::BaseWorldBuyableDraggablePageListHandler<SoapData> {};

constexpr const char* ITEM_PREFAB = "TestSoapItem";

void BuildSoapItem(engine::GameObject& root) {
    auto* item = root.AddComponent<SoapItem>();
    item->coinsBuyButton = engine::GameObject::Create("Coins", &root.GetTransform());
    item->adWatchButton = engine::GameObject::Create("Ad", &root.GetTransform());
    item->amountText = engine::GameObject::Create("Count", &root.GetTransform())->AddComponent<engine::WorldText>();
    // The price hangs under the item's root, next to the coins button and not below it, so
    // switching the button off does not switch off the text's object.
    item->priceText = engine::GameObject::Create("Price", item->coinsBuyButton->GetTransform().Parent())
                          ->AddComponent<engine::WorldText>();
}

class TraysTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // SetUp runs before each test, so the template is registered only when the registry does
        // not hold it yet.
        if (!engine::Prefabs::Has(ITEM_PREFAB)) engine::Prefabs::Register(ITEM_PREFAB, BuildSoapItem);
    }

    // A shown tray of `slots` slots over the data; a second frame ends the show animation.
    SoapTray* MakeTray(std::vector<SoapPtr> data, int slots) {
        auto* tray = engine::GameObject::Create("SoapTray")->AddComponent<SoapTray>();
        tray->itemTemplate = ITEM_PREFAB;
        tray->animateTime = 0.2f;
        // Slot i sits at x = i, which lets the paging test tell from x alone whether an item came
        // to rest in its own slot.
        for (int i = 0; i < slots; ++i) tray->itemPositions.push_back({static_cast<float>(i), 0.0f, 0.0f});
        // The callback holds this fixture and stores plain pointers. The items stay owned by the
        // engine, so the list must not be used after they are destroyed.
        tray->Initialize(std::move(data), [this](auto& item) { released.push_back(&item); }, nullptr, nullptr);
        tray->Enable(true);
        Frames(4);
        return tray;
    }
    // Gives null when the index yields no item or one of another type. The callers dereference the
    // result unchecked, so they must ask for a filled slot.
    static SoapItem* Slot(SoapTray& tray, std::size_t i) { return dynamic_cast<SoapItem*>(tray.ItemAt(i)); }
    static std::vector<std::string> Shown(SoapTray& tray) {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < tray.CurrentItems().size(); ++i) {
            // An empty slot still has an item object, only without data, and is listed as
            // "<empty>" so that its position shows in the comparison.
            names.push_back(Slot(tray, i)->Data() ? Slot(tray, i)->Data()->name : "<empty>");
        }
        return names;
    }
    static std::vector<SoapPtr> Soaps(int count, LockType lock = LockType::Unlocked) {
        std::vector<SoapPtr> soaps;
        // Names count up from soap0. Each soap costs 10 and gives 3 uses, and the entries are
        // separate objects, so a test that needs a duplicate must push the same pointer again.
        for (int i = 0; i < count; ++i) soaps.push_back(std::make_shared<SoapData>("soap" + std::to_string(i), lock, 10, 3));
        return soaps;
    }

    testing_support::MemoryStore store;
    std::vector<Draggable::BaseWorldDraggable<SoapData>*> released;
};

TEST_F(TraysTest, CoinItemsAreBoughtWithExactlyTheirPriceAndShowTheirCount) {
    testing_support::RewardedAdsSwitch ads(true);
    SoapTray* tray = MakeTray({std::make_shared<SoapData>("foam", LockType::Coins, 30, 3)}, 1);
    SoapItem* item = Slot(*tray, 0);
    EXPECT_TRUE(item->IsInactive());
    EXPECT_TRUE(item->coinsBuyButton->ActiveSelf());
    EXPECT_EQ(item->priceText->GetText(), "30");

    // One coin short of the price: the purchase must fail whole, with no coins taken and no uses
    // given.
    PlayerDataManager::Instance().SetCoins(29);
    item->TryBuy();
    EXPECT_EQ(PlayerDataManager::Instance().Coins(), 29);
    EXPECT_EQ(item->Amount(), 0);

    PlayerDataManager::Instance().SetCoins(30);
    item->TryBuy();
    EXPECT_EQ(PlayerDataManager::Instance().Coins(), 0);
    EXPECT_EQ(item->Amount(), 3);
    // The count is written to the store by the purchase itself, under the item's key, without a
    // separate save call.
    EXPECT_EQ(store.Text("foam_soap"), "3");
    EXPECT_EQ(item->amountText->GetText(), "x3");
    EXPECT_FALSE(item->coinsBuyButton->ActiveSelf());
    EXPECT_FALSE(item->IsInactive());
    // With uses left a press buys nothing more.
    PlayerDataManager::Instance().SetCoins(100);
    item->TryBuy();
    EXPECT_EQ(PlayerDataManager::Instance().Coins(), 100);
}

TEST_F(TraysTest, AnAdItemSellsForCoinsWhileRewardedAdsAreOff) {
    // With rewarded ads off the ad button could not be used, so the item falls back to its coin
    // price: 20 - 15 leaves 5, and the purchase adds the 2 uses.
    testing_support::RewardedAdsSwitch ads(false);
    SoapTray* tray = MakeTray({std::make_shared<SoapData>("bomb", LockType::Ad, 15, 2)}, 1);
    SoapItem* item = Slot(*tray, 0);
    EXPECT_TRUE(item->coinsBuyButton->ActiveSelf());
    EXPECT_FALSE(item->adWatchButton->ActiveSelf());
    PlayerDataManager::Instance().SetCoins(20);
    item->TryBuy();
    EXPECT_EQ(PlayerDataManager::Instance().Coins(), 5);
    EXPECT_EQ(item->Amount(), 2);
}

TEST_F(TraysTest, ALockTypeTheTrayDoesNotSellIsLoggedAndBuysNothing) {
    // Without a sellable lock type there is neither a price to charge nor an ad to show, even
    // though the data carries a price of 5 and the player could pay it.
    SoapTray* tray = MakeTray({std::make_shared<SoapData>("gift", LockType::Included, 5, 2)}, 1);
    PlayerDataManager::Instance().SetCoins(50);
    testing_support::LogLines log;
    Slot(*tray, 0)->TryBuy();
    EXPECT_TRUE(log.Has("lock type Included cannot be bought here"));
    EXPECT_EQ(PlayerDataManager::Instance().Coins(), 50);
    EXPECT_EQ(Slot(*tray, 0)->Amount(), 0);
}

TEST_F(TraysTest, OneItemAtATimeUntilItsAnimationHandsTheTrayBack) {
    SoapTray* tray = MakeTray(Soaps(2), 2);
    SoapItem* first = Slot(*tray, 0);
    SoapItem* second = Slot(*tray, 1);
    first->OnDragStart(nullptr);
    EXPECT_EQ(tray->CurrentDraggedItem(), first);
    second->OnDragStart(nullptr);
    EXPECT_EQ(tray->CurrentDraggedItem(), first);
    // Ending the drag reports the item through the callback but does not free the tray. The tray
    // stays taken until the item's return animation has run, so a caller that never starts that
    // animation blocks the other items.
    first->OnDragEnd(nullptr);
    ASSERT_EQ(released.size(), 1u);
    // Released but not yet animated back: still the tray's item.
    second->OnDragStart(nullptr);
    EXPECT_EQ(tray->CurrentDraggedItem(), first);
    first->AnimateMoveBack();
    Frames(4);
    EXPECT_EQ(tray->CurrentDraggedItem(), nullptr);
    second->OnDragStart(nullptr);
    EXPECT_EQ(tray->CurrentDraggedItem(), second);
}

TEST_F(TraysTest, ItemsBecomeDraggableWhenTheShowAnimationEnds) {
    auto* tray = engine::GameObject::Create("SoapTray")->AddComponent<SoapTray>();
    tray->itemTemplate = ITEM_PREFAB;
    tray->animateTime = 0.3f;
    tray->itemPositions = {{0, 0, 0}};
    tray->Initialize(Soaps(1), nullptr, nullptr, nullptr);
    tray->Enable(true);
    // 0.2 s of the 0.3 s animation have passed, so the item must still refuse drags; two more
    // frames bring it to 0.4 s.
    Frames(2);
    EXPECT_TRUE(Slot(*tray, 0)->IsInactive());
    Frames(2);
    EXPECT_FALSE(Slot(*tray, 0)->IsInactive());
    tray->Enable(false);
    EXPECT_TRUE(Slot(*tray, 0)->IsInactive());
    // Hiding blocks the items at once, but the tray object stays active while it animates away. It
    // is switched off only at the end, as nothing would be seen of the animation otherwise.
    EXPECT_TRUE(tray->GetGameObject().ActiveSelf());
    Frames(4);
    EXPECT_FALSE(tray->GetGameObject().ActiveSelf());
}

TEST_F(TraysTest, UsingTheLastUseOfALockedItemLocksItAgain) {
    testing_support::RewardedAdsSwitch ads(true);
    SoapTray* tray = MakeTray({std::make_shared<SoapData>("foam", LockType::Coins, 10, 1)}, 1);
    SoapItem* item = Slot(*tray, 0);
    // Adds a use directly, without a purchase, so the item is unlocked and no coins are involved.
    item->AddAmount(1);
    item->OnDragStart(nullptr);
    item->OnDragEnd(nullptr);
    item->AnimateUse();
    // The count drops as soon as the use starts; the lock visuals are checked only after the
    // animation has had 0.5 s.
    EXPECT_EQ(item->Amount(), 0);
    Frames(5);
    EXPECT_TRUE(item->coinsBuyButton->ActiveSelf());
    EXPECT_FALSE(item->amountText->GetGameObject().ActiveSelf());
    EXPECT_TRUE(item->IsInactive());
}

TEST_F(TraysTest, PagingTurnsInACircleAndIgnoresRequestsWhileItAnimates) {
    SoapTray* tray = MakeTray(Soaps(6), 4);
    // Slot i shows entry (start + i) modulo 6, so a start of 5 gives 5, 0, 1, 2.
    tray->currentStartIndex = 5;
    tray->RefreshItems();
    EXPECT_EQ(Shown(*tray), (std::vector<std::string>{"soap5", "soap0", "soap1", "soap2"}));
    tray->NextPage();
    tray->NextPage();  // during the animation: ignored
    Frames(5);
    // A page turn moves the start by one entry, not by four: 5 + 1 wraps to 0. Had the second
    // request counted, the start would be 1.
    EXPECT_EQ(tray->currentStartIndex, 0);
    EXPECT_EQ(Shown(*tray), (std::vector<std::string>{"soap0", "soap1", "soap2", "soap3"}));
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(Slot(*tray, i)->GetTransform().LocalPosition().x, static_cast<float>(i), 1e-4f) << i;
    }
    tray->PreviousPage();
    Frames(5);
    // Going back wraps the other way, from 0 to the last entry.
    EXPECT_EQ(tray->currentStartIndex, 5);
    EXPECT_EQ(Shown(*tray), (std::vector<std::string>{"soap5", "soap0", "soap1", "soap2"}));
}

TEST_F(TraysTest, RemovedDataMakesRoomAndAnEmptyEntryIsNeverReadAsData) {
    std::vector<SoapPtr> soaps = Soaps(3);
    soaps.push_back(soaps[1]);  // held twice
    SoapTray* tray = MakeTray(soaps, 3);
    SoapItem* used = Slot(*tray, 1);
    ASSERT_TRUE(tray->RemoveItem(*used));
    // Both entries of soap1 go, since they are the same object. That leaves soap0 and soap2, and
    // the list is filled up with a null to keep one entry for each of the three slots.
    ASSERT_EQ(tray->TrayData().size(), 3u);
    EXPECT_EQ(tray->TrayData()[2], nullptr);
    // The removed item still plays out its use, and the slots are compared only after that.
    used->OnDragStart(nullptr);
    used->OnDragEnd(nullptr);
    used->AnimateUse();
    Frames(6);
    EXPECT_EQ(Shown(*tray), (std::vector<std::string>{"soap0", "soap2", "<empty>"}));
    SoapItem* empty = Slot(*tray, 2);
    // The used item's object is not destroyed but moves to the end of the row, where it serves the
    // empty slot.
    EXPECT_EQ(empty, used);
    EXPECT_TRUE(empty->IsInactive());
    PlayerDataManager::Instance().SetCoins(50);
    empty->TryBuy();
    empty->OnDragStart(nullptr);
    EXPECT_EQ(tray->CurrentDraggedItem(), nullptr);
    EXPECT_EQ(PlayerDataManager::Instance().Coins(), 50);

    // Data the tray does not hold: logged, nothing changes.
    testing_support::LogLines log;
    EXPECT_FALSE(tray->RemoveItem(*empty));
    EXPECT_EQ(tray->TrayData().size(), 3u);
    EXPECT_FALSE(log.errors.empty());
}

}  // namespace
