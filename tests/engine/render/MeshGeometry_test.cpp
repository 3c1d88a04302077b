#include "engine/render/MeshGeometry.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <string>

namespace Engine {
namespace {

class MeshGeometryTest : public ::testing::TestWithParam<std::string> {};

// Every generated shape is convex around the origin: each triangle must turn its front
// (counter-clockwise) side and its vertex normals outwards, or culling and light go wrong.
TEST_P(MeshGeometryTest, TrianglesAndNormalsFaceOutwardsInsideTheUnitBox) {
    const MeshGeometry mesh = GenerateMeshGeometry(GetParam());
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (const MeshVertex& vertex : mesh.vertices) {
        EXPECT_NEAR(glm::length(vertex.normal), 1.0f, 1e-5f);
        EXPECT_LE(glm::max(glm::abs(vertex.position.x),
                           glm::max(glm::abs(vertex.position.y), glm::abs(vertex.position.z))),
                  0.5f + 1e-5f);
    }
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const MeshVertex& a = mesh.vertices.at(mesh.indices[i]);
        const MeshVertex& b = mesh.vertices.at(mesh.indices[i + 1]);
        const MeshVertex& c = mesh.vertices.at(mesh.indices[i + 2]);
        const Vector3 front = glm::cross(b.position - a.position, c.position - a.position);
        const Vector3 centre = (a.position + b.position + c.position) / 3.0f;
        if (glm::length(front) < 1e-9f) {
            continue; // the sphere's poles close with zero-area triangles
        }
        EXPECT_GT(glm::dot(front, centre), 0.0f) << GetParam() << " triangle " << i / 3 << " faces inwards";
        EXPECT_GT(glm::dot(a.normal + b.normal + c.normal, front), 0.0f)
            << GetParam() << " triangle " << i / 3 << " has normals against its front";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MeshGeometryTest, ::testing::Values("Cube", "Slab", "Sphere", "Cylinder"));

TEST(MeshGeometryQuadTest, FacesPlusZInTheXYPlane) {
    const MeshGeometry quad = GenerateMeshGeometry("Quad");
    ASSERT_EQ(quad.indices.size(), 6u);
    for (const MeshVertex& vertex : quad.vertices) {
        EXPECT_EQ(vertex.position.z, 0.0f);
        EXPECT_EQ(vertex.normal, Vector3(0.0f, 0.0f, 1.0f));
    }
    const Vector3 front = glm::cross(quad.vertices[1].position - quad.vertices[0].position,
                                     quad.vertices[2].position - quad.vertices[0].position);
    EXPECT_GT(front.z, 0.0f);
}

} // namespace
} // namespace Engine
