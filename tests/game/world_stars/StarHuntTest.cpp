#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/GiftsDataManager.h"
#include "game/framework/input/CollectableStar.h"
#include "game/framework/input/ItemBehaviour.h"
#include "game/world/creatures/MindBubble.h"
#include "game/world/hub/GiftsManager.h"
#include "sdk/core/SavedData.h"
#include "tests/game/world_stars/StarHuntFixture.h"

namespace {

using star_hunt::StarHuntTest;
using Wrenfield::SavedData;

// The portal's first start in state SpawnStar sends the stars out: saved lists, the flag and
// the portal jumper's star level at once; the camera's move, the egg's appearance and the
// stars' flight over the next seconds.
TEST_F(StarHuntTest, AFirstStartInSpawnStarSavesTheHuntAndBringsOutTheEggAndTheStars) {
    PlayerDataManager::Instance().SetPortalState(PortalStates::SpawnStar);
    MakePortal()->Init();
    EXPECT_EQ(StoredJson("AvailableStars"), "[0,1,2]");
    EXPECT_EQ(StoredJson("AvailableDrawingStars"), "[4,7]");
    EXPECT_EQ(Stored("SpawnedPortalLockedEgg"), "1");
    EXPECT_EQ(Stored("PortalMinigameLevel"), "3");

    Frames(60);
    LockedEggController* egg = LockedEgg();
    ASSERT_NE(egg, nullptr);
    EXPECT_EQ(egg->Stars(), 7);  // 3 spots + 2 pictures + the jumper and pop-it stars
    EXPECT_EQ(Bar()->Count(), 0);
    ASSERT_EQ(stars->Stars().size(), 3u);
    EXPECT_NEAR(stars->Stars()[2]->GetTransform().Position().x, 10.0f, 1e-3f);
    EXPECT_TRUE(stars->Stars()[2]->isInteractable);

    // The item display's extents follow the stars still out.
    PlayerDataManager::Instance().SetAvailableStars({1, 2});
    EXPECT_EQ(stars->GetMinMaxStars(), (std::pair<float, float>{2.0f, 10.0f}));
}

TEST_F(StarHuntTest, ATakenStarLeavesTheListOnceAndTheBarTakesItsCount) {
    PlayerDataManager::Instance().SetAvailableStars({0, 1, 2});
    PlayerDataManager::Instance().SetAvailableDrawingStars({4, 7});
    stars->Init();
    ASSERT_EQ(stars->Stars().size(), 3u);
    CollectableStar* first = stars->Stars()[0].Get();
    first->OnTouch(nullptr);
    EXPECT_EQ(StoredJson("AvailableStars"), "[1,2]");
    EXPECT_FALSE(Bar()->Interactable());
    first->OnTouch(nullptr);                   // the star is no longer interactable
    stars->OnStarClick(0, *first);             // and its id is gone: nothing changes
    EXPECT_EQ(StoredJson("AvailableStars"), "[1,2]");
    Frames(15);
    EXPECT_EQ(Bar()->Count(), 1);
    EXPECT_TRUE(Bar()->Interactable());
    EXPECT_NE(LockedEgg(), nullptr);           // other stars remain
}

// The last star is a room star: the locked egg goes, the dream egg's record comes with the
// special spawn id, and with rewarded ads off (as in tests) a coins gift of the bonus.
TEST_F(StarHuntTest, TheLastRoomStarGivesTheDreamEggAndTheBonusCoins) {
    room->giftsManager = engine::GameObject::Create("Gifts")->AddComponent<GiftsManager>();
    auto& player = PlayerDataManager::Instance();
    player.SetCollectedJumperPortalStar(true);
    player.SetCollectedPopItStar(true);
    player.SetAvailableStars({2});
    stars->Init();
    ASSERT_NE(LockedEgg(), nullptr);
    stars->Stars()[0]->OnTouch(nullptr);
    Frames(15);
    EXPECT_EQ(LockedEgg(), nullptr);
    ASSERT_TRUE(AnimalDataManager::AnimalExists(BabyTypes::dream));
    EXPECT_EQ(AnimalDataManager::Instance().GetAnimalData(BabyTypes::dream)->SpawnId, 25);
    // Without rewarded ads a first coins gift is held back until the next one.
    int coins = SavedData::GetInt(GiftsDataManager::AccumulatedRewardsKey, 0);
    for (const GiftData& gift : GiftsDataManager::instance().gifts()) coins += gift.coinAmount;
    EXPECT_EQ(coins, 50);
    EXPECT_FALSE(stars->GetGameObject().ActiveSelf());
}

TEST_F(StarHuntTest, InitWithNothingLeftMakesNeitherStarsNorTheEgg) {
    auto& player = PlayerDataManager::Instance();
    player.SetCollectedJumperPortalStar(true);
    player.SetCollectedPopItStar(true);
    stars->Init();
    EXPECT_TRUE(stars->Stars().empty());
    EXPECT_EQ(LockedEgg(), nullptr);
}

TEST_F(StarHuntTest, TwoTapsOnTheLockedEggReportTwiceAndShowTheBubbleOnceForTwoSeconds) {
    stars->InitLockedEgg();
    LockedEggController* egg = LockedEgg();
    ASSERT_NE(egg, nullptr);
    int touched = 0;
    egg->OnTouched += [&touched] { ++touched; };
    Frame();
    egg->OnTouch(nullptr);
    Frames(15);  // 1.5 s
    egg->OnTouch(nullptr);
    EXPECT_EQ(touched, 2);
    EXPECT_TRUE(egg->mindBubble->IsShowing());
    Frames(6);   // 2.1 s after the first tap: hidden, not kept up by the second
    EXPECT_FALSE(egg->BubblePending());

    egg->SetLockIcon(engine::PlaceholderLook{}, 0.75f);
    const engine::Vector3 scale = egg->mindBubble->iconPlaceholder->GetTransform().LocalScale();
    EXPECT_EQ(scale, (engine::Vector3{0.75f, 0.75f, 0.0f}));
}

// A slot item held by a finger near a side of the screen scrolls the room camera.
TEST_F(StarHuntTest, ASlotItemAtTheScreenEdgeScrollsTheCamera) {
    struct Case {
        float share;  // of the screen width
        float unitsPerSecond;
    };
    const float width = static_cast<float>(engine::Screen::Width());
    room->ExtendRoom(true);
    for (const Case& c : {Case{1.0f, 16.0f}, Case{0.99f, 8.0f}, Case{0.5f, 0.0f}, Case{0.0f, -16.0f}}) {
        auto* item = engine::GameObject::Create("Item")->AddComponent<ItemBehaviour>();
        item->Init();
        auto touch = std::make_shared<WrenTouch>(engine::Vector2{width * c.share, 100.0f}, nullptr);
        item->OnTouch(touch);
        camera->GetTransform().SetPosition({5.0f, 2.0f, -10.0f});
        item->UpdateCameraPosition();
        const float moved = camera->GetTransform().Position().x - 5.0f;
        EXPECT_NEAR(moved, c.unitsPerSecond * engine::Time::DeltaTime(), 1e-4f) << "at " << c.share;
        engine::Object::Destroy(&item->GetGameObject());
    }
}

}  // namespace

