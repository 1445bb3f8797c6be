// Physics2D: settings and queries of the 2D physics world.
//
//   Physics2D::SetGravity({0, -9.81f});
//   Physics2D::IgnoreLayerCollision(8, 9);
//   std::vector<Collider2D*> under = Physics2D::OverlapPointAll(fingerWorld);
//   Collider2D* buffer[20];
//   int n = Physics2D::OverlapBoxNonAlloc(center, {0.5f, 0.5f}, 0.0f, buffer);
//   if (RaycastHit2D hit = Physics2D::Raycast(origin, Vector2::Down(), 10.0f, groundMask)) {...}
//
// Order of overlap results: by world z of the collider's transform, smallest first (the one
// nearest a camera looking down +z), then by creation order of the colliders. The same scene
// gives the same order on every run. A NonAlloc query fills the caller's buffer in that order,
// stops when it is full and returns how many it wrote.
// Ray casts list hits by distance, then creation order, at most one hit per collider.
// Masks: bit n for layer n; by default every layer but layer 2 ("ignore raycast").
// Queries see colliders at their transforms' current places (the world syncs first), skip
// triggers when QueriesHitTriggers is off, and never see disabled colliders or bodies that
// are not simulated.
#pragma once

#include <span>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/physics2d/LayerCollisionMatrix.h"
#include "engine/physics2d/RaycastHit2D.h"
#include "engine/physics2d/Shape2DBuilder.h"

namespace engine {

class Collider2D;

class Physics2D {
public:
    static constexpr LayerMask ALL_LAYERS = layers::ALL_LAYERS;
    static constexpr LayerMask DEFAULT_RAYCAST_LAYERS = layers::DEFAULT_RAYCAST_LAYERS;

    // --- settings (reset with each engine lifetime) ---
    static Vector2 Gravity();
    static void SetGravity(const Vector2& gravity);
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    static bool QueriesStartInColliders();
    static void SetQueriesStartInColliders(bool start);
    // Off: the world only steps through Simulate.
    static bool AutoSimulation();
    static void SetAutoSimulation(bool automatic);
    static bool AutoSyncTransforms();
    static void SetAutoSyncTransforms(bool automatic);

    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Until either collider leaves the world.
    static void IgnoreCollision(const Collider2D& a, const Collider2D& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b);

    // One step of `seconds`, callbacks included (the engine's fixed steps call it too).
    static void Simulate(float seconds);
    // Pushes moved transforms into the world now.
    static void SyncTransforms();

    // --- point ---
    static std::vector<Collider2D*> OverlapPointAll(const Vector2& point, LayerMask mask = DEFAULT_RAYCAST_LAYERS);
    static Collider2D* OverlapPoint(const Vector2& point, LayerMask mask = DEFAULT_RAYCAST_LAYERS);
    static int OverlapPointNonAlloc(const Vector2& point, std::span<Collider2D*> results,
                                    LayerMask mask = DEFAULT_RAYCAST_LAYERS);

    // --- another collider: every collider overlapping it now (it is left out itself) ---
    static std::vector<Collider2D*> OverlapCollider(const Collider2D& collider, LayerMask mask = ALL_LAYERS);

    // --- box (size: full width and height; angle: degrees) ---
    static std::vector<Collider2D*> OverlapBoxAll(const Vector2& point, const Vector2& size, float angle,
                                                  LayerMask mask = DEFAULT_RAYCAST_LAYERS);
    static Collider2D* OverlapBox(const Vector2& point, const Vector2& size, float angle,
                                  LayerMask mask = DEFAULT_RAYCAST_LAYERS);
    static int OverlapBoxNonAlloc(const Vector2& point, const Vector2& size, float angle,
                                  std::span<Collider2D*> results, LayerMask mask = DEFAULT_RAYCAST_LAYERS);

    // --- circle ---
    static std::vector<Collider2D*> OverlapCircleAll(const Vector2& point, float radius,
                                                     LayerMask mask = DEFAULT_RAYCAST_LAYERS);
    static Collider2D* OverlapCircle(const Vector2& point, float radius, LayerMask mask = DEFAULT_RAYCAST_LAYERS);
    static int OverlapCircleNonAlloc(const Vector2& point, float radius, std::span<Collider2D*> results,
                                     LayerMask mask = DEFAULT_RAYCAST_LAYERS);

    // --- capsule ---
    static std::vector<Collider2D*> OverlapCapsuleAll(const Vector2& point, const Vector2& size,
                                                      CapsuleDirection2D direction, float angle,
                                                      LayerMask mask = DEFAULT_RAYCAST_LAYERS);
    static Collider2D* OverlapCapsule(const Vector2& point, const Vector2& size, CapsuleDirection2D direction,
                                      float angle, LayerMask mask = DEFAULT_RAYCAST_LAYERS);
    static int OverlapCapsuleNonAlloc(const Vector2& point, const Vector2& size, CapsuleDirection2D direction,
                                      float angle, std::span<Collider2D*> results,
                                      LayerMask mask = DEFAULT_RAYCAST_LAYERS);

    // --- rays (distance: along the unit direction; infinity reaches 100 km) ---
    static RaycastHit2D Raycast(const Vector2& origin, const Vector2& direction,
                                float distance = Mathf::Infinity, LayerMask mask = DEFAULT_RAYCAST_LAYERS);
    static std::vector<RaycastHit2D> RaycastAll(const Vector2& origin, const Vector2& direction,
                                                float distance = Mathf::Infinity,
                                                LayerMask mask = DEFAULT_RAYCAST_LAYERS);
    static int RaycastNonAlloc(const Vector2& origin, const Vector2& direction, std::span<RaycastHit2D> results,
                               float distance = Mathf::Infinity, LayerMask mask = DEFAULT_RAYCAST_LAYERS);
};

}  // namespace engine
