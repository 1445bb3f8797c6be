// The second room as its scene builds it: the start order of a first and a later visit,
// the teleport tutorial's choices and its end (also when nothing can be fetched), waking
// a requested sleeper, the kitchen's one gift box and the easel and shell bed rules.
#include "game/world/rooms/second/SecondRoom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "game/framework/BedDataManager.h"
#include "game/framework/GiftsDataManager.h"
#include "game/framework/SavedDataHelper.h"
#include "game/framework/TrackingDataManager.h"
#include "game/framework/camera/CameraMovement.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/prefabs/FrameworkPrefabs.h"
#include "game/framework/MergeDataManager.h"
#include "game/framework/loading/SceneTransitionController.h"
#include "game/world/creatures/AnimalBalancer.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/creatures/AnimalsManager.h"
#include "game/world/creatures/MindBubble.h"
#include "game/world/items/ItemsDisplaySecondRoom.h"
#include "game/framework/RoomCallLog.h"
#include "game/world/rooms/RoomUIManager.h"
#include "game/scenes/SecondRoomScene.h"
#include "game/world/rooms/second/TeleportTutorial.h"
#include "game/world/rooms/second/TutorialShop.h"
#include "sdk/core/SavedData.h"
#include "tests/game/framework/DataLayerFixture.h"

namespace data_layer_test {
namespace {

using Wrenfield::SavedData;
using Step = TeleportTutorial::Step;

class OpenDisplay : public ItemsDisplaySecondRoom {
public:
    using ItemsDisplaySecondRoom::ShouldLoadSpecialItem;
};

class SecondRoomTest : public DataLayerTest {
protected:
    void SetUp() override {
        DataLayerTest::SetUp();
        engine::Resources::SetRoot({});  // the game's own layouts
        engine::Clock::SetNow(engine::DateTime(2026, 12, 20, 9, 0, 0, engine::DateTimeKind::Utc));
        RoomCallLog::Clear();
        AnimalBalancer::ResetForTests();
        SceneTransitionController::ResetForTests();
        RegisterFrameworkPrefabs();  // the coins bar among them
        engine::SceneManager::RegisterScene(EnumName(Scenes::SecondRoom), BuildSecondRoom);
    }
    void TearDown() override {
        AnimalBalancer::ResetForTests();
        SceneTransitionController::ResetForTests();
        DataLayerTest::TearDown();
    }

    static void Adult(BabyTypes kind, int spawnId) {
        AnimalDataManager::SetNewAnimalData(kind, AnimalData(spawnId, kind, BabyLifeTypes::Adult));
    }

    SecondRoom& Open() {
        engine::SceneManager::LoadScene(EnumName(Scenes::SecondRoom));
        Frame();
        auto* room = dynamic_cast<SecondRoom*>(RoomBase::instance());
        EXPECT_NE(room, nullptr);
        return *room;
    }
    static TeleportTutorial& Tutorial() { return *dynamic_cast<SecondRoom*>(RoomBase::instance())->GetTeleportTutorial(); }
    void Seconds(float seconds) { Frames(static_cast<long long>(seconds / FRAME + 0.5)); }
    // Plays the tutorial up to the asking and fetches what it asks for until it ends.
    void FetchUntilDone() {
        for (int round = 0; round < 2 && Tutorial().CurrentStep() != Step::Completed; ++round) {
            for (int i = 0; i < 100 && Tutorial().CurrentStep() != Step::SecondWait && Tutorial().CurrentStep() != Step::ThirdWait; ++i) Frame();
            Tutorial().FetchAnimal(Tutorial().tutorialShop->activeAnimal);
            Seconds(2.5f);
        }
        for (int i = 0; i < 100 && Tutorial().CurrentStep() != Step::Completed; ++i) Frame();
    }
    static bool DoorTouchable() {
        return RoomBase::instance()->roomDoor->GetGameObject().GetComponent<engine::Collider2D>()->Enabled();
    }
    static std::size_t Position(const std::vector<std::string>& calls, const std::string& call) {
        return static_cast<std::size_t>(std::find(calls.begin(), calls.end(), call) - calls.begin());
    }
};

TEST_F(SecondRoomTest, AFirstVisitMovesTheCreaturesInBeforeTheItemsAndALaterOneAfterTheLimit) {
    Adult(BabyTypes::strawberry, 0);
    Adult(BabyTypes::fox, 10);
    Open();
    std::vector<std::string> calls = RoomCallLog::Calls();
    EXPECT_LT(Position(calls, "AnimalBalancer.OnMovedToNewRoom"), Position(calls, "ItemsDisplay.DisplayItems"));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "AnimalBalancer.OnMovedToNewRoom"), 1);

    // The asking starts 1 s after the first adult stands in the room, not before.
    EXPECT_EQ(Tutorial().mainTutorialAnimal.Get(), nullptr);
    Seconds(0.8f);
    EXPECT_EQ(Tutorial().mainTutorialAnimal.Get(), nullptr);
    Seconds(0.4f);
    ASSERT_NE(Tutorial().mainTutorialAnimal.Get(), nullptr);
    EXPECT_EQ(Tutorial().mainTutorialAnimal->AnimalType(), BabyTypes::strawberry);

