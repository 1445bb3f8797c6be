#include <gtest/gtest.h>

#include <tuple>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/prefabs/FrameworkPrefabs.h"
#include "game/framework/loading/SceneTransitionController.h"
#include "game/world/creatures/AnimalBalancer.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/creatures/MindBubble.h"
#include "game/world/hub/GiftsManager.h"
#include "game/world/items/ItemsDisplayMainRoom.h"
#include "game/world/hub/bubbles/UINotificationsController.h"
#include "game/scenes/MainRoomScene.h"
#include "game/world/rooms/RoomBase.h"
#include "game/world/rooms/RoomUIManager.h"
#include "game/scenes/SecondRoomScene.h"
#include "tests/game/framework/DataLayerFixture.h"

namespace data_layer_test {
namespace {

using Bubbles = UINotifications::UINotificationsController;
constexpr std::pair<int, int> NOTHING{NO_ENUM_VALUE, NO_ENUM_VALUE};

// Both rooms' scenes, over a store of grown-up creatures.
class RoomBubblesTest : public DataLayerTest {
protected:
    void SetUp() override {
        DataLayerTest::SetUp();
        engine::Resources::SetRoot({});  // the game's own layouts and bubbles
        engine::Clock::SetNow(engine::DateTime(2026, 12, 20, 9, 0, 0, engine::DateTimeKind::Utc));
        AnimalBalancer::ResetForTests();
        SceneTransitionController::ResetForTests();
        RegisterFrameworkPrefabs();
        RegisterMainRoomPrefabs();
        engine::SceneManager::RegisterScene(EnumName(Scenes::MainRoom), BuildMainRoom);
        engine::SceneManager::RegisterScene(EnumName(Scenes::SecondRoom), BuildSecondRoom);
        PlayerDataManager::Instance().SetCompletedTeleportingTutorial(true);
    }
    void TearDown() override {
        AnimalBalancer::ResetForTests();
        SceneTransitionController::ResetForTests();
        DataLayerTest::TearDown();
    }

