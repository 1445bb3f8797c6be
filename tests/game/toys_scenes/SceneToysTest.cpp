// The runner bed, the sink and the feeding chair in a small room.
#include <gtest/gtest.h>

#include "engine/core/Prefabs.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/SavedDataHelper.h"
#include "game/framework/TempDataManager.h"
#include "game/scenes/RoomItemPrefabs.h"
#include "game/toys/scenes/RunnerBedBehaviour.h"
#include "game/toys/scenes/SceneToyPrefabs.h"
#include "game/toys/scenes/SinkBehaviour.h"
#include "game/toys/scenes/ToyFeedingChair.h"
#include "game/world/rooms/RoomBase.h"
#include "tests/game/world/SavedDataScope.h"
#include "tests/game/world/ToyRoomFixture.h"

namespace {

// Puts creatures into three toys and follows what each sets off. The bed and the sink share one
// course: EquipToy marks the visit in the saved data and switches the router off, then after a
// wait the creature's kind is stored in TempDataManager and the room is asked to change scene.
// That request is observed through the log, so those tests need a room to exist first. The feeding
// chair stays in the room and opens a tray whose contents depend on the player's saved food
// counts.
class LeavingRoom : public RoomBase {
protected:
    const char* TrashLoadName() const override { return "TrashList"; }
};

class SceneToysTest : public toy_room::ToyRoomTest {
protected:
    void AddRoom() { engine::GameObject::Create("Room")->AddComponent<LeavingRoom>(); }
    // Matches the wording of the room's log message. An entry from an earlier case would match as
    // well, so a test that loops must clear the log first.
    bool Asked(const std::string& scene) const { return log.Contains("RoomBase: going to " + scene); }
    testing_support::SavedDataScope saved;
};

TEST_F(SceneToysTest, TheRunnerBedLaysTheCreatureDownAndLeavesForTheRunnerAfterItsTime) {
    AddRoom();
    auto* bed = Place<Toys::RunnerBedBehaviour>("Toys/RunnerBed", {4.0f, 0.0f, 0.0f});
    // Set before the creature enters, because the frame counts below are worked out from these 2
    // s.
    bed->timeToSwitchScene = 2.0f;
    AnimalBehaviour* creature = AddCreature({2.0f, 0.0f, 0.0f}, AnimalState::Walking, BabyTypes::dragon);
    int entered = 0;
    Toys::RunnerBedBehaviour::OnRunnerBedEntered().Subscribe(this, [&entered] { ++entered; });

    // An instant entry still jumps.
    ASSERT_TRUE(bed->EquipToy(creature, false, true));
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(creature->State(), AnimalState::InBed);
    EXPECT_EQ(creature->animalBedState, AnimalBedState::Equipping);
    EXPECT_TRUE(SavedDataHelper::GetBool("RunnerBedFirstTime", false));
    EXPECT_TRUE(SavedDataHelper::GetBool("Runner_isPlayed", false));
    EXPECT_FALSE(router->Enabled());
    Frame();
    // After one frame the creature is still on its way. Had the instant flag placed it directly,
    // it would already be at the lying position.
    EXPECT_NE(creature->GetTransform().Position().x, 4.0f + bed->layingDownOffset.x);

    Frames(18);  // 2/3 s of flight and the lying frame
    EXPECT_EQ(creature->animalBedState, AnimalBedState::Equipped);
    const engine::Vector3 lying = bed->GetTransform().Position() + bed->layingDownOffset;
    EXPECT_NEAR(creature->GetTransform().Position().x, lying.x, 1e-4f);
    EXPECT_NEAR(creature->GetTransform().Position().y, lying.y, 1e-4f);

    Frames(44);
    // 1 + 18 + 44 = 63 frames have passed since entry, about 2.6 s, and the room has still not
    // been asked. The 2 s therefore do not run from the entry; the flight of 2/3 s comes on top,
    // and six more frames are enough to reach the end.
    EXPECT_FALSE(Asked("Runner"));
    Frames(6);
    EXPECT_TRUE(Asked("Runner"));
    EXPECT_EQ(TempDataManager::instance().SelectedAnimalForRunner, BabyTypes::dragon);
    EXPECT_TRUE(router->Enabled());
    // The event is reached through a static call and outlives this test, while its handler refers
    // to the local counter. The subscription has to end before that counter goes out of scope.
    Toys::RunnerBedBehaviour::OnRunnerBedEntered().UnsubscribeAll(this);
}

TEST_F(SceneToysTest, TheSinkLeavesForTeethCleaningEvenWhenItsCreatureWasTakenAway) {
    struct Case {
        bool teleported;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.teleported);
        // Without this, the departure logged in the first case would satisfy the check in the
        // second.
        log.Clear();
        AddRoom();
        auto* sink = Place<Toys::SinkBehaviour>("Toys/TeethSink", {4.0f, 0.0f, 0.0f});
        AnimalBehaviour* creature = AddCreature({2.0f, 0.0f, 0.0f}, AnimalState::Walking, BabyTypes::pirate);
        // A marker of a different kind from the creature's. If the sink wrote to the runner's
        // selection instead of the one for teeth, or to both, the strawberry would be lost.
        TempDataManager::instance().SelectedAnimalForRunner = BabyTypes::strawberry;

        ASSERT_TRUE(sink->EquipToy(creature, false, true));  // placed at once, the switch begins
        // Unlike the bed, the sink honours the instant flag, and the creature is in place before
        // any frame has run.
        EXPECT_EQ(sink->state, ToyState::Equipped);
        EXPECT_TRUE(SavedDataHelper::GetBool("SinkFirstTime", false));
        EXPECT_TRUE(SavedDataHelper::GetBool("Teeth_isPlayed", false));
        EXPECT_FALSE(router->Enabled());
        // The creature disappears in the middle of the wait. The scene change must still come,
        // with the right kind, so neither may depend on the creature being alive at the end.
        if (c.teleported) engine::Object::DestroyImmediate(&creature->GetGameObject());

        // The cast drops any fraction of a frame, so the two extra frames make sure the wait is
        // really over.
        Frames(static_cast<int>(sink->timeToSwitchScene / ROOM_FRAME) + 2);
        EXPECT_TRUE(Asked("TeethCleaning"));
        EXPECT_EQ(TempDataManager::instance().SelectedAnimalForTeeth, BabyTypes::pirate);
        EXPECT_EQ(TempDataManager::instance().SelectedAnimalForRunner, BabyTypes::strawberry);
        EXPECT_TRUE(router->Enabled());
        // The room is found through a static instance and the next case adds its own, so the old
        // one has to be gone at once, not at the end of a frame.
        engine::Object::DestroyImmediate(&RoomBase::instance()->GetGameObject());
        engine::Object::DestroyImmediate(&sink->GetGameObject());
    }
}

