// A reset engine with linear default eases (easy arithmetic) and a manual tween step.
#pragma once

#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

namespace tween_testing {

class TweenFixture : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Tweens::SetDefaultEase(engine::Ease::Linear);
    }

    static void Step(float seconds, int times = 1) {
        for (int i = 0; i < times; ++i) engine::Tweens::Update(seconds);
    }
};

}  // namespace tween_testing
