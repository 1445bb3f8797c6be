/*
 * Runs a room through RoomBase's own behaviour, using a bare subclass and stand-alone managers
 * instead of a full scene. The fixture pins the clock, and MakeRoom wires the managers and runs
 * one frame, so a test can check the results of the room's start as soon as it returns. Whatever a
 * test wants that start to see, such as saved creatures, the resource root or the time, has to be
 * set before MakeRoom. Saved data outlives LeaveRoom, which lets one test play several visits in a
 * row, with the clock moved on between them.
 */
#include "game/world/rooms/RoomBase.h"

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/render/VectorDrawing.h"
#include "engine/resources/Resources.h"
#include "game/framework/data/RewardsData.h"
#include "engine/ui/Text.h"
#include "game/framework/GiftsDataManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/world/creatures/AnimalBalancer.h"
#include "game/world/creatures/AnimalsManager.h"
#include "game/framework/popups/PopupsManager.h"
#include "game/framework/timers/Timer.h"
#include "game/world/creatures/AnimalBabyBehaviour.h"
#include "game/world/birthday/BirthdayController.h"
#include "game/world/eggrewards/EggRewardsController.h"
#include "game/world/hub/GiftsManager.h"
#include "game/world/items/ItemsDisplayMainRoom.h"
#include "game/world/hub/ShopController.h"
#include "game/world/hub/bubbles/UINotificationsController.h"
#include "game/scenes/MainRoomScene.h"
#include "game/framework/RoomCallLog.h"
#include "game/framework/timers/SpeedUpTimer.h"
#include "game/world/rooms/SkipEggTimePopup.h"
#include "game/world/rooms/TrashManager.h"
#include "sdk/ads/AdServices.h"
#include "sdk/core/SavedData.h"
#include "tests/game/framework/DataLayerFixture.h"

#include <set>

#include "engine/skeleton/SkeletonComponent.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/creatures/particles/BabyParticlesPlayer.h"

namespace data_layer_test {
namespace {

using Wrenfield::SavedData;

// Supplies only the name of the trash list, so what the tests see of a room comes from RoomBase
// itself.
class TestRoom : public RoomBase {
protected:
    const char* TrashLoadName() const override { return "TrashList"; }
};

class RoomBaseTest : public DataLayerTest {
protected:
    void SetUp() override {
        DataLayerTest::SetUp();
        // A fixed moment makes exit times and timer texts exact; tests move the clock by hand from
        // here.
        engine::Clock::SetNow(engine::DateTime(2026, 12, 20, 9, 0, 0, engine::DateTimeKind::Utc));
        // The log is static and the order test compares it whole, so calls left by an earlier test
        // would break that comparison.
        RoomCallLog::Clear();
        AnimalBalancer::ResetForTests();
    }
    void TearDown() override {
        RoomCallLog::Clear();
        DataLayerTest::TearDown();
    }

    // Returns void because ASSERT_EQ needs it. A failed assertion there ends only this helper, and
    // the caller's loop goes on.
    void ExpectOneCoinGiftAfterAnHour();

    // The room and its managers go, as they do with their scene.
    static void LeaveRoom() {
        // Looked up first, because the managers' object is reached through the room and must be
        // destroyed before it.
        RoomBase* room = RoomBase::instance();
        // MakeRoom puts all the managers on this one object, so destroying it removes them
        // together.
        engine::Object::DestroyImmediate(&room->animalsManager->GetGameObject());
        engine::Object::DestroyImmediate(&room->GetGameObject());
    }

