/*
 * Animates a shared hand to show the player a drag. Each hint is a chain of tweens in which the
 * completion of one link starts the next, and each link overwrites tweenAnimation, so killing that
 * one tween stops the hint. The first hint loops by calling StartAnimation again; the list hint
 * goes from StartAnimation to MoveAlongSpline to HandlePathComplete and back to MoveAlongSpline.
 * The hand, the locations and the waypoints are held through Ref and tested again in later steps,
 * as they may be gone by then.
 */
#include "game/framework/hints/DragHints.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/framework/hints/HintManager.h"

namespace Hint {

DragWorldToWorldHint::DragWorldToWorldHint(engine::Transform* startLocation, engine::Transform* endLocation,
                                           engine::Vector3 targetOffset, engine::Vector3 startingOffset, float moveTime)
    : startLocation(startLocation), endLocation(endLocation), targetOffset(targetOffset),
      startingOffset(startingOffset), moveTime(moveTime) {}

void DragWorldToWorldHint::StartAnimation(engine::Transform& hand) {
    engine::Transform* start = startLocation.Get();
    engine::Transform* end = endLocation.Get();
    // Also ends the loop when either object disappears between two rounds.
    if (!start || !end) return;
    // The previous round left the hand shrunk to zero, so its size is restored before it moves.
    hand.SetLocalScale(engine::Vector3::One());
    hand.SetPosition(start->Position() + startingOffset);
    engine::Ref<engine::Transform> handRef(&hand);
    // The target is read once per round: an end object that moves during the tween is followed
    // only from the next round.
    tweenAnimation = engine::Tweens::Move(hand, end->Position() + targetOffset, moveTime)
                         .SetEase(engine::Ease::InQuad)
                         .OnComplete([this, handRef] {
                             engine::Transform* h = handRef.Get();
                             if (!h) return;
                             tweenAnimation = engine::Tweens::Scale(*h, engine::Vector3::Zero(), SHRINK_SECONDS)
                                                  .SetEase(engine::Ease::InOutQuad)
                                                  .OnComplete([this, handRef] {
                                                      // Starting over reads both positions again, so the
                                                      // hint keeps up with objects that have moved.
                                                      if (engine::Transform* again = handRef.Get()) StartAnimation(*again);
                                                  });
                         });
}

DragWorldToWorldListHint::DragWorldToWorldListHint(std::vector<std::vector<engine::Transform*>> groups,
                                                   engine::Vector3 targetOffset, float moveTime,
                                                   engine::ParticleSystem* particles)
    : targetOffset(targetOffset), followingParticles(particles), moveTime(moveTime) {
    for (const auto& group : groups) {
        std::vector<engine::Ref<engine::Transform>> refs;
        for (engine::Transform* waypoint : group) {
            if (waypoint) refs.emplace_back(waypoint);
        }
        // A group left empty is still stored, so the indices match the caller's list; the odd or
        // even index later decides the pause.
        pathGroups.push_back(std::move(refs));
    }
}

int DragWorldToWorldListHint::GroupWithWaypoints(int index) const {
    const int count = static_cast<int>(pathGroups.size());
    for (int step = 0; step < count; ++step) {
        // The modulo wraps the search: with 3 groups and index 2 it tries 2, 0 and 1. No groups at
        // all gives -1 without dividing.
        const int candidate = (index + step) % count;
        if (!pathGroups[static_cast<std::size_t>(candidate)].empty()) return candidate;
    }
    return -1;
}

// The result is either empty or at least three points long, which MoveAlongSpline relies on.
// Waypoints A, B, C become A, A, B, C, C.
std::vector<engine::Vector3> DragWorldToWorldListHint::BuildSplinePath(
    const std::vector<engine::Transform*>& waypoints) const {
    std::vector<engine::Vector3> path;
    if (waypoints.empty()) return path;
    path.push_back(waypoints.front()->Position() + targetOffset);
    for (engine::Transform* waypoint : waypoints) path.push_back(waypoint->Position() + targetOffset);
    path.push_back(waypoints.back()->Position() + targetOffset);
    return path;
}

namespace {

// Drops waypoints whose objects no longer exist, so a path can come out shorter than its group, or
// empty.
std::vector<engine::Transform*> Live(const std::vector<engine::Ref<engine::Transform>>& group) {
    std::vector<engine::Transform*> waypoints;
    for (const auto& ref : group) {
        if (engine::Transform* waypoint = ref.Get()) waypoints.push_back(waypoint);
    }
    return waypoints;
}

}  // namespace

void DragWorldToWorldListHint::StartAnimation(engine::Transform& hand) {
    if (pathGroups.empty()) return;
    // The search begins at currentPathIndex, which is not reset, so a hint that was stopped and
    // started again carries on from the group it had reached.
    const int group = GroupWithWaypoints(currentPathIndex);
    if (group < 0) return;
    currentPathIndex = group;
    const std::vector<engine::Vector3> path = BuildSplinePath(Live(pathGroups[static_cast<std::size_t>(group)]));
    if (path.empty()) return;
    hand.SetLocalScale(engine::Vector3::Zero());
    hand.SetPosition(path.front());
    if (engine::ParticleSystem* particles = followingParticles.Get()) {
        if (HintManager* hints = HintManager::Instance()) {
            if (engine::Transform* worldHand = hints->WorldHintTransform()) {
                // The particles are attached to the manager's world hand so that they travel with
                // it. Without a manager or a world hand they keep their present parent.
                particles->GetTransform().SetParent(worldHand);
            }
        }
        particles->GetTransform().SetLocalScale(engine::Vector3::One());
    }
    engine::Ref<engine::Transform> handRef(&hand);
    // The path is copied into the callback, so the positions used are those read when
    // StartAnimation ran.
    tweenAnimation = engine::Tweens::Scale(hand, engine::Vector3::One(), GROW_SECONDS)
                         .SetEase(engine::Ease::OutQuad)
                         .OnComplete([this, handRef, path] {
                             if (engine::Transform* h = handRef.Get()) MoveAlongSpline(*h, path);
                         });
}

void DragWorldToWorldListHint::MoveAlongSpline(engine::Transform& hand, const std::vector<engine::Vector3>& path) {
    if (engine::ParticleSystem* particles = followingParticles.Get()) particles->Play();
    // The path has two extra points, so n waypoints give n + 2 - 3 = n - 1 stretches of moveTime
    // each. Four waypoints at moveTime 1 take 3 seconds. The path must not be empty.
    const float total = moveTime * static_cast<float>(static_cast<int>(path.size()) - 3);
    engine::Ref<engine::Transform> handRef(&hand);
    tweenAnimation =
        engine::Tweens::Scale(hand, engine::Vector3::One(), GROW_SECONDS)
            .SetEase(engine::Ease::OutQuad)
            .OnComplete([this, handRef, path, total] {
                engine::Transform* h = handRef.Get();
                if (!h) return;
                auto done = [this, handRef] {
                    if (engine::Transform* again = handRef.Get()) HandlePathComplete(*again);
                };
                // The engine's curve passes through every point it is given: the inner points.
                std::vector<engine::Vector3> inner(path.begin() + 1, path.end() - 1);
                // A single waypoint gives no curve to follow. The hand is placed on it, and as
                // total is then 0 the delayed call leads straight on to the next step.
                if (inner.size() < 2) {
                    h->SetPosition(inner.empty() ? h->Position() : inner.front());
                    tweenAnimation = engine::Tweens::DelayedCall(total, done);
                    return;
                }
                tweenAnimation = engine::Tweens::Path(*h, std::move(inner), total, engine::PathType::CatmullRom)
                                     .SetEase(engine::Ease::InOutQuad)
                                     .OnComplete(done);
            });
}

void DragWorldToWorldListHint::HandlePathComplete(engine::Transform& hand) {
    const int finished = currentPathIndex;
    const int count = static_cast<int>(pathGroups.size());
    // A lone group pauses after every path. With four groups the pauses come after indices 1 and
    // 3, so paths are shown in pairs.
    const bool pause = count == 1 || finished % 2 == 1;
    // Needs at least one group, since count is the divisor. With a single usable group the search
    // wraps round to the same one.
    const int next = GroupWithWaypoints((finished + 1) % count);
    if (next < 0) return;
    // Moved on before the shrink, so a hint stopped during the shrink or the pause restarts with
    // the next group.
    currentPathIndex = next;
    const std::vector<engine::Vector3> path = BuildSplinePath(Live(pathGroups[static_cast<std::size_t>(next)]));
    engine::Ref<engine::Transform> handRef(&hand);
    tweenAnimation =
        engine::Tweens::Scale(hand, engine::Vector3::Zero(), SHRINK_SECONDS)
            .SetEase(engine::Ease::InOutQuad)
            .OnComplete([this, handRef, path, pause] {
                engine::Transform* h = handRef.Get();
                if (!h || path.empty()) return;
                // The hand has shrunk to zero by now, so its jump to the next start is not seen.
                h->SetPosition(path.front());
                engine::ParticleSystem* particles = followingParticles.Get();
                if (particles) particles->Stop();
                if (!pause) {
                    MoveAlongSpline(*h, path);
                    return;
                }
                h->SetLocalScale(engine::Vector3::Zero());
                // The pause is kept as the current tween too, so StopAnimation can cancel it like
                // any other link.
                tweenAnimation = engine::Tweens::DelayedCall(PAUSE_SECONDS, [this, handRef, path] {
                    // Clears what is left of the old trail before MoveAlongSpline plays the
                    // particles again.
                    if (engine::ParticleSystem* trail = followingParticles.Get()) trail->Clear();
                    if (engine::Transform* again = handRef.Get()) MoveAlongSpline(*again, path);
                });
            });
}

void DragWorldToWorldListHint::StopAnimation() {
    if (engine::ParticleSystem* particles = followingParticles.Get()) particles->Stop();
    // The callbacks capture this, so the chain has to end before the hint is destroyed; the
    // destructor calls this method for that reason.
    tweenAnimation.Kill();
}

}  // namespace Hint
