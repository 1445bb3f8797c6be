/*
 * Moves decorations by one normalised cycle time that drives position, angle and scale together.
 * The first Update records the starting pose and picks random points; each later one advances the
 * time, eases it through the curve and writes the pose relative to that start. When the time
 * reaches 1, the end of the old cycle becomes the start of the next. A second, separate component
 * resets its object's world rotation every frame.
 */
#include "game/framework/view/FloatingDecor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"

namespace {

engine::Vector3 Lerp(const engine::Vector3& a, const engine::Vector3& b, float t) { return a + (b - a) * t; }

}  // namespace

// Multiplying the counter by an odd constant is one-to-one in 64 bits, so seeds do not repeat, and
// the same creation order gives the same seeds.
std::int64_t ObjectFloatAround::NextSeed() {
    static std::uint64_t created = 0;
    return static_cast<std::int64_t>(++created * 0x9E3779B97F4A7C15ull);
}

engine::Vector3 ObjectFloatAround::RandomPoint() const {
    const float x = rng_.Range(-radiusToFloatAround, radiusToFloatAround);
    return {x, rng_.Range(-radiusToFloatAround, radiusToFloatAround), 0.0f};
}

void ObjectFloatAround::FirstFrame() {
    started_ = true;
    // Entering the cycle at a random moment keeps floaters that start together out of step.
    transitionDeltaTime = rng_.Range(0.0f, 1.0f);
    for (auto& point : transformTargets) point = RandomPoint();
    engine::Transform& t = GetTransform();
    startEuler = t.LocalEulerAngles();
    startPos = t.LocalPosition();
    startScale = t.LocalScale();
    // The squared length is compared, so a drift shorter than 0.00001 counts as none; this is
    // decided once, on the first frame.
    isPositionMultiplierZero =
        positionMoveMultiplier.x * positionMoveMultiplier.x + positionMoveMultiplier.y * positionMoveMultiplier.y < 1e-10f;
}

void ObjectFloatAround::Update() {
    if (!started_) FirstFrame();
    // The rest of this call still runs, but with all three amplitudes at zero none of the blocks
    // below changes the transform.
    if (angleMultiplier == 0.0f && scaleMultiplier == 0.0f && radiusToFloatAround == 0.0f) engine::Object::Destroy(this);
    const float dt = engine::Time::DeltaTime();
    transitionDeltaTime = std::clamp(transitionDeltaTime + dt * speedMultiplier, 0.0f, 1.0f);
    deltaTEvaluated = m_animCurve.Evaluate(transitionDeltaTime);
    // The clamp makes the comparison with exactly 1 reliable. Point 2 becomes point 0 while the
    // eased time drops to 0, so the path goes on from where it ended. Both angles are 0 until the
    // first wrap, so sway begins with the second cycle.
    if (transitionDeltaTime == 1.0f) {
        transitionDeltaTime = 0.0f;
        deltaTEvaluated = 0.0f;
        transformTargets[0] = transformTargets[2];
        transformTargets[1] = RandomPoint();
        transformTargets[2] = RandomPoint();
        angleStart = angleTarget;
        // An angleMultiplier of 0.1 allows targets from -9 to 9 degrees.
        angleTarget = rng_.Range(-angleMultiplier, angleMultiplier) * 90.0f;
    }
    engine::Transform& t = GetTransform();
    const float eased = std::clamp(deltaTEvaluated, 0.0f, 1.0f);
    if (angleMultiplier != 0.0f) {
        t.SetLocalEulerAngles({startEuler.x, startEuler.y, angleStart + (angleTarget - angleStart) * eased});
    }
    if (scaleMultiplier != 0.0f) {
        // Half a sine wave over the cycle: no growth at either end and the full scaleMultiplier at
        // time 0.5, so the wrap causes no jump in size.
        const float s = std::sin(transitionDeltaTime * 3.14159265f);
        t.SetLocalScale(startScale + engine::Vector3{1.0f, 1.0f, 1.0f} * (scaleMultiplier * s));
    }
    if (radiusToFloatAround != 0.0f) {
        if (!isPositionMultiplierZero) {
            startPos.x += positionMoveMultiplier.x * dt;
            startPos.y += positionMoveMultiplier.y * dt;
        }
        // This is a quadratic Bezier curve: at 0.5 the weights of the three points are 0.25, 0.5
        // and 0.25. It stays within the square because all three points do.
        const engine::Vector3 offset =
            Lerp(Lerp(transformTargets[0], transformTargets[1], eased), Lerp(transformTargets[1], transformTargets[2], eased), eased);
        t.SetLocalPosition({startPos.x + offset.x, startPos.y + offset.y, startPos.z});
    }
}

void LockEulerAngles::Update() { GetTransform().SetRotation(engine::Quaternion::Identity()); }
