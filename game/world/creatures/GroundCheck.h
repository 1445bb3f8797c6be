// GroundCheck: whether a creature stands on something, asked once a physics step: a
// sphere at its feet meets a solid collider that is not its own. A creature whose body
// physics does not move (kinematic) and that has not moved since the last question keeps
// that answer: what it steers (the pushes and the drag a simulated body takes) does not
// act on such a body, and the answer is asked again before the body is simulated.
//
//   isGrounded = groundCheck.Grounded(GetGameObject(), rb, feet, radius, mask);
#pragma once

#include <cstdint>
#include <limits>

#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

class GroundCheck {
public:
    bool Grounded(const engine::GameObject& self, const engine::Rigidbody* body, const engine::Vector3& centre,
                  float radius, std::uint32_t mask);

private:
    static constexpr std::uint64_t NEVER = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t askedAt_ = NEVER;  // the creature's transform version at the last question
    bool grounded_ = false;
};
