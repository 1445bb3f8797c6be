// ObjectFloatAround: a decoration that drifts along gentle curves inside a square, sways
// and breathes, each cycle starting where the last one ended; with every amplitude at zero
// it removes itself. LockEulerAngles keeps an object upright whatever its parents do.
// Each floater draws from its own random stream, so decorations never shift the game's
// shared one (a seeded run plays the same with or without them).
//
//   floater->radiusToFloatAround = 0.3f; floater->speedMultiplier = 0.5f;   // a cycle every 2 s
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

class ObjectFloatAround : public engine::Behaviour {
public:
    float radiusToFloatAround = 0.0f;
    float scaleMultiplier = 0.0f;
    float speedMultiplier = 1.0f;
    float angleMultiplier = 0.0f;
    engine::AnimationCurve m_animCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Vector2 positionMoveMultiplier;

    float TransitionDeltaTime() const { return transitionDeltaTime; }
    const std::array<engine::Vector3, 3>& Targets() const { return transformTargets; }
    float AngleTarget() const { return angleTarget; }
    float AngleStart() const { return angleStart; }

    void Update() override;

private:
    static std::int64_t NextSeed();
    engine::Vector3 RandomPoint() const;
    void FirstFrame();

    engine::Vector3 startEuler, startPos, startScale;
    std::array<engine::Vector3, 3> transformTargets{};
    float transitionDeltaTime = 0.0f;
    float angleTarget = 0.0f;
    float angleStart = 0.0f;
    float deltaTEvaluated = 0.0f;
    bool isPositionMultiplierZero = true;
    bool started_ = false;
    mutable engine::Rng rng_{NextSeed()};
};

class LockEulerAngles : public engine::Behaviour {
public:
    void Update() override;
};
