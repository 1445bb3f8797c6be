#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

double SecondsToRun(const EngineConfig& config) {
    Engine::Instance().Initialize(config);
    const auto start = std::chrono::steady_clock::now();
    Engine::Instance().Run();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Engine::Instance().Initialize({});
    return seconds;
}

// A window shown to a person paces fixed frames to their time; a headless run does not,
// so that hours of game time pass in moments.
TEST(FramePacingTest, FixedFramesArePacedOnlyWhenAsked) {
    const double paced = SecondsToRun({.fixedFrameTime = 0.05, .maxFrames = 5, .paceFixedFrames = true});
    EXPECT_GE(paced, 0.19);
    const double unpaced = SecondsToRun({.fixedFrameTime = 1.0, .maxFrames = 50});
    EXPECT_LT(unpaced, 10.0) << "50 s of game time must not take 50 s";
}

}  // namespace
