// The greenhouse: its unlock and first badge, the way into the garden by tap and by a
// creature, and the harvest badge read from the saved garden spots.
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Prefabs.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/gardening/GardeningDataManager.h"
#include "game/toys/machines/greenhouse/GreenhousePrefab.h"
#include "game/toys/machines/greenhouse/ToyGreenhouse.h"
#include "game/world/badges/NotificationController.h"
#include "game/world/rooms/RoomBase.h"
#include "sdk/core/SavedData.h"
#include "tests/game/world/SavedDataScope.h"
#include "tests/game/world/ToyRoomFixture.h"

namespace {

using Wrenfield::SavedData;

class GreenhouseTest : public toy_room::ToyRoomTest {
protected:
    void SetUp() override {
        ToyRoomTest::SetUp();
        // A fixed time makes the planting times below independent of the day on which the test
        // runs.
        engine::Clock::SetNow(engine::DateTime(2026, 12, 20, 9, 0, 0, engine::DateTimeKind::Utc));
    }
    // The clock is shared by the whole program, so a fixed time left in place would carry over
    // into later tests.
    void TearDown() override {
        engine::Clock::UseSystemClock();
        ToyRoomTest::TearDown();
    }
    // Called by each test and not from SetUp, so that a test can first add a room or write the
    // saved data that the greenhouse is to find.
    ToyGreenhouse* AddGreenhouse() {
        engine::GameObject* object = engine::Prefabs::Instantiate(GREENHOUSE_PREFAB, {3, 0, 0}, engine::Quaternion::Identity());
        auto* house = object->GetComponent<ToyGreenhouse>();
        house->Init();
        return house;
    }
    void AddRoom() { engine::GameObject::Create("Room")->AddComponent<toy_room::PlainRoom>(); }
    // Entering the garden is recognised by the room's log line. The line stays in the log, so a
    // test that checks more than one entry has to clear it in between.
    bool AskedForGarden() const { return log.Contains("RoomBase: going to Gardening"); }
    bool BadgeShown(const ToyGreenhouse& house) const { return house.notificationController->IsShown(); }

