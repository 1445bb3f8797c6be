#include "game/world/rooms/MainRoom.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/io/Files.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/activities/coloring/ColoringSave.h"
#include "game/world/rooms/Painting.h"
#include "engine/render/Camera.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/SavedDataHelper.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/camera/CameraMovement.h"
#include "game/framework/loading/SceneTransitionController.h"
#include "game/framework/gardening/GardeningDataManager.h"
#include "game/world/creatures/AnimalBalancer.h"
#include "game/framework/PlayerDataManager.h"
#include "game/world/items/ItemsDisplayMainRoom.h"
#include "game/toys/door/RoomDoor.h"
#include "engine/resources/Resources.h"
#include "game/framework/RoomCallLog.h"
#include "game/minigames/popit/Trophies.h"
#include "sdk/core/SavedData.h"
#include "tests/game/framework/DataLayerFixture.h"

namespace data_layer_test {
namespace {

using Wrenfield::SavedData;

class OpenMainRoom : public MainRoom {
public:
    using MainRoom::OnMiniGamePlay;
};

class OpenItemsDisplay : public ItemsDisplayMainRoom {
public:
    using ItemsDisplayMainRoom::ShouldLoadSpecialItem;
};

// A door the room finds at its `roomDoor`, in the state a test gives it.
class StandInDoor : public engine::Behaviour, public IRoomDoor {
public:
    RoomDoorState state = RoomDoorState::UnlockedClosed;
    void Init() override {}
    RoomDoorState State() const override { return state; }
    void StartUnlockSequence() override {}
    void SetNotificationReference(NewItemNotification*) override {}
};

class MainRoomTest : public DataLayerTest {
protected:
    void SetUp() override {
        DataLayerTest::SetUp();
        engine::Clock::SetNow(engine::DateTime(2026, 12, 20, 9, 0, 0, engine::DateTimeKind::Utc));
        RoomCallLog::Clear();
        AnimalBalancer::ResetForTests();
    }
    void TearDown() override {
        AnimalBalancer::ResetForTests();
        DataLayerTest::TearDown();
    }

    // A main room with a camera, the trophy shelf and the given paintings, run to its start.
    // A painting that shows has its picture file in the data folder.
    OpenMainRoom& MakeRoom(std::vector<std::pair<int, bool>> paintings = {},
                           const std::function<void(OpenMainRoom&)>& beforeStart = {}) {
        auto* cameraObject = engine::GameObject::Create("Camera");
        cameraObject->GetTransform().SetPosition({0.0f, 2.0f, -10.0f});
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(5.0f);
        auto* movement = cameraObject->AddComponent<CameraMovement>();
        movement->cameraToMove = camera;
        room = engine::GameObject::Create("MainRoom")->AddComponent<OpenMainRoom>();
        room->gameCamera = camera;
        room->camMovement = movement;
        room->trophies = engine::GameObject::Create("Trophies")->AddComponent<Trophies>();
        float x = 4.0f;
        for (const auto& [index, shows] : paintings) {
            if (shows) {
                const engine::Texture2D picture(8, 8);
                EXPECT_TRUE(engine::Files::WriteBytes(ColoringSave::PicturePath(index), picture.EncodeToPNG()));
            }
            engine::GameObject* frame = engine::GameObject::Create("Painting");
            frame->GetTransform().SetPosition({x, 3.0f, 1.0f});
            room->paintings.emplace_back(Painting::AddTo(*frame, index, 1.0f));
            x += 4.0f;
        }
        if (beforeStart) beforeStart(*room);
        Frame();
        return *room;
    }
    float CameraX() const { return room->gameCamera->GetTransform().Position().x; }