    // A room with every manager it starts, run to its first frame.
    TestRoom& MakeRoom() {
        auto* managers = engine::GameObject::Create("Managers");
        auto* roomObject = engine::GameObject::Create("Room");
        auto* room = roomObject->AddComponent<TestRoom>();
        // The fields are filled in before the frame below, because the room's start runs in that
        // frame and calls these managers.
        room->animalsManager = managers->AddComponent<AnimalsManager>();
        room->itemsDisplay = managers->AddComponent<ItemsDisplayMainRoom>();
        room->giftsManager = managers->AddComponent<GiftsManager>();
        room->shopController = managers->AddComponent<ShopController>();
        room->trashManager = managers->AddComponent<TrashManager>();
        room->eggRewardsController = managers->AddComponent<EggRewardsController>();
        room->bdayController = managers->AddComponent<BirthdayController>();
        room->uiNotificationsController = managers->AddComponent<UINotifications::UINotificationsController>();
        // Bare transforms are enough here: the room only has to place them, and the bounds test
        // reads their positions back.
        room->leftWall = &engine::GameObject::Create("LeftWall")->GetTransform();
        room->rightWall = &engine::GameObject::Create("RightWall")->GetTransform();
        Frame();
        return *room;
    }
};

TEST_F(RoomBaseTest, StartRunsItsOrderAndMakesTheFirstEgg) {
    MakeRoom();
    // The items are displayed three times: after Init and again after each of the two giving
    // steps. The whole list is compared, so a missing, extra or swapped call fails.
    const std::vector<std::string> expected = {
        "ItemsDisplay.Init",
        "ItemsDisplay.DisplayItems",
        "GiftsManager.TryInitGifts",
        "ShopController.Initialize",
        "ItemsDisplay.TryInitPersistantToys",
        "ItemsDisplay.TryGiveAnimalItems",
        "ItemsDisplay.DisplayItems",
        "ItemsDisplay.TryGiveSpecificAnimalItems",
        "ItemsDisplay.DisplayItems",
        "ItemsDisplay.SpawnInteractiveItemsInBounds",
    };
    EXPECT_EQ(RoomCallLog::Calls(), expected);
    EXPECT_TRUE(RoomBase::instance()->uiNotificationsController->IsInitialized());
    // The store held no creatures, so this egg was made by the room's start.
    EXPECT_EQ(AnimalDataManager::Instance().GetAnimalLifeType(BabyTypes::strawberry), BabyLifeTypes::Egg);
    EXPECT_EQ(TempDataManager::instance().RoomVisitCounter, 1);
    EXPECT_EQ(RoomBase::instance()->activeMaxAnimalCount, 41);
}

// The egg's timer opens the skip popup for that egg; a paid skip moves the timer on by the
// reward's minutes and keeps the total in the record, too few coins change nothing, and a
// skip paid after the egg went away touches no timer.
TEST_F(RoomBaseTest, TheEggsTimerOpensTheSkipPopupAndAPaidSkipShortensIt) {
    engine::Resources::SetRoot({});  // the game's own layouts and rewards
    RewardsData::ResetForTests();
    RegisterMainRoomPrefabs();
    TestRoom& room = MakeRoom();
    auto* managerObject = engine::GameObject::Create("Popups");
    auto* manager = managerObject->AddComponent<PopupsManager>();
    engine::GameObject* popupObject = engine::Prefabs::Instantiate(SkipEggTimePopup::PREFAB, &managerObject->GetTransform());
    ASSERT_NE(popupObject, nullptr);
    // Hidden first, so that the later ActiveSelf check proves the room's call opened it.
    popupObject->SetActive(false);
    auto* popup = popupObject->GetComponent<SkipEggTimePopup>();
    // The entry ties the popup to its kind, and the room gets at it through popupsManager, set on
    // the next line.
    manager->popups.push_back({"skip", Popups::AdSkipEggHatching, popup});
    room.popupsManager = manager;
    Frame();

    auto* egg = engine::FindObjectOfType<AnimalBabyBehaviour>();
    ASSERT_NE(egg, nullptr);
    ASSERT_TRUE(egg->timer);
    // Five minutes gone and 45 to go: the preview should read 45:00 now and 45 - 30 = 15:00 after
    // the skip.
    egg->timer->StartTime = engine::Clock::Now().AddMinutes(-5);
    egg->timer->TargetTime = engine::Clock::Now().AddMinutes(45);
    room.OpenWatchAdToSpeedUpPopUp(*egg);
    EXPECT_TRUE(popupObject->ActiveSelf());
    EXPECT_EQ(popup->Egg(), egg);
    EXPECT_EQ(popup->txtCoins->GetText(), "30");
    // The preview takes off what the skip gives ("skipEggMinutes", 30), not a fixed time.
    ASSERT_NE(popup->speedUp, nullptr);
    EXPECT_EQ(popup->speedUp->timer->timeLeft->GetText(), "45:00");
    EXPECT_EQ(popup->speedUp->timerSpeedUp->timeLeft->GetText(), "15:00");

    auto& player = PlayerDataManager::Instance();
    // 10 coins are below the price of 30, so the click must leave both the timer and the purse as
    // they were.
    player.SetCoins(10);
    popup->OnCoinsClick();
    EXPECT_EQ(egg->timer->SkipMinutes, 0);
    EXPECT_EQ(player.Coins(), 10);

    // Now the price is covered: 100 - 30 = 70 coins remain, and the 30 minutes appear on the live
    // timer and in the saved record alike. The popup then lets go of its egg.
    player.SetCoins(100);
    popup->OnCoinsClick();
    EXPECT_EQ(egg->timer->SkipMinutes, 30);
    EXPECT_EQ(AnimalDataManager::Instance().GetAnimalData(BabyTypes::strawberry)->SkipMinutes, 30);
    EXPECT_EQ(player.Coins(), 70);
    EXPECT_EQ(popup->Egg(), nullptr);

    // Opened again so that the popup holds the egg when it is destroyed. The successful result
    // then arrives with no egg left, and the record must stay at 30 instead of growing to 60.
    room.OpenWatchAdToSpeedUpPopUp(*egg);
    engine::Object::DestroyImmediate(&egg->GetGameObject());
    popup->OnSkipResult(true);
    EXPECT_EQ(AnimalDataManager::Instance().GetAnimalData(BabyTypes::strawberry)->SkipMinutes, 30);
}

TEST_F(RoomBaseTest, BoundsWallsAndDepth) {
    TestRoom& room = MakeRoom();
    // Nothing in the room: -1 .. 19 and 6 of padding on each side.
    EXPECT_FLOAT_EQ(room.RoomWidthLeft(), 7.0f);
    // Widths are distances from zero with the padding added: 1 + 6 = 7 to the left and 19 + 6 = 25
    // to the right.
    EXPECT_FLOAT_EQ(room.RoomWidthRight(), 25.0f);
    // The walls stand one unit inside those widths: -7 + 1 = -6 and 25 - 1 = 24.
    EXPECT_EQ(room.leftWall->LocalPosition(), engine::Vector3(-6.0f, 2.1f, 5.0f));
    EXPECT_EQ(room.rightWall->LocalPosition(), engine::Vector3(24.0f, 2.1f, 5.0f));
    // A negative x widens the left side, and the padding is added again: 10 + 6 = 16.
    room.ExtendRoomWidth(-10.0f);
    EXPECT_FLOAT_EQ(room.RoomWidthLeft(), 16.0f);
    // The same on the right, through the permanent extension: 30 + 6 = 36.
    room.CreatePermanentExtension(30.0f);
    room.ExtendRoom(true);
    EXPECT_FLOAT_EQ(room.RoomWidthRight(), 36.0f);
    // Height and depth convert both ways with the same factor, so the two calls undo each other.
    EXPECT_FLOAT_EQ(RoomBase::GetYFromZ(2.7475f), 1.0f);
    EXPECT_FLOAT_EQ(RoomBase::GetZFromY(1.0f), 2.7475f);

    RestricedArea counter;
    // x from 2 to 4 is restricted, and yRangeInArea is the height still allowed there. At x = 3, y
    // = 0.5 is refused and 1.5 accepted; at x = 5 the range does not apply.
    counter.areaBounds = {2.0f, 4.0f};
    counter.yRangeInArea = {1.0f, 2.0f};
    room.restricedAreas = {counter};
    // The edge x = 4 counts as inside, and this check ignores the height: y = 0 lies outside 1..2
    // and the answer is still true.
    EXPECT_TRUE(room.IsInRestrictedArea({4.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(room.IsInValidPosition({3.0f, 0.5f, 0.0f}));
    EXPECT_TRUE(room.IsInValidPosition({3.0f, 1.5f, 0.0f}));
    EXPECT_TRUE(room.IsInValidPosition({5.0f, 0.0f, 0.0f}));
}

// An hour away gives one coin gift, and less than an hour none; the exit time is kept as
// seconds since 1970 in 64 bits, so the same holds from 2038 on (2040: 2208988800 s).
TEST_F(RoomBaseTest, AnHourAwayGivesOneCoinGift) {
    // The 2040 start lies beyond 2147483647, the largest signed 32-bit value, so a narrowed exit
    // time would fail in the second pass.
    for (const engine::DateTime start : {engine::Clock::Now(), engine::DateTime(2040, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc)}) {
        SCOPED_TRACE(start.Year());
        engine::Clock::SetNow(start);
        // Each pass must begin as a first start. The manager is reset after its key is deleted, so
        // that the gift of the previous pass survives neither in the store nor in memory.
        SavedData::DeleteKey("appExitTime");
        SavedData::DeleteKey(GiftsDataManager::GiftsDataKey);
        GiftsDataManager::ResetForTests();
        ExpectOneCoinGiftAfterAnHour();
        // The helper leaves its last room standing, and it has to go before the next pass makes
        // another.
        LeaveRoom();
    }
}

void RoomBaseTest::ExpectOneCoinGiftAfterAnHour() {
    // This state is static and outlasts the rooms made here, so the helper's last line switches it
    // off again.
    Wrenfield::AdServices::set_state(Wrenfield::AdServices::STATE_ENABLED);
    const std::int64_t start = engine::Clock::UtcNow().ToUnixTimeSeconds();
    MakeRoom();
    EXPECT_TRUE(GiftsDataManager::instance().gifts().empty());  // a first start: no exit time
    EXPECT_FALSE(SavedData::HasKey("appExitTime"));

    // Called directly, as no application really quits here; it writes the exit time as decimal
    // text.
    RoomBase::instance()->OnApplicationQuit();
    EXPECT_EQ(SavedData::GetString("appExitTime"), std::to_string(start));

    LeaveRoom();
    // One second short of 3600. The visit that follows must also leave the saved exit time alone,
    // or the single second added later could not complete the hour.
    engine::Clock::Advance(engine::TimeSpan::FromSeconds(3599));
    MakeRoom();
    EXPECT_TRUE(GiftsDataManager::instance().gifts().empty());

    LeaveRoom();
    engine::Clock::Advance(engine::TimeSpan::FromSeconds(1));
    MakeRoom();
    ASSERT_EQ(GiftsDataManager::instance().gifts().size(), 1u);
    EXPECT_EQ(GiftsDataManager::instance().gifts()[0].Type(), GiftboxType::Coins);
    // Giving the gift moves the exit time on to now, so the same hour is not counted twice.
    EXPECT_EQ(RoomBase::SavedExitTime(), start + 3600);
    Wrenfield::AdServices::set_state(Wrenfield::AdServices::STATE_DISABLED);
}

TEST_F(RoomBaseTest, ARoomLeavesForOneSceneOnly) {
    TestRoom& room = MakeRoom();
    // Neither of these two scenes becomes pending, so the room can still accept Basketball. After
    // that the first choice stands, and Runner is ignored.
    room.ToScene(Scenes::None);
    room.ToScene(Scenes::WrenfieldIntro);
    EXPECT_EQ(room.PlayScene(), Scenes::None);  // nothing pending after those
    room.ToScene(Scenes::Basketball);
    room.ToScene(Scenes::Runner);
    EXPECT_EQ(room.PlayScene(), Scenes::Basketball);
}

}  // namespace
}  // namespace data_layer_test

namespace data_layer_test {
namespace {

// A player with one grown creature of every kind: the room start makes forty adults, each
// in its own look (the attachments, drawings and colours of its skin).
TEST_F(RoomBaseTest, EveryKindsAdultIsMadeInItsOwnLook) {
    engine::Resources::SetRoot({});  // the game's skeletons and looks
    RegisterMainRoomPrefabs();
    // The kinds are numbered 1 to 40 without a gap, and their records get the ids 0 to 39. They
    // are stored before MakeRoom because the room's start spawns the adults from them.
    for (int value = 1; value <= 40; ++value) {
        const auto kind = static_cast<BabyTypes>(value);
        AnimalDataManager::Instance().AddNewAnimalData(kind, AnimalData(value - 1, kind, BabyLifeTypes::Adult));
    }
    TestRoom& room = MakeRoom();
    ASSERT_EQ(room.animalsManager->SpawnedAnimalCount(), 40);
    // A set keeps equal looks once, so two kinds that share a look would bring the final count
    // down to 39.
    std::set<std::string> looks;
    for (const auto& adult : room.animalsManager->Animals) {
        ASSERT_TRUE(adult && adult->skeletonAnimation && adult->skeletonAnimation->IsValid());
        const auto& skin = adult->skeletonAnimation->GetSkeleton()->GetSkin();
        ASSERT_NE(skin, nullptr);
        std::string look;
        for (const auto& entry : skin->Entries()) {
            // An entry without an attachment has nothing to describe and is left out.
            if (!entry.attachment) continue;
            const engine::AttachmentLook& shown = entry.attachment->Look();
            const engine::Color color = shown.color;
            // Each part adds its name, drawing path and red, green and blue; a part without a
            // drawing still counts by its colour. Alpha is left out, so kinds that differ only in
            // transparency would count as equal.
            look += entry.name + ":" + (shown.drawing ? shown.drawing->Path() : std::string()) + ":" + std::to_string(color.r) + "," + std::to_string(color.g) + "," +
                    std::to_string(color.b) + ";";
        }
        looks.insert(look);
    }
    EXPECT_EQ(looks.size(), 40u);
    // The fiery and the joyful kind carry their particle players.
    auto* ember = room.animalsManager->FindAnimalByType(BabyTypes::ember);
    auto* joy = room.animalsManager->FindAnimalByType(BabyTypes::joy);
    // The casts check the exact kind of player, not just that one exists; the fox stands for a
    // creature without any.
    EXPECT_NE(dynamic_cast<EmberParticlesPlayer*>(ember->ParticlesPlayer()), nullptr);
    EXPECT_NE(dynamic_cast<JoyParticlesPlayer*>(joy->ParticlesPlayer()), nullptr);
    EXPECT_EQ(room.animalsManager->FindAnimalByType(BabyTypes::fox)->ParticlesPlayer(), nullptr);
}

}  // namespace
}  // namespace data_layer_test
