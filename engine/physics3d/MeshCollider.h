// MeshCollider: a shape from vertices, either their convex hull or the triangle mesh itself.
//
//   auto* mesh = go->AddComponent<MeshCollider>();
//   mesh->SetMesh(vertices, indices);       // three indices per triangle
//   mesh->SetConvex(true);                  // the hull of the vertices
//
// A triangle mesh (convex off) is hollow and only fits static colliders and kinematic
// bodies; on a dynamic body the hull is used instead, with a warning. A convex hull needs
// no indices.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics3d/Collider.h"

namespace engine {

class MeshCollider : public Collider {
public:
    const std::vector<Vector3>& Vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& Indices() const { return indices_; }
    void SetMesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices = {});
    bool Convex() const { return convex_; }
    void SetConvex(bool convex);

protected:
    friend class GameObject;
    MeshCollider() = default;
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, bool onDynamicBody) const override;

private:
    std::vector<Vector3> vertices_;
    std::vector<std::uint32_t> indices_;
    bool convex_ = false;
};

}  // namespace engine
