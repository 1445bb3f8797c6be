// Mesh, MeshFilter and MeshRenderer: a small triangle mesh given by vertices, texture
// coordinates and triangles (three vertex indices each), held by a MeshFilter and drawn
// by a MeshRenderer as flat triangles in its colour (placeholder looks carry no pictures,
// so the texture coordinates are kept for whoever reads them, not drawn).
//
//   auto mesh = std::make_shared<Mesh>();
//   mesh->vertices = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
//   mesh->triangles = {0, 1, 2, 2, 3, 0};
//   mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
//   mesh->RecalculateBounds(); mesh->RecalculateNormals(); mesh->RecalculateTangents();
//   go->AddComponent<MeshFilter>()->mesh = mesh;
//   go->AddComponent<MeshRenderer>()->color = Color::Blue();
//
// Vertices are in the object's local units; a triangle naming a vertex that does not exist
// is skipped when drawn.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/Renderer.h"

namespace engine {

class Mesh {
public:
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    std::vector<Vector3> normals;
    std::vector<Vector4> tangents;

    const Bounds& GetBounds() const { return bounds_; }
    // The box around every vertex.
    void RecalculateBounds();
    // Each vertex's normal: the normalised sum of its triangles' face normals.
    void RecalculateNormals();
    // Each vertex's tangent along its texture's u direction, w = handedness (needs normals
    // and texture coordinates for every vertex; otherwise the tangents are cleared).
    void RecalculateTangents();
    // The number of whole triangles whose indices all name vertices.
    int ValidTriangleCount() const;

private:
    bool Valid(std::size_t first) const;
    Bounds bounds_;
};

class MeshFilter : public Behaviour {
public:
    std::shared_ptr<Mesh> mesh;
};

class MeshRenderer : public Renderer {
public:
    Color color = Color::White();

    Bounds GetBounds() const override;

protected:
    void Collect(RenderQueue& queue) override;

private:
    const Mesh* MeshOf() const;
};

}  // namespace engine
