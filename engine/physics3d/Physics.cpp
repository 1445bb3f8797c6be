/*
 * Turns the static Physics calls into work on the Physics3DWorld. Box and sphere queries check
 * their size first, then build a temporary Bullet shape on the stack, and the world fills a vector
 * with the hits or colliders it finds. The narrower variants mostly take that same vector and cut
 * it down: to its front hit, to as many entries as fit the caller's span, or to whether it is
 * empty. No state is kept here; settings, layer rules and ignored pairs are all reached through
 * the world.
 */
#include "engine/physics3d/Physics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics3d/BulletMath.h"
#include "engine/physics3d/Physics3DWorld.h"

namespace engine {
namespace {

// Looked up on each call rather than held in a static, so no reference to a world is kept between
// calls.
Physics3DWorld& World() { return Physics3DWorld::Get(); }

// Infinity and NaN are refused along with zero and negative values, before a Bullet shape is made
// from them. `query` only names the caller in the log.
bool ValidRadius(float radius, const char* query) {
    if (std::isfinite(radius) && radius > 0.0f) return true;
    Log::Error(std::string("Physics::") + query + ": the radius must be positive");
    return false;
}

bool ValidExtents(const Vector3& half, const char* query) {
    if (std::isfinite(half.x) && std::isfinite(half.y) && std::isfinite(half.z) && half.x > 0 && half.y > 0 &&
        half.z > 0) {
        return true;
    }
    Log::Error(std::string("Physics::") + query + ": the half extents must be positive");
    return false;
}

// A refused radius gives an empty list, so callers see it as nothing found, with the log entry as
// the only difference.
std::vector<Collider*> SphereOverlap(const Vector3& position, float radius, LayerMask mask) {
    std::vector<Collider*> found;
    if (!ValidRadius(radius, "OverlapSphere")) return found;
    btSphereShape sphere(radius);
    World().Overlap(sphere, ToBt(position, Quaternion::Identity()), mask, found);
    return found;
}

std::vector<Collider*> BoxOverlap(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                                  LayerMask mask) {
    std::vector<Collider*> found;
    if (!ValidExtents(halfExtents, "OverlapBox")) return found;
    btBoxShape box(ToBt(halfExtents));
    World().Overlap(box, ToBt(center, orientation.Normalized()), mask, found);
    return found;
}

// Relies on the world listing hits nearest first. On a miss `hit` is reset to a default
// RaycastHit, so a caller that reuses the variable does not read the previous query's result.
bool Nearest(const std::vector<RaycastHit>& hits, RaycastHit& hit) {
    hit = hits.empty() ? RaycastHit{} : hits.front();
    return !hits.empty();
}

template <typename T>
int CopyInto(const std::vector<T>& found, std::span<T> results) {
    // Never writes past the span: 5 found with room for 3 writes the first 3 and returns 3. A
    // return equal to the span's size can therefore mean that more were found. Slots beyond the
    // count keep their old contents.
    const std::size_t count = std::min(found.size(), results.size());
    std::copy_n(found.begin(), count, results.begin());
    return static_cast<int>(count);
}

}  // namespace

Vector3 Physics::Gravity() { return World().Gravity(); }
void Physics::SetGravity(const Vector3& gravity) { World().SetGravity(gravity); }
bool Physics::QueriesHitTriggers() { return World().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { World().queriesHitTriggers = hit; }
bool Physics::AutoSimulation() { return World().autoSimulation; }
void Physics::SetAutoSimulation(bool automatic) { World().autoSimulation = automatic; }
bool Physics::AutoSyncTransforms() { return World().autoSyncTransforms; }
void Physics::SetAutoSyncTransforms(bool automatic) { World().autoSyncTransforms = automatic; }

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // SetIgnore reports layers out of range by returning false, and then nothing is refiltered.
    if (!World().Layers().SetIgnore(layerA, layerB, ignore)) {
        Log::Error("Physics::IgnoreLayerCollision: layers must be 0..31, got " + std::to_string(layerA) + " and " +
                   std::to_string(layerB));
        return;
    }
    // The layer matrix alone has changed so far; this has the world apply it to what it already
    // holds.
    World().RefilterAll();
}

// The matrix answers whether two layers collide, the opposite of what is asked here.
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) { return !World().Layers().Collides(layerA, layerB); }

