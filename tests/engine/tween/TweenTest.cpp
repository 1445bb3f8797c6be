/*
 * Checks the values a tween shows, the callbacks it runs and the ways to find, kill and steer it.
 * Many tests use the fixture's Float, which writes into the shared field value; the others tween a
 * transform, a local variable or a delayed call. Step feeds seconds straight to the tween update,
 * while Frames lets the engine's own frames do it, which is how time scale and the engine reset
 * are tested. Under the linear default ease the expected numbers are plain fractions of the range.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFixture.h"

namespace {

using namespace engine;

class TweenTest : public tween_testing::TweenFixture {
protected:
    // A free float tween whose value lands in `value`.
    Tween Float(float from, float to, float duration) {
        // The lambda holds this test object's address, so the tween must not be stepped after the
        // test object is gone.
        return Tweens::Value(from, to, duration, [this](float v) { value = v; });
    }

    // Stays at -1, outside the ranges tweened here, until a tween first writes to it.
    float value = -1.0f;
};

struct LoopCase {
    int loops;
    LoopType type;
    float end;  // value once every loop of 0 -> 1 has played
};

TEST_F(TweenTest, LoopsEndWhereTheirTypeSays) {
    const LoopCase cases[] = {
        {1, LoopType::Yoyo, 1.0f},        {2, LoopType::Yoyo, 0.0f},    {3, LoopType::Yoyo, 1.0f},
        {2, LoopType::Restart, 1.0f},     {3, LoopType::Incremental, 3.0f},
    };
    // Yoyo ends where its last leg ends, at 1 for an odd count and at 0 for an even one. Restart
    // ends at 1 however often it plays. Incremental carries on from the last end, so three loops
    // reach 3.
    for (const LoopCase& c : cases) {
        SCOPED_TRACE("loops " + std::to_string(c.loops) + " type " + std::to_string(static_cast<int>(c.type)));
        int completes = 0;
        Tween tween = Float(0.0f, 1.0f, 1.0f).SetLoops(c.loops, c.type).OnComplete([&] { ++completes; });
        // Four quarter steps play one loop. The four spare ones run past the end, where the value
        // must hold and OnComplete must not run again.
        Step(0.25f, c.loops * 4 + 4);
        EXPECT_FLOAT_EQ(value, c.end);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(TweenTest, PingPongPlaysTheSecondLegBackwardsWithTheEaseMirrored) {
    Float(0.0f, 1.0f, 1.0f).SetLoops(2, LoopType::Yoyo).SetEase(Ease::InQuad);
    // InQuad squares the progress: 0.5 gives 0.25.
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    Step(1.0f);  // 1.5 s: half way back, mirrored in time
    EXPECT_FLOAT_EQ(value, 0.25f);
    // At 1.75 s a quarter of the way back is left, and 0.25 squared is 0.0625. Easing the second
    // leg afresh would give 1 - 0.5625 = 0.4375.
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 0.0625f);
}

TEST_F(TweenTest, CallbacksRunInTheirNumbers) {
    std::vector<std::string> log;
    int updates = 0;
    Float(0.0f, 1.0f, 0.5f)
        .SetLoops(3)
        .SetDelay(0.25f)
        .OnStart([&] { log.push_back("start"); })
        .OnUpdate([&] { ++updates; })
        .OnStepComplete([&] { log.push_back("step"); })
        .OnComplete([&] { log.push_back("complete"); })
        .OnKill([&] { log.push_back("kill"); });
    Step(0.125f);  // inside the delay
    EXPECT_TRUE(log.empty());
    Step(0.125f);  // the delay is over: starts, shows the start value
    // Six steps of 0.25 s play the three loops of 0.5 s. Together with the step that ended the
    // delay they make the seven updates counted below.
    Step(0.25f, 6);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "step", "step", "step", "complete", "kill"}));
    EXPECT_EQ(updates, 7);
}

TEST_F(TweenTest, AStepCrossingSeveralLoopsReportsEachLoop) {
    int steps = 0;
    Float(0.0f, 1.0f, 0.1f).SetLoops(-1).OnStepComplete([&] { ++steps; });
    // Three whole loops of 0.1 s fit in, and the fourth is half played, so it reports nothing yet.
    Step(0.35f);
    EXPECT_EQ(steps, 3);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenPlayStarts) {
    float x = 0.0f;
    // The getter must be read when the delay ends and not here: from 4 to 10 the middle is 7,
    // while a start of 0 would give 5.
    Tweens::To([&] { return x; }, [&](float v) { x = v; }, 10.0f, 1.0f).SetDelay(0.5f);
    x = 4.0f;  // moved by someone else before the tween starts
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 4.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 7.0f);
}

TEST_F(TweenTest, FromRelativeAndSpeedBasedSettleTheirValues) {
    GameObject* go = GameObject::Create("Mover");
    Transform& t = go->GetTransform();
    t.SetPosition({1, 0, 0});

    Tweens::MoveX(t, 5.0f, 1.0f).From();  // shows 5 at once, then back to 1
    EXPECT_FLOAT_EQ(t.Position().x, 5.0f);
    // The goal 5 has become the start and the old position 1 the end, so the middle is 3.
    Step(0.5f);
    EXPECT_FLOAT_EQ(t.Position().x, 3.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(t.Position().x, 1.0f);

    // The earlier tween left x at 1, and the relative 2 is added to that.
    Tweens::MoveX(t, 2.0f, 1.0f).SetRelative();
    Step(1.0f);
    EXPECT_FLOAT_EQ(t.Position().x, 3.0f);

    Tween fast = Tweens::Move(t, {3, 4, 0}, 2.0f).SetSpeedBased();  // 4 units at 2 per second
    Step(1.0f);
    // The 2 passed as a duration is read as a speed, and the 4 units from y 0 to y 4 settle the
    // real duration at 2 s.
    EXPECT_NEAR(fast.Duration(), 2.0f, 1e-6f);
    EXPECT_NEAR(t.Position().y, 2.0f, 1e-5f);

    // From with a value replaces the start 0 by 0.5 and shows it at once; the middle between 0.5
    // and 1 is 0.75.
    Float(0.0f, 1.0f, 1.0f).From(0.5f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTest, ColoursAndVectorsInterpolateEveryComponent) {
    Color colour = Color::White();
    Tweens::Value(Color::White(), Color{1, 0, 0, 0}, 1.0f, [&](const Color& c) { colour = c; });
    Vector2 offset{0, 0};
    Tweens::To([&] { return offset; }, [&](const Vector2& v) { offset = v; }, Vector2{4, -2}, 1.0f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(colour.g, 0.75f);
    EXPECT_FLOAT_EQ(colour.a, 0.75f);
    EXPECT_EQ(offset, (Vector2{1, -0.5f}));
}

TEST_F(TweenTest, AFromValueOfTheWrongTypeIsRefusedAndLogged) {
    LogCapture capture(LogCapture::Quiet);
    // The refused call leaves the tween as it was, still going from 0 to 1.
    Float(0.0f, 1.0f, 1.0f).From(Vector3{1, 2, 3});
    EXPECT_TRUE(capture.ContainsFragment(LogType::Error, "does not fit"));
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, KillingATargetWithCompletionRunsEachCompleteOnce) {
    GameObject* go = GameObject::Create("Star");
    Transform& t = go->GetTransform();
    int moveDone = 0;
    int scaleDone = 0;
    int kills = 0;
    Tweens::MoveX(t, 4.0f, 1.0f).SetLoops(3, LoopType::Yoyo).OnComplete([&] { ++moveDone; });
    Tweens::Scale(t, 2.0f, 1.0f).OnComplete([&] {
        ++scaleDone;
        // This runs while the outer Kill is still completing the same tween. The counts below hold
        // only if a tween already being completed is not completed a second time.
        Tweens::Kill(*go, true);  // a completion that kills its own target again
    }).OnKill([&] { ++kills; });
    Step(0.25f);

    // Killing by object finds both tweens although their target is its transform; the nested call
    // does not change the count returned here.
    EXPECT_EQ(Tweens::Kill(*go, true), 2);
    EXPECT_EQ(moveDone, 1);
    EXPECT_EQ(scaleDone, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_FLOAT_EQ(t.Position().x, 4.0f);  // the end of three ping-pong legs
    EXPECT_FLOAT_EQ(t.LocalScale().x, 2.0f);
    EXPECT_FALSE(Tweens::IsTweening(*go));
    Step(1.0f, 3);
    EXPECT_EQ(moveDone + scaleDone, 2);
}

TEST_F(TweenTest, KillingWithoutCompletionStopsWhereItIs) {
    GameObject* go = GameObject::Create("Star");
    Transform& t = go->GetTransform();
    int done = 0;
    Tweens::MoveX(t, 4.0f, 1.0f).OnComplete([&] { ++done; });
    Step(0.25f);
    EXPECT_TRUE(Tweens::IsTweening(t));
    EXPECT_TRUE(Tweens::IsTweening(*go));  // found through the transform's object
    EXPECT_EQ(Tweens::Kill(t), 1);
    Step(1.0f);
    // One quarter of the way to 4 had been played, and x stays there.
    EXPECT_FLOAT_EQ(t.Position().x, 1.0f);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ATweenOnADestroyedTargetEndsQuietly) {
    GameObject* go = GameObject::Create("Doomed");
    int done = 0;
    int kills = 0;
    Tween tween = Tweens::Scale(go->GetTransform(), 3.0f, 1.0f).OnComplete([&] { ++done; }).OnKill([&] { ++kills; });
    // A value tween has no object of its own; SetTarget makes it end with go.
    Tween bound = Float(0.0f, 1.0f, 1.0f).SetTarget(go);
    Step(0.25f);
    Object::DestroyImmediate(go);
    Step(0.25f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(bound.IsActive());
    EXPECT_EQ(done, 0);
    EXPECT_EQ(kills, 1);
    // This was written before the object went. The step after the destruction must not write
    // again.
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenTest, IdsFindDelayedCallsAndTweens) {
    int calls = 0;
    Tweens::DelayedCall(1.0f, [&] { ++calls; }).SetId("hideHint");
    Tweens::DelayedCall(1.0f, [&] { ++calls; }).SetId(7);
    EXPECT_TRUE(Tweens::IsTweening("hideHint"));
    EXPECT_FALSE(Tweens::IsTweening("other"));
    EXPECT_EQ(Tweens::Kill("hideHint"), 1);
    // Killing with completion runs the delayed call at once, so the later step has nothing left to
    // run.
    EXPECT_EQ(Tweens::Kill(7, true), 1);
    EXPECT_EQ(calls, 1);
    Step(2.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Tweens::Kill(7), 0);
}

TEST_F(TweenTest, HandlesPauseRestartRewindAndGoto) {
    Tween tween = Float(0.0f, 1.0f, 1.0f).SetAutoKill(false);
    Step(0.25f);
    tween.Pause();
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    // Goto shows the value for that time and leaves the tween paused, unlike Restart below, which
    // plays on from the start.
    tween.Goto(0.75f);
    EXPECT_FLOAT_EQ(value, 0.75f);
    EXPECT_FALSE(tween.IsPlaying());
    tween.Complete();
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_TRUE(tween.IsActive());  // kept by SetAutoKill(false)
    tween.Restart();
    EXPECT_FLOAT_EQ(value, 0.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    tween.Rewind();
    // Rewind goes back to the start and stays paused, so this step changes nothing.
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
    tween.Play();  // harmless on an ended tween
}

TEST_F(TweenTest, CompletingAnEndlessTweenEndsItsCurrentLoop) {
    int steps = 0;
    int completes = 0;
    Tween tween = Float(0.0f, 1.0f, 1.0f).SetLoops(-1, LoopType::Incremental)
                      .OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
    Step(1.5f);
    // At 1.5 s one loop is done and the value is 1.5. An endless tween has no last loop, so
    // Complete finishes the second one: the value becomes 2 and a second step is reported.
    tween.Complete();
    EXPECT_FLOAT_EQ(value, 2.0f);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, ACurveOrAFunctionCanBeTheEase) {
    const AnimationCurve curve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    Float(0.0f, 10.0f, 1.0f).SetEase(curve);
    Step(0.25f);
    EXPECT_NEAR(value, 10.0f * curve.Evaluate(0.25f), 1e-5f);

    // The curve tween above is still running and writes to the same field, so the checks below
    // rely on this newer tween being stepped after it.
    Float(0.0f, 10.0f, 1.0f).SetEase([](float t) { return t < 0.5f ? 0.0f : 1.0f; });
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 10.0f);
}

TEST_F(TweenTest, TweensStepInTheFrameByScaledOrUnscaledTime) {
    GameObject* go = GameObject::Create("Framed");
    Transform& t = go->GetTransform();
    Tweens::MoveX(t, 1.0f, 1.0f);
    float unscaled = 0.0f;
    Tweens::Value(0.0f, 1.0f, 1.0f, [&](float v) { unscaled = v; }).SetUnscaled();
    Frames(5);  // 0.1 s frames
    EXPECT_NEAR(t.Position().x, 0.5f, 1e-5f);
    // Scaled time stands still from here: the move stays at 0.5, while the unscaled tween gains
    // 0.2 from the two frames.
    Time::SetTimeScale(0.0f);
    Frames(2);
    EXPECT_NEAR(t.Position().x, 0.5f, 1e-5f);
    EXPECT_NEAR(unscaled, 0.7f, 1e-5f);
}

TEST_F(TweenTest, AnEngineResetDropsEveryTweenWithoutCallbacks) {
    int calls = 0;
    Tween tween = Tweens::DelayedCall(0.1f, [&] { ++calls; }).OnKill([&] { ++calls; });
    Reset(0.1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    // The delay of 0.1 s would be over by now, so a tween that had survived the reset would show
    // up in calls.
    Frames(3);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, CallbacksMayMakeAndKillTweensWhileTheyStep) {
    int later = 0;
    // Declared before it is assigned because the lambda captures it by reference and kills the
    // tween through it.
    Tween self;
    self = Float(0.0f, 1.0f, 0.5f).OnUpdate([&] {
        self.Kill();
        Tweens::DelayedCall(0.0f, [&] { ++later; });
    });
    Step(0.25f);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(later, 0);  // made during the step: plays from the next one
    Step(0.25f);
    EXPECT_EQ(later, 1);
}

}  // namespace
