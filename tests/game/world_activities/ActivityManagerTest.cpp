/*
 * Runs activities in a small room and checks what they push out of the way and what they put back.
 * The fixture wires a manager to an items display, the creatures, two boundaries and an exit
 * button, then `Start` opens an activity over the zone from x = 0 to 5. Frames of 0.1 s carry the
 * slides forward before positions are compared. Stopping, by call or by the exit button, has to
 * undo the locks and send the moved items home.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/framework/camera/CameraMovement.h"
#include "game/framework/input/InputManager.h"
#include "game/toys/base/ActivityToyBase.h"
#include "game/world/activities/ActivityManager.h"
#include "game/world/activities/ActivityUIManager.h"
#include "game/world/creatures/PuppyBehaviour.h"
#include "game/toys/simple/ToyBall.h"
#include "game/world/items/ItemsDisplayMainRoom.h"
#include "game/world/items/UnlockableItem.h"
#include "sdk/analytics/PellixRecorder.h"
#include "tests/game/world_creatures/CreatureRoomFixture.h"

namespace {

class ActivityManagerTest : public creature_room::CreatureRoomTest {
protected:
    void SetUp() override {
        // The base comes first because the camera, the room and the creatures' manager used below
        // are its members.
        CreatureRoomTest::SetUp();
        recorder = Wrenfield::PellixRecorder::Register();
        camera->GetGameObject().AddComponent<CameraMovement>()->cameraToMove = camera;
        engine::GameObject::Create("InputManager")->AddComponent<InputManager>();
        display = engine::GameObject::Create("RoomItems")->AddComponent<ItemsDisplayMainRoom>();
        // The room and the manager share one display, so an item put in its map by `Item` is known
        // to both.
        room->itemsDisplay = display;

        exit = engine::ui::CreateUiObject("ActivityExit")->AddComponent<engine::ui::Button>();
        auto* ui = engine::GameObject::Create("ActivityUI")->AddComponent<ActivityUIManager>();
        ui->exitButton = exit;
        ui->animTime = 0.2f;
        manager = engine::GameObject::Create("Activities")->AddComponent<ActivityManager>();
        // A slide of 0.5 s is five frames, so the waits of six and seven frames in the tests
        // outlast it.
        manager->animationTime = 0.5f;
        // The gap kept between the zone and an item moved out of it: with the zone [0, 5], an item
        // without a sprite ends at -1 or 6.
        manager->paddingX = 1.0f;
        manager->itemsDisplay = display;
        manager->animalsManager = animals;
        manager->uiManager = ui;
        manager->boundaryLeft = &engine::GameObject::Create("BoundaryLeft")->GetTransform();
        manager->boundaryRight = &engine::GameObject::Create("BoundaryRight")->GetTransform();
        manager->boundaryLeft->SetPosition({-20.0f, 1.0f, -2.0f});
        manager->DeleteNoWalkZone();

        toy = engine::GameObject::Create("Bath")->AddComponent<ActivityToyBase>();
        toy->GetTransform().SetPosition({2.5f, 0.0f, 0.0f});
        toy->analyticsKey = "Bath";
        Frame();
    }
    template <typename T = UnlockableItem>
    T* Item(int key, float x) {
        // The key is also the map key, so a second item with the same key would replace the first
        // in the display.
        auto* item = engine::GameObject::Create("Item" + std::to_string(key))->AddComponent<T>();
        item->GetTransform().SetPosition({x, 0.5f, 1.0f});
        display->itemsMap.insert_or_assign(key, ItemsDisplayBase::ItemRef(item));
        return item;
    }
    static float X(const engine::Component* c) { return c->GetTransform().Position().x; }
    // The zone [0, 5] around the toy at 2.5.
    void Start() { manager->StartActivity(*toy, {2.5f, 1.0f}, {-2.5f, 2.5f}, 4.0f); }

    std::shared_ptr<Wrenfield::PellixRecorder> recorder;
    ItemsDisplayMainRoom* display = nullptr;
    engine::ui::Button* exit = nullptr;
    ActivityManager* manager = nullptr;
    ActivityToyBase* toy = nullptr;
};

TEST_F(ActivityManagerTest, ItemsLeaveTheZoneAndComeBackAndTheRoomIsLockedMeanwhile) {
    UnlockableItem* near = Item(1, 1.0f);
    UnlockableItem* far = Item(2, 3.0f);
    Item(3, 9.0f);  // outside the zone: stays
    Start();
    EXPECT_TRUE(ActivityManager::ActivityActive());
    EXPECT_FALSE(CameraMovement::Instance()->AllowMovement());
    EXPECT_FALSE(InputManager::CanInteract());
    EXPECT_FLOAT_EQ(manager->boundaryLeft->Position().x, 0.0f);
    EXPECT_FLOAT_EQ(manager->boundaryRight->Position().x, 5.0f);
    // SetUp gives a position to the left boundary alone, so the right one has taken its z of -2
    // from there.
    EXPECT_FLOAT_EQ(manager->boundaryRight->Position().z, -2.0f);
    EXPECT_TRUE(manager->boundaryLeft->GetGameObject().ActiveSelf());
    EXPECT_TRUE(exit->GetGameObject().ActiveSelf());
    ASSERT_TRUE(manager->MovedItems());
    // Item 3 at x = 9 was not moved and so is not recorded for the way back.
    EXPECT_EQ(manager->MovedItems()->size(), 2u);
    Frames(7);
    // Items leave by the nearer side. The middle is 2.5, so the one at 1 goes left to 0 - 1 and
    // the one at 3 goes right to 5 + 1.
    EXPECT_FLOAT_EQ(X(near), -1.0f);
    EXPECT_FLOAT_EQ(X(far), 6.0f);

    manager->StopCurrentActivity();
    Frames(6);
    EXPECT_FLOAT_EQ(X(near), 1.0f);
    EXPECT_FLOAT_EQ(X(far), 3.0f);
    EXPECT_FALSE(ActivityManager::ActivityActive());
    // The record of moved items is dropped once they are home, so the next activity starts with
    // none.
    EXPECT_FALSE(manager->MovedItems());
    EXPECT_TRUE(CameraMovement::Instance()->AllowMovement());
    EXPECT_TRUE(InputManager::CanInteract());
    EXPECT_FALSE(manager->boundaryLeft->GetGameObject().ActiveSelf());
    EXPECT_FALSE(exit->GetGameObject().ActiveSelf());
}

TEST_F(ActivityManagerTest, ANeighbourDrawnIntoTheZoneLeavesItWithAllOfItsDrawing) {
    // Gives the item a sprite of known width, because half of that width counts both in deciding
    // whether it reaches into the zone and in how far it must go.
    const auto drawn = [](UnlockableItem* item, float width) {
        auto* sprite = item->GetGameObject().AddComponent<engine::SpriteRenderer>();
        sprite->SetSize({width, 1.0f});
        return item;
    };
    UnlockableItem* onTheEdge = drawn(Item(1, 0.0f), 2.6f);   // reaches 1.3 into the zone
    UnlockableItem* overTheEdge = drawn(Item(2, 6.0f), 3.0f);  // reaches 0.5 into it
    UnlockableItem* clear = drawn(Item(3, 7.0f), 2.0f);        // ends 1 beyond it: stays
    UnlockableItem* inside = drawn(Item(4, 4.0f), 1.0f);
    Start();
    Frames(7);
    // The near edge of the drawing, not the centre, ends one unit outside. The item at 6 is 3 wide
    // and starts at 4.5, inside the zone, so its centre goes to 5 + 1 + 1.5 = 7.5.
    EXPECT_FLOAT_EQ(X(onTheEdge), -1.0f - 1.3f);
    EXPECT_FLOAT_EQ(X(overTheEdge), 5.0f + 1.0f + 1.5f);
    EXPECT_FLOAT_EQ(X(clear), 7.0f);
    EXPECT_FLOAT_EQ(X(inside), 5.0f + 1.0f + 0.5f);
    manager->StopCurrentActivity();
    Frames(6);
    EXPECT_FLOAT_EQ(X(onTheEdge), 0.0f);
    EXPECT_FLOAT_EQ(X(overTheEdge), 6.0f);
}

TEST_F(ActivityManagerTest, ABallStaysWhereItsSlideEndedAndADestroyedItemIsSkipped) {
    ToyBall* ball = Item<ToyBall>(1, 2.0f);
    UnlockableItem* gone = Item(2, 4.0f);
    Start();
    Frames(7);
    EXPECT_FLOAT_EQ(X(ball), -1.0f);
    // This item was moved and is still due to go back when it is destroyed, so the stop below
    // meets an entry whose object is gone.
    engine::Object::Destroy(&gone->GetGameObject());
    Frame();
    manager->StopCurrentActivity();
    Frames(6);
    // Another item would be back at 2 by now; the ball keeps the place its slide gave it.
    EXPECT_FLOAT_EQ(X(ball), -1.0f);
}

TEST_F(ActivityManagerTest, TheExitControlEndsTheActivityOnceAndThePageViewHasItsWholeSeconds) {
    Start();
    Frames(126);  // 12.6 s
    exit->onClick();
    exit->onClick();  // its listener went with the first click
    std::vector<std::string> views;
    for (const auto& call : recorder->Calls("TrackPageView")) views.push_back(call.arguments[0] + ":" + call.arguments[1]);
    // One view for two clicks, under the toy's `analyticsKey`. The 12.6 s are cut to 12, not
    // rounded to 13.
    EXPECT_EQ(views, std::vector<std::string>{"Bath:12"});
    EXPECT_FALSE(ActivityManager::ActivityActive());
    EXPECT_FLOAT_EQ(manager->TimeSpentInActivity(), 0.0f);
    Start();
    Frames(3);
    // The clock starts again from zero: three frames give 0.3 s, with nothing left of the first
    // activity.
    EXPECT_NEAR(manager->TimeSpentInActivity(), 0.3f, 1e-4f);
}

TEST_F(ActivityManagerTest, CreaturesLeaveTheZoneButTheSeatedOne) {
    AnimalBehaviour* inside = AddAdult(BabyTypes::fox, {1.0f, 0.0f, -1.0f});
    AnimalBehaviour* seated = AddAdult(BabyTypes::farmer, {2.5f, 0.0f, -1.0f});
    AnimalBehaviour* outside = AddAdult(BabyTypes::pirate, {12.0f, 0.0f, -1.0f});
    // Has to be set before `Start`, since it marks the creature that may stay in the zone, here
    // right at its middle.
    toy->animal = seated;
    Start();
    Frames(40);
    const float foxX = X(inside);
    // The fox may leave by either side, but has to end at least half a unit beyond the edge.
    EXPECT_TRUE(foxX <= -0.5f || foxX >= 5.5f) << foxX;
    EXPECT_FLOAT_EQ(X(seated), 2.5f);
    EXPECT_FLOAT_EQ(X(outside), 12.0f);
}

TEST_F(ActivityManagerTest, ASecondManagerRemovesItself) {
    auto* second = engine::GameObject::Create("More")->AddComponent<ActivityManager>();
    Frame();
    // The first manager keeps the instance, so code that asks for it is not switched to the
    // newcomer.
    EXPECT_EQ(ActivityManager::Instance(), manager);
    EXPECT_NE(second, manager);
}

}  // namespace

namespace {

TEST_F(ActivityManagerTest, ThePuppyInsideTheZoneGoesBackToItsStartAndOneOnTheEdgeStays) {
    room->initialPuppyPos = {-4.0f, 0.0f, -1.0f};
    auto* pet = engine::GameObject::Create("Puppy")->AddComponent<PuppyBehaviour>();
    room->puppy = pet;
    for (const auto& [x, after] : std::vector<std::pair<float, float>>{{0.2f, -4.0f}, {0.0f, 0.0f}, {5.0f, 5.0f}}) {
        pet->GetTransform().SetPosition({x, 0.0f, -1.0f});
        // The bounds are made directly, without an activity, and the puppy is moved within this
        // call, as no frame runs before the check. The edges do not count as inside: 0.2 is sent
        // to the start at -4, while 0 and 5 stay.
        manager->CreateNoWalkBounds(0.0f, 5.0f, {});
        EXPECT_FLOAT_EQ(X(pet), after) << x;
    }
}

}  // namespace
