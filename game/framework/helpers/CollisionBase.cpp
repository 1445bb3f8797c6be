/*
 * Three contact callbacks feed one filter, and detectionType lets only one of them through, so
 * activeCollider holds the latest accepted contact.
 */
#include "game/framework/helpers/CollisionBase.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"

void CollisionBase::TrySetActiveCollider(engine::Collider2D* collider) {
    // A collider that is not selected leaves the previous activeCollider in place; nothing is
    // cleared here, not even on exit.
    if (!checkOnlySelected || std::find(colliders.begin(), colliders.end(), collider) != colliders.end()) {
        activeCollider = collider;
    }
}

void CollisionBase::OnTriggerEnter2D(engine::Collider2D& other) {
    if (detectionType == DetectionType::Entry) TrySetActiveCollider(&other);
}

void CollisionBase::OnTriggerExit2D(engine::Collider2D& other) {
    if (detectionType == DetectionType::Exit) TrySetActiveCollider(&other);
}

void CollisionBase::OnCollisionStay2D(const engine::Collision2D& collision) {
    if (detectionType == DetectionType::Stay) TrySetActiveCollider(collision.collider);
}
