/*
 * Turns each static call into a call on the one 2D world and offers overlap and ray queries in
 * three forms: all results, the first one, or a copy into the caller's buffer. Box, circle and
 * capsule queries share a path in which a lambda describes the shape to a Shape2DBuilder and the
 * world tests what comes out. The world has already filtered and sorted what it returns, so taking
 * the front element or a leading part keeps the order. Settings live in the world, not here.
 */
#include "engine/physics2d/Physics2D.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics2d/Physics2DWorld.h"

namespace engine {
namespace {

Physics2DWorld& World() { return Physics2DWorld::Get(); }

// Copies the leading results that fit and returns how many were written. With 5 found and room for
// 3 it writes 3; an empty span gives 0. Elements past the returned count keep their old contents,
// so callers must not read beyond it.
template <typename T>
int CopyInto(const std::vector<T>& found, std::span<T> results) {
    const std::size_t count = std::min(found.size(), results.size());
    std::copy_n(found.begin(), count, results.begin());
    return static_cast<int>(count);
}

Collider2D* First(const std::vector<Collider2D*>& found) { return found.empty() ? nullptr : found.front(); }

// The world runs describe before OverlapShapes returns, so the lambdas below can capture their
// arguments by reference.
std::vector<Collider2D*> Shapes(const std::function<void(Shape2DBuilder&)>& describe, LayerMask mask) {
    std::vector<Collider2D*> found;
    World().OverlapShapes(describe, mask, found);
    return found;
}

std::vector<Collider2D*> Box(const Vector2& point, const Vector2& size, float angle, LayerMask mask) {
    return Shapes([&](Shape2DBuilder& b) { b.AddBox(point, size, angle); }, mask);
}

std::vector<Collider2D*> Circle(const Vector2& point, float radius, LayerMask mask) {
    return Shapes([&](Shape2DBuilder& b) { b.AddCircle(point, radius); }, mask);
}

std::vector<Collider2D*> Capsule(const Vector2& point, const Vector2& size, CapsuleDirection2D direction,
                                 float angle, LayerMask mask) {
    return Shapes([&](Shape2DBuilder& b) { b.AddCapsule(point, size, direction, angle); }, mask);
}

}  // namespace

Vector2 Physics2D::Gravity() { return World().Gravity(); }
// Goes through a method, unlike the plain flags below, because the world must also wake its
// bodies.
void Physics2D::SetGravity(const Vector2& gravity) { World().SetGravity(gravity); }
bool Physics2D::QueriesHitTriggers() { return World().queriesHitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool hit) { World().queriesHitTriggers = hit; }
bool Physics2D::QueriesStartInColliders() { return World().queriesStartInColliders; }
void Physics2D::SetQueriesStartInColliders(bool start) { World().queriesStartInColliders = start; }
bool Physics2D::AutoSimulation() { return World().autoSimulation; }
void Physics2D::SetAutoSimulation(bool automatic) { World().autoSimulation = automatic; }
bool Physics2D::AutoSyncTransforms() { return World().autoSyncTransforms; }
void Physics2D::SetAutoSyncTransforms(bool automatic) { World().autoSyncTransforms = automatic; }

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!World().Layers().SetIgnore(layerA, layerB, ignore)) {
        Log::Error("Physics2D::IgnoreLayerCollision: layers must be 0..31, got " + std::to_string(layerA) + " and " +
                   std::to_string(layerB));
    }
}

// The matrix stores which layers meet, hence the negation. A layer outside 0..31 is read as layer
// 0, so asking about 40 and 3 answers for 0 and 3, whereas the setter refuses such a layer and
// logs it.
bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) { return !World().Layers().Collides(layerA, layerB); }

// Pairs are kept in a set, so ignoring the same pair twice is undone by one call with ignore
// false.
void Physics2D::IgnoreCollision(const Collider2D& a, const Collider2D& b, bool ignore) {
    World().IgnoreCollision(a, b, ignore);
}

bool Physics2D::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) { return World().IsIgnored(a, b); }

