/*
 * Checks how AnimatorController reads its JSON text and what it reports when the text is wrong.
 * One constant description is used twice: parsed and driven through an Animator, then written to a
 * temporary data folder and loaded by name. A broken description must give no controller; Parse
 * puts the reason in the caller's string, Load logs an error. The load test changes the root of
 * Resources, which is shared state, and empties it at its end.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/animator/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace engine;

// Pressed is listed before Idle, so only a reader that honours "default" starts in Idle; Glow
// names no default and starts in its first state, Dim. An exitTime counts lengths of the state,
// not seconds: 1 on Pressed means after 0.5 s.
const char* const BUTTON = R"({
  "name": "button",
  "parameters": [{"name": "Clicked", "type": "trigger"},
                 {"name": "Working", "type": "bool", "default": true},
                 {"name": "Speed", "type": "float", "default": 0.5},
                 {"name": "Stage", "type": "int", "default": 2}],
  "layers": [{
    "name": "Base",
    "default": "Idle",
    "states": [
      {"name": "Pressed", "length": 0.5, "events": [{"time": 0.25, "name": "pop", "string": "big"}],
       "transitions": [{"to": "Idle", "exitTime": 1}]},
      {"name": "Idle", "length": 1.0, "loop": true,
       "transitions": [{"to": "Pressed", "when": ["Clicked"]},
                       {"to": "Off", "when": ["!Working", "Stage != 3", "Speed < 1"]}]},
      {"name": "Off"}]
  }, {
    "name": "Glow",
    "states": [{"name": "Dim", "loop": true}, {"name": "Bright"}],
    "anyState": [{"to": "Bright", "when": ["Stage == 5"], "toSelf": false}]
  }]
})";

class AnimatorControllerTest : public testing_support::EngineTest {};

TEST_F(AnimatorControllerTest, TheDocumentedFormatDrivesAnAnimator) {
    std::string error;
    auto controller = AnimatorController::Parse(BUTTON, &error);
    ASSERT_TRUE(controller) << error;
    EXPECT_EQ(controller->LayerCount(), 2);

    Animator* animator = GameObject::Create("Button")->AddComponent<Animator>();
    animator->SetController(controller);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(animator->GetCurrentStateInfo(1).IsName("Dim"));
    EXPECT_TRUE(animator->GetBool("Working"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f);
    EXPECT_EQ(animator->GetInteger("Stage"), 2);

    std::string popped;
    animator->ClipEvents() += [&](const AnimationEvent& e) { popped = e.name + ":" + e.stringParameter; };
    // Both layers answer in one step: the trigger takes Idle to Pressed, and Stage at 5 takes Glow
    // to Bright. The next 0.5 s passes the event in Pressed and reaches its exit, which leads back
    // to Idle.
    animator->SetTrigger("Clicked");
    animator->SetInteger("Stage", 5);
    animator->Advance(0.1f);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Pressed"));
    EXPECT_TRUE(animator->GetCurrentStateInfo(1).IsName("Bright"));
    animator->Advance(0.5f);
    EXPECT_EQ(popped, "pop:big");
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Idle"));
    // The way to Off needs all three conditions at once. Stage is 5 and Speed still 0.5, so
    // Working alone was keeping the layer in Idle.
    animator->SetBool("Working", false);
    animator->Advance(0.1f);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Off"));
}

TEST_F(AnimatorControllerTest, ASingleLayerMayBeWrittenAtTheTop) {
    auto controller = AnimatorController::Parse(R"({"states": [{"name": "Spin", "loop": true}]})");
    ASSERT_TRUE(controller);
    // The text names no layer, so the one made around its states is called Base.
    EXPECT_EQ(controller->Definition().layers[0].name, "Base");
    EXPECT_EQ(controller->FindState(0, "Spin"), 0);
}

TEST_F(AnimatorControllerTest, MistakesAreReportedWithWhereTheyAre) {
    struct Case {
        const char* json;
        const char* fragment;
    };
    // The two float cases fail for different reasons: == is understood but refused for the
    // parameter's type, while >= is not accepted as a comparison.
    const Case cases[] = {
        {"[1, 2", "not JSON"},
        {R"({"layers": []})", "no layers"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "two states named 'A'"},
        {R"({"states": [{"name": "A", "length": 0}]})", "length must be positive"},
        {R"({"states": [{"name": "A", "length": "long"}]})", "states[0].length: expected a number"},
        {R"({"states": [{"name": "A", "transitions": [{"to": "B", "exitTime": 1}]}]})", "to 'B': no such state"},
        {R"({"states": [{"name": "A", "transitions": [{"to": "A", "when": ["Ghost"]}]}]})", "no parameter named 'Ghost'"},
        {R"({"parameters": [{"name": "S", "type": "float"}],
             "states": [{"name": "A", "transitions": [{"to": "A", "when": ["S == 1"]}]}]})", "does not fit a float"},
        {R"({"parameters": [{"name": "S", "type": "float"}],
             "states": [{"name": "A", "transitions": [{"to": "A", "when": ["S >= 1"]}]}]})", "a comparison and a number"},
        {R"({"states": [{"name": "A", "transitions": [{"to": "A"}]}]})", "needs conditions or an exit time"},
        {R"({"parameters": [{"name": "P", "type": "colour"}], "states": [{"name": "A"}]})", "expected float, int"},
        {R"({"states": [{"name": "A", "length": 1, "events": [{"name": "e", "time": 2}]}]})", "outside the state"},
        {R"({"states": [{"name": "A"}], "default": "B"})", "default state 'B' does not exist"},
    };
    for (const Case& c : cases) {
        // A fresh string per case, so a message left by the case before cannot satisfy the search.
        std::string error;
        EXPECT_FALSE(AnimatorController::Parse(c.json, &error)) << c.json;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}

TEST_F(AnimatorControllerTest, ControllersLoadFromDataAssets) {
    testing_support::TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "data");
    std::ofstream(folder.Path() / "data" / "button.json") << BUTTON;
    std::ofstream(folder.Path() / "data" / "broken.json") << R"({"states": []})";
    Resources::SetRoot(folder.Path());

    // The name has no extension; it is looked up under the root set above.
    auto controller = AnimatorController::Load("data/button");
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->Definition().name, "button");

    LogCapture capture(LogCapture::Quiet);
    EXPECT_FALSE(AnimatorController::Load("data/broken"));
    EXPECT_TRUE(capture.ContainsFragment(LogType::Error, "data/broken"));
    EXPECT_FALSE(AnimatorController::Load("data/missing"));
    // The root outlives this test, so it must not go on pointing into the temporary folder.
    Resources::SetRoot({});
}

}  // namespace
