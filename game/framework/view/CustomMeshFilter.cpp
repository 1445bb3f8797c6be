/*
 * Each Build copies the arrays into a newly allocated mesh, so later changes to them show only
 * after another Build; bounds, normals and tangents come last because they are computed from the
 * copied data.
 */
#include "game/framework/view/CustomMeshFilter.h"

#include <memory>

#include "engine/render/Mesh.h"

void CustomMeshFilter::Build() {
    if (meshFilter == nullptr) return;
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->vertices.assign(verts.begin(), verts.end());
    mesh->triangles.assign(tris.begin(), tris.end());
    mesh->uv.assign(uvs.begin(), uvs.end());
    meshFilter->mesh = mesh;
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
    mesh->RecalculateTangents();
}
