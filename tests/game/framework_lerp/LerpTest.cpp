/*
 * Runs the lerp and pulse components through simulated time and checks where they stand, which
 * state they report and what they leave behind when they end or are disabled. Frames of 0.02 s are
 * the clock, so a frame count times 0.02 gives the time a check is made at. Some components are
 * added and then started by a call; others are built with their fields already set, because they
 * act on them when they wake. The curve-driven states need the shared curves object made first.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/animation/AnimationCurvesPrefab.h"
#include "game/framework/lerp/LerpColor.h"
#include "game/framework/lerp/LerpPosition.h"
#include "game/framework/lerp/LerpRotation.h"
#include "game/framework/lerp/LerpScale.h"
#include "game/framework/lerp/SimpleAnimations.h"
#include "tests/support/EngineFixture.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

class LerpTest : public testing_support::EngineTest {
protected:
    void SetUp() override { Reset(0.02); }  // fine steps: the defaults swing in 0.4 s

    // A scale or rotation lerp built the way a scene builder does: fields first, then it wakes.
    template <typename T>
    T* Built(LerpState state, const std::function<void(T&)>& setUp = {}) {
        // Holds back waking until the function returns. The state, the curves and whatever `setUp`
        // changes are therefore in place when the component wakes; set afterwards, they would miss
        // its first step.
        engine::BuildScope build;
        GameObject* object = GameObject::Create("Pulsing");
        auto* lerp = object->AddComponent<T>();
        lerp->lerpState = state;
        // Null unless MakeCurves() ran earlier in the test, which is enough for the states that
        // use no curve.
        lerp->animationCurvePrefab = curves;
        if (setUp) setUp(*lerp);
        return lerp;
    }

    // Must come before Built(), which copies the pointer. The curves are straight lines over one
    // second; the middle one ends at 0.5, the others at 1.
    void MakeCurves() {
        curves = GameObject::Create("Curves");
        curves->AddComponent<AnimationCurvesPrefab>()->animationCurves = {
            engine::AnimationCurve::Linear(0, 0, 1, 1), engine::AnimationCurve::Linear(0, 0, 1, 0.5f),
            engine::AnimationCurve::Linear(0, 0, 1, 1)};
    }

    GameObject* curves = nullptr;
};

TEST_F(LerpTest, ColourSwingsToTheEndAndBackThenRestoresTheStart) {
    auto* sprite = GameObject::Create("Bar")->AddComponent<engine::SpriteRenderer>();
    auto* lerp = sprite->GetGameObject().AddComponent<LerpColor>();
    lerp->sprite = sprite;
    lerp->StartLerp();
    Frames(10);  // 0.2 s: the far end of the swing
    // White starts with green at 1, and after 10 of the swing's 20 frames it should be near 0. The
    // tolerance leaves room for a frame that misses the exact turning point.
    EXPECT_NEAR(sprite->GetColor().g, 0.0f, 0.06f);
    EXPECT_EQ(lerp->lerpState, LerpState::Lerp);
    // 21 frames make 0.42 s, just past the full swing, so the lerp has ended by itself and put the
    // colour back.
    Frames(11);  // past 0.4 s
    EXPECT_EQ(lerp->lerpState, LerpState::Neutral);
    EXPECT_EQ(sprite->GetColor(), Color::White());
    EXPECT_EQ(lerp->lerpCounter, 0);

    lerp->StartCustomLerp(LerpState::Lerp, 5.0f, 0);  // without end
    // 5 s, many swings long: a count of 0 means the lerp stops only through EndLerp(), which
    // restores the colour as well.
    Frames(250);
    EXPECT_EQ(lerp->lerpState, LerpState::Lerp);
    lerp->EndLerp();
    EXPECT_EQ(sprite->GetColor(), Color::White());
}

TEST_F(LerpTest, ColourWaitsItsDelay) {
    auto* sprite = GameObject::Create("Bar")->AddComponent<engine::SpriteRenderer>();
    auto* lerp = sprite->GetGameObject().AddComponent<LerpColor>();
    lerp->sprite = sprite;
    lerp->StartLerp(0.5f);
    // 0.4 s of the 0.5 s delay; the 10 frames further down bring it to 0.6 s, past the delay.
    Frames(20);
    EXPECT_EQ(lerp->lerpState, LerpState::Delay);
    EXPECT_EQ(sprite->GetColor(), Color::White());
    Frames(10);
    EXPECT_EQ(lerp->lerpState, LerpState::Lerp);
}

TEST_F(LerpTest, PositionLerpsEndWhereTheirKindSays) {
    GameObject* world = GameObject::Create("Cloud");
    world->GetTransform().SetLocalPosition({1, 1, 0});
    auto* worldLerp = world->AddComponent<LerpWorldPosition>();
    worldLerp->startPos = {1, 1, 0};
    worldLerp->endPos = {5, 1, 0};
    // A count of 0 keeps the lerp running, so it is EndLerp() that decides the final position in
    // both halves of this test.
    worldLerp->lerpCount = 0;
    worldLerp->StartLerp();
    Frames(8);
    EXPECT_GT(world->GetTransform().LocalPosition().x, 2.0f);
    worldLerp->EndLerp();
    // The world lerp goes back to its start position when ended, unlike the UI one below.
    EXPECT_EQ(world->GetTransform().LocalPosition(), (Vector3{1, 1, 0}));

    GameObject* canvas = engine::ui::CreateUiObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    // The UI lerp moves a RectTransform, so the icon is made as a UI object under a canvas.
    GameObject* icon = engine::ui::CreateUiObject("Icon", &canvas->GetTransform());
    auto* uiLerp = icon->AddComponent<LerpPosition>();
    uiLerp->obj = &engine::ui::RectOf(*icon);
    uiLerp->endPos = {100, 0, 0};
    uiLerp->lerpCount = 0;
    uiLerp->StartLerp();
    Frames(8);
    // Read before the end, since the exact value depends on the curve of the motion; only its
    // staying the same matters.
    const float x = icon->GetTransform().LocalPosition().x;
    EXPECT_GT(x, 50.0f);
    uiLerp->EndLerp();
    Frame();
    EXPECT_EQ(icon->GetTransform().LocalPosition().x, x);  // left where it was
}

TEST_F(LerpTest, DelayedPositionOnlyLeavesTheDelayForRandom) {
    GameObject* object = GameObject::Create("Bubble");
    auto* lerp = object->AddComponent<LerpWorldPosition>();
    lerp->bounds = {4, 2};
    lerp->StartWithDelay(0.1f, LerpState::Lerp);
    // 1 s is ten times the delay, and the lerp is still waiting: for the Lerp state this delay
    // does not lead on.
    Frames(50);
    EXPECT_EQ(lerp->lerpState, LerpState::Delay);

    lerp->lerpCount = 3;
    // Starts again on the same component while it is still in Delay, now with a state the delay
    // does lead to.
    lerp->StartWithDelay(0.1f, LerpState::Random);
    Frames(10);
    EXPECT_EQ(lerp->lerpState, LerpState::Random);
    // The bounds are full sizes around the centre, so a 4 by 2 area allows at most 2 sideways and
    // 1 up or down.
    EXPECT_LE(std::abs(lerp->randomEndPos.x), 2.0f);
    EXPECT_LE(std::abs(lerp->randomEndPos.y), 1.0f);
    Frames(100);  // three periods: it rests, still in Random
    EXPECT_EQ(lerp->lerpState, LerpState::Random);
    // The state does not tell that the motion is over, so rest is shown by comparing the position
    // 10 frames apart.
    const Vector3 rest = object->GetTransform().LocalPosition();
    Frames(10);
    EXPECT_EQ(object->GetTransform().LocalPosition(), rest);
}

TEST_F(LerpTest, ScaleWithADelayStaysAtZeroUntilThen) {
    auto* lerp = Built<LerpScale>(LerpState::Neutral);
    Frame();
    lerp->StartLerp(0.3f);
    // 14 frames are 0.28 s, just short of the 0.3 s delay; two more make 0.32 s. The object is
    // hidden by zero scale meanwhile.
    Frames(14);
    EXPECT_EQ(lerp->GetTransform().LocalScale(), Vector3::Zero());
    EXPECT_EQ(lerp->GetLerpState(), LerpState::Delay);
    Frames(2);
    // Unlike the colour lerp, the scale lerp leaves its delay for Random.
    EXPECT_EQ(lerp->GetLerpState(), LerpState::Random);
}

TEST_F(LerpTest, ShopButtonPulseRunsUntilEnded) {
    auto* lerp = Built<LerpScale>(LerpState::Neutral);
    Frame();
    // The 0 in third place means no end, and the 0.2 is how far the pulse rises above unit scale,
    // hence the peak of 1.2.
    lerp->StartCustomLerp(LerpState::Lerp, 2.8f, 0, 0.2f, 0.0f);
    float largest = 0.0f;
    for (int i = 0; i < 100; ++i) {
        Frame();
        // The peak is searched for over 2 s of frames, as no particular frame is known to land on
        // it.
        largest = std::max(largest, lerp->GetTransform().LocalScale().x);
    }
    EXPECT_NEAR(largest, 1.2f, 0.01f);
    EXPECT_EQ(lerp->GetLerpState(), LerpState::Lerp);
    lerp->EndLerp();
    // Wherever the pulse stood is where it stays: ending a scale lerp does not restore the start
    // as ending a colour lerp does.
    const Vector3 kept = lerp->GetTransform().LocalScale();
    Frame();
    EXPECT_EQ(lerp->GetTransform().LocalScale(), kept);  // the scale stays
}

TEST_F(LerpTest, DisablingEveryScaleOrRotationLerpGivesUnitScale) {
    MakeCurves();
    for (LerpState state : {LerpState::Neutral, LerpState::Lerp, LerpState::Random, LerpState::CustomScale,
                            LerpState::ScaleToCurve, LerpState::LoopToCurve}) {
        // A custom end scale of 3 takes the object clearly away from unit scale, so that the reset
        // shows in that state.
        auto* scale = Built<LerpScale>(state, [](LerpScale& l) { l.customEndScale = {3, 3, 3}; });
        auto* rotation = Built<LerpRotation>(state);
        Frames(5);
        scale->SetEnabled(false);
        // The rotation lerp is held to the same rule: disabling it resets the scale, though it is
        // the rotation it animates.
        rotation->SetEnabled(false);
        EXPECT_EQ(scale->GetTransform().LocalScale(), Vector3::One()) << EnumName(state);
        EXPECT_EQ(rotation->GetTransform().LocalScale(), Vector3::One()) << EnumName(state);
    }
}

TEST_F(LerpTest, CurveGrowthCompletesOnceAndAddsToTheBaseScale) {
    MakeCurves();
    int completed = 0;
    auto* lerp = Built<LerpScale>(LerpState::ScaleToCurve, [&](LerpScale& l) {
        l.onComplete += [&] { ++completed; };
    });
    // Checked before any frame: waking in this state already sets the scale to zero, so the object
    // does not flash at full size.
    EXPECT_EQ(lerp->GetTransform().LocalScale(), Vector3::Zero());  // grows in from nothing
    Frames(50);  // 1 s at speed 2: the curve's end, and time to settle
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(lerp->GetTransform().LocalScale().x, 1.0f, 0.01f);
    EXPECT_EQ(lerp->GetLerpState(), LerpState::ScaleToCurve);

    // The scale is now about 2. The growth is applied on top of a base, so the added unit has to
    // survive the next frames; writing the curve's value outright would pull it back to 1.
    lerp->GetTransform().SetLocalScale(lerp->GetTransform().LocalScale() + Vector3::One());  // someone else's change
    Frames(5);
    EXPECT_NEAR(lerp->GetTransform().LocalScale().x, 2.0f, 0.01f);
    // Still one: staying at the curve's end does not complete it again.
    EXPECT_EQ(completed, 1);
}

TEST_F(LerpTest, CannonAimFollowsTheCurveAndCompletesOnlyTheFirstTime) {
    MakeCurves();
    int completed = 0;
    auto* aim = Built<LerpRotation>(LerpState::Neutral, [&](LerpRotation& l) {
        l.onComplete += [&] { ++completed; };
    });
    Frame();
    aim->StartCustomlerp({0, 0, 0}, {0, 0, -50}, 0);
    Frames(30);
    EXPECT_EQ(aim->lerpState, LerpState::Neutral);
    // Euler angles read back in the range from 0 to 360, so -50 degrees appears as 360 - 50 = 310.
    EXPECT_NEAR(aim->GetTransform().LocalEulerAngles().z, 310.0f, 0.1f);
    // Runs the same component back the other way. It reaches its target, but the completion event
    // was spent on the first run.
    aim->StartCustomlerp({0, 0, -50}, {0, 0, 0}, 0);
    Frames(30);
    EXPECT_NEAR(aim->GetTransform().LocalEulerAngles().z, 0.0f, 0.1f);
    EXPECT_EQ(completed, 1);  // later runs do not fire it again
}

TEST_F(LerpTest, CustomScaleEasesToItsTargetAndEnds) {
    auto* lerp = Built<LerpScale>(LerpState::CustomScale, [](LerpScale& l) {
        l.customStartScale = {1, 1, 1};
        l.customEndScale = {2, 2, 2};
        l.customSpeed = 0.1f;
    });
    // The custom start scale is applied on waking, before the first frame.
    EXPECT_EQ(lerp->GetTransform().LocalScale(), Vector3::One());
    // 4 s, long enough for the easing to close in on the target and for the state to fall back to
    // Neutral.
    Frames(200);
    EXPECT_EQ(lerp->GetLerpState(), LerpState::Neutral);
    EXPECT_NEAR(lerp->GetTransform().LocalScale().x, 2.0f, 1e-4f);
}

TEST_F(LerpTest, ParallaxOnlyLifts) {
    GameObject* target = GameObject::Create("Camera");
    GameObject* object = GameObject::Create("Hills");
    object->GetTransform().SetLocalPosition({0, 1, 0});
    auto* parallax = object->AddComponent<VerticalParallax>();
    parallax->target = &target->GetTransform();
    parallax->rate = 0.5f;
    target->GetTransform().SetLocalPosition({0, 4, 0});
    Frame();
    // 1 + 4 * 0.5 = 3: the object's own height plus half of the target's rise.
    EXPECT_FLOAT_EQ(object->GetTransform().LocalPosition().y, 3.0f);
    // Following downwards at the same rate would give 1 - 5 = -4; the object has to keep the
    // height it had reached.
    target->GetTransform().SetLocalPosition({0, -10, 0});
    Frame();
    EXPECT_FLOAT_EQ(object->GetTransform().LocalPosition().y, 3.0f);
}

TEST_F(LerpTest, PulseRestoresItsScaleWhenDisabled) {
    GameObject* object = nullptr;
    PulsateAnimation* pulse = nullptr;
    {
        // The block closes before the first frame, so the pulse wakes with its object, time and
        // scale already set.
        engine::BuildScope build;
        object = GameObject::Create("Star");
        pulse = object->AddComponent<PulsateAnimation>();
        pulse->objectToPulsate = object;
        pulse->time = 0.2f;
        pulse->scale = 1.5f;
    }
    // 0.1 s, half of the pulse's time, when the scale should be well on its way to 1.5.
    Frames(5);
    EXPECT_GT(object->GetTransform().LocalScale().x, 1.2f);
    // Takes effect at once; no frame is needed before the scale is back at its start.
    pulse->SetEnabled(false);
    EXPECT_EQ(object->GetTransform().LocalScale(), Vector3::One());
}

}  // namespace
