// The dress-up scene as the game builds it (assets/data/dressup/ and the clothes under
// assets/Clothes/), in a fresh store with a recording transition: buying, ad unlocks, the
// set list's filter, the first-visit bonus, a visit without a creature and the way home.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/activities/dressup/ClothesPanelController.h"
#include "game/activities/dressup/DressUpController.h"
#include "game/activities/dressup/DressUpScene.h"
#include "game/appearance/AnimalSkinsManager.h"
#include "game/appearance/clothes/AnimalClothesManager.h"
#include "game/appearance/clothes/ClothSkinsCacheManager.h"
#include "game/debug/commands/DebugCommandsController.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/activities/dressup/ClothButtons.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/data/RewardsData.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MinigameFakes.h"
#include "tests/support/SceneFixture.h"

namespace {

using testing_support::MemoryStore;

class DressUpSceneTest : public testing_support::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        ClothSkinsCacheManager::ResetForTests();
    }
    void TearDown() override {
        AnimalSkinsManager::ResetForTests();
        ClothSkinsCacheManager::ResetForTests();
        SceneTest::TearDown();
    }

    DressUpController& Open(BabyTypes kind = BabyTypes::strawberry, bool rewardedAds = false) {
        TempDataManager::instance().SelectedAnimalForActivity = kind;
        OpenScene(RegisterDressUpScene, "DressUp", rewardedAds);
        Frames(90);  // the entry fade, the panel and its lists
        controller = engine::FindObjectOfType<DressUpController>();
        EXPECT_NE(controller, nullptr);
        return *controller;
    }
    static std::shared_ptr<const ClothData> Cloth(ClothType type, const std::string& name) {
        auto item = ClothSkinsCacheManager::instance().LoadItem(type, name);
        EXPECT_TRUE(item) << name;
        return item;
    }
    static std::string Worn(ClothType type) {
        const std::string* name = PlayerDataManager::Instance().GetBabyClothing(BabyTypes::strawberry).get(type);
        return name ? *name : "";
    }

    DressUpController* controller = nullptr;
};

TEST_F(DressUpSceneTest, ACoinItemSellsForExactlyItsPriceAndOneCoinLessChangesNothing) {
    struct Case {
        int coins;
        bool bought;
    };
    for (const Case c : {Case{35, true}, Case{34, false}}) {
        SCOPED_TRACE(c.coins);
        TearDown();
        SetUp();
        PlayerDataManager::Instance().SetCoins(c.coins);
        DressUpController& dressUp = Open();
        auto tiara = Cloth(ClothType::Tiara, "tiara_silver");
        ASSERT_EQ(tiara->Price(), 35);
        EXPECT_EQ(dressUp.TryBuyCloth(tiara), c.bought);
        EXPECT_EQ(PlayerDataManager::Instance().Coins(), c.bought ? 0 : c.coins);
        EXPECT_EQ(PlayerDataManager::Instance().IsClothUnlocked(ClothType::Tiara, "tiara_silver"), c.bought);
        EXPECT_EQ(Worn(ClothType::Tiara), c.bought ? "tiara_silver" : "");
    }
}

TEST_F(DressUpSceneTest, TheSetListHidesSetsWithAnAdPartNotOwnedButAlwaysShowsThePacksList) {
    DressUpController& dressUp = Open();
    ClothesPanelController& panel = *dressUp.clothesPanel;
    const auto names = [&] {
        std::vector<std::string> shown;
        for (const auto& set : *panel.AvailableSets()) shown.push_back(set->ItemName());
        return shown;
    };
    panel.LoadClothSets();
    // cosy holds the ad-locked beanie; party_time comes from the pack's list.
    EXPECT_EQ(names(), (std::vector<std::string>{"sunny_day", "gala_night", "party_time"}));
    PlayerDataManager::Instance().UnlockCloth(ClothType::Hat, "beanie_green");
    panel.LoadClothSets();
    EXPECT_EQ(names(), (std::vector<std::string>{"cosy", "sunny_day", "gala_night", "party_time"}));
}

TEST_F(DressUpSceneTest, TheFirstVisitWithoutRewardedAdsSavesTheBonusWithThePendingGifts) {
    GiftsDataManager::instance().AddOrIncreaseCoinsGift(30, false);
    GiftsDataManager::instance().SaveGifts();
    Open(BabyTypes::strawberry, /*rewardedAds*/ false);
    EXPECT_EQ(MemoryStore::Text("FirstDressUp"), "0");
    store_->Quit();  // nothing else is saved before the quit
    const std::string gifts = MemoryStore::Json("GiftList");
    EXPECT_NE(gifts.find(std::to_string(30 + RewardsData::Instance()->firstDressUpCoins())), std::string::npos) << gifts;
}

TEST_F(DressUpSceneTest, AVisitWithRewardedAdsPaysNothingAndKeepsTheFlag) {
    Open(BabyTypes::strawberry, /*rewardedAds*/ true);
    EXPECT_EQ(MemoryStore::Text("FirstDressUp"), "<absent>");
    EXPECT_EQ(MemoryStore::Json("GiftList"), "<absent>");
}

