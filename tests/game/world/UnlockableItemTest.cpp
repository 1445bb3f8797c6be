// Room items: depth from height, the room's camera, taps told from swipes, next-frame actions.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/RoutineScheduler.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "game/world/items/SpecificAnimalUnlockableToyData.h"
#include "game/world/items/UnlockableItem.h"
#include "tests/game/world/ToyRoomFixture.h"

namespace {

// Notes the `forced` flag before handing the call on to the base class. An empty `ends` therefore
// means that no tap was reported, and a single false means one tap that was not forced.
class TappableItem : public UnlockableItem {
public:
    void OnTouchEnd(bool forced) override {
        ends.push_back(forced);
        UnlockableItem::OnTouchEnd(forced);
    }
    std::vector<bool> ends;
};

class UnlockableItemTest : public toy_room::ToyRoomTest {
protected:
    // A 1 x 1 item standing at height y = 1, and a second object's collider beside it.
    void SetUp() override {
        // The base goes first: it makes the camera that `ScreenOf` uses and the router whose
        // `gameCamera` goes into the touch records.
        ToyRoomTest::SetUp();
        auto* object = engine::GameObject::Create("Lamp");
        object->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
        object->AddComponent<engine::BoxCollider2D>();
        item = object->AddComponent<TappableItem>();
        item->collideable = object->AddComponent<Collideable>();
        item->collideable->touchable = item;
        item->Init();

        auto* other = engine::GameObject::Create("Other");
        other->GetTransform().SetPosition({3.0f, 1.0f, 0.0f});
        other->AddComponent<engine::BoxCollider2D>();
        Frame();
    }

    // Goes through the room's camera, the one the item holds as `mainCam`, and not through the
    // router's 100-pixel view.
    engine::Vector3 ScreenOf(float x, float y) const { return room.camera->WorldToScreenPoint({x, y, 0.0f}); }

    // A finger put down over the item and lifted `dx`, `dy` pixels away from there, or
    // over the world point `liftAt` when given.
    std::vector<bool> Lift(float dx, float dy, const engine::Vector3* liftAt = nullptr) {
        // Taps from an earlier lift are dropped, so the result belongs to this lift alone.
        item->ends.clear();
        const engine::Vector3 down = ScreenOf(0.0f, 1.0f);
        // `CheckForTouchEnd` takes no argument, so the item follows the finger through this shared
        // record. Changing its position and phase in place is what moves and lifts the finger.
        auto record = std::make_shared<WrenTouch>(engine::Vector2{down.x, down.y}, router->gameCamera);
        item->OnTouch(record);
        const engine::Vector3 up = liftAt ? ScreenOf(liftAt->x, liftAt->y) : down + engine::Vector3{dx, dy, 0.0f};
        record->screenPos = {up.x, up.y, 0.0f};
        record->touch.phase = engine::TouchPhase::Moved;
        item->CheckForTouchEnd();  // still held: nothing
        record->touch.phase = engine::TouchPhase::Ended;
        item->CheckForTouchEnd();
        return item->ends;
    }

    TappableItem* item = nullptr;
};

TEST_F(UnlockableItemTest, DepthFollowsHeightAndInitTakesTheRoomCamera) {
    // SetUp puts the item at z = 0, so 2.7475 is the depth worked out from its height y = 1.
    EXPECT_FLOAT_EQ(item->GetTransform().Position().z, 2.7475f);
    EXPECT_EQ(item->ItemTransform(), &item->GetTransform());
    EXPECT_EQ(item->mainCam, room.camera);
}

TEST_F(UnlockableItemTest, OnlyAFingerLiftedOverTheItemNearWhereItCameDownIsATap) {
    // The limit is 30 pixels on each axis by itself, 30 included: (30, 30) is about 42 pixels away
    // in a straight line and still a tap, while 31 on one axis is not.
    EXPECT_EQ(Lift(30.0f, 30.0f), std::vector<bool>{false});
    EXPECT_EQ(Lift(-30.0f, 0.0f), std::vector<bool>{false});
    EXPECT_TRUE(Lift(31.0f, 0.0f).empty());
    EXPECT_TRUE(Lift(0.0f, -31.0f).empty());
    const engine::Vector3 overOther{3.0f, 1.0f, 0.0f};
    EXPECT_TRUE(Lift(0.0f, 0.0f, &overOther).empty());
    const engine::Vector3 overNothing{-3.0f, -3.0f, 0.0f};
    EXPECT_TRUE(Lift(0.0f, 0.0f, &overNothing).empty());

    // Without its Collideable the item takes no taps.
    item->collideable = nullptr;
    EXPECT_TRUE(Lift(0.0f, 0.0f).empty());
}

TEST_F(UnlockableItemTest, NextFrameActionRunsItsActionOneFrameLater) {
    int runs = 0;
    item->StartCoroutine(item->NextFrameAction([&] { ++runs; }));
    // A null action is accepted: its routine still waits out the frame and then ends with nothing
    // to call.
    const engine::RoutineHandle empty = item->StartCoroutine(item->NextFrameAction(nullptr));
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(engine::RoutineScheduler::Instance().IsRunning(empty));
    Frame();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(engine::RoutineScheduler::Instance().IsRunning(empty));
    Frames(2);
    EXPECT_EQ(runs, 1);
}

TEST(SpecificAnimalUnlockableToyDataTest, ReadsItsMembersAfterTheSharedOnes) {
    // The capture has to exist before the bad data is read, since the error is looked up in it
    // afterwards.
    engine::LogCapture log(engine::LogCapture::Quiet);
    const auto data = Data::SpecificAnimalUnlockableToyData::FromJson(
        nlohmann::json::parse(R"({"toyPosition": [12, 0, 1], "loadPath": "Toys/RunnerBed", "babyType": "pirate",
                                  "toyType": "RunnerBed", "giftBoxType": 2})"),
        "RunnerBedData");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->LoadPath(), "Toys/RunnerBed");
    EXPECT_FLOAT_EQ(data->ToyPosition().x, 12.0f);
    EXPECT_EQ(data->BabyType(), BabyTypes::pirate);
    EXPECT_EQ(data->ToyType(), SpecificAnimalUnlockableItems::RunnerBed);
    EXPECT_EQ(static_cast<int>(data->GiftBoxType()), 2);

    // An unknown toy type does not reject the object: it falls back to ShakerDisplay and logs an
    // error that carries the name passed in. JSON that is not an object, such as the array below,
    // gives null.
    const auto bad = Data::SpecificAnimalUnlockableToyData::FromJson(
        nlohmann::json::parse(R"({"toyType": "Spaceship"})"), "BadData");
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->ToyType(), SpecificAnimalUnlockableItems::ShakerDisplay);
    EXPECT_TRUE(log.ContainsFragment(engine::LogType::Error, "BadData"));
    EXPECT_EQ(Data::SpecificAnimalUnlockableToyData::FromJson(nlohmann::json::array(), "Array"), nullptr);
}

}  // namespace