namespace {

using star_hunt::StarHuntTest;

// Let go, a slot item glides home in one second; a forced cancel puts it there at once.
TEST_F(StarHuntTest, ASlotItemSnapsHomeWhenForcedAndGlidesHomeOtherwise) {
    engine::GameObject* slotObject = engine::GameObject::Create("Slot");
    slotObject->GetTransform().SetPosition({1.0f, 1.0f, 0.0f});
    auto* item = engine::GameObject::Create("Item")->AddComponent<ItemBehaviour>();
    item->slot = &slotObject->GetTransform();
    item->Init();
    item->GetTransform().SetPosition({5.0f, 3.0f, 0.0f});
    item->CancelInteraction(false);
    EXPECT_EQ(item->state, ItemState::Returning);
    EXPECT_EQ(item->GetTransform().Position(), (engine::Vector3{5.0f, 3.0f, 0.0f}));
    for (int i = 0; i < 10; ++i) {
        Frame();
        item->ReturnToInitialPosition();
    }
    EXPECT_EQ(item->state, ItemState::None);
    EXPECT_EQ(item->GetTransform().Position(), (engine::Vector3{1.0f, 1.0f, 0.0f}));

    item->GetTransform().SetPosition({5.0f, 3.0f, 0.0f});
    item->CancelInteraction(true);
    EXPECT_EQ(item->state, ItemState::None);
    EXPECT_EQ(item->GetTransform().Position(), (engine::Vector3{1.0f, 1.0f, 0.0f}));
}

}  // namespace