// Steps whatever AutoSimulation says. A time that is zero, negative or not finite does nothing.
void Physics2D::Simulate(float seconds) { World().Step(seconds); }
// Works with AutoSyncTransforms off too; that flag governs the sync before queries, not this one
// or the one that opens a step.
void Physics2D::SyncTransforms() { World().SyncTransforms(); }

std::vector<Collider2D*> Physics2D::OverlapPointAll(const Vector2& point, LayerMask mask) {
    std::vector<Collider2D*> found;
    World().OverlapPoint(point, mask, found);
    return found;
}

Collider2D* Physics2D::OverlapPoint(const Vector2& point, LayerMask mask) { return First(OverlapPointAll(point, mask)); }

// Every match is gathered and sorted before the copy, so a short buffer holds the frontmost
// colliders and not an arbitrary few.
int Physics2D::OverlapPointNonAlloc(const Vector2& point, std::span<Collider2D*> results, LayerMask mask) {
    return CopyInto(OverlapPointAll(point, mask), results);
}

std::vector<Collider2D*> Physics2D::OverlapCollider(const Collider2D& collider, LayerMask mask) {
    std::vector<Collider2D*> found;
    World().OverlapCollider(collider, mask, found);
    return found;
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(const Vector2& point, const Vector2& size, float angle,
                                                  LayerMask mask) {
    return Box(point, size, angle, mask);
}

Collider2D* Physics2D::OverlapBox(const Vector2& point, const Vector2& size, float angle, LayerMask mask) {
    return First(Box(point, size, angle, mask));
}

int Physics2D::OverlapBoxNonAlloc(const Vector2& point, const Vector2& size, float angle,
                                  std::span<Collider2D*> results, LayerMask mask) {
    return CopyInto(Box(point, size, angle, mask), results);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(const Vector2& point, float radius, LayerMask mask) {
    return Circle(point, radius, mask);
}

Collider2D* Physics2D::OverlapCircle(const Vector2& point, float radius, LayerMask mask) {
    return First(Circle(point, radius, mask));
}

int Physics2D::OverlapCircleNonAlloc(const Vector2& point, float radius, std::span<Collider2D*> results,
                                     LayerMask mask) {
    return CopyInto(Circle(point, radius, mask), results);
}

std::vector<Collider2D*> Physics2D::OverlapCapsuleAll(const Vector2& point, const Vector2& size,
                                                      CapsuleDirection2D direction, float angle, LayerMask mask) {
    return Capsule(point, size, direction, angle, mask);
}

Collider2D* Physics2D::OverlapCapsule(const Vector2& point, const Vector2& size, CapsuleDirection2D direction,
                                      float angle, LayerMask mask) {
    return First(Capsule(point, size, direction, angle, mask));
}

int Physics2D::OverlapCapsuleNonAlloc(const Vector2& point, const Vector2& size, CapsuleDirection2D direction,
                                      float angle, std::span<Collider2D*> results, LayerMask mask) {
    return CopyInto(Capsule(point, size, direction, angle, mask), results);
}

RaycastHit2D Physics2D::Raycast(const Vector2& origin, const Vector2& direction, float distance, LayerMask mask) {
    std::vector<RaycastHit2D> hits;
    World().Raycast(origin, direction, distance, mask, hits);
    // Hits are sorted by distance, so the front one is the nearest. A miss or a refused direction
    // gives a default hit.
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(const Vector2& origin, const Vector2& direction, float distance,
                                                LayerMask mask) {
    std::vector<RaycastHit2D> hits;
    World().Raycast(origin, direction, distance, mask, hits);
    return hits;
}

// The buffer stands before distance, unlike in RaycastAll, so that distance and mask can keep
// their default values.
int Physics2D::RaycastNonAlloc(const Vector2& origin, const Vector2& direction, std::span<RaycastHit2D> results,
                               float distance, LayerMask mask) {
    return CopyInto(RaycastAll(origin, direction, distance, mask), results);
}

}  // namespace engine
