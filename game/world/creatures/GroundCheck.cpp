/*
 * Reuses the stored answer while a kinematic body's transform version is unchanged; otherwise runs
 * a sphere query and stores the answer with that version.
 */
#include "game/world/creatures/GroundCheck.h"

#include "engine/core/GameObject.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/Rigidbody.h"

bool GroundCheck::Grounded(const engine::GameObject& self, const engine::Rigidbody* body, const engine::Vector3& centre,
                           float radius, std::uint32_t mask) {
    const std::uint64_t version = self.GetTransform().Version();
    if (body != nullptr && body->IsKinematic() && version == askedAt_) return grounded_;
    grounded_ = engine::Physics::CheckSphere(centre, radius, mask, [&self](const engine::Collider& hit) {
        // Triggers and colliders on the creature's own object do not count as ground.
        return !hit.IsTrigger() && &hit.GetGameObject() != &self;
    });
    askedAt_ = version;
    return grounded_;
}