    PlayerDataManager::Instance().SetCompletedTeleportingTutorial(true);
    RoomCallLog::Clear();
    Open();
    calls = RoomCallLog::Calls();
    EXPECT_GT(Position(calls, "AnimalBalancer.OnMovedToNewRoom"), Position(calls, "ItemsDisplay.DisplayItems"));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "AnimalBalancer.OnMovedToNewRoom"), 1);
    EXPECT_EQ(Tutorial().CurrentStep(), Step::NotStarted);
}

// Two adults: the other one is asked for, nothing after it; fetched, the script ends with
// the controls back, the star egg, the saved flag and the kitchen's gift box.
TEST_F(SecondRoomTest, WithTwoAdultsOneFetchEndsTheTutorialAndGivesTheStarEggAndTheKitchen) {
    Adult(BabyTypes::strawberry, 0);
    Adult(BabyTypes::fox, 10);
    Open();
    EXPECT_EQ(Tutorial().neededAnimalType, BabyTypes::fox);
    EXPECT_EQ(Tutorial().optionalAnimalType, BabyTypes::None);
    EXPECT_FALSE(DoorTouchable());
    EXPECT_FALSE(RoomBase::instance()->camMovement->AllowMovement());
    ASSERT_NE(RoomBase::instance()->uiManager->GetCoinsBar(), nullptr);
    EXPECT_FALSE(RoomBase::instance()->uiManager->GetCoinsBar()->GetGameObject().ActiveSelf());
    Seconds(3.5f);
    ASSERT_EQ(Tutorial().CurrentStep(), Step::SecondWait);
    AnimalBehaviour* asking = Tutorial().mainTutorialAnimal.Get();
    ASSERT_NE(asking, nullptr);
    ASSERT_NE(asking->mindBubble.Get(), nullptr);
    EXPECT_TRUE(asking->mindBubble->IsShowing());
    EXPECT_TRUE(Tutorial().tutorialShop->shopButtonHint->ActiveSelf());

    FetchUntilDone();
    EXPECT_EQ(Tutorial().CurrentStep(), Step::Completed);
    ASSERT_NE(Tutorial().secondaryTutorialAnimal.Get(), nullptr);
    EXPECT_EQ(Tutorial().secondaryTutorialAnimal->AnimalType(), BabyTypes::fox);
    EXPECT_EQ(SavedData::GetInt("TeleportingTutorialComplete", 0), 1);
    EXPECT_EQ(AnimalDataManager::Instance().GetAnimalLifeType(BabyTypes::star), BabyLifeTypes::Egg);
    EXPECT_TRUE(DoorTouchable());
    EXPECT_TRUE(RoomBase::instance()->camMovement->AllowMovement());
    EXPECT_TRUE(RoomBase::instance()->uiManager->shopButton->GetGameObject().ActiveSelf());
    EXPECT_TRUE(RoomBase::instance()->uiManager->GetCoinsBar()->GetGameObject().ActiveSelf());
    // Its own behaviour and touch area are back (it was sent walking).
    EXPECT_TRUE(asking->Enabled());
    EXPECT_TRUE(asking->collideableCollider->Enabled());
    EXPECT_EQ(SavedData::GetInt(SecondRoom::KITCHEN_AVAILABLE, 0), 1);
    const auto& gifts = GiftsDataManager::instance().gifts();
    EXPECT_EQ(std::count_if(gifts.begin(), gifts.end(), [](const GiftData& g) { return g.Type() == GiftboxType::Kitchen; }), 1);

    // It never runs again, and the kitchen is not offered twice.
    RoomCallLog::Clear();
    Open();
    EXPECT_EQ(Tutorial().CurrentStep(), Step::NotStarted);
    EXPECT_TRUE(DoorTouchable());
    const auto& after = GiftsDataManager::instance().gifts();
    EXPECT_EQ(std::count_if(after.begin(), after.end(), [](const GiftData& g) { return g.Type() == GiftboxType::Kitchen; }), 1);
}