    static void Adults(std::initializer_list<BabyTypes> kinds) {
        for (BabyTypes kind : kinds) AnimalDataManager::SetNewAnimalData(kind, AnimalData(static_cast<int>(kind), kind, BabyLifeTypes::Adult));
    }
    RoomBase& Open(Scenes scene) {
        engine::SceneManager::LoadScene(EnumName(scene));
        Frame();
        return *RoomBase::instance();
    }
    void Seconds(float seconds) { Frames(static_cast<long long>(seconds / FRAME + 0.5)); }
};

// The main room's start announces the gardener's empty holes; coins landing in the bar
// announce the first egg they buy instead; the shop popup holds the bubbles.
TEST_F(RoomBubblesTest, TheMainRoomsStartAndLandingCoinsAnnounceAndAPopupHoldsThem) {
    Adults({BabyTypes::strawberry, BabyTypes::farmer});
    RoomBase& room = Open(Scenes::MainRoom);
    Bubbles* bubbles = room.uiNotificationsController.Get();
    ASSERT_NE(bubbles, nullptr);
    EXPECT_EQ(bubbles->NotifiedGames(), (std::pair{NO_ENUM_VALUE, static_cast<int>(ActivitiesList::Gardening)}));

    PlayerDataManager::Instance().SetCoins(40);
    room.AddCoinsFromWorld(0, {0.0f, 0.0f, 0.0f}, &room.uiManager->GetTransform());
    Seconds(1.0f);
    EXPECT_EQ(bubbles->NotifiedBabyEgg(), static_cast<int>(BabyTypes::scientist));
    EXPECT_EQ(bubbles->NotifiedGames(), NOTHING);

    room.ShowPopup(Popups::Shop);
    EXPECT_EQ(bubbles->CurrentState(), Bubbles::UINotificationState::OnHold);
    EXPECT_EQ(bubbles->NotifiedBabyEgg(), NO_ENUM_VALUE);
}

// An opened gift that may bring an activity, and the greenhouse starting to unlock, each
// announce the newest playable activity at once (dress-up, with two adults).
TEST_F(RoomBubblesTest, AGiftOpenedAndTheGreenhouseUnlockingAnnounceANewActivity) {
    Adults({BabyTypes::strawberry, BabyTypes::scientist});
    RoomBase& room = Open(Scenes::MainRoom);
    Bubbles* bubbles = room.uiNotificationsController.Get();
    ASSERT_NE(bubbles, nullptr);
    auto* display = dynamic_cast<ItemsDisplayMainRoom*>(room.itemsDisplay.Get());
    ASSERT_NE(display, nullptr);
    const std::pair<int, int> dressUp{NO_ENUM_VALUE, static_cast<int>(ActivitiesList::DressUp)};
    for (auto raise : {+[](RoomBase& r) { r.giftsManager->OnNotifiableGiftBoxOpened(); },
                       +[](RoomBase& r) { dynamic_cast<ItemsDisplayMainRoom&>(*r.itemsDisplay).OnGreenhouseUnlockStart(); }}) {
        bubbles->ResumeNotifications();
        ASSERT_EQ(bubbles->NotifiedGames(), NOTHING);
        raise(room);
        EXPECT_EQ(bubbles->NotifiedGames(), dressUp);
        EXPECT_TRUE(bubbles->IsForcedNotificationEnabled());
    }
}

// The bubbles stand beside the room's buttons: when the room's controls leave (an activity
// such as the bath), the bubbles leave and hold with them; back with the controls, they
// take their turns again.
TEST_F(RoomBubblesTest, TheBubblesLeaveAndHoldWhileTheRoomsControlsAreAway) {
    Adults({BabyTypes::strawberry, BabyTypes::farmer});
    RoomBase& room = Open(Scenes::MainRoom);
    Bubbles* bubbles = room.uiNotificationsController.Get();
    ASSERT_NE(bubbles, nullptr);
    ASSERT_NE(bubbles->NotifiedGames(), NOTHING);
    room.uiManager->ToggleUI(false, false);
    EXPECT_EQ(bubbles->CurrentState(), Bubbles::UINotificationState::OnHold);
    EXPECT_EQ(bubbles->NotifiedGames(), NOTHING);
    Seconds(30.0f);
    EXPECT_EQ(bubbles->NotifiedGames(), NOTHING);
    room.uiManager->ToggleUI(true, false);
    EXPECT_NE(bubbles->CurrentState(), Bubbles::UINotificationState::OnHold);
}

// The second room has the bubbles in its scene but its own start never sets them up, so
// they stay quiet there.
TEST_F(RoomBubblesTest, TheSecondRoomsBubblesStayQuiet) {
    Adults({BabyTypes::strawberry, BabyTypes::farmer});
    RoomBase& room = Open(Scenes::SecondRoom);
    Bubbles* bubbles = room.uiNotificationsController.Get();
    ASSERT_NE(bubbles, nullptr);
    EXPECT_FALSE(bubbles->IsInitialized());
    Seconds(20.0f);
    EXPECT_EQ(bubbles->NotifiedGames(), NOTHING);
}

// A grown creature of the room carries its own thought bubble: the heart of its greeting
// shows in it, then its hunger asks for food in it, and while it shows the creature takes
// no toy.
TEST_F(RoomBubblesTest, AGrownCreatureCarriesItsThoughtBubbleAndItsHungerShowsInIt) {
    Adults({BabyTypes::strawberry});
    Open(Scenes::MainRoom);
    const auto adults = engine::FindObjectsOfType<AnimalBehaviour>();
    ASSERT_EQ(adults.size(), 1u);
    AnimalBehaviour& adult = *adults.front();
    ASSERT_NE(adult.mindBubble, nullptr);
    EXPECT_TRUE(adult.mindBubble->GetTransform().IsChildOf(adult.GetTransform()));
    EXPECT_EQ(adult.State(), AnimalState::ShowAffection);
    EXPECT_TRUE(adult.mindBubble->IsShowing());
    EXPECT_EQ(adult.mindBubble->State(), MindBubbleState::Heart);
    for (int i = 0; i < 100 && adult.mindBubble->IsShowing(); ++i) Frame();
    EXPECT_FALSE(adult.mindBubble->IsShowing());

    adult.adultHungerTime = 0.05f;  // hungry from its next walk or wait on
    for (int i = 0; i < 100 && adult.State() != AnimalState::WaitingForFood; ++i) Frame();
    ASSERT_EQ(adult.State(), AnimalState::WaitingForFood);
    EXPECT_TRUE(adult.mindBubble->IsShowing());
    EXPECT_EQ(adult.mindBubble->State(), MindBubbleState::AdultEat);
    EXPECT_FALSE(adult.CanInteract());
}

// Body and bubble sort as one creature, the bubble over the body whatever order their
// renderers were made in; with the creature's group off (in a pod) the bubble's own group
// takes over. The shadow sorts by itself, with the floor, either way.
TEST_F(RoomBubblesTest, AGrownCreatureSortsAsOneAndPartByPartWhenItsGroupIsOff) {
    Adults({BabyTypes::strawberry});
    Open(Scenes::MainRoom);
    const auto adults = engine::FindObjectsOfType<AnimalBehaviour>();
    ASSERT_EQ(adults.size(), 1u);
    AnimalBehaviour& adult = *adults.front();
    ASSERT_NE(adult.sortingGroup, nullptr);
    ASSERT_EQ(&adult.sortingGroup->GetGameObject(), &adult.GetGameObject());
    ASSERT_EQ(adult.submeshSortingGroups.size(), 1u);
    EXPECT_EQ(&adult.submeshSortingGroups[0]->GetGameObject(), &adult.mindBubble->GetGameObject());
    const auto order = [](const engine::GameObject& go) { return go.GetComponent<engine::Renderer>()->SortingOrder(); };
    EXPECT_GT(order(adult.mindBubble->GetGameObject()), order(adult.GetGameObject()));
    EXPECT_GT(adult.mindBubble->iconPlaceholder->SortingOrder(), order(adult.mindBubble->GetGameObject()));
    const auto* shadowGroup = adult.shadow->GetComponent<engine::SortingGroup>();
    ASSERT_NE(shadowGroup, nullptr);

    auto groups = [&] {
        return std::tuple{adult.sortingGroup->Enabled(), adult.submeshSortingGroups[0]->Enabled(),
                          shadowGroup->Enabled()};
    };
    EXPECT_EQ(groups(), std::tuple(true, false, true));
    adult.SetSortingGroup(false);
    EXPECT_EQ(groups(), std::tuple(false, true, true));
    adult.SetSortingGroup(true);
    EXPECT_EQ(groups(), std::tuple(true, false, true));
}

}  // namespace
}  // namespace data_layer_test