TEST_F(SceneToysTest, TapsOnAnOccupiedSceneToyDoNothing) {
    auto* sink = Place<Toys::SinkBehaviour>("Toys/TeethSink", {4.0f, 0.0f, 0.0f});
    auto* bed = Place<Toys::RunnerBedBehaviour>("Toys/RunnerBed", {8.0f, 0.0f, 0.0f});
    ASSERT_TRUE(sink->EquipToy(AddCreature({2.0f, 0.0f, 0.0f}), false, true));
    // No frame runs between entry and tap, so the bed is tapped while its creature is still
    // jumping, whereas the sink's is already settled.
    ASSERT_TRUE(bed->EquipToy(AddCreature({6.0f, 0.0f, 0.0f}), false, true));
    // The casts give both pointers one type, which the braced list needs for the loop.
    for (ToyBase* toy : {static_cast<ToyBase*>(sink), static_cast<ToyBase*>(bed)}) {
        auto touch = std::make_shared<WrenTouch>(engine::Vector2{400.0f, 50.0f}, router->gameCamera);
        toy->OnTouch(touch);
        EXPECT_FALSE(toy->hoverFeedback->hoveringTouch);
        EXPECT_EQ(toy->inactivityTimer, 0.0f);
    }
}

TEST_F(SceneToysTest, TheFeedingChairLetsItsCreatureDownOneUnitInFrontOfWhereItCameFrom) {
    auto* chair = Place<ToyFeedingChair>("Toys/FeedingChair", {4.0f, 0.0f, 0.0f});
    // z is derived from y, so the creature starts at a consistent place in the room. The expected
    // landing point is y = 0.5 - 1 = -0.5, with z recomputed from that new y instead of kept from
    // the start.
    AnimalBehaviour* creature = AddCreature({2.0f, 0.5f, RoomBase::GetZFromY(0.5f)});
    ASSERT_TRUE(chair->EquipToy(creature, false, false));
    EXPECT_TRUE(SavedDataHelper::GetBool("Eating_isPlayed", false));
    Frames(30);
    ASSERT_TRUE(chair->isObjectInUse);
    EXPECT_NEAR(chair->beginPos.y, -0.5f, 1e-5f);
    EXPECT_NEAR(chair->beginPos.z, -0.5f * RoomBase::ROOM_PROJECTION_COF, 1e-4f);
    ASSERT_NE(chair->feedingItemManager.Get(), nullptr);
    EXPECT_TRUE(chair->feedingItemManager->IsActive());

    chair->EndActivity();
    // The tray closes within the EndActivity call itself; the frames after it are for the
    // creature's jump down.
    EXPECT_FALSE(chair->feedingItemManager->IsActive());
    Frames(30);
    EXPECT_NEAR(creature->GetTransform().Position().y, -0.5f, 1e-4f);
}

