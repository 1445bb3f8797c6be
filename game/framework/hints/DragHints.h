// The two world drag hints: a hand that moves from one object to another and shrinks
// away, over and over (DragWorldToWorldHint), and a hand that follows curved paths
// through groups of waypoints, optionally trailing particles, pausing 3 s after every
// second path (DragWorldToWorldListHint). HintManager gives them its world hand.
//
//   hints->StartHint(std::make_shared<Hint::DragWorldToWorldHint>(shaker, display,
//       engine::Vector3{0, 1, -5}, engine::Vector3{0, 1.5f, -5}, 1.0f));
//
// Every link of a hint's chain (moves, shrinks, grows and the pause) is kept as its
// current tween, so StopAnimation ends the whole chain and a stopped hint never moves the
// shared hand again. Path groups without waypoints are skipped.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/framework/hints/HintBase.h"

namespace engine {
class ParticleSystem;
}

namespace Hint {

class DragWorldToWorldHint : public HintBase {
public:
    static constexpr float SHRINK_SECONDS = 1.0f;

    DragWorldToWorldHint(engine::Transform* startLocation, engine::Transform* endLocation, engine::Vector3 targetOffset,
                         engine::Vector3 startingOffset, float moveTime);
    ~DragWorldToWorldHint() override { StopAnimation(); }

    bool IsUIHint() const override { return false; }
    void StartAnimation(engine::Transform& hand) override;
    void StopAnimation() override { tweenAnimation.Kill(); }

    bool IsAnimating() const { return tweenAnimation.IsActive(); }

private:
    engine::Ref<engine::Transform> startLocation;
    engine::Ref<engine::Transform> endLocation;
    engine::Vector3 targetOffset;
    engine::Vector3 startingOffset;
    float moveTime;
    engine::Tween tweenAnimation;
};

class DragWorldToWorldListHint : public HintBase {
public:
    static constexpr float GROW_SECONDS = 0.2f;
    static constexpr float SHRINK_SECONDS = 1.0f;
    static constexpr float PAUSE_SECONDS = 3.0f;

    DragWorldToWorldListHint(std::vector<std::vector<engine::Transform*>> pathGroups, engine::Vector3 targetOffset,
                             float moveTime, engine::ParticleSystem* followingParticles = nullptr);
    ~DragWorldToWorldListHint() override { StopAnimation(); }

    bool IsUIHint() const override { return false; }
    void StartAnimation(engine::Transform& hand) override;
    void StopAnimation() override;

    // The first waypoint, every waypoint, then the last again (each + targetOffset): the
    // end points are the spline's control points.
    std::vector<engine::Vector3> BuildSplinePath(const std::vector<engine::Transform*>& waypoints) const;
    void MoveAlongSpline(engine::Transform& hand, const std::vector<engine::Vector3>& path);
    void HandlePathComplete(engine::Transform& hand);

    int CurrentPathIndex() const { return currentPathIndex; }
    bool IsAnimating() const { return tweenAnimation.IsActive(); }

private:
    // The first group from `index` on (wrapping) that has waypoints; -1 when none has.
    int GroupWithWaypoints(int index) const;

    engine::Vector3 targetOffset;
    engine::Ref<engine::ParticleSystem> followingParticles;
    float moveTime;
    engine::Tween tweenAnimation;
    std::vector<std::vector<engine::Ref<engine::Transform>>> pathGroups;
    int currentPathIndex = 0;
};

}  // namespace Hint