    testing_support::SavedDataScope saved;
};

TEST_F(GreenhouseTest, TheUnlockEndsUnlockedWithItsBadgeUntilTheGardenIsEnteredFromATap) {
    AddRoom();
    ToyGreenhouse* house = AddGreenhouse();
    ASSERT_TRUE(house->isLocked);  // no farmer yet
    house->UnlockGreenhouse();
    Seconds(ToyGreenhouse::CAMERA_MOVE_DURATION_SECONDS + house->unlockLength + 0.2);
    EXPECT_FALSE(house->isLocked);
    EXPECT_EQ(house->CurrentAnimation(), house->unlockedIdleAnimation);
    // The default of -1 tells a missing key from a stored 0. The key holds 1 while the first visit
    // is still due and drops to 0 when the tap enters the garden, which also takes the badge away.
    EXPECT_EQ(SavedData::GetInt(ToyGreenhouse::GREENHOUSE_VISIT_KEY, -1), 1);
    EXPECT_TRUE(BadgeShown(*house));

    house->OnTouch(nullptr);
    EXPECT_EQ(SavedData::GetInt(ToyGreenhouse::GREENHOUSE_VISIT_KEY, -1), 0);
    EXPECT_TRUE(AskedForGarden());
    EXPECT_FALSE(BadgeShown(*house));
}

TEST_F(GreenhouseTest, SendingACreatureCountsTheGardenAsPlayedEvenWhenTheGreenhouseIsBusy) {
    ToyGreenhouse* house = AddGreenhouse();
    house->isLocked = false;
    house->state = ToyState::Equipped;  // someone is inside
    // The creature is refused because the toy is taken, yet the attempt alone marks gardening as
    // played, both in the player data and in the saved string.
    EXPECT_FALSE(house->EquipToy(AddCreature({0, 0, 0}), false, true));
    EXPECT_TRUE(PlayerDataManager::Instance().GetIsActivityPlayed(ActivitiesList::Gardening));
    EXPECT_EQ(SavedData::GetString("Gardening_isPlayed", ""), "1");
}

TEST_F(GreenhouseTest, ACreatureShrinksThroughTheDoorOrGoesAtOnceWhenSentInstantly) {
    AddRoom();
    struct Case {
        bool instant;
        double asked;  // seconds until the garden is asked for
    };
    for (const Case& c : {Case{false, 0.8}, Case{true, 0.0}}) {
        SCOPED_TRACE(c.instant);
        log.Clear();
        ToyGreenhouse* house = AddGreenhouse();
        house->isLocked = false;
        AnimalBehaviour* creature = AddCreature({0, 0, 0});
        ASSERT_TRUE(house->EquipToy(creature, false, c.instant));
        // At 0.4 s the creature is partly shrunk and the garden has not been asked for. A creature
        // sent instantly skips this phase.
        if (!c.instant) {
            Seconds(0.4);
            EXPECT_FALSE(AskedForGarden());
            EXPECT_LT(creature->GetTransform().LocalScale().x, 1.0f);
        }
        // For the walking case this adds to the 0.4 s above, so the garden must have been asked
        // for by 1.3 s; for the instant case, by 0.1 s.
        Seconds(c.asked + 0.1);
        EXPECT_TRUE(AskedForGarden());
        EXPECT_FALSE(creature->GetGameObject().ActiveSelf());
        // The old room has already been told to go to the garden, so the next case gets a new one.
        // It is destroyed immediately so that two rooms do not exist side by side.
        engine::Object::DestroyImmediate(&RoomBase::instance()->GetGameObject());
        AddRoom();
    }
}

TEST_F(GreenhouseTest, AReadyPlantShowsTheBadgeEightSecondsOnAndFiveOff) {
    // Switches off the first-visit badge, so that a badge seen below can come from the plant
    // alone.
    PlayerDataManager::Instance().SetFirstTimeGreenhouse(ToyGreenhouse::GREENHOUSE_VISIT_KEY, false);
    Gardening::Plants::PlantSpotSaveData ready;
    ready.type = Gardening::Plants::GardeningPlantType::carrot;
    // Planted 700 s ago with 600 s needed, so the plant has been ready for 100 s.
    ready.startTime = engine::Clock::Now() - engine::TimeSpan::FromSeconds(700);
    ready.secondsRequired = 600;
    Gardening::GardeningDataManager::SaveGardeningSpot(1, ready);
    ToyGreenhouse* house = AddGreenhouse();
    house->isLocked = false;
    EXPECT_FALSE(BadgeShown(*house));
    // Counted from the start, the badge is up at 5.2 s and 12.8 s, down at 13.3 s and 17.9 s, and
    // up again at 18.5 s. That fits a first showing at about 5 s, eight seconds on and five off.
    Seconds(5.2);
    EXPECT_TRUE(BadgeShown(*house));
    Seconds(7.6);
    EXPECT_TRUE(BadgeShown(*house));
    Seconds(0.5);
    EXPECT_FALSE(BadgeShown(*house));
    Seconds(4.6);
    EXPECT_FALSE(BadgeShown(*house));
    Seconds(0.6);
    EXPECT_TRUE(BadgeShown(*house));
}

TEST_F(GreenhouseTest, EmptyOrGrowingSpotsNeverRaiseTheBadge) {
    PlayerDataManager::Instance().SetFirstTimeGreenhouse(ToyGreenhouse::GREENHOUSE_VISIT_KEY, false);
    Gardening::Plants::PlantSpotSaveData growing;
    growing.type = Gardening::Plants::GardeningPlantType::carrot;
    growing.startTime = engine::Clock::Now();
    growing.secondsRequired = 600;
    Gardening::GardeningDataManager::SaveGardeningSpot(0, growing);
    ToyGreenhouse* house = AddGreenhouse();
    house->isLocked = false;
    // Twelve seconds reaches well into the span from about 5 s to 13 s in which a ready plant
    // would show the badge.
    Seconds(12.0);
    EXPECT_FALSE(BadgeShown(*house));
}

}  // namespace