TEST_F(SceneToysTest, TheChairOffersGardenFruitsAndCookedFoodsOnlyWhileThePlayerHoldsSome) {
    RegisterRoomItemPrefabs();  // the scenes hand the chair the garden's recipe book
    auto* chair = Place<ToyFeedingChair>("Toys/FeedingChair", {4.0f, 0.0f, 0.0f});
    // Asks the chair again on each call, so a change in the saved counts shows up without placing
    // a new chair.
    const auto names = [&] {
        std::vector<std::string> list;
        for (const auto& item : chair->GetAvailableItems()) list.push_back(item->name);
        return list;
    };
    // These four are offered although the test has stored no count for them. Items that need a
    // count are added behind them, fruit before cooked food.
    EXPECT_EQ(names(), (std::vector<std::string>{"Carrot", "Apple", "Cupcake", "Donut"}));
    PlayerDataManager::Instance().SetFeedingItem("Strawberry", 1);
    EXPECT_EQ(names(), (std::vector<std::string>{"Carrot", "Apple", "Cupcake", "Donut", "Strawberry"}));
    // What the garden's recipe book cooks joins the tray too, drawn at the tray's size.
    PlayerDataManager::Instance().SetFeedingItem("CarrotCake", 2);
    EXPECT_EQ(names(), (std::vector<std::string>{"Carrot", "Apple", "Cupcake", "Donut", "Strawberry", "CarrotCake"}));
    // Taken by value, since a reference into the temporary list would dangle once this statement
    // ends.
    const auto cake = chair->GetAvailableItems().back();  // the list is a copy
    EXPECT_EQ(cake->LockType(), LockType::Special);
    EXPECT_LT(cake->sprite.size.x, 1.0f);
    EXPECT_GT(cake->sprite.size.x, 0.3f);
}

TEST_F(SceneToysTest, AfterABiteTheLastReactionIsNeverDrawn) {
    struct Case {
        int count, highest;
    };
    // With four reactions the draw covers 0 to 2. A single reaction has no other to give way to,
    // so 0 is still drawn, and with none the result is -1. Over 200 even draws, missing the
    // highest index is practically impossible.
    for (const Case c : {Case{4, 2}, Case{1, 0}, Case{0, -1}}) {
        int highest = -1;
        for (int i = 0; i < 200; ++i) highest = std::max(highest, ToyFeedingChair::DrawExceptLast(c.count));
        EXPECT_EQ(highest, c.highest) << c.count;
    }
}

TEST_F(SceneToysTest, AnItemDroppedOnTheCreatureIsEatenAndOneBesideItGoesBack) {
    PlayerDataManager::Instance().SetFeedingItem("Cupcake", 2);
    auto* chair = Place<ToyFeedingChair>("Toys/FeedingChair", {4.0f, 0.0f, 0.0f});
    AnimalBehaviour* creature = AddCreature({2.0f, 0.0f, 0.0f});
    auto* box = creature->GetGameObject().AddComponent<engine::BoxCollider2D>();
    box->SetSize({1.4f, 2.4f});
    // Centred 1.2 up with a height of 2.4, the box reaches from the creature's feet at 0 to 2.4,
    // and 0.7 to either side. The cupcake is let go 1 unit above the feet, well inside it.
    box->SetOffset({0.0f, 1.2f});
    creature->collideableCollider = box;
    ASSERT_TRUE(chair->EquipToy(creature, false, true));
    Frames(30);  // the tray has shown itself
    Activity::Feeding::FeedingItemManager& tray = *chair->feedingItemManager;
    // Empty slots are skipped, and a name not on the tray gives null. The return type is spelled
    // out because the cast and nullptr would otherwise deduce different types.
    const auto slot = [&](const std::string& name) -> Activity::Feeding::FeedingItem* {
        for (const auto& item : tray.CurrentItems()) {
            if (item && item->Data() && item->Data()->name == name) return dynamic_cast<Activity::Feeding::FeedingItem*>(item.Get());
        }
        return nullptr;
    };
    // Plays a whole drag without a touch. The item is moved between start and end, so where it
    // lies at OnDragEnd decides whether it counts as dropped on the creature.
    const auto release = [&](Activity::Feeding::FeedingItem& item, engine::Vector3 at) {
        item.OnDragStart(nullptr);
        item.GetTransform().SetPosition(at);
        item.OnDragEnd(nullptr);
    };
    auto* carrot = slot("Carrot");
    auto* cupcake = slot("Cupcake");
    ASSERT_NE(carrot, nullptr);
    ASSERT_NE(cupcake, nullptr);

    release(*carrot, {10.0f, 10.0f, 0.0f});
    Frames(30);
    EXPECT_NEAR((carrot->GetTransform().LocalPosition() - carrot->startPos).Magnitude(), 0.0f, 1e-4f);
    const engine::Vector3 onCreature = creature->GetTransform().Position() + engine::Vector3{0.0f, 1.0f, 0.0f};
    release(*cupcake, onCreature);
    // One of the two cupcakes is used up as soon as it is released; no frame has run since.
    EXPECT_EQ(PlayerDataManager::Instance().GetFeedingItem("Cupcake"), 1);
    EXPECT_TRUE(log.Contains("ToyFeedingChair: the creature eats Cupcake"));
    // The carrot was not the item eaten, so this shows that the whole tray is held back during a
    // bite, not just the cupcake's slot.
    EXPECT_FALSE(carrot->CanBeDragged());  // no second bite while the first is eaten
    Frames(static_cast<int>(3.0 / ROOM_FRAME));
    EXPECT_TRUE(carrot->CanBeDragged());
}

}  // namespace
