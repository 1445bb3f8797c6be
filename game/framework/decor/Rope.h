// Rope: a hanging rope drawn with a line renderer, simulated as a Verlet chain of
// segmentLength points ropeSegLen apart whose first point is held at ropePosStart.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {
class LineRenderer;
}

class Rope : public engine::Behaviour {
public:
    struct RopeSegment {
        engine::Vector2 posNow;
        engine::Vector2 posOld;
        explicit RopeSegment(engine::Vector2 position) : posNow(position), posOld(position) {}
    };

    static constexpr int CONSTRAINT_PASSES = 50;
    static constexpr float GRAVITY = -1.5f;

    engine::Vector2 ropePosStart;
    engine::Vector2 ropePosEnd;  // kept with the scene data; the chain does not use it
    engine::LineRenderer* lineRenderer = nullptr;
    std::vector<RopeSegment> ropeSegments;
    float ropeSegLen = 0.25f;
    int segmentLength = 35;
    float lineWidth = 0.1f;

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void ApplyConstraint();
};
