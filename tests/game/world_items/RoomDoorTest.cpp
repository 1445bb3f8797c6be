// The door between the rooms: its saved states, the locked rattle and hints, the unlock
// and the way through, and the main room's rule for the first unlock.
#include "game/toys/door/RoomDoor.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/TempDataManager.h"
#include "game/world/creatures/MindBubble.h"
#include "game/world/rooms/MainRoom.h"
#include "sdk/core/SavedData.h"
#include "tests/game/framework/DataLayerFixture.h"
#include "tests/game/world/ToyRoomFixture.h"
#include "tests/support/LogLines.h"
#include "tests/support/MinigameFakes.h"

namespace data_layer_test {
namespace {

// A main room that never runs its start: the door's scene change and the unlock rule only
// need it to be the current room.
class QuietMainRoom : public MainRoom {
protected:
    void RoomStart() override {}
};

class RoomDoorTest : public DataLayerTest {
protected:
    void SetUp() override {
        DataLayerTest::SetUp();
        engine::Resources::SetRoot(engine::Resources::SourceTree() / "assets");
    }

    RoomDoor& MakeDoor(RoomDoorState saved) {
        PlayerDataManager::Instance().SetKitchenDoorState(saved);
        room = engine::GameObject::Create("Room")->AddComponent<QuietMainRoom>();
        door = RoomDoor::Create({0.0f, 1.7f, 1.5f}, nlohmann::json{{"leadsToScene", "SecondRoom"}});
        room->roomDoor = &door->GetTransform();
        door->Init();
        Frame();
        return *door;
    }
    void Tap() {
        door->OnTouch(std::make_shared<WrenTouch>(engine::Vector2{0.0f, 0.0f}, nullptr));
        door->OnTouchEnd(false);
    }
    int SavedState() const { return Wrenfield::SavedData::GetInt("KitchenDoorState", -1); }

    QuietMainRoom* room = nullptr;
    RoomDoor* door = nullptr;
};

TEST_F(RoomDoorTest, ALockedDoorRattlesOnceAtATimeShowsTheKeyAndStaysLocked) {
    MakeDoor(RoomDoorState::Locked);
    testing_support::LogLines log;
    Tap();
    EXPECT_TRUE(door->RattlePlaying());
    EXPECT_TRUE(door->mindBubble->IsShowing());
    Tap();  // during the rattle: nothing more
    long rattles = std::count_if(log.infos.begin(), log.infos.end(),
                                 [](const std::string& line) { return line.find("it rattles") != std::string::npos; });
    EXPECT_EQ(rattles, 1);
    Frames(10);  // the rattle is over: the next tap rattles again
    EXPECT_FALSE(door->RattlePlaying());
    Tap();
    rattles = std::count_if(log.infos.begin(), log.infos.end(),
                            [](const std::string& line) { return line.find("it rattles") != std::string::npos; });
    EXPECT_EQ(rattles, 2);
    EXPECT_EQ(door->State(), RoomDoorState::Locked);
    EXPECT_EQ(SavedState(), 0);
    EXPECT_EQ(room->PlayScene(), Scenes::None);
}

TEST_F(RoomDoorTest, HintsComeBackWhileLockedAndAStoppedHintWaits25Seconds) {
    MakeDoor(RoomDoorState::Locked);
    bool shown = false;  // the first hint is due within 10 s
    for (int frame = 0; frame < 101 && !shown; ++frame) {
        Frame();
        shown = door->mindBubble->IsShowing();
    }
    EXPECT_TRUE(shown);
    door->StopHint();
    EXPECT_FALSE(door->mindBubble->IsShowing());
    Frames(240);
    EXPECT_FALSE(door->mindBubble->IsShowing());
    Frames(20);
    EXPECT_TRUE(door->mindBubble->IsShowing());
}

TEST_F(RoomDoorTest, TheUnlockSavesTheUnlockedStateAtOnceAndEndsClosed) {
    MakeDoor(RoomDoorState::Locked);
    door->StartUnlockSequence();
    EXPECT_EQ(door->State(), RoomDoorState::Unlocking);
    EXPECT_EQ(SavedState(), 2);
    Tap();  // while unlocking a tap does nothing
    EXPECT_EQ(room->PlayScene(), Scenes::None);
    Frames(13);
    EXPECT_EQ(door->State(), RoomDoorState::UnlockedClosed);
    Frames(100);  // no hints once unlocked
    EXPECT_FALSE(door->mindBubble->IsShowing());
}

TEST_F(RoomDoorTest, ATapOpensTheUnlockedDoorSavesItOpenAndLeavesAtOnce) {
    MakeDoor(RoomDoorState::UnlockedClosed);
    Tap();
    EXPECT_EQ(door->State(), RoomDoorState::Opening);
    EXPECT_EQ(SavedState(), 4);
    EXPECT_EQ(room->PlayScene(), Scenes::SecondRoom);
    Frames(7);
    EXPECT_EQ(door->State(), RoomDoorState::Open);
}

TEST_F(RoomDoorTest, ATapOnTheOpenDoorForgetsTheCarriedCreatureAndLeaves) {
    MakeDoor(RoomDoorState::Open);
    TempDataManager::instance().UsedAnimalToMoveBetweenRooms = true;
    Tap();
    EXPECT_FALSE(TempDataManager::instance().UsedAnimalToMoveBetweenRooms);
    EXPECT_EQ(room->PlayScene(), Scenes::SecondRoom);  // no transition here: straight through
}

// The open door does not leave at once: the screen is covered first, an interstitial is
// asked for, and the room changes scene only then.
TEST_F(RoomDoorTest, ATapOnTheOpenDoorCoversTheScreenAsksForAnInterstitialThenLeaves) {
    testing_support::RecordingTransition transition;
    testing_support::RewardedAdsSwitch ads(true);
    MakeDoor(RoomDoorState::Open);
    testing_support::LogLines log;
    Tap();
    EXPECT_EQ(room->PlayScene(), Scenes::None);
    EXPECT_FALSE(log.Has("Trying to show interstitial"));
    transition.Cover();
    EXPECT_TRUE(log.Has("Trying to show interstitial"));
    EXPECT_EQ(room->PlayScene(), Scenes::SecondRoom);
    Tap();  // a second tap while leaving asks for nothing more
    EXPECT_EQ(std::count_if(log.infos.begin(), log.infos.end(),
                            [](const std::string& line) { return line.find("Trying to show interstitial") != std::string::npos; }),
              1);
}

TEST_F(RoomDoorTest, TheMainRoomUnlocksTheDoorOnlyForAGrownFox) {
    MakeDoor(RoomDoorState::Locked);
    AnimalDataManager::Instance().AddNewAnimalData(BabyTypes::fox, AnimalData(10, BabyTypes::fox, BabyLifeTypes::Newborn));
    room->TryDoSecondRoomUnlockSequence();
    EXPECT_EQ(door->State(), RoomDoorState::Locked);
    AnimalDataManager::Instance().AddNewAnimalData(BabyTypes::strawberry, AnimalData(0, BabyTypes::strawberry, BabyLifeTypes::Adult));
    room->CheckForDoorUnlock();
    EXPECT_EQ(door->State(), RoomDoorState::Locked);
    AnimalDataManager::Instance().SetAnimalLifeType(BabyTypes::fox, BabyLifeTypes::Adult);
    room->CheckForDoorUnlock();
    EXPECT_EQ(door->State(), RoomDoorState::Unlocking);
    EXPECT_EQ(SavedState(), 2);
}

}  // namespace
}  // namespace data_layer_test

