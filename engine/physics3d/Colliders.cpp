// The shapes of the 3D collider family; Collider.cpp holds what they share.
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/BulletMath.h"
#include "engine/physics3d/CapsuleCollider.h"
#include "engine/physics3d/MeshCollider.h"
#include "engine/physics3d/SphereCollider.h"

namespace engine {
namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Shapes thinner than this (a transform scaled to nothing) are left out without a word.
constexpr float MIN_SIZE = 1e-4f;

void Refuse(const Collider& collider, const std::string& why) {
    Log::Error("3D collider of '" + collider.GetGameObject().Name() + "': " + why + "; the shape is left out");
}

// A triangle mesh shape that owns its triangles; the holder base comes first so the
// triangles exist before the shape indexes them and outlive it.
struct TriangleStore {
    std::unique_ptr<btTriangleMesh> triangles = std::make_unique<btTriangleMesh>();
};

class OwnedMeshShape : private TriangleStore, public btBvhTriangleMeshShape {
public:
    // Bullet builds its bounding volume tree inside this constructor, so the mesh must already
    // hold all its triangles. The pointer is read from the base, since the `mesh` parameter is
    // null once moved from.
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : TriangleStore{std::move(mesh)}, btBvhTriangleMeshShape(TriangleStore::triangles.get(), true) {}
};

}  // namespace

void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale, bool) const {
    if (!Finite(size_) || size_.x <= 0 || size_.y <= 0 || size_.z <= 0) {
        Refuse(*this, "a box needs three positive sides");
        return nullptr;
    }
    // Bullet takes half extents. Abs keeps a mirrored transform from giving a negative side: size
    // (2, 1, 1) at scale (-3, 1, 1) gives half extents (3, 0.5, 0.5).
    const Vector3 half = Vector3::Scale(size_, Abs(scale)) * 0.5f;
    if (half.x < MIN_SIZE || half.y < MIN_SIZE || half.z < MIN_SIZE) return nullptr;
    return std::make_unique<btBoxShape>(ToBt(half));
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale, bool) const {
    if (!std::isfinite(radius_) || radius_ <= 0) {
        Refuse(*this, "a sphere needs a positive radius");
        return nullptr;
    }
    const Vector3 s = Abs(scale);
    // A sphere cannot stretch into an ellipsoid, so the largest axis scale wins: radius 0.5 at
    // scale (1, -3, 2) becomes 1.5.
    const float radius = radius_ * std::fmax(s.x, std::fmax(s.y, s.z));
    if (radius < MIN_SIZE) return nullptr;
    return std::make_unique<btSphereShape>(radius);
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // CreateShape uses the axis as an index into the scale, so a bad one is turned away before it
    // is stored and the old direction stays.
    if (axis < 0 || axis > 2) {
        Log::Error("CapsuleCollider of '" + GetGameObject().Name() + "': direction must be 0, 1 or 2, got " +
                   std::to_string(axis));
        return;
    }
    direction_ = axis;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale, bool) const {
    if (!std::isfinite(radius_) || !std::isfinite(height_) || radius_ <= 0 || height_ < 0) {
        Refuse(*this, "a capsule needs a positive radius and a height of at least zero");
        return nullptr;
    }
    const Vector3 s = Abs(scale);
    const float along = s[direction_];
    // The two axes other than direction_, wrapping past z: for 1 they are 2 and 0. With radius
    // 0.5, height 2, direction 1 and scale (2, 3, 1), along is 3 and across is 2, so the radius
    // becomes 1 and the straight part 3 * 2 - 2 * 1 = 4.
    const float across = std::fmax(s[(direction_ + 1) % 3], s[(direction_ + 2) % 3]);
    const float radius = radius_ * across;
    // Bullet's height is the straight part between the two half spheres.
    const float straight = std::fmax(0.0f, height_ * along - 2.0f * radius);
    if (radius < MIN_SIZE) return nullptr;
    // With no straight part left, only the two half spheres remain. Radius 0.5 and height 1 at
    // scale 1 already end up here.
    if (straight < MIN_SIZE) return std::make_unique<btSphereShape>(radius);
    switch (direction_) {
        case 0: return std::make_unique<btCapsuleShapeX>(radius, straight);
        case 2: return std::make_unique<btCapsuleShapeZ>(radius, straight);
        // Bullet's plain capsule stands along y, which is direction 1.
        default: return std::make_unique<btCapsuleShape>(radius, straight);
    }
}

// Both lists are replaced before the single rebuild, so no shape is made from new vertices and old
// indices. The indices are checked in CreateShape, not here.
void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    convex_ = convex;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vector3& scale, bool onDynamicBody) const {
    if (vertices_.empty()) return nullptr;  // no mesh given yet
    // Each vertex is checked, even one that no triangle uses.
    for (const Vector3& v : vertices_) {
        if (!Finite(v)) {
            Refuse(*this, "a mesh vertex is not a finite number");
            return nullptr;
        }
    }
    // A local copy, so the fallback to a hull leaves the Convex() setting alone. A later build
    // that is not for a dynamic body makes the hollow mesh again.
    bool convex = convex_;
    if (!convex && onDynamicBody) {
        Log::Warning("MeshCollider of '" + GetGameObject().Name() +
                     "': a dynamic body cannot carry a hollow mesh; its convex hull is used");
        convex = true;
    }
    if (convex) {
        if (vertices_.size() < 3) {
            Refuse(*this, "a convex mesh needs at least three vertices");
            return nullptr;
        }
        auto hull = std::make_unique<btConvexHullShape>();
        // The signed scale is baked into the points, so a negative scale mirrors the hull, where
        // the other shapes drop the sign. Passing false puts off the bounding box update, which
        // then runs once after the last point instead of once per point.
        for (const Vector3& v : vertices_) hull->addPoint(ToBt(Vector3::Scale(v, scale)), false);
        hull->recalcLocalAabb();
        // The hull's skin sits outside its points; keep it thin so the shape is what was given.
        hull->setMargin(0.005f);
        return hull;
    }
    // An empty index list ends here as well, so a mesh set without indices gives a shape only as a
    // hull.
    if (indices_.size() < 3 || indices_.size() % 3 != 0) {
        Refuse(*this, "a triangle mesh needs three indices per triangle");
        return nullptr;
    }
    auto mesh = std::make_unique<btTriangleMesh>();
    for (std::size_t i = 0; i < indices_.size(); i += 3) {
        const std::uint32_t a = indices_[i];
        const std::uint32_t b = indices_[i + 1];
        const std::uint32_t c = indices_[i + 2];
        // Checked before the vertices are read. One bad index drops the whole mesh, not just its
        // triangle: with 4 vertices, index 3 is the last that passes.
        if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) {
            Refuse(*this, "a triangle index is past the last vertex");
            return nullptr;
        }
        mesh->addTriangle(ToBt(Vector3::Scale(vertices_[a], scale)), ToBt(Vector3::Scale(vertices_[b], scale)),
                          ToBt(Vector3::Scale(vertices_[c], scale)));
    }
    return std::make_unique<OwnedMeshShape>(std::move(mesh));
}

}  // namespace engine