// Arriving through the door with the fox makes it the asking one; the others are asked for
// in kind order, the second kind only after the first, and a requested sleeper is woken
// (its seat freed, the bed saved). With a star creature already there no egg is given.
TEST_F(SecondRoomTest, TheCarriedCreatureAsksForTheOthersInKindOrderWakingASleeper) {
    Adult(BabyTypes::fox, 10);
    Adult(BabyTypes::strawberry, 0);
    Adult(BabyTypes::star, 6);
    Adult(BabyTypes::scientist, 1);
    BedData* hammock = BedDataManager::Instance().GetBedData(BedType::Hammock);
    ASSERT_NE(hammock, nullptr);
    hammock->Seats[0].AnimalType = BabyTypes::strawberry;
    hammock->Seats[0].IsActive = true;
    hammock->Seats[0].SleepStartTime = SavedDataHelper::DateToString(engine::Clock::Now().AddSeconds(-60));
    hammock->Seats[0].SleepEndTime = SavedDataHelper::DateToString(engine::Clock::Now().AddSeconds(3600));
    BedDataManager::Instance().SaveBedData(BedType::Hammock);
    TempDataManager::instance().UsedAnimalToMoveBetweenRooms = true;
    TempDataManager::instance().SelectedAnimalForMovingBetweenRooms = BabyTypes::fox;

    Open();
    EXPECT_EQ(Tutorial().defaultTutorialAnimalType, BabyTypes::fox);
    EXPECT_EQ(Tutorial().neededAnimalType, BabyTypes::strawberry);
    EXPECT_EQ(Tutorial().optionalAnimalType, BabyTypes::scientist);
    EXPECT_FALSE(BedDataManager::Instance().GetBedData(BedType::Hammock)->Seats[0].IsActive);
    EXPECT_EQ(SavedData::GetJSON("HammockData").find("\"IsActive\":true"), std::string::npos);

    FetchUntilDone();
    EXPECT_EQ(Tutorial().CurrentStep(), Step::Completed);
    ASSERT_NE(Tutorial().mainTutorialAnimal.Get(), nullptr);
    EXPECT_EQ(Tutorial().mainTutorialAnimal->AnimalType(), BabyTypes::fox);
    ASSERT_NE(Tutorial().tertiaryTutorialAnimal.Get(), nullptr);
    EXPECT_EQ(Tutorial().tertiaryTutorialAnimal->AnimalType(), BabyTypes::scientist);
    EXPECT_EQ(AnimalDataManager::Instance().GetAnimalLifeType(BabyTypes::star), BabyLifeTypes::Adult);
}

// Nothing to fetch (one adult), or nobody to ask (no adult at all): the script goes
// straight to its end instead of keeping the door, buttons and camera locked.
TEST_F(SecondRoomTest, WithNothingToFetchTheTutorialEndsAtOnceAndGivesTheControlsBack) {
    for (bool oneAdult : {true, false}) {
        SavedData::DeleteKey("TeleportingTutorialComplete");
        PlayerDataManager::ResetForTests();
        AnimalDataManager::ResetForTests();
        AnimalBalancer::ResetForTests();
        if (oneAdult) Adult(BabyTypes::strawberry, 0);
        Open();
        EXPECT_EQ(Tutorial().neededAnimalType, BabyTypes::None);
        Frames(3);
        EXPECT_EQ(Tutorial().CurrentStep(), Step::Completed) << oneAdult;
        EXPECT_EQ(SavedData::GetInt("TeleportingTutorialComplete", 0), 1) << oneAdult;
        EXPECT_TRUE(DoorTouchable()) << oneAdult;
        EXPECT_TRUE(RoomBase::instance()->camMovement->AllowMovement()) << oneAdult;
        EXPECT_TRUE(RoomBase::instance()->uiManager->shopButton->GetGameObject().ActiveSelf()) << oneAdult;
        EXPECT_TRUE(AnimalDataManager::AnimalExists(BabyTypes::star)) << oneAdult;
    }
}

TEST_F(SecondRoomTest, TheEaselAndTheShellBedFollowTheMergeGame) {
    Open();
    auto* display = engine::GameObject::Create("Display")->AddComponent<OpenDisplay>();
    SpecialUnlockableToyData easel;
    easel.type = SpecialUnlockableItems::Easel;
    SpecialUnlockableToyData shell;
    shell.type = SpecialUnlockableItems::MermaidBed;
    EXPECT_FALSE(display->ShouldLoadSpecialItem(easel));  // no painting, no smoothie maker
    EXPECT_FALSE(display->ShouldLoadSpecialItem(shell));
    display->itemsMap.insert_or_assign(static_cast<int>(SecondRoomUnlockableItemType::SmoothieMaker),
                                       ItemsDisplayBase::ItemRef(engine::GameObject::Create("Smoothie")->AddComponent<UnlockableItem>()));
    EXPECT_TRUE(display->ShouldLoadSpecialItem(easel));
    for (const auto& [level, shown] : std::vector<std::pair<int, bool>>{{1, false}, {2, true}}) {
        MergeDataManager::SetMergeGameLevel(level);
        EXPECT_EQ(display->ShouldLoadSpecialItem(shell), shown) << level;
    }
}

TEST_F(SecondRoomTest, TheMergeAndTrackingStoresReadEmptyAndWriteNothingUntilSet) {
    EXPECT_EQ(MergeDataManager::MergeGameLevel(), 0);
    EXPECT_EQ(MergeDataManager::MergesHighscore(), 0);
    EXPECT_FALSE(SavedData::HasKey(MergeDataManager::MERGE_GAME_LEVEL_KEY));
    auto& tracking = TrackingDataManager::Instance();
    EXPECT_TRUE((tracking.GetMap<std::map<std::string, int>>("Visits").empty()));
    tracking.SaveMap(std::map<std::string, int>{{"SecondRoom", 2}}, "Visits");
    EXPECT_EQ(SavedData::GetJSON("Visits"), "{\"SecondRoom\":2}");
    EXPECT_EQ((tracking.GetMap<std::map<std::string, int>>("Visits").at("SecondRoom")), 2);
}

}  // namespace
}  // namespace data_layer_test
