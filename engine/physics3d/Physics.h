// Physics: settings and queries of the 3D physics world.
//
//   Physics::SetGravity({0, -9.81f, 0});
//   RaycastHit hit;
//   if (Physics::Raycast(Ray{origin, direction}, hit, 100.0f)) Pick(hit.collider);
//   RaycastHit hits[10];
//   int n = Physics::RaycastNonAlloc(ray, hits);                  // nearest first
//   bool grounded = Physics::CheckSphere(feet, 0.3f, groundMask);
//   int cut = Physics::BoxCastNonAlloc(tip, {0.5f, 0.5f, 0.5f}, Vector3::Forward(), hits);
//   Physics::IgnoreCollision(*a, *b);
//
// Ray and shape casts list hits nearest first (ties by creation order), one per collider;
// a ray that starts inside a shape does not hit that shape. Overlaps list colliders in
// creation order. Masks: bit n for layer n; casts skip layer 2 ("ignore raycast") unless
// told, overlaps take every layer. Queries see colliders at their transforms' current
// places (the world syncs first) and skip triggers when QueriesHitTriggers is off.
// A maximum distance of infinity reaches 100 km.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/LayerCollisionMatrix.h"
#include "engine/physics3d/Ray.h"
#include "engine/physics3d/RaycastHit.h"

namespace engine {

class Collider;

class Physics {
public:
    static constexpr LayerMask ALL_LAYERS = layers::ALL_LAYERS;
    static constexpr LayerMask DEFAULT_RAYCAST_LAYERS = layers::DEFAULT_RAYCAST_LAYERS;

    // --- settings (reset with each engine lifetime) ---
    static Vector3 Gravity();
    static void SetGravity(const Vector3& gravity);
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    // Off: the world only steps through Simulate.
    static bool AutoSimulation();
    static void SetAutoSimulation(bool automatic);
    static bool AutoSyncTransforms();
    static void SetAutoSyncTransforms(bool automatic);

    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Until either collider leaves the world.
    static void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);

    // One step of `seconds`, callbacks included (the engine's fixed steps call it too).
    static void Simulate(float seconds);
    static void SyncTransforms();

    // --- rays ---
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        LayerMask mask = DEFAULT_RAYCAST_LAYERS);
    static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity, LayerMask mask = DEFAULT_RAYCAST_LAYERS);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, LayerMask mask = DEFAULT_RAYCAST_LAYERS);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                              LayerMask mask = DEFAULT_RAYCAST_LAYERS);
    // The nearest hits, as many as fit; returns how many were written.
    static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance = Mathf::Infinity,
                               LayerMask mask = DEFAULT_RAYCAST_LAYERS);

    // --- overlaps ---
    static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, LayerMask mask = ALL_LAYERS);
    static int OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results,
                                     LayerMask mask = ALL_LAYERS);
    static bool CheckSphere(const Vector3& position, float radius, LayerMask mask = DEFAULT_RAYCAST_LAYERS);
    // Whether the sphere overlaps a collider that `counts` accepts: a probe that must not
    // see its own body's colliders, say. Colliders it refuses cost no contact test.
    static bool CheckSphere(const Vector3& position, float radius, LayerMask mask,
                            const std::function<bool(const Collider&)>& counts);
    static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                             const Quaternion& orientation = Quaternion::Identity(),
                                             LayerMask mask = ALL_LAYERS);
    static bool CheckBox(const Vector3& center, const Vector3& halfExtents,
                         const Quaternion& orientation = Quaternion::Identity(), LayerMask mask = DEFAULT_RAYCAST_LAYERS);

    // --- shape casts: the shape swept from its start along the direction ---
    // Colliders the shape overlaps where it starts are hit at distance 0, with the normal
    // against the sweep and no point.
    static std::vector<RaycastHit> BoxCastAll(const Vector3& center, const Vector3& halfExtents,
                                              const Vector3& direction,
                                              const Quaternion& orientation = Quaternion::Identity(),
                                              float maxDistance = Mathf::Infinity,
                                              LayerMask mask = DEFAULT_RAYCAST_LAYERS);
    // The nearest hits, as many as fit; returns how many were written.
    static int BoxCastNonAlloc(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                               std::span<RaycastHit> results, const Quaternion& orientation = Quaternion::Identity(),
                               float maxDistance = Mathf::Infinity, LayerMask mask = DEFAULT_RAYCAST_LAYERS);
    static bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                        const Quaternion& orientation = Quaternion::Identity(), float maxDistance = Mathf::Infinity,
                        LayerMask mask = DEFAULT_RAYCAST_LAYERS);
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = Mathf::Infinity, LayerMask mask = DEFAULT_RAYCAST_LAYERS);
};

}  // namespace engine
