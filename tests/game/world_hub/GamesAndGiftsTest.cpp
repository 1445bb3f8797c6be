/*
 * Tests the hub's games list and its gift boxes. The games tests build a GamesManager over a small
 * set of lock rows, change which creatures, scenes or toys exist, and read the unlock state, the
 * saved keys, the scene the room will play and the popup shown. The gift tests go through the
 * room's GiftsManager, whose entries live in GiftsDataManager and point to the boxes made for
 * them, so a box can be followed from creation to opening. A frame is 0.1 s, and sounds are
 * observed through a call log rather than played. The tab tests use the registered popup prefabs
 * instead of hand-built ones.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/lerp/LerpColor.h"
#include "game/framework/popups/PopupsManager.h"
#include "game/framework/prefabs/FrameworkPrefabs.h"
#include "game/framework/ui/GamesPopup.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/timers/Timer.h"
#include "game/world/creatures/AnimalsManager.h"
#include "game/world/hub/AnimalSpawnData.h"
#include "game/world/hub/GameListEntries.h"
#include "game/world/hub/GamesManager.h"
#include "game/world/hub/ItemMilkBottle.h"
#include "game/framework/GameLists.h"
#include "game/world/items/ItemsDisplayMainRoom.h"
#include "game/world/portal/PortalController.h"
#include "game/scenes/MainRoomScene.h"
#include "sdk/core/SavedData.h"
#include "tests/game/world_hub/HubFixture.h"

namespace hub_test {
namespace {

using Wrenfield::SavedData;

// A room with a popups manager that knows just the runner popup, and a games manager with four
// lock rows. Tests address the rows by index: 0 Jumper, 1 JumperPortal, 2 Drawing, 3 Runner.
class GamesTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        ItemsDisplayMainRoom* display = nullptr;
        // MakeRoom fills in the display pointer, which the games manager needs further down.
        MakeRoom(display);
        auto* popupsObject = engine::GameObject::Create("Popups");
        popups_ = popupsObject->AddComponent<PopupsManager>();
        auto* runner = engine::GameObject::Create("RunnerSelection", &popupsObject->GetTransform());
        runnerPopup_ = runner->AddComponent<PopupController>();
        runnerPopup_->popupType = Popups::RunnerSelection;
        // Starts hidden, and must be in the popups list before Init so that the manager can find
        // it by type.
        runner->SetActive(false);
        popups_->popups = {{"runner", Popups::RunnerSelection, runnerPopup_}};
        popups_->Init();
        games_ = engine::GameObject::Create("Games")->AddComponent<GamesManager>();
        // The default rows are cleared so that the indexes and the saved unlock count depend on
        // the four rows below alone.
        games_->lockData.clear();
        games_->activityLockData.clear();
        games_->popupsManager = popups_;
        games_->itemDisplay = display;
        for (auto [game, kind] : {std::pair{GamesList::Jumper, BabyTypes::strawberry}, std::pair{GamesList::JumperPortal, BabyTypes::strawberry},
                                  std::pair{GamesList::Drawing, BabyTypes::scientist}, std::pair{GamesList::Runner, BabyTypes::dragon}}) {
            LockedGames row;
            row.game = game;
            row.lockItem = kind;
            // AttachTo builds the list entry on a fresh UI object, so the rows need no popup
            // prefab.
            row.gameListGame = GameListGame::AttachTo(*engine::ui::CreateUiObject(EnumName(game)));
            games_->lockData.push_back(row);
        }
    }
    // Calling LockData also brings the entries and the saved UnlockedGamesCount up to date. That
    // is why tests call this after each change and before they read the saved count.
    std::vector<bool> Unlocked() {
        std::vector<bool> unlocked;
        for (const LockedGames& row : games_->LockData()) unlocked.push_back(row.gameListGame->Unlocked());
        return unlocked;
    }

    PopupsManager* popups_ = nullptr;
    PopupController* runnerPopup_ = nullptr;
    GamesManager* games_ = nullptr;
};

TEST_F(GamesTest, GamesUnlockByTheirCreatureAndThePortalJumperByTheOpenPortal) {
    EXPECT_EQ(Unlocked(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(SavedData::GetInt("UnlockedGamesCount", -1), 0);

    auto* portal = engine::GameObject::Create("Portal")->AddComponent<PortalController>();
    portal->timer = engine::GameObject::Create("PortalTimer")->AddComponent<Timer>();
    // A portal whose timer is not showing counts as open.
    portal->timer->IsShowing = false;
    EXPECT_EQ(Unlocked(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(SavedData::GetInt("UnlockedGamesCount", -1), 1);

    AddAdults({BabyTypes::strawberry});
    portal->timer->IsShowing = true;  // cooling down: closed
    // The portal jumper's row names strawberry as its creature too, but having her opens the plain
    // jumper alone. The portal's row follows the portal's timer, so it is locked again and the
    // count stays at 1.
    EXPECT_EQ(Unlocked(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(SavedData::GetInt("UnlockedGamesCount", -1), 1);

    // A locked entry answers a tap with the not-enough sound.
    games_->lockData[2].gameListGame->OnClickInactive();
    EXPECT_TRUE(Called("UISounds.NotEnough"));
}

// A locked entry shows the egg of the creature it waits for; a tap on it pulses that egg's
// scale and colour. The portal jumper's entry shows the creature the player has and pulses
// only the missing one's egg.
TEST_F(GamesTest, ALockedEntryShowsTheEggItWaitsForAndATapPulsesIt) {
    GameListGame* drawing = games_->lockData[2].gameListGame;
    drawing->SetLockKinds({BabyTypes::scientist});
    auto* portal = GameListGame::AttachTo<GameListPortalJumperGame>(*engine::ui::CreateUiObject("Portal"));
    portal->SetLockKinds({portal->firstBabyType, portal->secondBabyType});
    AddAdults({BabyTypes::pirate});
    // Updates the entries in the lock rows. The portal entry made above is not in a row, so it has
    // to be disabled by hand.
    games_->LockData();
    portal->Disable();
    Frames(2);
    const AnimalsSpawnDataset& looks = AnimalsSpawnDataset::Game();
    ASSERT_EQ(drawing->eggImages.size(), 1u);
    EXPECT_TRUE(drawing->animalEggs->ActiveInHierarchy());
    EXPECT_EQ(drawing->eggImages[0]->GetColor(), looks.Find(BabyTypes::scientist)->egg.color);
    ASSERT_EQ(portal->eggImages.size(), 2u);
    // The pirate lives as an adult, so the first image has his grown-up colour, while the second
    // still has the colour of the princess's egg.
    EXPECT_EQ(portal->eggImages[0]->GetColor(), looks.Find(BabyTypes::pirate)->grownUp.color);
    EXPECT_EQ(portal->eggImages[1]->GetColor(), looks.Find(BabyTypes::princess)->egg.color);

    // Either sign of a pulse is enough, since scale and colour need not both be away from their
    // start at the sampled frame. The 1.01 limit keeps rounding from counting as a pulse.
    auto pulsing = [](GameListGame* entry, std::size_t egg) {
        return entry->eggImages[egg]->GetTransform().LocalScale().x > 1.01f ||
               entry->eggImages[egg]->GetColor() != entry->inactiveColorFeedback[egg]->startColor;
    };
    drawing->OnClickInactive();
    portal->OnClickInactive();
    Frames(1);
    EXPECT_TRUE(pulsing(drawing, 0));
    // The pirate is already there, so his picture must stay still while the missing princess's egg
    // moves.
    EXPECT_FALSE(pulsing(portal, 0));
    EXPECT_TRUE(pulsing(portal, 1));
    EXPECT_TRUE(log_.Mentions("Drawing is locked; it waits for scientist"));
    EXPECT_TRUE(log_.Mentions("is locked; it waits for princess"));
    Frames(40);  // the pulses end where they started
    EXPECT_FALSE(pulsing(drawing, 0));
}

TEST_F(GamesTest, AGameWithoutItsSceneKeepsTheRoomAndChangesNothing) {
    AddAdults({BabyTypes::strawberry});
    // The jumper is unlocked here, so the missing scene is the one thing that stops it. The played
    // flag must not be saved for a game that did not open.
    games_->OnGameClick(GamesList::Jumper);
    EXPECT_EQ(room_->PlayScene(), Scenes::None);
    EXPECT_FALSE(SavedData::HasKey("Jumper_isPlayed"));
    EXPECT_TRUE(log_.Mentions("the scene Jumper is not in this build"));
    // An empty builder is enough: the test reads which scene the room means to play and never
    // enters it.
    engine::SceneManager::RegisterScene("Jumper", [](engine::Scene&) {});
    games_->OnGameClick(GamesList::Jumper);
    EXPECT_EQ(room_->PlayScene(), Scenes::Jumper);
    EXPECT_EQ(SavedData::GetInt("Jumper_isPlayed", 0), 1);
}

TEST_F(GamesTest, TheRunnerAsksForItsCreatureFromFourAdultsAndOtherwiseTakesTheDragon) {
    engine::SceneManager::RegisterScene("Runner", [](engine::Scene&) {});
    // Four adults is the smallest number at which the choice popup appears. While it is open, no
    // scene is chosen and nothing is saved as played.
    AddAdults({BabyTypes::strawberry, BabyTypes::scientist, BabyTypes::farmer, BabyTypes::cupid});
    games_->OnGameClick(GamesList::Runner);
    EXPECT_EQ(popups_->activePopup, runnerPopup_);
    EXPECT_EQ(room_->PlayScene(), Scenes::None);
    EXPECT_FALSE(SavedData::HasKey("Runner_isPlayed"));

    // With three adults left the runner starts without asking. It takes the dragon although the
    // adults added here include none.
    AnimalDataManager::Instance().RemoveAnimal(BabyTypes::cupid);
    games_->OnGameClick(GamesList::Runner);
    EXPECT_EQ(TempDataManager::instance().SelectedAnimalForRunner, BabyTypes::dragon);
    EXPECT_EQ(SavedData::GetInt("Runner_isPlayed", 0), 1);
    EXPECT_EQ(room_->PlayScene(), Scenes::Runner);
}

TEST_F(GamesTest, AnActivityWithoutItsToyOrCreatureChangesNothing) {
    // These activities need a toy, a creature or both, and this room offers neither, so none may
    // be marked as played.
    for (ActivitiesList activity : {ActivitiesList::Eating, ActivitiesList::Bath, ActivitiesList::DressUp,
                                    ActivitiesList::MakeUp, ActivitiesList::Teeth}) {
        games_->OnActivityClick(activity);
        EXPECT_FALSE(PlayerDataManager::Instance().GetIsActivityPlayed(activity)) << EnumName(activity);
    }
    EXPECT_EQ(room_->PlayScene(), Scenes::None);
    // Gardening needs no creature: its scene opens.
    engine::SceneManager::RegisterScene("Gardening", [](engine::Scene&) {});
    games_->OnActivityClick(ActivitiesList::Gardening);
    EXPECT_TRUE(PlayerDataManager::Instance().GetIsActivityPlayed(ActivitiesList::Gardening));
    EXPECT_EQ(room_->PlayScene(), Scenes::Gardening);
}

TEST_F(GamesTest, WithoutASinkTheTeethEntryHandsTheTeethSceneTheCreatureItSends) {
    // SpawnAdult needs the room's prefabs registered first.
    RegisterMainRoomPrefabs();
    auto* animals = engine::GameObject::Create("Animals")->AddComponent<AnimalsManager>();
    room_->animalsManager = animals;
    // Adds the fox to the player's data; the SpawnAdult call below puts him in the room, where the
    // activity can send him off.
    AddAdults({BabyTypes::fox});
    ASSERT_NE(animals->SpawnAdult(BabyTypes::fox, {0, 0, 0}), nullptr);
    Frames(2);
    engine::SceneManager::RegisterScene("TeethCleaning", [](engine::Scene&) {});
    games_->OnActivityClick(ActivitiesList::Teeth);
    EXPECT_EQ(room_->PlayScene(), Scenes::TeethCleaning);
    EXPECT_EQ(TempDataManager::instance().SelectedAnimalForActivity, BabyTypes::fox);
    // Two fields must receive the fox: the general activity one and the separate one for teeth.
    EXPECT_EQ(TempDataManager::instance().SelectedAnimalForTeeth, BabyTypes::fox) << "the field the teeth scene reads";
}

TEST_F(GamesTest, AnAnnouncementWithNoActivityOpensTheMiniGames) {
    AddAdults({BabyTypes::dragon});
    // The pair is the game first and the activity second; NO_ENUM_VALUE in the second place means
    // no activity was announced.
    games_->ShowGames({static_cast<int>(GamesList::Runner), NO_ENUM_VALUE});
    EXPECT_TRUE(Called("UISounds.ButtonClick"));
    EXPECT_EQ(games_->GetGameAnimalLockType(GamesList::Runner), BabyTypes::dragon);
    // Food has no lock row, so the lookup falls back to None.
    EXPECT_EQ(games_->GetGameAnimalLockType(GamesList::Food), BabyTypes::None);
}

// --- the milk bottle ----------------------------------------------------------------------------

TEST_F(HubTest, OnAFirstRunTheBottleShowsFourSecondsAfterItIsAskedFor) {
    auto* object = engine::GameObject::Create("MilkBottle");
    auto* image = object->AddComponent<engine::SpriteRenderer>();
    auto* bottle = object->AddComponent<ItemMilkBottle>();
    bottle->image = image;
    bottle->Init();
    // Init hides the whole object. After ShowWithDelay the test watches the image instead, which
    // stays disabled until the delay ends.
    EXPECT_FALSE(object->ActiveSelf());
    bottle->ShowWithDelay();
    Frames(39);  // 3.9 s
    EXPECT_FALSE(image->Enabled());
    EXPECT_FALSE(Called("UISounds.BottleShown"));
    // Two more frames bring the time to 4.1 s, just past the four-second delay.
    Frames(2);
    EXPECT_TRUE(image->Enabled());
    EXPECT_TRUE(Called("UISounds.BottleShown"));
    EXPECT_EQ(SavedData::GetInt(ItemMilkBottle::TUTORIAL_KEY, 0), 1);

    // Later it shows at once, without the tutorial.
    RoomCallLog::Clear();
    bottle->Hide();
    bottle->ShowWithDelay();
    // No frame has run since ShowWithDelay, so the image must be enabled within the call. The
    // saved tutorial key makes the difference from the first time.
    EXPECT_TRUE(image->Enabled());
    EXPECT_FALSE(Called("UISounds.BottleShown"));
}

// --- gifts ----------------------------------------------------------------------------------------

class GiftsTest : public HubTest {
protected:
    // The room made by MakeRoom brings its own GiftsManager, so the tests use that one and do not
    // create another.
    void SetUp() override {
        HubTest::SetUp();
        ItemsDisplayMainRoom* display = nullptr;
        MakeRoom(display);
        display_ = display;
        gifts_ = room_->giftsManager.Get();
    }
    // Collects pointers to the stored gifts, in list order. They refer to the manager's own
    // entries, so ask again after a gift has been added or removed.
    static std::vector<const GiftData*> OfType(GiftboxType type) {
        std::vector<const GiftData*> found;
        for (const GiftData& gift : GiftsDataManager::instance().gifts()) {
            if (gift.Type() == type) found.push_back(&gift);
        }
        return found;
    }
    ItemsDisplayMainRoom* display_ = nullptr;
    GiftsManager* gifts_ = nullptr;
};

TEST_F(GiftsTest, CoinGiftsGatherInOneBox) {
    // With ads enabled even the first coins get a box at once; the next test shows the other case.
    Wrenfield::AdServices::set_state(Wrenfield::AdServices::STATE_ENABLED);
    gifts_->CreateCoinsGift(30);
    gifts_->CreateCoinsGift(12);
    const auto coins = OfType(GiftboxType::Coins);
    ASSERT_EQ(coins.size(), 1u);
    // The second gift is added to the waiting box, 30 + 12 = 42, instead of making another.
    EXPECT_EQ(coins[0]->coinAmount, 42);
    ASSERT_TRUE(coins[0]->go);
    const engine::Vector3 at = coins[0]->go->GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, 6.5f);
    // Height and depth are tied by the factor 2.7475: the box stands at depth 1, so its y is 1 /
    // 2.7475, about 0.364.
    EXPECT_FLOAT_EQ(at.y, 1.0f / 2.7475f);
    EXPECT_FLOAT_EQ(at.z, 1.0f);
}

TEST_F(GiftsTest, WithoutRewardedAdsTheFirstCoinsWaitForTheNext) {
    gifts_->CreateCoinsGift(20);
    EXPECT_TRUE(OfType(GiftboxType::Coins).empty());
    // The 20 coins are kept under a saved key. The next gift picks them up, so its box holds 20 +
    // 100 = 120.
    EXPECT_EQ(SavedData::GetInt("CollectedRewardCoins", 0), 20);
    gifts_->CreateCoinsGift(100);
    const auto coins = OfType(GiftboxType::Coins);
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(coins[0]->coinAmount, 120);
    ASSERT_TRUE(coins[0]->go);
    // The animated box of the largest amount reached (120 and up).
    EXPECT_NE(coins[0]->go->GetComponent<ProgressiveCoinGiftBox>(), nullptr);
    EXPECT_EQ(gifts_->GetGiftTemplate(*coins[0], GiftboxType::Coins), "CoinsBoxLarge");
    // No amount, not even a negative one, may leave the choice of template empty.
    GiftData small;
    small.coinAmount = -5;  // below every box: the smallest
    EXPECT_EQ(gifts_->GetGiftTemplate(small, GiftboxType::Coins), "CoinsBoxSmall");
}

TEST_F(GiftsTest, ABoxTypeIsPendingOnceButItemBoxesAlwaysSpawn) {
    auto record = display_->animalUnlockableToyData.front();
    EXPECT_TRUE(gifts_->TrySpawnGift(GiftboxType::PlayPen, record, false));
    // A play pen box is already waiting, so the second attempt is refused and adds no entry.
    EXPECT_FALSE(gifts_->TrySpawnGift(GiftboxType::PlayPen, record, false));
    // Item boxes are exempt from that limit, so both are accepted and two entries are stored.
    EXPECT_TRUE(gifts_->TrySpawnGift(GiftboxType::ItemLevel, display_->toyData[0], false));
    EXPECT_TRUE(gifts_->TrySpawnGift(GiftboxType::ItemLevel, display_->toyData[1], false));
    EXPECT_EQ(OfType(GiftboxType::PlayPen).size(), 1u);
    EXPECT_EQ(OfType(GiftboxType::ItemLevel).size(), 2u);
}

TEST_F(GiftsTest, SavedItemBoxesComeBackAndOpenTheirToys) {
    auto& gifts = GiftsDataManager::instance();
    // Adding the same request twice queues boxes for two successive toys, the bed first and then
    // the trampoline. The kitchen gift belongs to the other room.
    gifts.AddLevelItemGift(RoomID::Main, 0);
    gifts.AddLevelItemGift(RoomID::Main, 0);
    gifts.AddGift(GiftData(0, 0, GiftboxType::Kitchen, 0, 0, RoomID::Second));
    gifts.SaveGifts();
    float lastX = 0.0f;
    EXPECT_TRUE(gifts_->TryInitGifts(display_, lastX));
    // lastX is an output: it ends at the place of the last box set out, here the second toy's.
    EXPECT_FLOAT_EQ(lastX, display_->toyData[1]->toyPosition.x);
    ASSERT_TRUE(gifts.gifts()[0].go && gifts.gifts()[1].go);
    EXPECT_FALSE(gifts.gifts()[2].go);  // the second room's box stays there

    auto* bed = gifts.gifts()[0].go->GetComponent<Giftbox>();
    bool notified = false;
    // The handler captures a local by reference, so it must not be called after this test has
    // ended.
    gifts_->OnNotifiableGiftBoxOpened += [&notified] { notified = true; };
    // Opening the bed's box notifies listeners, saves the item as unlocked, places the toy and
    // removes the gift, which leaves the trampoline's box alone in the list.
    bed->OnTouch(nullptr);
    EXPECT_TRUE(notified);
    EXPECT_EQ(SavedData::GetInt("SortedItemUnlocked0", 0), 1);
    EXPECT_TRUE(display_->IsJumperUnlockableItemUnlocked(UnlockableItemType::Bed1));
    EXPECT_EQ(OfType(GiftboxType::ItemLevel).size(), 1u);
    // The bed is there: its box is not made again on the next visit, the trampoline's is.
    for (GiftData& gift : gifts.gifts()) gift.go = nullptr;
    // Puts an outdated box for the bed back at the front. The trampoline's gift moves to index 1.
    gifts.gifts().insert(gifts.gifts().begin(), GiftData(0, 0, GiftboxType::ItemLevel, 0, 0, RoomID::Main));
    gifts_->TryInitGifts(display_, lastX);
    EXPECT_FALSE(gifts.gifts()[0].go);
    EXPECT_TRUE(gifts.gifts()[1].go);
}

TEST_F(GiftsTest, AKitchenBoxUnlocksNothingAndStillAnnouncesAnActivity) {
    std::shared_ptr<ToyDataBase> record = display_->toyData[0];
    gifts_->CreateGift(GiftboxType::Kitchen, *record, true);
    auto kitchen = OfType(GiftboxType::Kitchen);
    ASSERT_EQ(kitchen.size(), 1u);
    auto* box = kitchen[0]->go->GetComponent<Giftbox>();
    bool announced = false;
    // The box hands its listeners a flag, and the handler stores that flag, so the test fails if
    // the event is missing or if it passes false.
    box->OnBoxOpened += [&announced](bool canUnlock) { announced = canUnlock; };
    box->OnTouch(nullptr);
    EXPECT_TRUE(announced);
    EXPECT_TRUE(log_.Mentions("Tried spawning kitchen but its disabled"));
    EXPECT_TRUE(OfType(GiftboxType::Kitchen).empty());
    // The gift is used up although no item was placed in the room.
    EXPECT_TRUE(display_->itemsMap.empty());
}

TEST_F(GiftsTest, ACoinsBoxWhosePopupCannotShowCanBeTappedAgain) {
    // Two gifts are needed to reach 120 coins, the amount that brings the animated box; the first
    // 20 are merely saved.
    gifts_->CreateCoinsGift(20);
    gifts_->CreateCoinsGift(100);
    auto* box = OfType(GiftboxType::Coins)[0]->go->GetComponent<ProgressiveCoinGiftBox>();
    ASSERT_NE(box, nullptr);
    const float closedY = box->lid->GetTransform().LocalPosition().y;
    box->OnTouch(nullptr);
    // The collider goes off on the first touch, so more taps cannot reach the box while it opens.
    EXPECT_FALSE(box->boxCollider->Enabled());
    Frames(20);  // opened, and no popup to show (the room has none)
    EXPECT_TRUE(box->boxCollider->Enabled());
    // The lid must return to the height read before the tap, or the box would look open while
    // waiting for the next one.
    EXPECT_FLOAT_EQ(box->lid->GetTransform().LocalPosition().y, closedY);
    EXPECT_EQ(OfType(GiftboxType::Coins).size(), 1u);  // nothing paid, nothing lost
}

// The coin chest grows in, then its rays glow and sweep; a tap throws its coins out and
// sends its stars off; a refused popup puts everything back for the next tap.
TEST_F(GiftsTest, TheCoinChestsRaysTurnAndATapThrowsOutItsCoinsAndStars) {
    gifts_->CreateCoinsGift(20);
    gifts_->CreateCoinsGift(100);
    auto* box = OfType(GiftboxType::Coins)[0]->go->GetComponent<ProgressiveCoinGiftBox>();
    ASSERT_NE(box, nullptr);
    // The loops and indexes below rely on these sizes, so a mismatch ends the test here.
    ASSERT_EQ(box->shineEffects.size(), 3u);
    ASSERT_EQ(box->coins.size(), 3u);
    ASSERT_EQ(box->stars.size(), 3u);
    // A single frame catches the chest partway through growing; six more must bring it to exactly
    // full size.
    Frame();
    const float growing = box->GetTransform().LocalScale().x;
    EXPECT_GT(growing, 0.0f);
    EXPECT_LT(growing, 1.0f);
    Frames(6);
    EXPECT_FLOAT_EQ(box->GetTransform().LocalScale().x, 1.0f);
    // The angles are noted once the chest has grown, as the base for measuring the sweep.
    std::vector<float> angles;
    for (engine::GameObject* ray : box->shineEffects) angles.push_back(ray->GetTransform().LocalEulerAngles().z);
    Frames(25);
    int moved = 0, dimmed = 0;
    for (std::size_t i = 0; i < angles.size(); ++i) {
        engine::GameObject* ray = box->shineEffects[i];
        // A true comparison adds 1, so moved counts the rays that turned by more than half a
        // degree in 2.5 s.
        moved += std::abs(ray->GetTransform().LocalEulerAngles().z - angles[i]) > 0.5f;
        dimmed += ray->GetComponent<engine::SpriteRenderer>()->GetColor().a < 0.99f;
    }
    EXPECT_EQ(moved, 3);
    // One dimmed ray is enough, because the glow rises and falls and a ray may be near full
    // strength at the sampled moment.
    EXPECT_GE(dimmed, 1);

    // Taken before the tap, since the coin must come back to exactly this position when the popup
    // is refused.
    const engine::Vector3 home = box->coins[1].coin->GetTransform().LocalPosition();
    EXPECT_FALSE(box->stars[0].sprite->GetGameObject().ActiveSelf());
    box->OnTouch(nullptr);
    Frames(3);
    // Sampled 0.3 s after the tap, while the coin is in the air and the star with its trail is
    // under way.
    EXPECT_GT(box->coins[1].coin->GetTransform().LocalPosition().y, home.y + 0.3f);
    EXPECT_TRUE(box->stars[0].sprite->GetGameObject().ActiveSelf());
    EXPECT_TRUE(box->stars[0].trail->Emitting());
    EXPECT_GT(box->lid->GetTransform().LocalPosition().y, 1.0f);
    Frames(20);  // no popup in this room: the chest closes up again
    // Closing has to restore position, transparency, stars and lid tilt together, or the next tap
    // would start from a half-opened chest.
    EXPECT_EQ(box->coins[1].coin->GetTransform().LocalPosition(), home);
    EXPECT_FLOAT_EQ(box->coins[1].coin->GetComponent<engine::SpriteRenderer>()->GetColor().a, 1.0f);
    EXPECT_FALSE(box->stars[0].sprite->GetGameObject().ActiveSelf());
    EXPECT_NEAR(box->lid->GetTransform().LocalEulerAngles().z, 0.0f, 0.01f);
}

}  // namespace
}  // namespace hub_test

namespace hub_test {
namespace {

// The jumper's row shows a present while the jumper still has toys to give (its level below
// the count of jumper toys less two); other rows and the activities never do.
TEST_F(GamesTest, TheJumpersRowShowsAPresentWhileItHasToysToGive) {
    GameListGame* jumper = games_->lockData[0].gameListGame;
    ASSERT_EQ(jumper->gameId, GamesList::Jumper);
    // The drawing row gets its own id, so its hint is judged as that of another game.
    games_->lockData[2].gameListGame->gameId = GamesList::Drawing;
    auto* activity = GameListGame::AttachTo<GameListActivity>(*engine::ui::CreateUiObject("Bath"));
    struct Case {
        int level, toys;
        bool shown;
    };
    // With 5 toys the limit is 5 - 2 = 3: levels 0 and 2 are below it and show the present, level
    // 3 does not. With 0 toys the limit is -2, so even level 0 shows none; the subtraction must
    // therefore be signed.
    for (const Case c : {Case{0, 5, true}, Case{2, 5, true}, Case{3, 5, false}, Case{0, 0, false}}) {
        PlayerDataManager::Instance().SetMinigameLevel(c.level);
        TempDataManager::instance().JumperToysCount = c.toys;
        for (GameListGame* entry : {jumper, games_->lockData[2].gameListGame, static_cast<GameListGame*>(activity)}) {
            // Switching the entry off and on makes it work out its hint again from the level and
            // toy count just set.
            entry->GetGameObject().SetActive(false);
            entry->GetGameObject().SetActive(true);
        }
        EXPECT_EQ(jumper->giftHint->ActiveSelf(), c.shown) << c.level << " of " << c.toys;
        EXPECT_FALSE(games_->lockData[2].gameListGame->giftHint->ActiveSelf());
        EXPECT_FALSE(activity->giftHint->ActiveSelf());
    }
}

// The face paint waits for the ladybug: its locked entry shows her egg until she lives as
// an adult, then her picture; only that egg pulses at a tap. An activity that waits for
// adults shows its plain eggs and answers a tap with the sound alone.
TEST_F(GamesTest, TheFacePaintsEntryShowsTheLadybugsEggOrHerPictureAndOnlyThatEggPulses) {
    auto* makeUp = GameListGame::AttachTo<GameListActivity>(*engine::ui::CreateUiObject("ButtonMakeUp"));
    makeUp->activityId = ActivitiesList::MakeUp;
    makeUp->SetLockKinds({BabyTypes::ladybug});
    auto* dressUp = GameListGame::AttachTo<GameListActivity>(*engine::ui::CreateUiObject("ButtonDressUp"));
    dressUp->activityId = ActivitiesList::DressUp;
    // Two None kinds stand for adults of any sort, so the entry gets plain eggs and, as checked
    // below, no creature picture.
    dressUp->SetLockKinds({BabyTypes::None, BabyTypes::None});
    ASSERT_NE(makeUp->animal, nullptr);
    EXPECT_EQ(dressUp->animal, nullptr);
    // The single egg's scale feedback is the same object as the first one in the shared list, so a
    // tap pulses it once through either name.
    EXPECT_EQ(makeUp->eggInactiveScaleFeedback, makeUp->inactiveScaleFeedback[0]);

    // Disable shows the locked look and chooses between egg and picture at that moment, so it is
    // called again after the ladybug has been added.
    makeUp->Disable();
    dressUp->Disable();
    EXPECT_TRUE(makeUp->animalEgg->ActiveSelf());
    EXPECT_FALSE(makeUp->animal->ActiveSelf());
    EXPECT_TRUE(dressUp->eggs->ActiveSelf());
    makeUp->OnClickInactive();
    dressUp->OnClickInactive();
    Frames(1);
    EXPECT_GT(makeUp->eggImages[0]->GetTransform().LocalScale().x, 1.01f);
    // The plain egg must stay at exactly its normal scale; the tap on this entry gives a sound and
    // nothing else.
    EXPECT_FLOAT_EQ(dressUp->eggImages[0]->GetTransform().LocalScale().x, 1.0f);
    EXPECT_TRUE(Called("UISounds.NotEnough"));

    AddAdults({BabyTypes::ladybug});
    makeUp->Disable();  // still locked (no mirror), but she is there
    EXPECT_FALSE(makeUp->animalEgg->ActiveSelf());
    EXPECT_TRUE(makeUp->animal->ActiveSelf());
    // Unlocking must keep her picture and not bring the egg back, whereas the dress-up entry loses
    // its eggs once enabled.
    makeUp->Enable();
    EXPECT_TRUE(makeUp->animal->ActiveSelf());
    EXPECT_FALSE(makeUp->animalEgg->ActiveSelf());
    dressUp->Enable();
    EXPECT_FALSE(dressUp->eggs->ActiveSelf());
}

// The games manager on the room's own games popup: one tab's list shows at a time, the
// tab buttons show which is open, and a tap on a tab button switches with a slide and fade.
class GamesTabsTest : public HubTest {
protected:
    // The framework prefabs must be registered before PopupsManager is instantiated, because that
    // prefab brings the real games popup.
    void SetUp() override {
        HubTest::SetUp();
        RegisterFrameworkPrefabs();
        ItemsDisplayMainRoom* display = nullptr;
        MakeRoom(display);
        popups_ = engine::Prefabs::Instantiate("PopupsManager")->GetComponent<PopupsManager>();
        games_ = engine::GameObject::Create("Games")->AddComponent<GamesManager>();
        games_->popupsManager = popups_;
        games_->itemDisplay = display;
        // One frame lets the new objects start before the popup is looked up.
        Frame();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use popup_
        // without a null check.
        ASSERT_TRUE(popups_->TryGetPopupOfType(Popups::Games, popup_));
    }

    // Which tab buttons look selected.
    std::vector<bool> Selected() const {
        std::vector<bool> selected;
        for (const ButtonImageData& tab : games_->buttonImageData) selected.push_back(tab.Image->GetColor() == tab.OnSprite.color);
        return selected;
    }
    bool Showing(bool minigames) const {
        return (minigames ? games_->minigameHolder : games_->activityHolder)->ActiveSelf();
    }

    PopupsManager* popups_ = nullptr;
    GamesManager* games_ = nullptr;
    GamesPopup* popup_ = nullptr;
};

TEST_F(GamesTabsTest, OneTabShowsAtATimeAndItsButtonLooksSelected) {
    games_->ShowMinigames();
    ASSERT_EQ(games_->buttonImageData.size(), 2u);
    EXPECT_TRUE(games_->buttonImageData[0].isDefault);
    EXPECT_TRUE(Showing(true));
    EXPECT_FALSE(Showing(false));
    EXPECT_EQ(Selected(), (std::vector<bool>{true, false}));

    engine::GameObject& activitiesTab = games_->buttonImageData[1].Image->GetGameObject();
    // Pressing the real button runs its click handler, so this covers the wiring as well as the
    // switch. Press must report true, meaning that the button accepted it.
    ASSERT_TRUE(activitiesTab.GetComponent<engine::ui::Button>()->Press());
    EXPECT_FALSE(Showing(true));
    EXPECT_TRUE(Showing(false));
    EXPECT_EQ(Selected(), (std::vector<bool>{false, true}));
    EXPECT_TRUE(games_->buttonImageData[0].isOn) << "the default tab keeps its state";
    // Switching tabs happens inside the same popup, so that popup must remain the active one.
    EXPECT_EQ(popups_->activePopup, popup_);

    // The activities slide in from the right as they fade in; the tapped button squashes.
    auto& view = *games_->activityHolder->GetComponent<engine::ui::RectTransform>();
    auto& fade = *games_->activityHolder->GetComponent<engine::ui::CanvasGroup>();
    // Right after the switch the view stands a full TAB_SLIDE_PX to the right of its resting
    // place, so subtracting that gives the place. This must be read before the first frame moves
    // the view.
    const float home = view.AnchoredPosition().x - GamesPopup::TAB_SLIDE_PX;
    // One frame lands in the middle of the animation: the view is still right of home, half
    // transparent to some degree, and the button is squashed.
    Frame();
    EXPECT_GT(view.AnchoredPosition().x, home);
    EXPECT_GT(fade.Alpha(), 0.0f);
    EXPECT_LT(fade.Alpha(), 1.0f);
    EXPECT_LT(activitiesTab.GetTransform().LocalScale().x, 1.0f);
    // Three seconds later all of it must have settled on exact values, so that repeated switches
    // do not drift.
    Frames(30);
    EXPECT_FLOAT_EQ(view.AnchoredPosition().x, home);
    EXPECT_FLOAT_EQ(fade.Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(activitiesTab.GetTransform().LocalScale().x, 1.0f);

    // An announced activity opens its tab; an announcement of nothing the mini-games'.
    games_->ShowGames({NO_ENUM_VALUE, static_cast<int>(ActivitiesList::DressUp)});
    EXPECT_TRUE(Showing(false));
    EXPECT_EQ(Selected(), (std::vector<bool>{false, true}));
    // Without arguments nothing is announced, and the list goes back to the default tab even
    // though the activities were open.
    games_->ShowGames();
    EXPECT_TRUE(Showing(true));
    EXPECT_FALSE(Showing(false));
    EXPECT_EQ(Selected(), (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace hub_test