void Physics::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    World().IgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) { return World().IsIgnored(a, b); }

void Physics::Simulate(float seconds) { World().Step(seconds); }
void Physics::SyncTransforms() { World().SyncTransforms(); }

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask) {
    std::vector<RaycastHit> hits;
    World().Raycast(ray, maxDistance, mask, hits);
    return Nearest(hits, hit);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, LayerMask mask) {
    RaycastHit ignored;
    return Raycast(ray, ignored, maxDistance, mask);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask mask) {
    return Raycast(Ray{origin, direction}, hit, maxDistance, mask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask) {
    std::vector<RaycastHit> hits;
    World().Raycast(ray, maxDistance, mask, hits);
    return hits;
}

// The full list is gathered first and then cut, so a short span still receives the nearest hits.
// The same holds for the other NonAlloc queries, whose lists keep their own order.
int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, LayerMask mask) {
    return CopyInto(RaycastAll(ray, maxDistance, mask), results);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, LayerMask mask) {
    return SphereOverlap(position, radius, mask);
}

int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results,
                                   LayerMask mask) {
    return CopyInto(SphereOverlap(position, radius, mask), results);
}

bool Physics::CheckSphere(const Vector3& position, float radius, LayerMask mask) {
    return !SphereOverlap(position, radius, mask).empty();
}

// Unlike the overload above, this builds no list: the world gets the filter and answers yes or no.
// A bad radius counts as no overlap, and `counts` is not called.
bool Physics::CheckSphere(const Vector3& position, float radius, LayerMask mask,
                          const std::function<bool(const Collider&)>& counts) {
    if (!ValidRadius(radius, "OverlapSphere")) return false;
    btSphereShape sphere(radius);
    return World().OverlapsAny(sphere, ToBt(position, Quaternion::Identity()), mask, counts);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, LayerMask mask) {
    return BoxOverlap(center, halfExtents, orientation, mask);
}

bool Physics::CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                       LayerMask mask) {
    return !BoxOverlap(center, halfExtents, orientation, mask).empty();
}

// The other two box casts go through here, so the size check covers them too. For bad extents the
// empty list makes BoxCast return false with a reset hit, and BoxCastNonAlloc return 0.
std::vector<RaycastHit> Physics::BoxCastAll(const Vector3& center, const Vector3& halfExtents,
                                            const Vector3& direction, const Quaternion& orientation,
                                            float maxDistance, LayerMask mask) {
    std::vector<RaycastHit> hits;
    if (!ValidExtents(halfExtents, "BoxCast")) return hits;
    btBoxShape box(ToBt(halfExtents));
    World().Sweep(box, ToBt(center, orientation.Normalized()), direction, maxDistance, mask, hits);
    return hits;
}

bool Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                      const Quaternion& orientation, float maxDistance, LayerMask mask) {
    return Nearest(BoxCastAll(center, halfExtents, direction, orientation, maxDistance, mask), hit);
}

int Physics::BoxCastNonAlloc(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                             std::span<RaycastHit> results, const Quaternion& orientation, float maxDistance,
                             LayerMask mask) {
    return CopyInto(BoxCastAll(center, halfExtents, direction, orientation, maxDistance, mask), results);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, LayerMask mask) {
    // Reset before the radius check, because that early return never reaches Nearest and would
    // otherwise leave the caller's old hit in place.
    hit = RaycastHit{};
    if (!ValidRadius(radius, "SphereCast")) return false;
    btSphereShape sphere(radius);
    std::vector<RaycastHit> hits;
    World().Sweep(sphere, ToBt(origin, Quaternion::Identity()), direction, maxDistance, mask, hits);
    return Nearest(hits, hit);
}

}  // namespace engine
