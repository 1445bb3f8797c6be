#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "tests/engine/render/RenderFixture.h"

namespace render_test {
namespace {

using MeshTest = RenderTest;

// A quad two units wide and one high, facing the camera (wound clockwise seen from -z).
std::shared_ptr<Mesh> Quad() {
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{0, 0, 0}, {0, 1, 0}, {2, 1, 0}, {2, 0, 0}};
    mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh->triangles = {0, 1, 2, 2, 3, 0};
    return mesh;
}

TEST_F(MeshTest, BoundsNormalsAndTangentsFollowTheVertices) {
    auto mesh = Quad();
    mesh->RecalculateBounds();
    EXPECT_EQ(mesh->GetBounds().center, Vector3(1, 0.5f, 0));
    EXPECT_EQ(mesh->GetBounds().Size(), Vector3(2, 1, 0));
    mesh->RecalculateNormals();
    ASSERT_EQ(mesh->normals.size(), 4u);
    for (const Vector3& n : mesh->normals) EXPECT_TRUE(Vector3::Approximately(n, {0, 0, -1})) << n;
    mesh->RecalculateTangents();
    ASSERT_EQ(mesh->tangents.size(), 4u);
    for (const Vector4& t : mesh->tangents) {
        EXPECT_NEAR(t.x, 1.0f, 1e-5f);  // along u
        EXPECT_NEAR(std::fabs(t.w), 1.0f, 1e-6f);
    }

    // A triangle naming a missing vertex is left out; without texture coordinates there are
    // no tangents.
    mesh->triangles = {0, 1, 7, 0, 1, 2};
    mesh->uv.clear();
    EXPECT_EQ(mesh->ValidTriangleCount(), 1);
    mesh->RecalculateNormals();
    mesh->RecalculateTangents();
    EXPECT_TRUE(mesh->tangents.empty());
    EXPECT_EQ(mesh->normals.size(), 4u);
}

TEST_F(MeshTest, TheRendererFillsTheTrianglesInItsColour) {
    MakeCamera();
    GameObject* go = GameObject::Create("Shape");
    go->GetTransform().SetPosition({-1, -1, 0});
    auto mesh = Quad();
    mesh->triangles = {0, 1, 2};  // the upper-left half only
    go->AddComponent<MeshFilter>()->mesh = mesh;
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->color = Color::Red();
    Frame();
    EXPECT_EQ(PixelAt({-0.8f, -0.2f, 0}), C32(Color::Red()));
    EXPECT_EQ(PixelAt({0.8f, -0.8f, 0}), C32(Color::Black()));  // the other half is not drawn
    EXPECT_EQ(PixelAt({1.5f, 0.5f, 0}), C32(Color::Black()));
    EXPECT_NEAR(renderer->GetBounds().center.x, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace render_test
