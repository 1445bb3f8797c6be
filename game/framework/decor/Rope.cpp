#include "game/framework/decor/Rope.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"

void Rope::Start() {
    if (!lineRenderer) lineRenderer = GetGameObject().GetComponent<engine::LineRenderer>();
    engine::Vector2 top;
    if (engine::Camera* camera = engine::Camera::Main()) {
        const engine::Vector3 world = camera->ScreenToWorldPoint(engine::Input::MousePosition());
        top = {world.x, world.y};
    }
    ropeSegments.clear();
    for (int i = 0; i < segmentLength; ++i) {
        ropeSegments.emplace_back(engine::Vector2{top.x, top.y - static_cast<float>(i) * ropeSegLen});
    }
}

void Rope::FixedUpdate() {
    const float step = engine::Time::FixedDeltaTime();
    for (std::size_t i = 1; i < ropeSegments.size(); ++i) {
        RopeSegment& segment = ropeSegments[i];
        const engine::Vector2 velocity = segment.posNow - segment.posOld;
        segment.posOld = segment.posNow;
        segment.posNow = segment.posNow + velocity + engine::Vector2{0.0f, GRAVITY} * step;
    }
    for (int pass = 0; pass < CONSTRAINT_PASSES; ++pass) ApplyConstraint();
}

void Rope::ApplyConstraint() {
    if (ropeSegments.empty()) return;
    ropeSegments[0].posNow = ropePosStart;
    for (std::size_t i = 0; i + 1 < ropeSegments.size(); ++i) {
        RopeSegment& first = ropeSegments[i];
        RopeSegment& second = ropeSegments[i + 1];
        const float distance = (first.posNow - second.posNow).Magnitude();
        const float error = std::abs(distance - ropeSegLen);
        engine::Vector2 direction;
        if (distance > ropeSegLen) {
            direction = (first.posNow - second.posNow).Normalized();
        } else if (distance < ropeSegLen) {
            direction = (second.posNow - first.posNow).Normalized();
        }
        const engine::Vector2 change = direction * error;
        if (i == 0) {
            second.posNow = second.posNow + change;
        } else {
            first.posNow = first.posNow - change * 0.5f;
            second.posNow = second.posNow + change * 0.5f;
        }
    }
}

void Rope::Update() {
    if (!lineRenderer) return;
    lineRenderer->SetStartWidth(lineWidth);
    lineRenderer->SetEndWidth(lineWidth);
    std::vector<engine::Vector3> points;
    points.reserve(ropeSegments.size());
    for (const RopeSegment& segment : ropeSegments) points.push_back({segment.posNow.x, segment.posNow.y, 0.0f});
    lineRenderer->SetPositions(points);
}