namespace {

// The room object the door leaves through, without a start of its own.
class QuietRoom : public toy_room::PlainRoom {
protected:
    void RoomStart() override {}
};

class RoomDoorCreatureTest : public toy_room::ToyRoomTest {
protected:
    RoomDoor& MakeDoor(RoomDoorState saved) {
        PlayerDataManager::Instance().SetKitchenDoorState(saved);
        room = engine::GameObject::Create("Room")->AddComponent<QuietRoom>();
        door = RoomDoor::Create({0.0f, 1.7f, 1.5f}, nlohmann::json{{"leadsToScene", "SecondRoom"}});
        room->roomDoor = &door->GetTransform();
        door->Init();
        Frame();
        return *door;
    }
    QuietRoom* room = nullptr;
    RoomDoor* door = nullptr;
};

TEST_F(RoomDoorCreatureTest, ALockedDoorRefusesACreatureAndAnOpenOneTakesItAlongUntilATapForgetsIt) {
    engine::Resources::SetRoot(engine::Resources::SourceTree() / "assets");
    MakeDoor(RoomDoorState::Locked);
    AnimalBehaviour* creature = AddCreature({-1.0f, 0.0f, 0.0f}, AnimalState::Walking, BabyTypes::fox);
    EXPECT_FALSE(door->EquipToy(creature, false, false));
    EXPECT_EQ(creature->toy, nullptr);
    // A tap on it rattles with its locked sound.
    door->OnTouch(std::make_shared<WrenTouch>(engine::Vector2{0.0f, 0.0f}, nullptr));
    door->OnTouchEnd(false);
    const std::vector<std::string> clips = PlayingClips();
    EXPECT_NE(std::find(clips.begin(), clips.end(), "Audio/SFX/MainRoom/RoomDoorLocked"), clips.end());

    engine::Object::DestroyImmediate(&door->GetGameObject());
    MakeDoor(RoomDoorState::Open);
    TempDataManager& handed = TempDataManager::instance();
    handed.UsedAnimalToMoveBetweenRooms = false;
    ASSERT_TRUE(door->EquipToy(creature, false, false));
    Frames(48);  // the jump in
    EXPECT_EQ(handed.SelectedAnimalForMovingBetweenRooms, BabyTypes::fox);
    EXPECT_TRUE(handed.UsedAnimalToMoveBetweenRooms);
    EXPECT_EQ(room->PlayScene(), Scenes::SecondRoom);
    door->OnTouch(std::make_shared<WrenTouch>(engine::Vector2{0.0f, 0.0f}, nullptr));
    door->OnTouchEnd(false);
    EXPECT_FALSE(handed.UsedAnimalToMoveBetweenRooms);
}

}  // namespace
