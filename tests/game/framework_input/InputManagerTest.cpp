/*
 * Checks how the input router turns fingers into touch records and decides who receives them. A
 * new touch is offered to the UI casters first, then to the colliders under the finger, and to the
 * room camera when the touchables allow it or none is there. The tests post finger events, step a
 * frame and read the router's record list, what each touchable received and how often the camera
 * was asked. Later tests cover blocking, agent drags, pause and the router's own replacement.
 */
#include <gtest/gtest.h>

#include "tests/game/framework_input/InputStandIns.h"

using engine::GameObject;
using engine::Object;
using engine::Ref;
using engine::Vector3;
using namespace input_test;

namespace {

// A UI hit ends the routing even when the hit object has no Collideable: no record is kept, and
// neither the toy below nor the camera hears of it.
TEST_F(RouterTest, UiElementWithoutCollideableSwallowsTheTouch) {
    auto* camera = AddRoomCamera();
    auto* underneath = AddTouchable("Floor toy", {1, 1, 0});
    auto ui = std::make_shared<FixedUiCaster>();
    ui->objects.emplace_back(GameObject::Create("Button"));
    router->uiRaycasters.push_back(ui);

    Down(1, 1, 1);
    Frame();

    EXPECT_TRUE(InputManager::UIWasHitThisFrame());
    EXPECT_TRUE(router->activeTouches.empty());
    EXPECT_EQ(camera->requests, 0);
    EXPECT_TRUE(underneath->received.empty());
    // Down takes world units and the caster gets pixels: (1, 1) arrives as (100, 100), at 100
    // pixels per unit.
    EXPECT_EQ(ui->lastPosition, (engine::Vector2{100, 100}));
}

TEST_F(RouterTest, UiElementWithCollideableTakesTheTouchAndNothingElseDoes) {
    auto* camera = AddRoomCamera();
    auto* underneath = AddTouchable("Floor toy", {1, 1, 0});
    auto* panel = GameObject::Create("Panel");
    auto* touchable = panel->AddComponent<LoggingTouchable>();
    // The Collideable is the link the router follows from a hit object to its touchable; without
    // it this panel would behave like the plain button in the test above.
    panel->AddComponent<Collideable>()->touchable = touchable;
    auto ui = std::make_shared<FixedUiCaster>();
    ui->objects.emplace_back(panel);
    router->uiRaycasters.push_back(ui);

    Down(1, 1, 1);
    Frame();

    ASSERT_EQ(touchable->received.size(), 1u);
    ASSERT_EQ(router->activeTouches.size(), 1u);
    // The list and the touchable hold the same record, not copies, so later updates by the router
    // are seen by the touchable too.
    EXPECT_EQ(router->activeTouches[0], touchable->received[0]);
    EXPECT_TRUE(underneath->received.empty());
    EXPECT_EQ(camera->requests, 0);
}

// Casters are asked in list order and the first with a hit ends the search, so the cast counts
// come out as 1, 1 and 0.
TEST_F(RouterTest, FirstCasterWithAHitDecides) {
    auto empty = std::make_shared<FixedUiCaster>();
    auto hitting = std::make_shared<FixedUiCaster>();
    auto later = std::make_shared<FixedUiCaster>();
    hitting->objects.emplace_back(GameObject::Create("Button"));
    later->objects.emplace_back(GameObject::Create("Other"));
    router->uiRaycasters = {empty, hitting, later};
    InputManager::AddRayCaster(hitting);  // already listed: not added twice
    EXPECT_EQ(router->uiRaycasters.size(), 3u);

    Down(1, 1, 1);
    Frame();
    EXPECT_EQ(empty->casts, 1);
    EXPECT_EQ(hitting->casts, 1);
    EXPECT_EQ(later->casts, 0);

    // A later touch that misses the UI clears the flag again.
    InputManager::RemoveRayCaster(hitting);
    // Only the caster that hits nothing is left, so the second touch misses the UI.
    InputManager::RemoveRayCaster(later);
    Down(2, 3, 3);
    Frame();
    EXPECT_FALSE(InputManager::UIWasHitThisFrame());
}

TEST_F(RouterTest, TouchOnEmptyFloorDragsTheCameraOrIsDroppedWithoutOne) {
    struct Case {
        bool withCamera;
        bool tracked;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        // GoogleTest runs SetUp once per test, so the loop calls it again; otherwise the second
        // case would inherit the camera and record of the first.
        SetUp();
        RecordingCamera* camera = c.withCamera ? AddRoomCamera() : nullptr;
        Down(1, 2, 2);
        Frame();
        EXPECT_EQ(router->activeTouches.size(), c.tracked ? 1u : 0u) << c.withCamera;
        if (camera != nullptr) {
            ASSERT_NE(camera->held, nullptr);
            EXPECT_EQ(camera->held, router->activeTouches[0]);
            EXPECT_FLOAT_EQ(camera->held->pos.x, 2.0f);
        }
    }
}

TEST_F(RouterTest, CameraDragIsSkippedWhileSwitchedOff) {
    auto* camera = AddRoomCamera();
    InputManager::SetCanDragCamera(false);
    Down(1, 2, 2);
    Frame();
    // The switch only skips the camera request. The record stays tracked, unlike a touch on empty
    // floor in a room with no camera, which is dropped.
    EXPECT_EQ(camera->requests, 0);
    EXPECT_EQ(router->activeTouches.size(), 1u);
}

TEST_F(RouterTest, TransferredTouchReachesEveryTouchableUnderTheFingerInQueryOrder) {
    auto* camera = AddRoomCamera();
    std::vector<std::string> log;
    // The query lists the collider with the smaller z first.
    auto* back = AddTouchable("Back", {1, 1, 2});
    // Created after Back, so the order in the log can only come from z and not from the order of
    // creation.
    auto* front = AddTouchable("Front", {1, 1, 1});
    front->transfer = true;
    front->log = back->log = &log;

    Down(1, 1, 1);
    Frame();

    EXPECT_EQ(log, (std::vector<std::string>{"Front", "Back"}));
    ASSERT_EQ(front->received.size(), 1u);
    ASSERT_EQ(back->received.size(), 1u);
    EXPECT_EQ(front->received[0], back->received[0]);
    EXPECT_EQ(camera->requests, 2);  // both allow it; the camera keeps the first
    EXPECT_EQ(camera->held, front->received[0]);
    // One finger makes one record, however many touchables share it.
    EXPECT_EQ(router->activeTouches.size(), 1u);
}

// A touchable that keeps the touch ends the chain, and each one reached has its own say about the
// camera. In the third case Front passes the touch on but refuses the camera, and Back allows it,
// which gives one request from two touchables.
TEST_F(RouterTest, ChainStopsAtTheFirstTouchableThatKeepsTheTouch) {
    struct Case {
        bool frontTransfers;
        bool frontAllowsCamera;
        std::vector<std::string> touched;
        int cameraRequests;
    };
    const Case cases[] = {
        {false, true, {"Front"}, 1},
        {false, false, {"Front"}, 0},
        {true, false, {"Front", "Back"}, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        auto* camera = AddRoomCamera();
        std::vector<std::string> log;
        auto* front = AddTouchable("Front", {1, 1, 1});
        auto* back = AddTouchable("Back", {1, 1, 2});
        front->transfer = c.frontTransfers;
        front->allowCamera = c.frontAllowsCamera;
        front->log = back->log = &log;
        Down(1, 1, 1);
        Frame();
        EXPECT_EQ(log, c.touched);
        EXPECT_EQ(camera->requests, c.cameraRequests);
    }
}

TEST_F(RouterTest, CollidersWithoutCollideableAreSkippedOnTheWayToOne) {
    auto* camera = AddRoomCamera();
    // At z 0 the wall comes before the toy at z 1, so the router has to step over it to find a
    // Collideable.
    auto* plain = GameObject::Create("Wall");
    plain->GetTransform().SetPosition({1, 1, 0});
    plain->AddComponent<engine::BoxCollider2D>();
    auto* toy = AddTouchable("Toy", {1, 1, 1});
    // With the camera refused, zero requests prove that the toy was reached and decided; falling
    // through to the floor would have asked the camera.
    toy->allowCamera = false;

    Down(1, 1, 1);
    Frame();
    EXPECT_EQ(toy->received.size(), 1u);
    EXPECT_EQ(camera->requests, 0);

    // Only plain colliders under the finger: the camera drags, the record is kept.
    Object::DestroyImmediate(&toy->GetGameObject());
    Down(2, 1, 1);
    Frame();
    EXPECT_EQ(camera->requests, 1);
    // Finger 1 was never lifted, so its record is still listed beside the new one.
    EXPECT_EQ(router->activeTouches.size(), 2u);
}

TEST_F(RouterTest, FinishedFingerIsInactiveForOneFrameThenLeavesTheList) {
    auto* toy = AddTouchable("Toy", {1, 1, 0});
    Down(1, 1, 1);
    Frame();
    ASSERT_EQ(router->activeTouches.size(), 1u);
    // A shared pointer of the test's own, which keeps the record readable after the router has
    // dropped it from the list.
    const auto record = toy->received.at(0);

    Move(1, 1.5f, 1);
    Frame();
    EXPECT_FLOAT_EQ(record->pos.x, 1.5f);
    EXPECT_TRUE(record->active);

    Up(1, 1.5f, 1);
    // The lift is seen in this frame: the record turns inactive but stays listed, so whoever walks
    // the list has one frame to notice the end. The next frame removes it.
    Frame();
    EXPECT_FALSE(record->active);
    EXPECT_EQ(router->activeTouches.size(), 1u);
    Frame();
    EXPECT_TRUE(router->activeTouches.empty());
}

TEST_F(RouterTest, CancelledFingerEndsItsRecordToo) {
    auto* toy = AddTouchable("Toy", {1, 1, 0});
    Down(1, 1, 1);
    Frame();
    // A cancel comes without a position, yet it has to close the record just as a lift does.
    engine::Input::Post(engine::InputEvent::FingerCancel(1));
    Frame();
    EXPECT_FALSE(toy->received.at(0)->active);
}

TEST_F(RouterTest, BlockerOrSwitchFreezesRoutingAndRecords) {
    auto* toy = AddTouchable("Toy", {1, 1, 0});
    auto* blocker = GameObject::Create("Popups")->AddComponent<SwitchBlocker>();
    router->inputBlockingItems.emplace_back(blocker);
    Down(1, 1, 1);
    Frame();
    const auto record = toy->received.at(0);

    blocker->blocking = true;
    EXPECT_TRUE(router->IsAnyItemIsBlockingInput());
    Move(1, 2, 1);
    // A new finger on the toy while the blocker is on must not reach it, so received stays at one.
    Down(2, 1, 1);
    Frame();
    EXPECT_FLOAT_EQ(record->pos.x, 1.0f);  // kept its last data
    EXPECT_EQ(toy->received.size(), 1u);

    blocker->blocking = false;
    // The blocker is released first, so from here only the switch can hold the record still.
    InputManager::DisableInput();
    Move(1, 3, 1);
    Frame();
    EXPECT_FLOAT_EQ(record->pos.x, 1.0f);

    InputManager::EnableInput();
    // The move to 3 was posted while input was off and never reached the record; once input is on
    // again the record follows the latest position.
    Move(1, 4, 1);
    Frame();
    EXPECT_FLOAT_EQ(record->pos.x, 4.0f);
}

TEST_F(RouterTest, NothingIsRoutedWithoutAGameCamera) {
    auto* toy = AddTouchable("Toy", {1, 1, 0});
    // No camera at all; a camera that is set but already dead is a separate case for the router.
    router->gameCamera.reset();
    Down(1, 1, 1);
    Frame();
    EXPECT_TRUE(toy->received.empty());
}

TEST_F(RouterTest, CanInteractRaisesItsEventOnlyOnAChange) {
    std::vector<bool> seen;
    InputManager::OnInputStateChanged += [&](bool value) { seen.push_back(value); };
    // Setting the value it already has raises nothing, and neither does the second DisableInput,
    // so five steps of state come down to one false and one true.
    InputManager::SetCanInteract(true);  // already true
    InputManager::DisableInput();
    InputManager::DisableInput();
    InputManager::EnableInput();
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(InputManager::CanInteract());
}

TEST_F(RouterTest, StaticOperationsDoNothingWithoutARouter) {
    Object::DestroyImmediate(&router->GetGameObject());
    EXPECT_FALSE(InputManager::CanInteract());
    // The interaction state belongs to a live router, so enabling input without one changes
    // nothing and CanInteract still answers false.
    InputManager::EnableInput();
    EXPECT_FALSE(InputManager::CanInteract());
    std::vector<IDragableAgent*> agents;
    EXPECT_FALSE(InputManager::TryGetDraggingAgents(agents));
    auto* agent = GameObject::Create("Bibble")->AddComponent<Agent>();
    InputManager::BeginDraggingAgent(*agent);
    InputManager::EndDraggingAgent(*agent);
    InputManager::EndDraggingForAgents();
}

TEST_F(RouterTest, AgentsAreListedOnceAndTheirRecordLeavesWithTheirDrag) {
    int starts = 0;
    int ends = 0;
    InputManager::OnAnimalDragStart += [&] { ++starts; };
    InputManager::OnAnimalDragEnd += [&] { ++ends; };
    auto* agent = AddTouchable<Agent>("Bibble", {1, 1, 0});
    Down(1, 1, 1);
    Frame();
    // The press has already started this drag. A second begin neither lists the agent twice nor
    // raises the start event again.
    InputManager::BeginDraggingAgent(*agent);  // already listed
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(router->IsDraggingAnimal());
    ASSERT_EQ(router->activeTouches.size(), 1u);

    // The finger is still down, but the record leaves with the drag, so the same touch is no
    // longer tracked by the router.
    InputManager::EndDraggingAgent(*agent);
    EXPECT_FALSE(router->IsDraggingAnimal());
    EXPECT_TRUE(router->activeTouches.empty());
    // The end event fires even for an agent that is not listed, so subscribers can hear more ends
    // than starts: here two ends for one start.
    InputManager::EndDraggingAgent(*agent);  // not listed: still announced
    EXPECT_EQ(ends, 2);
}

TEST_F(RouterTest, PauseEndsEveryDragLastFirstAndClearsTheCamera) {
    auto* camera = AddRoomCamera();
    std::vector<std::string> log;
    int ends = 0;
    InputManager::OnAnimalDragEnd += [&] { ++ends; };
    auto* first = AddTouchable<Agent>("First", {1, 1, 0});
    auto* second = AddTouchable<Agent>("Second", {4, 1, 0});
    first->log = second->log = &log;
    Down(1, 1, 1);
    Frame();
    Down(2, 4, 1);
    Frame();
    ASSERT_EQ(router->activeTouches.size(), 2u);

    // The pause takes effect inside this call, with no frame in between. Drags end from the back
    // of the list, so removing an agent does not shift the ones still to come.
    engine::Engine::Instance().SetPaused(true);

    EXPECT_EQ(log, (std::vector<std::string>{"Second:drop", "First:drop"}));
    EXPECT_EQ(ends, 2);
    EXPECT_FALSE(router->IsDraggingAnimal());
    EXPECT_GE(camera->clears, 1);
    // The touchables' own held touches end as forced ones.
    EXPECT_EQ(first->activeTouch, nullptr);

    log.clear();
    engine::Engine::Instance().SetPaused(false);
    engine::Engine::Instance().SetFocused(false);
    EXPECT_TRUE(log.empty());  // nothing left to end
    // The camera is cleared again even with no drag left, so a minimum is checked here, not an
    // exact count.
    EXPECT_GE(camera->clears, 3);
}

TEST_F(RouterTest, DestroyedAgentIsNoLongerFollowed) {
    auto* gone = AddTouchable<Agent>("Gone", {1, 1, 0});
    auto* kept = AddTouchable<Agent>("Kept", {4, 1, 0});
    std::vector<std::string> log;
    kept->log = &log;
    // No finger is needed to list an agent; a begin call is enough.
    InputManager::BeginDraggingAgent(*gone);
    InputManager::BeginDraggingAgent(*kept);
    // Destroyed while still listed: the query must leave it out, and the closing call must drop
    // only the agent that lives, without touching the dead one.
    Object::DestroyImmediate(&gone->GetGameObject());

    std::vector<IDragableAgent*> agents;
    ASSERT_TRUE(InputManager::TryGetDraggingAgents(agents));
    EXPECT_EQ(agents, (std::vector<IDragableAgent*>{kept}));
    InputManager::EndDraggingForAgents();
    EXPECT_EQ(log, (std::vector<std::string>{"Kept:drop"}));
}

TEST_F(RouterTest, ArrivingDuplicateRouterKeepsTheLiveOnesSubscribers) {
    int starts = 0;
    InputManager::OnAnimalDragStart += [&] { ++starts; };
    // A Ref turns false once its object is destroyed, which a raw pointer could not show. Adding
    // the second router destroys the object it was added to.
    Ref<GameObject> duplicate = GameObject::Create("Second router");
    duplicate->AddComponent<InputManager>();
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(InputManager::Instance(), router);

    auto* agent = GameObject::Create("Bibble")->AddComponent<Agent>();
    InputManager::BeginDraggingAgent(*agent);
    EXPECT_EQ(starts, 1);

    // The live router's own end takes its subscribers with it.
    Object::DestroyImmediate(&router->GetGameObject());
    GameObject::Create("Next scene's router")->AddComponent<InputManager>();
    // The agent is alive and a router exists again, so a start is raised, but the old subscriber
    // went with the first router and the count stays at 1.
    InputManager::BeginDraggingAgent(*agent);
    EXPECT_EQ(starts, 1);
}

TEST_F(RouterTest, TransitionMaskCasterGoesFirstAtSceneStart) {
    auto mask = std::make_shared<FixedUiCaster>();
    auto room = std::make_shared<FixedUiCaster>();
    // Set before the new router exists, because the source is asked when that router starts.
    InputManager::SetTransitionRayCasterSource([mask] { return mask; });
    Object::DestroyImmediate(&router->GetGameObject());
    auto* next = GameObject::Create("Router")->AddComponent<InputManager>();
    // Added between creation and Start, so the mask has to be inserted ahead of a caster already
    // in the list, not merely appended first.
    next->uiRaycasters.push_back(room);
    Frame();  // Start
    EXPECT_EQ(next->uiRaycasters, (std::vector<std::shared_ptr<UiRayCaster>>{mask, room}));
    // The source is static and has just outlived one router, so it is cleared here to keep the
    // mask out of later tests.
    InputManager::SetTransitionRayCasterSource(nullptr);
}

TEST_F(RouterTest, CollisionObjectIsTheColliderAtThePoint) {
    auto* toy = AddTouchable("Toy", {1, 1, 0});
    // The z of 7 plays no part; only x and y decide, and (1.2, 0.9) lies inside the toy's box
    // around (1, 1).
    EXPECT_EQ(InputManager::GetCollisionObject({1.2f, 0.9f, 7.0f}), &toy->GetGameObject());
    EXPECT_EQ(InputManager::GetCollisionObject({3, 3, 0}), nullptr);
}

}  // namespace

namespace {

TEST_F(RouterTest, MouseFormRoutesOneRecordOutsideTheTrackedList) {
    // Keeps touch and mouse input apart, so the events below reach the router as mouse input
    // alone.
    engine::Input::SetSimulateMouseWithTouches(false);
    auto* toy = AddTouchable("Toy", {1, 1, 0});
    auto press = [](bool down, float x, float y) {
        engine::Input::Post(engine::InputEvent::MouseButton(0, down, {x * PIXELS_PER_UNIT, y * PIXELS_PER_UNIT}));
    };
    // The frame has to come first, so that the posted event is part of the input state when the
    // mouse form is run by hand.
    auto step = [&] {
        Frame();
        router->EditorInputUpdate();
    };

    press(true, 1, 1);
    step();
    ASSERT_EQ(toy->received.size(), 1u);
    const auto record = toy->received[0];
    EXPECT_EQ(router->mouseTouch, record);
    EXPECT_TRUE(router->activeTouches.empty());

    // Posted in pixels: 250 / 100 gives the 2.5 units expected below.
    engine::Input::Post(engine::InputEvent::MouseMove({250, 100}));
    step();
    EXPECT_FLOAT_EQ(record->pos.x, 2.5f);
    press(false, 2.5f, 1);
    step();
    // The released record is marked inactive and its touch carries the Ended phase, so a holder
    // can read the end from either.
    EXPECT_FALSE(record->active);
    EXPECT_EQ(record->touch.phase, engine::TouchPhase::Ended);

    // On a UI element without a Collideable the record is dropped.
    auto ui = std::make_shared<FixedUiCaster>();
    ui->objects.emplace_back(GameObject::Create("Button"));
    router->uiRaycasters.push_back(ui);
    press(true, 1, 1);
    step();
    EXPECT_EQ(router->mouseTouch, nullptr);
    EXPECT_EQ(toy->received.size(), 1u);
}

}  // namespace

namespace {

TEST_F(RouterTest, RecordOfAVanishedFingerWaitsForItsIdToComeBack) {
    // Built by hand and put straight into the list, with no event posted, so the router holds a
    // record whose finger the input system does not know.
    engine::Touch lost;
    lost.fingerId = 0;
    lost.phase = engine::TouchPhase::Moved;
    lost.position = {100, 100};
    auto record = std::make_shared<WrenTouch>(lost, router->gameCamera);
    router->activeTouches.push_back(record);
    Frames(3);  // no finger 0 in the array: nothing changes
    ASSERT_EQ(router->activeTouches.size(), 1u);
    EXPECT_TRUE(record->active);

    Down(9, 6, 2);  // the first finger down gets id 0 again
    Frame();
    // The record is matched by finger id alone: the new finger takes over the old record, which
    // jumps from x 1 to x 6 and stays active.
    EXPECT_FLOAT_EQ(record->pos.x, 6.0f);
    EXPECT_TRUE(record->active);
}

}  // namespace
