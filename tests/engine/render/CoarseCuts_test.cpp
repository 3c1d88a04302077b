// The coarse cuts drawn for round copies seen small.
#include "engine/render/CoarseCuts.h"
#include "engine/render/MeshGeometry.h"
#include "engine/render/MeshNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

namespace Engine::Testing {
namespace {

// How far the mesh reaches along each axis, either way.
Vector3 Reach(const MeshGeometry& mesh) {
    Vector3 reach{0.0f};
    for (const MeshVertex& vertex : mesh.vertices) {
        reach = glm::max(reach, glm::abs(vertex.position));
    }
    return reach;
}

struct CutCase {
    std::string_view mesh;
    std::string_view coarse; // the mesh itself when it has no coarse cut
};

class CoarseCutTest : public ::testing::TestWithParam<CutCase> {};

// A coarse cut fills the same box as its mesh with at most half its triangles; the meshes
// that are not round keep their own, and a coarse cut is its own.
TEST_P(CoarseCutTest, IsTheSameShapeInFewerTriangles) {
    const CutCase& cut = GetParam();
    EXPECT_EQ(CoarseCutOf(MeshIdOf(cut.mesh)), MeshIdOf(cut.coarse));
    EXPECT_EQ(CoarseCutOf(MeshIdOf(cut.coarse)), MeshIdOf(cut.coarse));
    if (cut.mesh == cut.coarse) {
        return;
    }
    const MeshGeometry fine = GenerateMeshGeometry(cut.mesh);
    const MeshGeometry coarse = GenerateMeshGeometry(cut.coarse);
    EXPECT_LE(coarse.indices.size() * 2, fine.indices.size());
    const Vector3 fineReach = Reach(fine);
    const Vector3 coarseReach = Reach(coarse);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(coarseReach[axis], fineReach[axis], 0.02f) << "axis " << axis;
    }
}

INSTANTIATE_TEST_SUITE_P(Meshes, CoarseCutTest,
                         ::testing::Values(CutCase{Meshes::Sphere, CoarseMeshes::Sphere},
                                           CutCase{Meshes::SmoothSphere, CoarseMeshes::Sphere},
                                           CutCase{Meshes::SpikySphere, CoarseMeshes::SpikySphere},
                                           CutCase{Meshes::Cube, Meshes::Cube},
                                           CutCase{Meshes::BevelSlab, Meshes::BevelSlab},
                                           CutCase{Meshes::Disc, CoarseMeshes::Disc},
                                           CutCase{Meshes::Cylinder, Meshes::Cylinder}),
                         [](const auto& testCase) { return std::string(testCase.param.mesh); });

} // namespace
} // namespace Engine::Testing
