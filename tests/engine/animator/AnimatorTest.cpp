/*
 * Checks how an Animator moves through its states over time: which transition is taken and when,
 * how much time carries over, and which clip events fire. Each test builds a small one-layer
 * definition from the helpers, hands it to the fixture to get a running Animator, then steps it by
 * whole engine frames of 0.1 s or directly with Advance. The fixture notes the names of fired
 * events in one list, shared by the animators a test makes, so a test that reuses it must clear it
 * first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animator/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;
using Mode = AnimatorConditionMode;

// The default mode, If, suits triggers and bools, which ignore the threshold; the number matters
// only to the comparing modes.
AnimatorCondition When(std::string parameter, Mode mode = Mode::If, float threshold = 0.0f) {
    return {std::move(parameter), mode, threshold};
}

// A transition without an exit time: it is taken in the first step that finds its conditions true,
// wherever the state's time stands.
AnimatorTransitionDefinition To(std::string state, std::vector<AnimatorCondition> conditions = {}) {
    return {.to = std::move(state), .conditions = std::move(conditions)};
}

// The exit time is a fraction of the state's length, and any conditions must also hold when that
// point is crossed.
AnimatorTransitionDefinition AtExit(std::string state, float exitTime, std::vector<AnimatorCondition> conditions = {}) {
    return {.to = std::move(state), .conditions = std::move(conditions), .hasExitTime = true, .exitTime = exitTime};
}

class AnimatorTest : public testing_support::EngineTest {
protected:
    // The controller is checked with EXPECT because ASSERT returns without a value and cannot be
    // used in a function that returns one. The listener captures the fixture and is added here,
    // before a test can add its own, so a name is already in the list when a later listener runs.
    Animator* Make(AnimatorControllerDefinition definition) {
        std::string error;
        auto controller = AnimatorController::Create(std::move(definition), &error);
        EXPECT_TRUE(controller) << error;
        Animator* animator = GameObject::Create("Animated")->AddComponent<Animator>();
        animator->SetController(controller);
        animator->ClipEvents() += [this](const AnimationEvent& e) { events.push_back(e.name); };
        return animator;
    }

    // No default state is named, so the layer starts in the first state given: the order of the
    // list matters. The four parameters, one of each type, start at false or zero, which is why a
    // test with an IfNot on Working must set it to true first.
    static AnimatorControllerDefinition OneLayer(std::vector<AnimatorStateDefinition> states,
                                                 std::vector<AnimatorTransitionDefinition> any = {}) {
        AnimatorControllerDefinition def;
        def.parameters = {{.name = "Go", .type = AnimatorParameterType::Trigger},
                          {.name = "Working", .type = AnimatorParameterType::Bool},
                          {.name = "Stage", .type = AnimatorParameterType::Int},
                          {.name = "Speed", .type = AnimatorParameterType::Float}};
        def.layers = {{.name = "Base", .states = std::move(states), .anyStateTransitions = std::move(any)}};
        return def;
    }

    static std::string State(const Animator* animator) { return animator->GetCurrentStateInfo(0).name; }

    std::vector<std::string> events;
};

TEST_F(AnimatorTest, ATriggerMovesToTheNextStateAtTheNextAnimationStep) {
    Animator* animator = Make(OneLayer({{.name = "A", .loop = true, .transitions = {To("B", {When("Go")})}},
                                        {.name = "B", .loop = true}}));
    Frame();
    animator->SetTrigger("Go");
    // Setting a trigger moves nothing by itself; until the next frame the old state stays and the
    // trigger reads as true.
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("A"));
    EXPECT_TRUE(animator->GetBool("Go"));
    Frame();
    const AnimatorStateInfo info = animator->GetCurrentStateInfo(0);
    EXPECT_TRUE(info.IsName("B"));
    EXPECT_FALSE(info.IsName("A"));
    EXPECT_FALSE(animator->GetBool("Go"));  // used up by the transition
    // The frame that takes a transition by its conditions adds none of its 0.1 s to the new state.
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.0f);

    animator->SetTrigger("Go");  // no transition from B uses it: it waits
    Frames(3);
    EXPECT_TRUE(animator->GetBool("Go"));
    animator->ResetTrigger("Go");
    EXPECT_FALSE(animator->GetBool("Go"));
}

TEST_F(AnimatorTest, AnExitTimeTransitionHappensWhenTheStateReachesIt) {
    Animator* animator = Make(OneLayer({{.name = "A", .length = 1.0f, .transitions = {AtExit("B", 1.0f)}},
                                        {.name = "B", .length = 2.0f}}));
    Frames(9);  // 0.9 s
    EXPECT_EQ(State(animator), "A");
    EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 0.9f, 1e-5f);
    Frame();
    EXPECT_EQ(State(animator), "B");

    // The time past the exit point carries on into the next state.
    Animator* carried = Make(OneLayer({{.name = "A", .length = 1.0f, .transitions = {AtExit("B", 1.0f)}},
                                       {.name = "B", .length = 2.0f}}));
    // The two steps make 1.5 s, which is 0.5 s past the exit of A. Unlike a transition by
    // conditions alone, that rest is spent in B.
    carried->Advance(0.75f);
    carried->Advance(0.75f);
    EXPECT_EQ(State(carried), "B");
    EXPECT_NEAR(carried->GetCurrentStateInfo(0).normalizedTime, 0.25f, 1e-5f);  // 0.5 s of 2
}

TEST_F(AnimatorTest, AnExitTimeBelowOneWaitsForItsPointInTheNextLoop) {
    Animator* animator = Make(OneLayer({{.name = "A", .length = 1.0f, .loop = true,
                                         .transitions = {AtExit("B", 0.5f, {When("Working")})}},
                                        {.name = "B"}}));
    // The point at 0.5 is crossed while Working is false, so that chance is lost. The exit comes
    // round once per loop, next at 1.5; the step to 1.75 crosses it and leaves 0.25 s for B, which
    // has no length given and is measured as one second long.
    animator->Advance(0.75f);
    animator->SetBool("Working", true);  // too late for this loop's half-way point
    animator->Advance(0.5f);             // 1.25
    EXPECT_EQ(State(animator), "A");
    animator->Advance(0.5f);  // crosses 1.5
    EXPECT_EQ(State(animator), "B");
    EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 0.25f, 1e-5f);
}

TEST_F(AnimatorTest, ClipEventsFireOncePerLoop) {
    Animator* animator = Make(OneLayer({{.name = "A", .length = 1.0f, .loop = true,
                                         .events = {{.time = 0.0f, .name = "begin"}, {.time = 0.5f, .name = "half"}}}}));
    // Three seconds in small steps: begin falls at 0, 1 and 2 s, half at 0.5, 1.5 and 2.5 s. An
    // event at time 0 counts as passed by the first step.
    for (int i = 0; i < 30; ++i) animator->Advance(0.1f);
    EXPECT_EQ(std::count(events.begin(), events.end(), "begin"), 3);
    EXPECT_EQ(std::count(events.begin(), events.end(), "half"), 3);

    events.clear();
    // Giving a start time restarts A even though it is already playing, so the begin event is due
    // again.
    animator->Play("A", 0, 0.0f);
    animator->Advance(2.75f);  // one long step still fires each loop's events, in order
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "half", "begin", "half", "begin", "half"}));

    events.clear();
    Animator* once = Make(OneLayer({{.name = "Pop", .length = 0.5f, .events = {{.time = 0.5f, .name = "end"}}}}));
    // The state does not loop, so the steps after its end must not fire the event again.
    for (int i = 0; i < 10; ++i) once->Advance(0.25f);
    EXPECT_EQ(events, std::vector<std::string>{"end"});
}

TEST_F(AnimatorTest, EventsOfTheOldStateStopAtTheSwitchAndTheNewStateStartsItsOwn) {
    Animator* animator = Make(OneLayer({{.name = "A", .length = 1.0f, .events = {{.time = 0.9f, .name = "late"}},
                                         .transitions = {AtExit("B", 0.5f)}},
                                        {.name = "B", .length = 1.0f, .events = {{.time = 0.0f, .name = "b"}}}}));
    // A is left at 0.5 s and the remaining 0.25 s goes to B, whose event at time 0 fires within
    // the same step.
    animator->Advance(0.75f);
    EXPECT_EQ(State(animator), "B");
    EXPECT_EQ(events, std::vector<std::string>{"b"});
}

TEST_F(AnimatorTest, ConditionsOnEveryParameterType) {
    Animator* animator = Make(OneLayer({{.name = "Idle", .loop = true,
                                         .transitions = {To("Run", {When("Speed", Mode::Greater, 0.5f)}),
                                                         To("Stage2", {When("Stage", Mode::Equals, 2)}),
                                                         To("Off", {When("Working", Mode::IfNot)})}},
                                        {.name = "Run"}, {.name = "Stage2"}, {.name = "Off"}}));
    // Each value sits just outside its condition: Greater is strict, so 0.5 does not pass 0.5,
    // Stage is 1 rather than 2, and Working is true against IfNot.
    animator->SetBool("Working", true);
    animator->SetFloat("Speed", 0.5f);
    animator->SetInteger("Stage", 1);
    animator->Advance(0.1f);
    EXPECT_EQ(State(animator), "Idle");
    // Now the conditions for Run and Stage2 both hold, so only their order in the list decides.
    animator->SetInteger("Stage", 2);
    animator->SetFloat("Speed", 0.6f);
    animator->Advance(0.1f);
    EXPECT_EQ(State(animator), "Run");  // the first transition that holds wins
    // The other states have no way back, so Play returns to Idle before each further case. Stage
    // is still 2 here, and lowering Speed lets the second transition through.
    animator->Play("Idle");
    animator->SetFloat("Speed", 0.0f);
    animator->Advance(0.1f);
    EXPECT_EQ(State(animator), "Stage2");
    animator->Play("Idle");
    animator->SetInteger("Stage", 0);
    animator->SetBool("Working", false);
    animator->Advance(0.1f);
    EXPECT_EQ(State(animator), "Off");
    EXPECT_EQ(animator->GetInteger("Stage"), 0);
    EXPECT_FALSE(animator->GetBool("Working"));
}

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndMayRestartTheirState) {
    Animator* animator = Make(OneLayer({{.name = "Idle", .loop = true, .transitions = {To("Walk", {When("Go")})}},
                                        {.name = "Walk", .loop = true}, {.name = "Hit", .length = 1.0f}},
                                       {{.to = "Hit", .conditions = {When("Go")}, .canTransitionToSelf = true}}));
    // Idle's own way to Walk waits for the same trigger, so reaching Hit shows that the any-state
    // list is tried first. The listener is added after the animator is set up, so the list holds
    // only the later entries.
    std::vector<std::string> entered;
    animator->StateEntered() += [&](int, const std::string& state) { entered.push_back(state); };
    animator->SetTrigger("Go");
    animator->Advance(0.25f);
    EXPECT_EQ(State(animator), "Hit");
    animator->Advance(0.25f);
    // Hit stands at 0.25 by now. Re-entering it is allowed only by canTransitionToSelf, and sets
    // its time back to 0.
    animator->SetTrigger("Go");
    animator->Advance(0.25f);  // into Hit again, from its start
    EXPECT_EQ(entered, (std::vector<std::string>{"Hit", "Hit"}));
    EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 0.0f, 1e-6f);
}

TEST_F(AnimatorTest, DisabledAnimatorsStandStillAndSpeedScalesTime) {
    Animator* animator = Make(OneLayer({{.name = "A", .length = 1.0f, .loop = true}}));
    animator->SetEnabled(false);
    Frames(3);
    // Being disabled stops a direct call as well as the engine's frames.
    animator->Advance(0.5f);
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 0.0f);
    animator->SetEnabled(true);
    animator->SetSpeed(2.0f);
    Frames(2);  // 0.2 s at double speed
    EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 0.4f, 1e-5f);
    // The component itself is still enabled; the inactive object is enough to keep frames from
    // moving its time past 0.4.
    animator->GetGameObject().SetActive(false);
    Frames(2);
    EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 0.4f, 1e-5f);
}

TEST_F(AnimatorTest, PlayJumpsToAStateAndUnknownNamesAreLoggedAndIgnored) {
    Animator* animator = Make(OneLayer({{.name = "A", .loop = true}, {.name = "B", .length = 2.0f, .loop = true}}));
    animator->Play("B", 0, 0.5f);
    AnimatorStateInfo info = animator->GetCurrentStateInfo(0);
    EXPECT_TRUE(info.IsName("B"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(info.length, 2.0f);
    // B lasts 2 s, so half a second adds 0.25 to the 0.5 it started from. Play without a start
    // time then leaves the running state alone.
    animator->Advance(0.5f);
    animator->Play("B");  // already playing: keeps its time
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 0.75f);

    LogCapture capture(LogCapture::Quiet);
    // One warning each: an unknown state, a layer that does not exist, an unknown parameter, and a
    // float written to a trigger. None of them may disturb B.
    animator->Play("Nowhere");
    animator->Play("A", 3);
    animator->SetTrigger("Missing");
    animator->SetFloat("Go", 1.0f);
    EXPECT_EQ(capture.Count(LogType::Warning), 4u);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("B"));
    EXPECT_FALSE(animator->GetCurrentStateInfo(5).IsName("B"));

    // Without a controller there is no state to report, and setting a trigger or stepping must
    // simply do nothing harmful.
    Animator* bare = GameObject::Create("Bare")->AddComponent<Animator>();
    EXPECT_EQ(bare->GetCurrentStateInfo(0).name, "");
    bare->SetTrigger("Go");
    bare->Advance(1.0f);
}

TEST_F(AnimatorTest, ReceiversOnTheObjectGetEventsWithTheirParameters) {
    // The receiver is found by its interface on the animator's own object; it is never subscribed
    // to ClipEvents.
    struct Listener : Behaviour, AnimationEventReceiver {
        std::vector<AnimationEvent> got;
        void OnAnimationEvent(const AnimationEvent& event) override { got.push_back(event); }
    };
    Animator* animator = Make(OneLayer(
        {{.name = "Jump", .length = 1.0f,
          .events = {{.time = 0.25f, .name = "up", .stringParameter = "high", .floatParameter = 2.5f, .intParameter = 3}}}}));
    auto* listener = animator->GetGameObject().AddComponent<Listener>();
    animator->Advance(0.5f);
    ASSERT_EQ(listener->got.size(), 1u);
    const AnimationEvent& e = listener->got[0];
    EXPECT_EQ(e.name, "up");
    EXPECT_EQ(e.stringParameter, "high");
    EXPECT_FLOAT_EQ(e.floatParameter, 2.5f);
    EXPECT_EQ(e.intParameter, 3);
    // The definition does not fill in the state; the animator adds the name of the one that fired
    // the event.
    EXPECT_EQ(e.state, "Jump");
    EXPECT_EQ(events, std::vector<std::string>{"up"});
}

TEST_F(AnimatorTest, AListenerMayDestroyTheAnimatorMidStep) {
    Animator* animator = Make(OneLayer({{.name = "A", .length = 1.0f, .loop = true,
                                         .events = {{.time = 0.1f, .name = "x"}, {.time = 0.2f, .name = "y"}}}}));
    // This runs after the fixture's listener, so x is recorded before the animator goes. The step
    // covers y too, but must stop once its animator is destroyed; the frames afterwards check that
    // the engine no longer steps it.
    animator->ClipEvents() += [animator](const AnimationEvent&) { Object::DestroyImmediate(animator); };
    animator->Advance(0.5f);
    EXPECT_EQ(events, std::vector<std::string>{"x"});
    Frames(2);
}

}  // namespace
