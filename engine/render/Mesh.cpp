/*
 * Derives bounds, normals and tangents from a mesh's vertex and index lists, and turns the mesh
 * into flat quads for the render queue. The Recalculate methods are independent passes that
 * overwrite their results and do not run by themselves, so call them again after editing vertices
 * or triangles; tangents read the normals, so normals come first. Drawing and world bounds read
 * the vertices directly and need none of these passes.
 */
#include "engine/render/Mesh.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

// The caller must make sure that first + 2 is within triangles; only the vertex indices found
// there are checked.
bool Mesh::Valid(std::size_t first) const {
    for (std::size_t k = 0; k < 3; ++k) {
        const int index = triangles[first + k];
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) return false;
    }
    return true;
}

int Mesh::ValidTriangleCount() const {
    int count = 0;
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) count += Valid(t) ? 1 : 0;
    return count;
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from the first vertex rather than an empty box keeps the origin out of the result
    // when the mesh lies away from it.
    bounds_ = Bounds(vertices[0], Vector3::Zero());
    for (const Vector3& v : vertices) bounds_.Encapsulate(v);
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3::Zero());
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        if (!Valid(t)) continue;
        const Vector3& a = vertices[triangles[t]];
        const Vector3& b = vertices[triangles[t + 1]];
        const Vector3& c = vertices[triangles[t + 2]];
        // The cross product is left unnormalised: its length is twice the triangle's area, so
        // large triangles weigh more in a shared vertex's normal. For corners (0,0,0), (0,1,0),
        // (1,1,0) it is (0,0,-1).
        const Vector3 face = Vector3::Cross(b - a, c - a);
        for (std::size_t k = 0; k < 3; ++k) normals[triangles[t + k]] = normals[triangles[t + k]] + face;
    }
    for (Vector3& n : normals) n = n.Magnitude() > 1e-12f ? n.Normalized() : Vector3::Zero();
}

void Mesh::RecalculateTangents() {
    tangents.clear();
    if (uv.size() != vertices.size() || normals.size() != vertices.size()) return;
    std::vector<Vector3> tan(vertices.size(), Vector3::Zero());
    std::vector<Vector3> bitan(vertices.size(), Vector3::Zero());
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        if (!Valid(t)) continue;
        const int i0 = triangles[t], i1 = triangles[t + 1], i2 = triangles[t + 2];
        const Vector3 e1 = vertices[i1] - vertices[i0];
        const Vector3 e2 = vertices[i2] - vertices[i0];
        const Vector2 d1 = uv[i1] - uv[i0];
        const Vector2 d2 = uv[i2] - uv[i0];
        const float det = d1.x * d2.y - d2.x * d1.y;
        // Texture coordinates that fall on one line or point give no u direction, and dividing by
        // their determinant would blow up.
        if (std::fabs(det) < 1e-12f) continue;
        const float r = 1.0f / det;
        const Vector3 sdir = (e1 * d2.y - e2 * d1.y) * r;
        const Vector3 tdir = (e2 * d1.x - e1 * d2.x) * r;
        for (int i : {i0, i1, i2}) {
            tan[i] = tan[i] + sdir;
            bitan[i] = bitan[i] + tdir;
        }
    }
    tangents.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vector3& n = normals[i];
        Vector3 along = tan[i] - n * Vector3::Dot(n, tan[i]);  // Gram-Schmidt against the normal
        along = along.Magnitude() > 1e-12f ? along.Normalized() : Vector3::Zero();
        // With normal (0,0,-1), u along +x and v along +y, the cross product is (0,-1,0), its dot
        // with the bitangent is -1, and w becomes -1. A vertex without usable triangles gets a
        // zero tangent and w = 1.
        const float w = Vector3::Dot(Vector3::Cross(n, tan[i]), bitan[i]) < 0.0f ? -1.0f : 1.0f;
        tangents[i] = Vector4(along.x, along.y, along.z, w);
    }
}

const Mesh* MeshRenderer::MeshOf() const {
    const auto* filter = GetComponent<MeshFilter>();
    return filter != nullptr ? filter->mesh.get() : nullptr;
}

Bounds MeshRenderer::GetBounds() const {
    const Mesh* mesh = MeshOf();
    const Transform& transform = GetTransform();
    if (mesh == nullptr || mesh->vertices.empty()) return Bounds(transform.Position(), Vector3::Zero());
    Bounds bounds(transform.TransformPoint(mesh->vertices[0]), Vector3::Zero());
    // Each vertex is transformed, so the box stays tight under rotation and does not depend on
    // RecalculateBounds having been called.
    for (const Vector3& v : mesh->vertices) bounds.Encapsulate(transform.TransformPoint(v));
    return bounds;
}

void MeshRenderer::Collect(RenderQueue& queue) {
    const Mesh* mesh = MeshOf();
    if (mesh == nullptr || color.a <= 0.0f) return;
    const auto& v = mesh->vertices;
    const auto& tris = mesh->triangles;
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
        const int a = tris[t], b = tris[t + 1], c = tris[t + 2];
        const auto n = static_cast<int>(v.size());
        // One bad index drops that triangle alone; the rest of the mesh is still drawn.
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        DrawItem item = BaseItem();
        item.kind = DrawKind::Quad;
        item.color = color;
        ApplyMaterial(item);
        // A triangle is a quadrilateral with its last corner doubled.
        item.corners[0] = {v[a].x, v[a].y};
        item.corners[1] = {v[b].x, v[b].y};
        item.corners[2] = {v[c].x, v[c].y};
        item.corners[3] = item.corners[2];
        queue.Add(std::move(item));
    }
}

}  // namespace engine
