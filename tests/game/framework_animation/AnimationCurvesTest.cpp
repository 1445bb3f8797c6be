/*
 * Tests the component that gives out animation curves by kind, first as the registered prefab with
 * its own curves, then as a bare component that has none for the kind asked.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "game/framework/animation/AnimationCurvesPrefab.h"
#include "game/framework/prefabs/FrameworkPrefabs.h"
#include "tests/support/EngineFixture.h"

namespace {

class AnimationCurvesTest : public testing_support::EngineTest {};

TEST_F(AnimationCurvesTest, ThePrefabHoldsTheThreeCurvesOfItsAsset) {
    // Instantiate looks the prefab up by name, so it has to be registered first.
    RegisterFrameworkPrefabs();
    engine::GameObject* object = engine::Prefabs::Instantiate("AnimationCurvesPrefab");
    ASSERT_NE(object, nullptr);
    const auto* curves = object->GetComponent<AnimationCurvesPrefab>();
    ASSERT_EQ(curves->animationCurves.size(), 3u);
    // The springs start at 0, pass 1 on the way and settle at 1. BoomBox is checked apart because
    // it ends at 0.
    for (AnimationCurves type : {AnimationCurves::Spring, AnimationCurves::CustomSpring}) {
        const engine::AnimationCurve& curve = curves->GetCurveByType(type);
        EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 0.0f) << EnumName(type);
        EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 1.0f) << EnumName(type);
        EXPECT_GT(curve.Evaluate(0.4f), 1.0f) << EnumName(type);  // a spring overshoots
    }
    EXPECT_FLOAT_EQ(curves->GetCurveByType(AnimationCurves::BoomBox).Evaluate(1.0f), 0.0f);  // a beat and back
}

TEST_F(AnimationCurvesTest, AKindPastTheListIsLoggedAndAStraightLineStandsIn) {
    // Added directly instead of from the prefab, the component has no curve for BoomBox.
    auto* curves = engine::GameObject::Create("Curves")->AddComponent<AnimationCurvesPrefab>();
    engine::LogCapture log{engine::LogCapture::Quiet};
    const engine::AnimationCurve& curve = curves->GetCurveByType(AnimationCurves::BoomBox);
    EXPECT_TRUE(log.ContainsFragment(engine::LogType::Error, "BoomBox"));
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.25f);
}

}  // namespace
