// The room's pet puppy: made once from its template with its saved state, the state's
// saved form, the rules of a saved sleep, an unreadable value, and a sleep begun in the
// bed that is still running in the next run.
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/framework/SavedDataHelper.h"
#include "game/world/creatures/PuppyBehaviour.h"
#include "game/world/creatures/PuppyPrefab.h"
#include "game/world/rooms/RoomBase.h"
#include "game/world/states/puppy/PuppyBedObject.h"
#include "sdk/core/SavedData.h"
#include "tests/game/framework/DataLayerFixture.h"

namespace data_layer_test {
namespace {

using Wrenfield::SavedData;

const engine::DateTime NOW(2026, 12, 20, 9, 0, 0, engine::DateTimeKind::Utc);

class PuppyRoom : public RoomBase {
public:
    using RoomBase::OnRoomExit;

protected:
    const char* TrashLoadName() const override { return "TrashList"; }
};

class RoomPuppyTest : public DataLayerTest {
protected:
    void SetUp() override {
        DataLayerTest::SetUp();
        engine::Resources::SetRoot({});  // the game's own puppy values
        engine::Clock::SetNow(NOW);
        PuppyPrefab::Register();
    }

    // A room with only its puppy and bed, run to its first frame.
    PuppyRoom& MakeRoom() {
        auto* room = engine::GameObject::Create("Room")->AddComponent<PuppyRoom>();
        room->puppyPrefab = PuppyPrefab::PUPPY;
        room->initialPuppyPos = {1.0f, -0.5f, 0.0f};
        room->puppyBed = PuppyPrefab::CreateBed({-3.0f, -0.5f, -1.37375f});
        Frame();
        return *room;
    }

    static void LeaveRoom(PuppyRoom& room) {
        room.OnRoomExit();
        if (PuppyBehaviour* puppy = room.puppy.Get()) engine::Object::DestroyImmediate(&puppy->GetGameObject());
        engine::Object::DestroyImmediate(&room.puppyBed->GetGameObject());
        engine::Object::DestroyImmediate(&room.GetGameObject());
    }

    static std::string At(int seconds) { return SavedDataHelper::DateToString(NOW.AddSeconds(seconds)); }
};

TEST_F(RoomPuppyTest, TheExitSaveKeepsPlaceAndSleepInItsOrder) {
    PuppyRoom& room = MakeRoom();
    ASSERT_NE(room.puppy.Get(), nullptr);
    room.puppy->GetTransform().SetPosition({2.5f, -0.5f, -1.375f});
    room.puppy->sleepStartTime = At(-10);
    room.puppy->sleepEndTime = At(50);
    room.OnRoomExit();
    EXPECT_EQ(SavedData::GetJSON(RoomBase::PUPPY_SAVE),
              "{\"x\":2.5,\"y\":-0.5,\"z\":-1.375,\"SleepStartTime\":\"" + At(-10) + "\",\"SleepEndTime\":\"" +
                  At(50) + "\"}");
    room.puppy->sleepStartTime.reset();
    room.puppy->sleepEndTime.reset();
    room.OnRoomExit();
    EXPECT_EQ(SavedData::GetJSON(RoomBase::PUPPY_SAVE),
              "{\"x\":2.5,\"y\":-0.5,\"z\":-1.375,\"SleepStartTime\":null,\"SleepEndTime\":null}");
}

// A past end (or none) wakes the puppy at its saved x with y pulled into -2..0 and the depth
// of that height; a future end puts it asleep on its bed.
TEST_F(RoomPuppyTest, TheSavedStateDecidesWhereThePuppyStartsAndWhetherItSleeps) {
    struct Case {
        float y;
        int endSeconds;  // 0: no sleep saved
        bool asleep;
        float expectedY;
    };
    for (const Case c : {Case{1.5f, -60, false, 0.0f}, Case{-3.0f, -1, false, -2.0f}, Case{-1.0f, 0, false, -1.0f},
                         Case{-1.0f, 120, true, 0.0f}}) {
        PuppySaveState saved{3.0f, c.y, 0.0f, std::nullopt, std::nullopt};
        if (c.endSeconds != 0) {
            saved.SleepStartTime = At(c.endSeconds - 30);
            saved.SleepEndTime = At(c.endSeconds);
        }
        SavedDataHelper::SetAsJson(RoomBase::PUPPY_SAVE, saved);
        PuppyRoom& room = MakeRoom();
        PuppyBehaviour* puppy = room.puppy.Get();
        ASSERT_NE(puppy, nullptr);
        const engine::Vector3 at = puppy->GetTransform().Position();
        if (c.asleep) {
            EXPECT_EQ(puppy->State(), AnimalState::Sleeping) << c.endSeconds;
            EXPECT_NEAR(at.x, room.puppyBed->GetTransform().Position().x, 0.01f);
        } else {
            EXPECT_NE(puppy->State(), AnimalState::Sleeping) << c.y;
            EXPECT_FLOAT_EQ(at.x, 3.0f);
            EXPECT_NEAR(at.y, c.expectedY, 0.01f) << c.y;
            EXPECT_NEAR(at.z, c.expectedY * RoomBase::ROOM_PROJECTION_COF, 0.02f) << c.y;
        }
        LeaveRoom(room);
    }
}

TEST_F(RoomPuppyTest, AnUnreadableSavedStateGivesAnAwakePuppyAtZeroAndNamesTheKey) {
    for (const char* text : {"{\"x\":", "[1,2]", "{\"x\":\"far\"}"}) {
        SavedData::SetJSON(RoomBase::PUPPY_SAVE, text);
        engine::LogCapture log(engine::LogCapture::Quiet);
        PuppyRoom& room = MakeRoom();
        PuppyBehaviour* puppy = room.puppy.Get();
        ASSERT_NE(puppy, nullptr);
        EXPECT_NE(puppy->State(), AnimalState::Sleeping);
        EXPECT_FLOAT_EQ(puppy->GetTransform().Position().x, 0.0f) << text;
        EXPECT_TRUE(log.ContainsFragment(engine::LogType::Warning, "\"puppySaveState\"")) << text;
        LeaveRoom(room);
    }
}

// Dropped into its bed the puppy sleeps on the wall clock; the room left and made again
// (the next run) finds it still asleep, and after the end it is awake.
TEST_F(RoomPuppyTest, ASleepBegunInTheBedGoesOnInTheNextRun) {
    PuppyRoom& first = MakeRoom();
    first.puppy->SetState(AnimalState::Sleeping);
    ASSERT_TRUE(first.puppy->sleepEndTime.has_value());
    engine::DateTime end;
    ASSERT_TRUE(SavedDataHelper::TryGetUnfixedDateTime(*first.puppy->sleepEndTime, end));
    LeaveRoom(first);
    Restart();

    PuppyRoom& second = MakeRoom();
    EXPECT_EQ(second.puppy->State(), AnimalState::Sleeping);
    LeaveRoom(second);

    engine::Clock::SetNow(end.AddSeconds(1));
    PuppyRoom& third = MakeRoom();
    EXPECT_NE(third.puppy->State(), AnimalState::Sleeping);
    LeaveRoom(third);
}

TEST_F(RoomPuppyTest, ARoomWithoutAPuppyTemplateMakesNoneAndSavesNothing) {
    auto* room = engine::GameObject::Create("Room")->AddComponent<PuppyRoom>();
    Frame();
    EXPECT_EQ(room->puppy.Get(), nullptr);
    room->OnRoomExit();
    EXPECT_FALSE(SavedData::HasKey(RoomBase::PUPPY_SAVE));
}

}  // namespace
}  // namespace data_layer_test
