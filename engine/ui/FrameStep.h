// FrameStep: a frame system that registers itself lazily, once per engine epoch (every
// Engine::Initialize clears the systems, so a subsystem that registered before must
// register again).
//
//   static FrameStep step(FramePhase::Render, RENDER_SYSTEM_ORDER - 20, [] { DrawAll(); });
//   step.Ensure();                          // from OnEnable of the components it serves
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Engine.h"

namespace engine {

class FrameStep {
public:
    FrameStep(FramePhase phase, int order, std::function<void()> step)
        : phase_(phase), order_(order), step_(std::move(step)) {}

    // True when it registered now (first use, or a new epoch).
    bool Ensure() {
        Engine& engine = Engine::Instance();
        if (epoch_ == engine.Epoch() && registered_) return false;
        epoch_ = engine.Epoch();
        registered_ = true;
        engine.AddSystem(phase_, step_, order_);
        return true;
    }

private:
    FramePhase phase_;
    int order_;
    std::function<void()> step_;
    std::uint64_t epoch_ = 0;
    bool registered_ = false;
};

}  // namespace engine
