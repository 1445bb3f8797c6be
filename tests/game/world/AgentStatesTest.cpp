// The creature state machine: touches that pick a creature up, state switches (also
// nested ones), random choices, the type test of the current state and the adult host's
// first state.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/world/states/AgentBehaviour.h"
#include "game/world/states/StateTables.h"
#include "game/world/creatures/PuppyBehaviour.h"
#include "tests/game/world/ToyRoomFixture.h"

using namespace StateMachine::AnimalStateBehaviours;

namespace {

// A host whose states note their entries and exits ("enter Walking#1", ...); every value
// but None and Running has a state object of its own.
class NotingAgent;

// Writes into the log of the agent that made it, by reference, so it must not outlive that agent.
// The serial number tells two objects of the same state apart, as in "Walking#1" and "Walking#3".
class NotingState : public StateBehaviour<NotingAgent> {
public:
    NotingState(AnimalState value, std::vector<std::string>& log, int serial) : value(value), log(log), serial(serial) {}
    void OnStateEnter(NotingAgent& host) override;
    void UpdateState() override { ++updates; }
    void FixedUpdateState() override {}
    void OnStateExit() override { log.push_back("exit " + Name()); }
    void OnDragEnd(bool) { log.push_back("drag end " + Name()); }
    std::string Name() const { return EnumName(value) + "#" + std::to_string(serial); }

    AnimalState value;
    std::vector<std::string>& log;
    int serial;
    int updates = 0;
    // Any other value makes the entry ask the host for a further switch while the first one is
    // still under way.
    AnimalState switchOnEnter = AnimalState::None;  // None: stays
};

// A type of its own, so that a real dragging object can be told from a plain NotingState.
// OnStateStart below makes a plain one even for Dragging.
class NotingDraggingState : public NotingState {
public:
    using NotingState::NotingState;
};

// The using lines put two base members in the public part, so that a test can swap the state
// object without changing the state value, or check its type directly.
class NotingAgent : public AgentBehaviour<NotingAgent> {
public:
    using DraggingState = NotingDraggingState;
    using AgentBehaviour::SwitchStateObject;
    using AgentBehaviour::ValidateCurrentState;

    void OnStateStart(AnimalState next) override {
        if (next == AnimalState::None || next == AnimalState::Running) {
            // A null object stands for "no object for this value": the base then leaves the
            // current object in place and runs its exit and entry again.
            SwitchStateObject(nullptr);
            return;
        }
        // The counter goes up before use, so the first object is #1. None and Running return
        // earlier and use up no number.
        auto state = std::make_unique<NotingState>(next, log, ++made);
        // Set before the object is handed over, because its entry runs before SetState returns.
        // With switchFrom left at None nothing matches, as None never gets this far.
        if (next == switchFrom) state->switchOnEnter = switchTo;
        SwitchStateObject(std::move(state));
    }
    // The cast is unchecked: it holds because only NotingState objects are ever given to this
    // agent. Before the first switch the result is null.
    NotingState* Current() const { return static_cast<NotingState*>(CurrentStateBehaviour()); }

