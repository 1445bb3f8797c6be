// A headless engine with a fixed frame time, reset before each test.
//
//   class RoomTest : public testing_support::EngineTest {};
//   TEST_F(RoomTest, EggHatches) { ...; Frames(60); ... }
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
protected:
    static constexpr double FRAME = 0.1;  // seconds: easy arithmetic in expectations

    void SetUp() override { Reset(FRAME); }
    void TearDown() override { engine::Engine::Instance().Initialize({}); }

    void Reset(double frameSeconds, float fixedStep = 0.1f) {
        engine::EngineConfig config;
        config.fixedFrameTime = frameSeconds;
        config.fixedDeltaTime = fixedStep;
        engine::Engine::Instance().Initialize(config);
    }

    void Frames(long long count) { engine::Engine::Instance().RunFrames(count); }
    void Frame() { engine::Engine::Instance().RunFrame(); }
};

}  // namespace testing_support