    OpenMainRoom* room = nullptr;
};

TEST_F(MainRoomTest, ANewPopItWithoutItsTrophyIsClearedAndTheCameraStays) {
    SavedData::SetInt(MainRoom::NEW_POP_IT, 2);
    MakeRoom();
    EXPECT_EQ(SavedData::GetInt(MainRoom::NEW_POP_IT, 0), -1);
    EXPECT_FLOAT_EQ(CameraX(), 0.0f);
}

TEST_F(MainRoomTest, TheFirstTripToAMiniGameEndsTheTutorialOnce) {
    OpenMainRoom& mainRoom = MakeRoom();
    TempDataManager::instance().TutorialMode = true;
    mainRoom.OnMiniGamePlay();
    EXPECT_FALSE(TempDataManager::instance().TutorialMode);
    EXPECT_EQ(Stored(MainRoom::TUTORIAL_MODE), "1");
    TempDataManager::instance().TutorialMode = true;
    mainRoom.OnMiniGamePlay();
    EXPECT_TRUE(TempDataManager::instance().TutorialMode);
}

// Back from the garden with food to try: the feeding activity is asked for 1.5 s after the
// room started, once.
TEST_F(MainRoomTest, TheGardensFeedingFlagIsActedOnAfterOneAndAHalfSecondsOnce) {
    Gardening::GardeningDataManager::SetGoToFeedingActivity(true);
    MakeRoom();
    Frames(13);
    EXPECT_TRUE(Gardening::GardeningDataManager::GetGoToFeedingActivity());
    Frames(3);
    EXPECT_FALSE(Gardening::GardeningDataManager::GetGoToFeedingActivity());
    Gardening::GardeningDataManager::SetGoToFeedingActivity(true);
    Frames(30);
    EXPECT_TRUE(Gardening::GardeningDataManager::GetGoToFeedingActivity());
}

TEST_F(MainRoomTest, TheFirstShownPaintingGivesItsHintUntilItWasSeen) {
    MakeRoom({{0, false}, {2, true}, {3, true}});
    const auto& calls = RoomCallLog::Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Painting.ShowHint 2"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Painting.ShowHint 3"), 0);
    EXPECT_FALSE(room->paintings[0]);  // without a picture it went
    EXPECT_TRUE(room->IsAnyPaintingUnlocked());
}

TEST_F(MainRoomTest, NoPaintingHintOnceSeenOrWithoutPictures) {
    SavedDataHelper::SetBool(Painting::HINT_SHOWED, true);
    MakeRoom({{0, false}, {2, true}});
    for (const std::string& call : RoomCallLog::Calls()) EXPECT_EQ(call.find("ShowHint"), std::string::npos) << call;
}

TEST_F(MainRoomTest, ANewPaintingBringsTheCameraToIt) {
    TempDataManager::instance().NewPaintingIndex = 3;
    MakeRoom({{2, true}, {3, true}});
    EXPECT_FLOAT_EQ(CameraX(), 8.0f);
    EXPECT_EQ(TempDataManager::instance().NewPaintingIndex, -1);
}

// After a creature was carried through the door from the other room, the camera starts at
// the door; not after a mini-game, a locked door, a walk in without a creature, or a reload
// of the same room.
TEST_F(MainRoomTest, ACreatureCarriedThroughTheDoorBringsTheCameraToIt) {
    struct Case {
        const char* name;
        bool carried;
        bool fromMinigame;
        RoomDoorState door;
        Scenes from;
        float cameraX;
    };
    for (const Case& c : {Case{"carried in", true, false, RoomDoorState::UnlockedClosed, Scenes::SecondRoom, 6.0f},
                          Case{"back from a game", true, true, RoomDoorState::UnlockedClosed, Scenes::SecondRoom, 0.0f},
                          Case{"door locked", true, false, RoomDoorState::Locked, Scenes::SecondRoom, 0.0f},
                          Case{"walked in", false, false, RoomDoorState::UnlockedClosed, Scenes::SecondRoom, 0.0f},
                          Case{"same room", true, false, RoomDoorState::UnlockedClosed, Scenes::MainRoom, 0.0f}}) {
        TempDataManager::instance().UsedAnimalToMoveBetweenRooms = c.carried;
        RoomBase::ReturnedFromMinigame = c.fromMinigame;
        SceneTransitionController::SceneToLoad = Scenes::MainRoom;
        SceneTransitionController::SceneToUnload = c.from;
        MakeRoom({}, [&](OpenMainRoom& made) {
            engine::GameObject* door = engine::GameObject::Create("RoomDoor");
            door->GetTransform().SetPosition({6.0f, 0.0f, 0.0f});
            door->AddComponent<StandInDoor>()->state = c.door;
            made.roomDoor = &door->GetTransform();
        });
        EXPECT_FLOAT_EQ(CameraX(), c.cameraX) << c.name;
        EXPECT_FALSE(RoomBase::ReturnedFromMinigame) << c.name;
        engine::Object::DestroyImmediate(&room->gameCamera->GetGameObject());
        engine::Object::DestroyImmediate(room->roomDoor.Get() ? &room->roomDoor->GetGameObject() : nullptr);
        engine::Object::DestroyImmediate(&room->GetGameObject());
    }
    TempDataManager::instance().UsedAnimalToMoveBetweenRooms = false;
}