    std::vector<std::string> log;
    int made = 0;
    AnimalState switchFrom = AnimalState::None;
    AnimalState switchTo = AnimalState::None;
};

// Defined down here because it calls into NotingAgent, which must be complete. The entry is logged
// before the nested switch so that the log keeps the true order, and nothing touches this object
// after SetState, which by then has replaced it as the current one.
void NotingState::OnStateEnter(NotingAgent& host) {
    StateBehaviour::OnStateEnter(host);
    log.push_back("enter " + Name());
    if (switchOnEnter != AnimalState::None) host.SetState(switchOnEnter);
}

class ProbedCreature : public AnimalBehaviour {
public:
    using AgentBehaviour::ValidateCurrentState;
};

class AgentStatesTest : public toy_room::ToyRoomTest {
protected:
    NotingAgent* AddAgent() { return engine::GameObject::Create("Agent")->AddComponent<NotingAgent>(); }
    std::shared_ptr<WrenTouch> Finger() {
        return std::make_shared<WrenTouch>(engine::Vector2{100.0f, 100.0f}, router->gameCamera);
    }
    // Asks the input manager for everything being dragged, not for one creature, so a drag left
    // over from an earlier step would be counted too.
    std::size_t DraggedCount() const {
        std::vector<IDragableAgent*> agents;
        InputManager::TryGetDraggingAgents(agents);
        return agents.size();
    }
};

TEST_F(AgentStatesTest, ATouchPicksTheCreatureUpOnlyInTheListedStates) {
    // The expected list is written out here and the loop below walks the whole enum, so a state
    // added to or taken from the pick-up rule has to be changed here as well.
    const std::vector<AnimalState> dragging{
        AnimalState::Walking, AnimalState::Waiting, AnimalState::GetBackUp, AnimalState::Talking,
        AnimalState::InPod, AnimalState::MidAir, AnimalState::WaitingForFood, AnimalState::Hungry,
        AnimalState::TransitioningWalkState, AnimalState::TransitionPacifier,
    };
    for (AnimalState value : EnumValues<AnimalState>()) {
        SCOPED_TRACE(EnumName(value));
        AnimalBehaviour* creature = AddCreature({0.0f, 0.0f, 0.0f});
        creature->SetState(value);
        const auto finger = Finger();
        creature->OnTouch(finger);
        const bool picksUp = std::find(dragging.begin(), dragging.end(), value) != dragging.end();
        EXPECT_EQ(creature->State(), picksUp ? AnimalState::Dragging : value);
        EXPECT_EQ(DraggedCount(), picksUp ? 1u : 0u);
        // A creature in a toy keeps the touch for the toy (and is not picked up).
        EXPECT_EQ(creature->touch(), picksUp || value == AnimalState::InToy ? finger : nullptr);
        // The drag is ended before the next value is tried; otherwise its count would start at one
        // and the checks for later states would mean nothing.
        if (picksUp) creature->OnDragEnd(false);
        ASSERT_EQ(DraggedCount(), 0u);
        engine::Object::Destroy(&creature->GetGameObject());
        Frame();
    }
    EXPECT_FALSE(AddCreature({0, 0, 0})->CameraMovementAllowed());
}

// The state value and the state object can part ways: SetState always stores the new value, but
// with no object for it the old one stays current and is left and entered once more.
TEST_F(AgentStatesTest, NoneAndRunningReenterTheCurrentObject) {
    NotingAgent* agent = AddAgent();
    agent->SetState(AnimalState::Walking);
    NotingState* walking = agent->Current();
    agent->log.clear();

    agent->SetState(AnimalState::None);
    // The same serial on both entries shows that the object was reused and not made anew.
    EXPECT_EQ(agent->log, (std::vector<std::string>{"exit Walking#1", "enter Walking#1"}));
    EXPECT_EQ(agent->Current(), walking);
    // The numbers behind the names are pinned too: None is 0 and Running is 2.
    EXPECT_EQ(static_cast<int>(agent->State()), 0);
    agent->SetState(AnimalState::Running);
    EXPECT_EQ(agent->Current(), walking);
    EXPECT_EQ(static_cast<int>(agent->State()), 2);

    // The adult host's table has no object for them either.
    AnimalBehaviour* creature = AddCreature({0, 0, 0}, AnimalState::Waiting);
    // The pointer is kept to compare identity: the creature must still hold this very object after
    // both switches.
    StateBehaviour<AnimalBehaviour>* waiting = creature->CurrentStateBehaviour();
    creature->SetState(AnimalState::None);
    EXPECT_EQ(creature->CurrentStateBehaviour(), waiting);
    EXPECT_EQ(static_cast<int>(creature->State()), 0);
    creature->SetState(AnimalState::Running);
    EXPECT_EQ(creature->CurrentStateBehaviour(), waiting);
    EXPECT_EQ(static_cast<int>(creature->State()), 2);
}

TEST_F(AgentStatesTest, ASwitchAskedForInsideAnEntryWins) {
    NotingAgent* agent = AddAgent();
    agent->SetState(AnimalState::Walking);
    agent->switchFrom = AnimalState::Eating;
    agent->switchTo = AnimalState::Waiting;
    agent->log.clear();

    agent->SetState(AnimalState::Eating);
    // The outer SetState must not write Eating back when the nested call returns, or the value
    // would no longer fit the Waiting object.
    EXPECT_EQ(agent->State(), AnimalState::Waiting);
    // All four lines come from one call: #1 is left, #2 is entered and asks for Waiting at once,
    // so #2 is left and #3 entered before the outer SetState returns.
    EXPECT_EQ(agent->log, (std::vector<std::string>{"exit Walking#1", "enter Eating#2", "exit Eating#2",
                                                    "enter Waiting#3"}));
    EXPECT_EQ(agent->Current()->Name(), "Waiting#3");
}

TEST_F(AgentStatesTest, EveryEntryGetsAFreshObjectAndFramesReachOnlyTheCurrentOne) {
    NotingAgent* agent = AddAgent();
    Frames(2);  // no state object yet: nothing to run
    agent->SetState(AnimalState::Walking);
    NotingState* first = agent->Current();
    Frames(3);
    // One update for each of the three frames, with none for the switch itself.
    EXPECT_EQ(first->updates, 3);

    agent->SetState(AnimalState::Waiting);
    agent->SetState(AnimalState::Walking);
    // Walking was #1 and Waiting #2, so coming back to Walking gives #3 rather than the first
    // object again. Its update count is 0 because no frame has run since.
    EXPECT_EQ(agent->Current()->Name(), "Walking#3");
    EXPECT_EQ(agent->Current()->updates, 0);
    // The base entry stores the host in the state, which is why NotingState calls it first.
    EXPECT_EQ(agent->Current()->behaviour, agent);

    AnimalBehaviour* creature = AddCreature({0, 0, 0}, AnimalState::Walking);
    StateBehaviour<AnimalBehaviour>* walking = creature->CurrentStateBehaviour();
    creature->SetState(AnimalState::Walking);
    // Switching to the state already held is a full switch with a new object, unlike None and
    // Running, which keep the old one.
    EXPECT_NE(creature->CurrentStateBehaviour(), walking);
}

TEST_F(AgentStatesTest, TheEndOfADragReachesOnlyACurrentDraggingState) {
    AnimalBehaviour* creature = AddCreature({0, 0, 0}, AnimalState::Waiting);
    // The creature is in Waiting, so the end of a drag that never began must leave it there.
    creature->OnDragEnd(true);
    EXPECT_EQ(creature->State(), AnimalState::Waiting);

    // In Dragging by a switch, without the dragging object: nothing either.
    NotingAgent* agent = AddAgent();
    agent->SetState(AnimalState::Walking);
    agent->SetState(AnimalState::Dragging);
    // SwitchStateObject replaces the object but leaves the value at Dragging, so the two disagree
    // on purpose. The serial 99 keeps this object apart from the counted ones.
    agent->SwitchStateObject(std::make_unique<NotingState>(AnimalState::Waiting, agent->log, 99));
    agent->OnDragEnd(true);
    // Had the drag's end gone by the value alone, the agent would have left Dragging here.
    EXPECT_EQ(agent->State(), AnimalState::Dragging);

    // Lifting the finger ends the drag: the router lets go, the creature falls.
    const auto finger = Finger();
    creature->OnTouch(finger);
    ASSERT_EQ(DraggedCount(), 1u);
    // Clearing the flag by hand plays the part of the lifted finger; the next frame notices it and
    // ends the drag, so no call to OnDragEnd is needed.
    finger->active = false;
    Frame();
    EXPECT_EQ(DraggedCount(), 0u);
    EXPECT_EQ(creature->State(), AnimalState::GetBackUp);
    EXPECT_EQ(creature->touch(), nullptr);
}

TEST_F(AgentStatesTest, SelectRandomStateTakesTheDrawnIndex) {
    const std::vector<AnimalState> choices{AnimalState::Walking, AnimalState::Waiting};
    AnimalBehaviour* creature = AddCreature({0, 0, 0});
    std::vector<std::pair<int, int>> bounds;
    int next = 0;
    // Replaces the random draw: it notes the bounds it was asked for and returns next, which is
    // captured by reference so that the test can steer the second draw.
    creature->drawIndex = [&](int min, int max) {
        bounds.emplace_back(min, max);
        return next;
    };
    creature->SelectRandomState(choices);
    EXPECT_EQ(creature->State(), AnimalState::Walking);
    next = 1;
    creature->SelectRandomState(choices);
    EXPECT_EQ(creature->State(), AnimalState::Waiting);
    // Two choices give the bounds 0 and 2, so the draws can be 0 for Walking or 1 for Waiting; a 2
    // would lie past the end of the list.
    EXPECT_EQ(bounds, (std::vector<std::pair<int, int>>{{0, 2}, {0, 2}}));  // the upper bound is excluded
}

TEST_F(AgentStatesTest, ValidateCurrentStateNamesWhatItFound) {
    // Added as a bare component and not through AddCreature, so it has no state object yet and the
    // null case can be tested first.
    auto* creature = engine::GameObject::Create("Creature")->AddComponent<ProbedCreature>();
    EXPECT_FALSE(creature->ValidateCurrentState(typeid(AnimalGetBackUpState)));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Dragging state behaviour was null... Aborting"));

    creature->SetState(AnimalState::Walking);
    // With an object of another class the check fails and its message gives both names, the
    // expected one first.
    EXPECT_FALSE(creature->ValidateCurrentState(typeid(AnimalGetBackUpState)));
    EXPECT_TRUE(
        log.Contains(engine::LogType::Error, "Type mismatch! Expected AnimalGetBackUpState, got AnimalWalkingState"));

    creature->SetState(AnimalState::GetBackUp);
    EXPECT_TRUE(creature->ValidateCurrentState(typeid(AnimalGetBackUpState)));
}

TEST_F(AgentStatesTest, TheTablesGiveEachValueItsClass) {
    // Builds a state just to read its class. The null test must come first, since typeid needs a
    // real object to look up the dynamic type.
    const auto adultName = [](AnimalState value) {
        auto state = CreateAdultState(value);
        return state ? StateTypeName(typeid(*state)) : std::string("none");
    };
    const auto puppyName = [](AnimalState value) {
        auto state = CreatePuppyState(value);
        return state ? StateTypeName(typeid(*state)) : std::string("none");
    };
    int adultObjects = 0;
    for (AnimalState value : EnumValues<AnimalState>()) {
        // The class name follows from the value's name: Walking gives AnimalWalkingState.
        // TransitioningWalkState already ends in "State", so the rule would double the ending and
        // the name is spelled out.
        const std::string expected = value == AnimalState::TransitioningWalkState
                                         ? "AnimalTransitioningWalkState"
                                         : "Animal" + EnumName(value) + "State";
        if (value == AnimalState::None || value == AnimalState::Running) {
            EXPECT_EQ(adultName(value), "none");
        } else {
            EXPECT_EQ(adultName(value), expected);
            ++adultObjects;
        }
    }
    // The enum has 26 values, and None and Running have no object, which leaves 24. A new value
    // with a class of its own raises this number.
    EXPECT_EQ(adultObjects, 24);  // AnimalInitState is made by Init only
    // For the puppy only the values in these two lists are checked, eight with a class and six
    // without; the others are not covered here.
    for (AnimalState value : {AnimalState::Walking, AnimalState::Waiting, AnimalState::Dragging,
                              AnimalState::GetBackUp, AnimalState::Sleeping, AnimalState::PhysicsTakeOver,
                              AnimalState::MidAir, AnimalState::Petting}) {
        EXPECT_EQ(puppyName(value), "Puppy" + EnumName(value) + "State");
    }
    for (AnimalState value : {AnimalState::None, AnimalState::Running, AnimalState::Talking, AnimalState::InToy,
                              AnimalState::Eating, AnimalState::Birthday}) {
        EXPECT_EQ(puppyName(value), "none");
    }
    EXPECT_EQ(EnumName(AnimalState::Birthday), "Birthday");
    // Pins the number of Birthday, so a value inserted before it shows up here.
    EXPECT_EQ(static_cast<int>(AnimalState::Birthday), 25);
}

TEST_F(AgentStatesTest, ThePuppyReentersItsCurrentStateForValuesItHasNoObjectFor) {
    auto* puppy = engine::GameObject::Create("Puppy")->AddComponent<PuppyBehaviour>();
    puppy->SetState(AnimalState::Waiting);
    StateBehaviour<PuppyBehaviour>* waiting = puppy->CurrentStateBehaviour();
    EXPECT_EQ(StateTypeName(typeid(*waiting)), "PuppyWaitingState");
    // The puppy's table has nothing for Talking, so the value changes while the Waiting object
    // stays, just as None does for the adult.
    puppy->SetState(AnimalState::Talking);
    EXPECT_EQ(puppy->CurrentStateBehaviour(), waiting);
    EXPECT_EQ(puppy->State(), AnimalState::Talking);

    // Its own list: a touch while talking does nothing, one while waiting picks it up.
    puppy->OnTouch(Finger());
    // The current object is still the Waiting one, yet the touch is ignored: picking up goes by
    // the state value. The adult's list does include Talking.
    EXPECT_EQ(puppy->State(), AnimalState::Talking);
    puppy->SetState(AnimalState::Waiting);
    puppy->OnTouch(Finger());
    EXPECT_EQ(puppy->State(), AnimalState::Dragging);
    EXPECT_EQ(StateTypeName(typeid(*puppy->CurrentStateBehaviour())), "PuppyDraggingState");
    EXPECT_EQ(DraggedCount(), 1u);
    EXPECT_FALSE(puppy->HasHoverFeedback());
}

TEST_F(AgentStatesTest, InitShowsTheCreatureAndWaitsBeforeToys) {
    AnimalBehaviour* creature = AddCreature({0, 0, 0});
    // Cleared by hand so that the checks below can see the wait started by Init set it again.
    creature->startupWaited = false;
    creature->Init(BabyTypes::pirate);
    EXPECT_EQ(creature->State(), AnimalState::ShowAffection);
    EXPECT_EQ(creature->AnimalType(), BabyTypes::pirate);
    EXPECT_EQ(creature->skeletonAnimation->GetSkeleton()->GetSkin()->Name(), "pirate_Customization");
    Frame();
    EXPECT_FALSE(creature->startupWaited);
    // With the frame before, that makes four frames, about 0.17 s, while a single one is only
    // about 0.04 s and still inside the wait.
    Frames(3);  // past 0.1 s
    EXPECT_TRUE(creature->startupWaited);

    // Made on its own and never given to the creature, so calling the one-parameter entry shows
    // the error without disturbing the current state.
    AnimalInitState wrong;
    wrong.OnStateEnter(*creature);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Called the wrong OnStateEnter(), use the one with two parameters"));
}

TEST_F(AgentStatesTest, SetWalkstateDrawsTheWayBackToRoaming) {
    // One row is a way of walking, whether the pacifier is in use, the two draws in the order they
    // are taken and the state they must lead to.
    struct Case {
        WalkTypes walk;
        bool pacifier;
        float walkDraw, pacifierDraw;
        AnimalState expected;
    };
    // The rows sit on both sides of each limit. A walker changes its gait above 0.65 and a crawler
    // at 0.65 or below. If the gait stays, the pacifier draw decides: without one, 0.2 brings the
    // change; with one, 0.21 does and 0.2 leaves the creature Walking.
    const Case cases[] = {
        {WalkTypes::Walk, false, 0.66f, 0.5f, AnimalState::TransitioningWalkState},
        {WalkTypes::Walk, false, 0.65f, 0.5f, AnimalState::Walking},
        {WalkTypes::Crawl, false, 0.65f, 0.5f, AnimalState::TransitioningWalkState},
        {WalkTypes::Crawl, false, 0.66f, 0.5f, AnimalState::Walking},
        {WalkTypes::Walk, false, 0.1f, 0.2f, AnimalState::TransitionPacifier},
        {WalkTypes::Walk, true, 0.1f, 0.21f, AnimalState::TransitionPacifier},
        {WalkTypes::Walk, true, 0.1f, 0.2f, AnimalState::Walking},
    };
    for (const Case& c : cases) {
        // Starts in InToy, which is no row's expected state, so a SetWalkstate that did nothing
        // would fail every row, also those that expect Walking.
        AnimalBehaviour* creature = AddCreature({0, 0, 0}, AnimalState::InToy);
        creature->walkingType = c.walk;
        creature->IsUsingPacifier = c.pacifier;
        // Each creature keeps its own draws (it lives on past this case), the two the
        // choice takes and then a neutral one.
        creature->drawValue = [draws = std::vector<float>{c.walkDraw, c.pacifierDraw}, i = std::size_t{0}]() mutable {
            // The position lives inside the lambda and moves on with each draw, which is why the
            // lambda is mutable.
            return i < draws.size() ? draws[i++] : 0.5f;
        };
        creature->SetWalkstate();
        EXPECT_EQ(creature->State(), c.expected) << c.walkDraw << " " << c.pacifierDraw;
    }
}

}  // namespace