TEST_F(DressUpSceneTest, HomeSavesTheOutfitOnceAndLoadsTheMainRoom) {
    engine::LogCapture log(engine::LogCapture::Quiet);
    DressUpController& dressUp = Open();
    // The face-paint glitter looks at the creature's real face slot.
    EXPECT_FALSE(log.ContainsFragment(engine::LogType::Warning, "was not found"));
    dressUp.ChangeCloth(*Cloth(ClothType::Hat, "cap_red"));
    EXPECT_EQ(MemoryStore::Json("AnimalClothes"), "<absent>");  // only the way home writes it
    dressUp.OnHomeClick();
    dressUp.OnHomeClick();
    Frames(600);
    EXPECT_EQ(MemoryStore::Json("AnimalClothes"), R"({"strawberry":{"Hat":"cap_red"}})");
    EXPECT_EQ(transition_->loads, (std::vector<Scenes>{Scenes::MainRoom}));
}

TEST_F(DressUpSceneTest, AVisitWithoutACreatureGoesHomeWritingNothing) {
    Open(BabyTypes::None);
    Frames(300);
    EXPECT_EQ(transition_->loads, (std::vector<Scenes>{Scenes::MainRoom}));
    EXPECT_EQ(MemoryStore::Json("AnimalClothes"), "<absent>");
    EXPECT_EQ(MemoryStore::Text("FirstDressUp"), "<absent>");
}

TEST_F(DressUpSceneTest, AnItemWornByAnyCreatureShowsUnlockedAndJoinsTheList) {
    PlayerDataManager::ClothesMap worn;
    worn.insert_or_assign(ClothType::Hat, std::string("tophat_black"));
    PlayerDataManager::Instance().SetAnimalClothing(BabyTypes::pirate, worn, true);
    EXPECT_TRUE(ClothItemScroll::IsClothUnlocked(*Cloth(ClothType::Hat, "tophat_black")));
    EXPECT_TRUE(PlayerDataManager::Instance().IsClothUnlocked(ClothType::Hat, "tophat_black"));
    EXPECT_FALSE(ClothItemScroll::IsClothUnlocked(*Cloth(ClothType::Tiara, "tiara_silver")));
}

// The console's lock toggle reaches the clothes list: the price buttons and their prices
// fade out and come back, the button itself stays where it is.
TEST_F(DressUpSceneTest, TheConsolesLockToggleHidesAndShowsTheClothButtonsPriceTags) {
    Open();
    std::vector<ClothButton*> priced;
    for (ClothButton* cell : engine::FindObjectsOfType<ClothButton>()) {
        if (cell->btnBuy && cell->btnBuy->ActiveInHierarchy()) priced.push_back(cell);
    }
    ASSERT_FALSE(priced.empty());
    auto* commands = engine::GameObject::Create("Commands")->AddComponent<DebugCommandsController>();
    for (const bool on : {false, true}) {
        commands->ToggleAdLocks(on ? "locks on" : "locks off");
        for (ClothButton* cell : priced) {
            EXPECT_FLOAT_EQ(cell->btnBuy->GetComponent<engine::ui::Image>()->GetColor().a, on ? 1.0f : 0.0f);
            EXPECT_FLOAT_EQ(cell->txtBuyPrice->GetColor().a, on ? 1.0f : 0.0f);
            EXPECT_TRUE(cell->btnBuy->ActiveInHierarchy());
        }
    }
}

// The restaurant's clothes join the lists of their types: each item, theirs too, shows its
// picture (an item without one showed an empty white box) in a cell of its own (without a
// cell height they all lay at one place, over the cell above).
TEST_F(DressUpSceneTest, EveryItemOfTheHatsListShowsItsPictureInACellOfItsOwn) {
    DressUpController& dressUp = Open();
    (void)dressUp;
    ClothItemScroll* list = engine::FindObjectOfType<ClothesPanelController>()->ClothesScroll();
    ASSERT_NE(list, nullptr);
    std::vector<std::string> names;
    for (const auto& item : list->ButtonData) names.push_back(item->Name());
    ASSERT_NE(std::find(names.begin(), names.end(), "chef_hat"), names.end());
    for (const auto& item : list->ButtonData) {
        SCOPED_TRACE(item->Name());
        EXPECT_TRUE(item->IsRemoveEntry() || item->Icon().has_value());
        EXPECT_GT(item->CellHeightInScroll(), 0.0f);
    }
    std::vector<float> tops;
    for (ClothButton* cell : list->Cells()) tops.push_back(engine::ui::RectOf(cell->GetGameObject()).AnchoredPosition().y);
    for (std::size_t i = 1; i < tops.size(); ++i) EXPECT_LT(tops[i], tops[i - 1]) << "cell " << i;
}

}  // namespace