// Back from a scene the room was left for, the view comes to the creature that went to play
// there, else to where it was; a later start without a trip keeps the room's own view.
TEST_F(MainRoomTest, BackFromAnActivityTheViewComesToTheCreatureThatPlayed) {
    AnimalDataManager::Instance().AddNewAnimalData(BabyTypes::fox, AnimalData(1, BabyTypes::fox, BabyLifeTypes::Adult));
    AnimalDataManager::Instance().SaveAnimalPosition(BabyTypes::fox, {3.0f, 0.0f, -1.0f});
    auto leaveFor = [this](Scenes scene, float cameraX) {
        room->camMovement->SetPosition(cameraX, true);
        room->ToScene(scene);
        engine::Object::DestroyImmediate(&room->GetGameObject());
        engine::Object::DestroyImmediate(&room->gameCamera->GetGameObject());
    };
    MakeRoom();
    TempDataManager::instance().SelectedAnimalForActivity = BabyTypes::fox;
    leaveFor(Scenes::DressUp, -2.0f);
    MakeRoom();
    EXPECT_FLOAT_EQ(CameraX(), 3.0f);
    leaveFor(Scenes::Gardening, -1.5f);  // no creature goes to the garden
    MakeRoom();
    EXPECT_FLOAT_EQ(CameraX(), -1.5f);
    engine::Object::DestroyImmediate(&room->GetGameObject());
    engine::Object::DestroyImmediate(&room->gameCamera->GetGameObject());
    MakeRoom();
    EXPECT_FLOAT_EQ(CameraX(), 0.0f);
}

// Paintings at x 4, 8 ... 24 (the room reaches 25): only the one with a picture that decodes
// stays, at its picture's size, and only it widens the room; a damaged file stays as it is.
TEST_F(MainRoomTest, APaintingShowsItsPictureAtItsSizeAndWidensTheRoomToItsPlace) {
    const engine::Texture2D picture(332, 264);
    ASSERT_TRUE(engine::Files::WriteBytes(ColoringSave::PicturePath(5), picture.EncodeToPNG()));
    ASSERT_TRUE(engine::Files::WriteText(ColoringSave::PicturePath(1), "not a picture"));
    MakeRoom({{0, false}, {1, false}, {2, false}, {3, false}, {4, false}, {5, false}});
    EXPECT_FALSE(room->paintings[0]);
    EXPECT_FALSE(room->paintings[1]);
    EXPECT_TRUE(engine::Files::FileExists(ColoringSave::PicturePath(1)));
    EXPECT_TRUE(log_.ContainsFragment(engine::LogType::Error, "Picture1.png"));
    ASSERT_TRUE(room->paintings[5]);
    const engine::Vector3 size = room->paintings[5]->rend->GetTransform().LocalScale();
    EXPECT_FLOAT_EQ(size.x, 3.32f);
    EXPECT_FLOAT_EQ(size.y, 2.64f);
    EXPECT_FLOAT_EQ(room->RoomWidthRight(), 24.0f + RoomBase::ROOM_BOUND_PADDING);
}

