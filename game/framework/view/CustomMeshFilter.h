// CustomMeshFilter: builds its object's mesh from four vertices, four texture coordinates and
// two triangles set with the scene (a free-form quad), when the object starts.
//
//   shape->meshFilter = go->AddComponent<engine::MeshFilter>();
//   shape->verts = {{{0, 0, 0}, {0, 1, 0}, {2, 1, 0}, {1, 0, 0}}};
//   shape->tris = {0, 1, 2, 2, 3, 0};
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class MeshFilter;
}

class CustomMeshFilter : public engine::Behaviour {
public:
    engine::MeshFilter* meshFilter = nullptr;
    std::array<engine::Vector3, 4> verts{};
    std::array<engine::Vector2, 4> uvs{};
    std::array<int, 6> tris{};

    // A new mesh from the three arrays, with its bounds, normals and tangents, on meshFilter.
    void Build();
    void Start() override { Build(); }
};
