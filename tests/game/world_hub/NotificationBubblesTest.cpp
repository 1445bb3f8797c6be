/*
 * Checks when the room's two notification bubbles appear, what they announce and what a tap on
 * them does. A test fills animal records, coins, saved keys or garden spots, calls Initialize,
 * then forces an announcement or lets simulated seconds run through the cycle of rest and show.
 * The controller exposes what is announced as a pair of game and activity and as an egg kind, and
 * the tap callbacks read those same values. Tables of cases wipe the shared records between rows,
 * or one case would leak into the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/gardening/GardeningDataManager.h"
#include "game/world/badges/NewItemNotification.h"
#include "game/world/hub/GameListEntries.h"
#include "game/world/hub/GamesManager.h"
#include "game/world/hub/bubbles/NotificationBubbles.h"
#include "game/world/hub/bubbles/UINotificationsController.h"
#include "sdk/core/SavedData.h"
#include "tests/game/world_hub/HubFixture.h"

namespace hub_test {
namespace {

using UINotifications::UINotificationsController;
using UINotifications::UINotificationType;
using State = UINotificationsController::UINotificationState;
// An announcement pairs a game with an activity. The helpers below fill one half, and
// NO_ENUM_VALUE in both halves means that the games bubble announces nothing.
constexpr std::pair<int, int> NOTHING{NO_ENUM_VALUE, NO_ENUM_VALUE};

std::pair<int, int> Game(GamesList game) { return {static_cast<int>(game), NO_ENUM_VALUE}; }
std::pair<int, int> Activity(ActivitiesList activity) { return {NO_ENUM_VALUE, static_cast<int>(activity)}; }

// The bubbles as the room builds them, over a games manager with four mini-game rows
// (strawberry's Jumper first, the portal jumper, which the strawberry's adult does not open
// while there is no open portal, scientist's Drawing, dragon's Runner), the DressUp activity
// (two adults) and the farmer's garden, and a shop of two eggs for coins (scientist 40,
// pirate 60) and the cupid that the matching machine makes from strawberry and princess.
class BubblesTest : public HubTest {
protected:
    // Builds the bubbles without starting them. Initialize is left to the test, which may first
    // change the records or the priority list, or check that calls made before it do nothing.
    void SetUp() override {
        HubTest::SetUp();
        games_ = engine::GameObject::Create("Games")->AddComponent<GamesManager>();
        games_->lockData.clear();
        games_->activityLockData.clear();
        // Row order matters: the search prefers the last fitting row and passes over the first, so
        // moving Jumper or Runner changes the expected announcements.
        for (auto [game, kind] : {std::pair{GamesList::Jumper, BabyTypes::strawberry}, std::pair{GamesList::JumperPortal, BabyTypes::strawberry},
                                  std::pair{GamesList::Drawing, BabyTypes::scientist}, std::pair{GamesList::Runner, BabyTypes::dragon}}) {
            LockedGames row;
            row.game = game;
            row.lockItem = kind;
            row.displaySprite.name = EnumName(game) + "Icon";
            row.gameListGame = GameListGame::AttachTo(*engine::ui::CreateUiObject(EnumName(game)));
            games_->lockData.push_back(row);
        }
        LockedActivities dressUp;
        dressUp.activity = ActivitiesList::DressUp;
        dressUp.furnitureLockType = LockedActivities::FurnitureLockType::AnimalCount;
        dressUp.animalCount = 2;
        dressUp.gameListActivity = GameListGame::AttachTo<GameListActivity>(*engine::ui::CreateUiObject("DressUp"));
        games_->activityLockData.push_back(dressUp);
        LockedActivities garden;
        garden.activity = ActivitiesList::Gardening;
        garden.furnitureLockType = LockedActivities::FurnitureLockType::SpecificAnimal;
        garden.specificAnimal = BabyTypes::farmer;
        garden.isEnabled = false;  // offered by the greenhouse, not by the list
        games_->activityLockData.push_back(garden);

        // The prices lie apart so that coins choose the egg: 30 buys neither, 50 buys scientist
        // but not pirate, 100 is enough for either. Cupid has no price to reach and is announced
        // through its pair instead.
        AddEgg(BabyTypes::scientist, PurchaseTypes::Shop, 40);
        AddEgg(BabyTypes::pirate, PurchaseTypes::Shop, 60);
        AddEgg(BabyTypes::cupid, PurchaseTypes::NonPurchasable, 0);
        scheme_.combinations.push_back({"Cupid", BabyTypes::cupid, BabyTypes::strawberry, BabyTypes::princess});

        auto* canvas = engine::ui::CreateUiObject("RoomUI");
        canvas->AddComponent<engine::ui::Canvas>();
        bubbles_ = NotificationBubbles::Build(*engine::GameObject::Create("Managers"), canvas->GetTransform());
        // A full cycle is 12 seconds of rest and 6 of show. Waits in the tests, such as 11.5, 12.5
        // and 6.2 seconds, sit just beside these marks, so a change here means changing them too.
        bubbles_->enabledTime = 6.0f;
        bubbles_->disabledTime = 12.0f;
    }

    void AddEgg(BabyTypes kind, PurchaseTypes purchase, int price) {
        auto data = std::make_shared<AnimalSpawnData>();
        data->animalType = kind;
        data->purchaseType = purchase;
        data->price = price;
        shop_.insert_or_assign(kind, ShopAnimalData{false, data});
    }

    // A fresh store between the cases of a table.
    static void Forget() {
        // Clearing the saved store is not enough, so both managers are reset as well. Flags on the
        // games_ rows and shop_ entries are not touched here; the loops lower those themselves.
        Wrenfield::SavedData::Clear();
        PlayerDataManager::ResetForTests();
        AnimalDataManager::ResetForTests();
    }
    // Writes bare records with ids from 1 upwards and spawns no creature, which is enough for the
    // bubbles to judge by.
    static void AddAdultsOf(const std::vector<BabyTypes>& kinds) {
        int id = 1;
        for (BabyTypes kind : kinds) AnimalDataManager::Instance().AddNewAnimalData(kind, AnimalData(id++, kind, BabyLifeTypes::Adult));
    }

    void Initialize() {
        // The controller gets the fixture's own games, shop and scheme, so later edits to a row or
        // an entry are seen without another Initialize. The callbacks store what is announced at
        // the moment they run.
        bubbles_->Initialize(games_, &shop_, &scheme_, [this] { gamesTaps_.push_back(bubbles_->NotifiedGames()); },
                             [this] { shopTaps_.push_back(bubbles_->NotifiedBabyEgg()); });
    }

    void Seconds(float seconds) {
        // Adding 0.5 before the cut to a whole number rounds to the nearest frame: a quotient of
        // 61.9999 gives 62 frames and not 61.
        Frames(static_cast<long long>(seconds / FRAME + 0.5));
    }
    NewItemNotification& GamesBubble() { return *bubbles_->gamesNotification; }
    NewItemNotification& ShopBubble() { return *bubbles_->shopNotification; }
    // A bubble is up once its pop-in has ended (it then pulses between 1 and 1.15).
    static bool Up(NewItemNotification& bubble) { return bubble.GetTransform().LocalScale().x >= 0.99f; }
    // Hidden means scaled to nothing here, not switched off. A bubble halfway through its pop-in,
    // at scale 0.5, is neither up nor down.
    static bool Down(NewItemNotification& bubble) { return bubble.GetTransform().LocalScale().x <= 0.001f; }
    static std::string PictureName(NewItemNotification& bubble) { return bubble.Picture() ? bubble.Picture()->name : ""; }

    GamesManager* games_ = nullptr;
    UINotificationsController::ShopAnimals shop_;
    MatchingSchemeData scheme_;
    UINotificationsController* bubbles_ = nullptr;
    std::vector<std::pair<int, int>> gamesTaps_;
    std::vector<int> shopTaps_;
};

TEST_F(BubblesTest, TheGamesBubbleAnnouncesTheLastUnlockedUnplayedGameButNeverTheFirstRow) {
    struct Case {
        std::vector<BabyTypes> adults;
        std::vector<GamesList> played;
        std::optional<BabyTypes> newAdult;
        std::pair<int, int> announced;
    };
    // The first two cases find nothing, as Jumper is the first row and the portal jumper is
    // closed. Case 2 takes Runner, the last open row. In case 3 the new scientist narrows the
    // search to its own row, Drawing. In case 4 Runner has been played, so the search falls back
    // to Drawing.
    const std::vector<Case> cases = {
        {{BabyTypes::strawberry}, {}, std::nullopt, NOTHING},
        {{BabyTypes::strawberry}, {}, BabyTypes::strawberry, NOTHING},
        {{BabyTypes::scientist, BabyTypes::dragon}, {}, std::nullopt, Game(GamesList::Runner)},
        {{BabyTypes::scientist, BabyTypes::dragon}, {}, BabyTypes::scientist, Game(GamesList::Drawing)},
        {{BabyTypes::scientist, BabyTypes::dragon}, {GamesList::Runner}, std::nullopt, Game(GamesList::Drawing)},
        {{BabyTypes::scientist}, {GamesList::Drawing}, std::nullopt, NOTHING},
        {{BabyTypes::strawberry, BabyTypes::scientist}, {}, std::nullopt, Game(GamesList::Drawing)},
    };
    Initialize();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        Forget();
        // isPlayed sits on the fixture's rows, which Forget does not reach; a mark left on Runner
        // by case 4 would carry over into later cases.
        for (LockedGames& row : games_->lockData) row.isPlayed = false;
        AddAdultsOf(cases[i].adults);
        for (GamesList game : cases[i].played) PlayerDataManager::Instance().SetIsMinigamePlayed(game);
        // Drops the previous case's announcement, so that the pair read below has to come from
        // this call.
        bubbles_->DisableNotifications();
        EXPECT_EQ(bubbles_->TryShowNewMinigameNotification(cases[i].newAdult), cases[i].announced != NOTHING);
        EXPECT_EQ(bubbles_->NotifiedGames(), cases[i].announced);
    }
    // These checks depend on the last case, which leaves Drawing announced. The 0.6 seconds let
    // the pop-in finish.
    Seconds(0.6f);
    EXPECT_TRUE(Up(GamesBubble()));
    EXPECT_EQ(PictureName(GamesBubble()), "DrawingIcon");
    EXPECT_TRUE(GamesBubble().newSprite->ActiveSelf());
}

// Coins landing announce the first egg the player can now buy; an egg whose announcement
// was seen ("notif_" + kind) gives way to the next buyable kind.
TEST_F(BubblesTest, CoinsAnnounceTheFirstBuyableEggNotSeenYetAndOnlyWithTwoCreatures) {
    struct Case {
        std::vector<BabyTypes> adults;
        int coins;
        std::vector<BabyTypes> seen;
        std::vector<BabyTypes> purchased;
        int announced;
    };
    const int scientist = static_cast<int>(BabyTypes::scientist);
    const int pirate = static_cast<int>(BabyTypes::pirate);
    // Case 0 has coins enough but a single adult. Cases 2 and 3 pass over scientist, once as seen
    // and once as purchased, and reach pirate. In case 4 scientist is seen and 50 coins fall short
    // of pirate's 60; in case 5 the 30 coins fall short of both prices.
    const std::vector<Case> cases = {
        {{BabyTypes::strawberry}, 100, {}, {}, NO_ENUM_VALUE},
        {{BabyTypes::strawberry, BabyTypes::farmer}, 100, {}, {}, scientist},
        {{BabyTypes::strawberry, BabyTypes::farmer}, 100, {BabyTypes::scientist}, {}, pirate},
        {{BabyTypes::strawberry, BabyTypes::farmer}, 100, {}, {BabyTypes::scientist}, pirate},
        {{BabyTypes::strawberry, BabyTypes::farmer}, 50, {BabyTypes::scientist}, {}, NO_ENUM_VALUE},
        {{BabyTypes::strawberry, BabyTypes::farmer}, 30, {}, {}, NO_ENUM_VALUE},
    };
    Initialize();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        Forget();
        for (auto& [kind, animal] : shop_) animal.IsPurchased = false;
        AddAdultsOf(cases[i].adults);
        PlayerDataManager::Instance().SetCoins(cases[i].coins);
        for (BabyTypes kind : cases[i].seen) Wrenfield::SavedData::SetInt("notif_" + EnumName(kind), 1);
        for (BabyTypes kind : cases[i].purchased) shop_.get(kind)->IsPurchased = true;
        // Starting from rest, an Enabled state below has to come from the forced call, and a call
        // that finds no egg must leave the state at Disabled.
        bubbles_->ChangeState(State::Disabled);
        bubbles_->TryForceEnableNotification(UINotificationType::BabyAvailableToPurchase);
        EXPECT_EQ(bubbles_->NotifiedBabyEgg(), cases[i].announced);
        EXPECT_EQ(bubbles_->CurrentState(), cases[i].announced == NO_ENUM_VALUE ? State::Disabled : State::Enabled);
    }
    // The egg shows large and up-left of the bubble's middle, with the new sign.
    bubbles_->DisableNotifications();
    // The last case left two adults, 30 coins and no egg seen, so raising the coins is enough to
    // announce scientist.
    PlayerDataManager::Instance().SetCoins(100);
    bubbles_->TryForceEnableNotification(UINotificationType::BabyAvailableToPurchase);
    EXPECT_EQ(engine::ui::RectOf(ShopBubble().placeholder->GetGameObject()).SizeDelta().x, 175.0f);
    EXPECT_EQ(ShopBubble().placeholder->GetTransform().LocalPosition().x, -10.0f);
    EXPECT_EQ(ShopBubble().placeholder->GetTransform().LocalPosition().y, 10.0f);
    EXPECT_TRUE(ShopBubble().newSprite->ActiveSelf());
}

// A tap on the shop bubble remembers the egg as seen, then opens the shop on it; the next
// announcement passes over that kind.
TEST_F(BubblesTest, TappingTheShopBubbleOpensTheShopOnTheEggAndRetiresIt) {
    AddAdults({BabyTypes::strawberry, BabyTypes::farmer});
    PlayerDataManager::Instance().SetCoins(100);
    Initialize();
    bubbles_->TryForceEnableNotification(UINotificationType::BabyAvailableToPurchase);
    ShopBubble().button->onClick();
    // The callback noted the egg as it ran, so this also shows that the announcement was still in
    // place when the tap was passed on.
    EXPECT_EQ(shopTaps_, std::vector<int>{static_cast<int>(BabyTypes::scientist)});
    EXPECT_EQ(Wrenfield::SavedData::GetInt("notif_scientist", 0), 1);
    bubbles_->TryForceEnableNotification(UINotificationType::BabyAvailableToPurchase);
    EXPECT_EQ(bubbles_->NotifiedBabyEgg(), static_cast<int>(BabyTypes::pirate));
}

TEST_F(BubblesTest, TheTimedCycleShowsByPriorityAfterTheRestAndHidesAfterTheShow) {
    AddAdults({BabyTypes::strawberry, BabyTypes::scientist});
    // Scientist's Drawing is open and unplayed too, so both types have something to show and the
    // order of the list decides.
    bubbles_->notificationsPriorityList = {UINotificationType::NewActivity, UINotificationType::NewMinigame};
    Initialize();
    // Half a second short of the 12-second rest; the next wait ends at 12.5, half a second into
    // the show.
    Seconds(11.5f);
    EXPECT_TRUE(Down(GamesBubble()));
    Seconds(1.0f);
    EXPECT_EQ(bubbles_->CurrentState(), State::Enabled);
    // DressUp (two adults) comes first in the list.
    EXPECT_EQ(bubbles_->NotifiedGames(), Activity(ActivitiesList::DressUp));
    GamesBubble().button->onClick();
    ASSERT_EQ(gamesTaps_.size(), 1u);
    EXPECT_EQ(gamesTaps_[0], Activity(ActivitiesList::DressUp));
    // Brings the total to 18.7 seconds, past the end of the show at 12 + 6 = 18.
    Seconds(6.2f);
    EXPECT_EQ(bubbles_->CurrentState(), State::Disabled);
    EXPECT_EQ(bubbles_->NotifiedGames(), NOTHING);
    EXPECT_TRUE(Down(GamesBubble()));
}

TEST_F(BubblesTest, AnEmptyPriorityListNeverShowsABubble) {
    // These adults and coins give the games, the activities, the garden and the shop something to
    // announce, so it is the empty list that keeps the bubbles down.
    AddAdults({BabyTypes::strawberry, BabyTypes::scientist, BabyTypes::farmer});
    PlayerDataManager::Instance().SetCoins(100);
    bubbles_->notificationsPriorityList.clear();
    Initialize();
    for (int step = 0; step < 4; ++step) {
        // The samples fall at 12.5, 25, 37.5 and 50 seconds. In an 18-second cycle the first and
        // the last would land inside a show, from 12 to 18 and from 48 to 54.
        Seconds(12.5f);
        EXPECT_EQ(bubbles_->CurrentState(), State::Disabled);
        EXPECT_TRUE(Down(GamesBubble()));
        EXPECT_TRUE(Down(ShopBubble()));
    }
}

// A popup holds the cycle (bubbles down, nothing announced, no time counted); closing it
// starts again from the rest, so the next announcement comes a full rest later.
TEST_F(BubblesTest, APopupHoldsTheCycleAndClosingItRestartsFromTheRest) {
    AddAdults({BabyTypes::strawberry, BabyTypes::scientist});
    bubbles_->notificationsPriorityList = {UINotificationType::NewMinigame};
    Initialize();
    bubbles_->TryForceEnableNotifications(BabyTypes::scientist);
    ASSERT_EQ(bubbles_->NotifiedGames(), Game(GamesList::Drawing));
    bubbles_->PauseNotifications();
    EXPECT_EQ(bubbles_->CurrentState(), State::OnHold);
    EXPECT_EQ(bubbles_->NotifiedGames(), NOTHING);
    // Longer than a rest and a show together, so time that still counted would appear as a change
    // of state.
    Seconds(30.0f);
    EXPECT_EQ(bubbles_->CurrentState(), State::OnHold);
    EXPECT_TRUE(Down(GamesBubble()));
    bubbles_->ResumeNotifications();
    EXPECT_EQ(bubbles_->CurrentState(), State::Disabled);
    // The forced announcement does not return after the popup, and its mark is gone too, which
    // leaves the timed cycle free to announce.
    EXPECT_FALSE(bubbles_->IsForcedNotificationEnabled());
    // Counted from the resume: at 11.5 seconds the bubble still rests, at 12.5 it shows. The 30
    // held seconds add nothing.
    Seconds(11.5f);
    EXPECT_EQ(bubbles_->NotifiedGames(), NOTHING);
    Seconds(1.0f);
    EXPECT_EQ(bubbles_->NotifiedGames(), Game(GamesList::Drawing));
}

TEST_F(BubblesTest, ANewAdultThatUnlocksAGameAndCompletesAPairShowsBothBubbles) {
    AddAdults({BabyTypes::strawberry, BabyTypes::princess, BabyTypes::scientist});
    // The list lacks NewMinigame, yet the Drawing bubble is expected below: the forced call for a
    // new adult does not go by this list.
    bubbles_->notificationsPriorityList = {UINotificationType::BabyAvailableToPurchase};
    Initialize();
    bubbles_->TryForceEnableNotifications(BabyTypes::scientist);
    EXPECT_EQ(bubbles_->NotifiedGames(), Game(GamesList::Drawing));
    // Scientist is no parent of cupid; it is enough that strawberry and princess are both there
    // when the call comes.
    EXPECT_EQ(bubbles_->NotifiedBabyEgg(), static_cast<int>(BabyTypes::cupid));
    // Forced: the timed cycle does not replace them, and both stay a full show long.
    Seconds(5.8f);
    EXPECT_TRUE(Up(GamesBubble()));
    EXPECT_TRUE(Up(ShopBubble()));
    EXPECT_EQ(PictureName(ShopBubble()), "cupid");
    Seconds(0.5f);
    EXPECT_EQ(bubbles_->CurrentState(), State::Disabled);
    // Once the cupid exists its pair announces nothing.
    AnimalDataManager::Instance().AddNewAnimalData(BabyTypes::cupid, AnimalData(9, BabyTypes::cupid, BabyLifeTypes::Baby));
    // The cupid was recorded as a Baby, so a result counts as owned before it is grown. Princess
    // opens no game row either, which leaves nothing to show.
    bubbles_->TryForceEnableNotifications(BabyTypes::princess);
    EXPECT_EQ(bubbles_->NotifiedBabyEgg(), NO_ENUM_VALUE);
    EXPECT_EQ(bubbles_->CurrentState(), State::Disabled);
}

// Garden announcements need an adult of the gardening row's creature; they show the
// dataset's picture with the exclamation mark and point at the gardening activity.
TEST_F(BubblesTest, GardenAnnouncementsNeedTheGardenersAdult) {
    using Gardening::GardeningDataManager;
    using Gardening::Plants::GardeningPlantType;
    using Gardening::Plants::PlantSpotSaveData;
    // Started 700 seconds ago, a plant needing 600 has been ripe for 100 seconds, while its copy
    // needing 6000 has 5300 to go.
    PlantSpotSaveData ready;
    ready.type = GardeningPlantType::carrot;
    ready.startTime = engine::Clock::Now().AddSeconds(-700);
    ready.secondsRequired = 600;
    PlantSpotSaveData growing = ready;
    growing.secondsRequired = 6000;
    struct Case {
        bool farmer;
        std::vector<PlantSpotSaveData> spots;
        UINotificationType type;
        bool shown;
    };
    // A garden with no saved spots has an empty hole, and three growing plants leave none. One
    // ripe plant among three is enough for a harvest. Cases 0 and 4 differ from shown ones in the
    // missing farmer.
    const std::vector<Case> cases = {
        {false, {}, UINotificationType::GardeningAvailableEmptyHole, false},
        {true, {}, UINotificationType::GardeningAvailableEmptyHole, true},
        {true, {growing, growing, growing}, UINotificationType::GardeningAvailableEmptyHole, false},
        {true, {growing, ready, growing}, UINotificationType::GardeningPlantReadyToHarvest, true},
        {false, {growing, ready, growing}, UINotificationType::GardeningPlantReadyToHarvest, false},
        {true, {growing, growing, growing}, UINotificationType::GardeningPlantReadyToHarvest, false},
    };
    Initialize();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        Forget();
        AddAdults({BabyTypes::strawberry});
        if (cases[i].farmer) AnimalDataManager::Instance().AddNewAnimalData(BabyTypes::farmer, AnimalData(2, BabyTypes::farmer, BabyLifeTypes::Adult));
        for (std::size_t spot = 0; spot < cases[i].spots.size(); ++spot) {
            GardeningDataManager::SaveGardeningSpot(static_cast<int>(spot), cases[i].spots[spot]);
        }
        bubbles_->DisableNotifications();
        // Strawberry and farmer together also open DressUp, so the list is cut to the one type
        // under test. TryEnableNotification goes by that list.
        bubbles_->notificationsPriorityList = {cases[i].type};
        bubbles_->TryEnableNotification();
        EXPECT_EQ(bubbles_->NotifiedGames(), cases[i].shown ? Activity(ActivitiesList::Gardening) : NOTHING);
        if (cases[i].shown) {
            EXPECT_EQ(PictureName(GamesBubble()),
                      cases[i].type == UINotificationType::GardeningAvailableEmptyHole ? "GardenEmptyHole" : "GardenHarvest");
            EXPECT_TRUE(GamesBubble().exclamationSprite->ActiveSelf());
            EXPECT_FALSE(GamesBubble().newSprite->ActiveSelf());
        }
    }
}

// The portal box's key shows in the shop bubble unless an event announcement is still up;
// before Initialize nothing answers at all.
TEST_F(BubblesTest, ThePortalBoxKeyWaitsForAnEventAnnouncementToEnd) {
    AddAdults({BabyTypes::strawberry, BabyTypes::farmer});
    // Neither call may have an effect yet, although the farmer and the empty garden are ready: the
    // same garden request succeeds once Initialize has run.
    bubbles_->TryForceEnableShopNotification({"", {}});
    bubbles_->TryForceEnableNotification(UINotificationType::GardeningAvailableEmptyHole);
    EXPECT_EQ(bubbles_->CurrentState(), State::Disabled);
    EXPECT_EQ(bubbles_->NotifiedGames(), NOTHING);

    Initialize();
    bubbles_->TryForceEnableNotification(UINotificationType::GardeningAvailableEmptyHole);
    ASSERT_EQ(bubbles_->NotifiedGames(), Activity(ActivitiesList::Gardening));
    bubbles_->TryForceEnableShopNotification({"", {}});
    // The request for the shop bubble is turned away while the garden is announced: that
    // announcement stays and the shop bubble gets no picture.
    EXPECT_EQ(bubbles_->NotifiedGames(), Activity(ActivitiesList::Gardening));
    EXPECT_FALSE(ShopBubble().Picture().has_value());

    // Outlasts the 6-second show, after which a new request for the key is accepted.
    Seconds(6.2f);
    bubbles_->TryForceEnableShopNotification({"PortalKey", {}});
    EXPECT_EQ(PictureName(ShopBubble()), "PortalKey");
    EXPECT_TRUE(ShopBubble().exclamationSprite->ActiveSelf());
    // The key is drawn at 110 where an egg gets 175, so the placeholder's size has to be set along
    // with the picture.
    EXPECT_EQ(engine::ui::RectOf(ShopBubble().placeholder->GetGameObject()).SizeDelta().x, 110.0f);
    EXPECT_EQ(bubbles_->NotifiedGames(), NOTHING);
    EXPECT_TRUE(bubbles_->IsForcedNotificationEnabled());
}

}  // namespace
}  // namespace hub_test