TEST_F(MainRoomTest, APaintingWithoutItsPictureLeavesTheRoomItsWidth) {
    MakeRoom({{0, false}, {1, false}, {2, false}, {3, false}, {4, false}, {5, false}});
    EXPECT_LT(room->RoomWidthRight(), 24.0f + RoomBase::ROOM_BOUND_PADDING);
    EXPECT_FALSE(room->IsAnyPaintingUnlocked());
}

// The main room loads its portal only once the portal is available, and no other special
// item by that rule.
TEST_F(MainRoomTest, NoPortalItemWhileThePortalIsUnavailable) {
    auto* display = engine::GameObject::Create("Items")->AddComponent<OpenItemsDisplay>();
    SpecialUnlockableToyData portal;
    portal.type = SpecialUnlockableItems::PortalToy;
    SpecialUnlockableToyData machine;
    machine.type = SpecialUnlockableItems::DemaskingMachine;
    ASSERT_EQ(PlayerDataManager::Instance().PortalState(), PortalStates::Unavailable);
    EXPECT_FALSE(display->ShouldLoadSpecialItem(portal));
    PlayerDataManager::Instance().SetPortalState(PortalStates::SpawnEgg);
    EXPECT_TRUE(display->ShouldLoadSpecialItem(portal));
    EXPECT_FALSE(display->ShouldLoadSpecialItem(machine));
}

// The door to the second room comes through its item record on every run: the room takes
// the loaded item as its door (one door, named as the scenes know it, where the record puts
// it), settles it in the saved state at its start, and keeps its own width for it.
TEST_F(MainRoomTest, TheDoorRecordLoadsOnEveryRunAndBecomesTheRoomsOneDoor) {
    engine::Resources::SetRoot(engine::Resources::SourceTree() / "assets");
    RoomDoor::RegisterPrefab();
    auto* display = engine::GameObject::Create("RoomItems")->AddComponent<OpenItemsDisplay>();
    SpecialUnlockableToyData record;
    record.type = SpecialUnlockableItems::KitchenDoor;
    EXPECT_TRUE(display->ShouldLoadSpecialItem(record));

    PlayerDataManager::Instance().SetKitchenDoorState(RoomDoorState::UnlockedClosed);
    auto* cameraObject = engine::GameObject::Create("Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    room = engine::GameObject::Create("MainRoom")->AddComponent<OpenMainRoom>();
    room->gameCamera = camera;
    room->itemsDisplay = display;
    Frame();

    const std::vector<RoomDoor*> doors = engine::FindObjectsOfType<RoomDoor>();
    ASSERT_EQ(doors.size(), 1u);
    RoomDoor* door = doors.front();
    EXPECT_EQ(RoomDoor::OfCurrentRoom(), door);
    EXPECT_EQ(door->GetGameObject().Name(), "RoomDoor");
    auto recorded = display->GetSpecialItemData(SpecialUnlockableItems::KitchenDoor);
    ASSERT_NE(recorded, nullptr);
    EXPECT_FLOAT_EQ(door->GetTransform().Position().x, recorded->toyPosition.x);
    EXPECT_FLOAT_EQ(door->GetTransform().Position().y, recorded->toyPosition.y);
    EXPECT_EQ(door->State(), RoomDoorState::UnlockedClosed);
    EXPECT_EQ(door->leadsToScene, Scenes::SecondRoom);
    EXPECT_TRUE(display->IsSpecialItemUnlocked(SpecialUnlockableItems::KitchenDoor));
    EXPECT_FLOAT_EQ(display->GetMinMax().first, 0.0f);
    EXPECT_FLOAT_EQ(room->RoomWidthLeft(), -MainRoom::INITIAL_LEFT_BOUND + MainRoom::ROOM_BOUND_PADDING);
}

}  // namespace
}  // namespace data_layer_test
