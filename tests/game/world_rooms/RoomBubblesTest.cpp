#include <gtest/gtest.h>

#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/prefabs/FrameworkPrefabs.h"
#include "game/world/SceneTransitionController.h"
#include "game/world/creatures/AnimalBalancer.h"
#include "game/world/hub/bubbles/UINotificationsController.h"
#include "game/world/rooms/MainRoomScene.h"
#include "game/world/rooms/RoomBase.h"
#include "game/world/rooms/RoomUIManager.h"
#include "game/world/rooms/second/SecondRoomScene.h"
#include "tests/game/framework/DataLayerFixture.h"

namespace data_layer_test {
namespace {

using Bubbles = UINotifications::UINotificationsController;
constexpr std::pair<int, int> NOTHING{NO_ENUM_VALUE, NO_ENUM_VALUE};

// Both rooms' scenes with the gardener (farmer) and the strawberry grown up.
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
        for (auto [kind, id] : {std::pair{BabyTypes::strawberry, 0}, std::pair{BabyTypes::farmer, 4}}) {
            AnimalDataManager::SetNewAnimalData(kind, AnimalData(id, kind, BabyLifeTypes::Adult));
        }
    }
    void TearDown() override {
        AnimalBalancer::ResetForTests();
        SceneTransitionController::ResetForTests();
        DataLayerTest::TearDown();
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

// The second room has the bubbles in its scene but its own start never sets them up, so
// they stay quiet there.
TEST_F(RoomBubblesTest, TheSecondRoomsBubblesStayQuiet) {
    RoomBase& room = Open(Scenes::SecondRoom);
    Bubbles* bubbles = room.uiNotificationsController.Get();
    ASSERT_NE(bubbles, nullptr);
    EXPECT_FALSE(bubbles->IsInitialized());
    Seconds(20.0f);
    EXPECT_EQ(bubbles->NotifiedGames(), NOTHING);
}

}  // namespace
}  // namespace data_layer_test
