/*
 * Checks the geometry generated for a mesh name by measuring it, not by comparing it with stored
 * vertices. Index lists are expanded into triangles, and the cross product of two sides then gives
 * each one's facing and area, on which most of the checks on solid shapes rest. Two parameterised
 * suites put lists of solids through the general rules, outward facing and closed surfaces, while
 * the other tests measure what is particular to one shape or to the line meshes. Each test
 * generates its own meshes, so they share no state and can run in any order.
 */
#include "engine/render/MeshGeometry.h"

#include "engine/render/MeshNames.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
namespace {

using Triangle = std::array<MeshVertex, 3>;

// Corners are copied out, so the result outlives the mesh and callers may pass a temporary. An
// index beyond the vertices makes at() throw, which fails the test instead of reading outside the
// array. One or two indices left over at the end are ignored, so a test that cares checks the
// count itself.
std::vector<Triangle> TrianglesOf(const MeshGeometry& mesh) {
    std::vector<Triangle> triangles;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        triangles.push_back({mesh.vertices.at(mesh.indices[i]), mesh.vertices.at(mesh.indices[i + 1]),
                             mesh.vertices.at(mesh.indices[i + 2])});
    }
    return triangles;
}

// Not normalised: its length is twice the area.
Vector3 FrontOf(const Triangle& t) {
    // For the counter-clockwise corners (0,0,0), (1,0,0), (0,1,0) this gives (0,0,1): it points at
    // the viewer, and half its length is the area 0.5. Swapping two corners turns it round.
    return glm::cross(t[1].position - t[0].position, t[2].position - t[0].position);
}

// True when all three vertex normals equal the triangle's own direction. A triangle without area
// has no direction: normalising gives NaN, each comparison with it is false, and so is the result.
bool IsFlatShaded(const Triangle& t) {
    const Vector3 face = glm::normalize(FrontOf(t));
    return std::all_of(t.begin(), t.end(),
                       [&](const MeshVertex& v) { return glm::length(v.normal - face) < 1e-5f; });
}

// The tolerance is absolute, which suits coordinates and radii of at most about 0.5.
bool IsNear(float a, float b) {
    return std::abs(a - b) < 1e-4f;
}

// The parameter is the name of the mesh to generate.
class MeshGeometryTest : public ::testing::TestWithParam<std::string> {};

// Every generated solid is star-shaped around the origin: each triangle must turn its front
// (counter-clockwise) side and its vertex normals outwards, or culling and light go wrong.
TEST_P(MeshGeometryTest, TrianglesAndNormalsFaceOutwardsInsideTheUnitBox) {
    const MeshGeometry mesh = GenerateMeshGeometry(GetParam());
    // An empty mesh would pass all the loops below without a single check, so it stops the test
    // here.
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (const MeshVertex& vertex : mesh.vertices) {
        EXPECT_NEAR(glm::length(vertex.normal), 1.0f, 1e-5f);
        // The largest coordinate by magnitude must stay within 0.5, which keeps the vertex inside
        // a box of side 1 around the origin.
        EXPECT_LE(glm::max(glm::abs(vertex.position.x),
                           glm::max(glm::abs(vertex.position.y), glm::abs(vertex.position.z))),
                  0.5f + 1e-5f);
    }
    const std::vector<Triangle> triangles = TrianglesOf(mesh);
    for (size_t i = 0; i < triangles.size(); ++i) {
        const Triangle& t = triangles[i];
        const Vector3 front = FrontOf(t);
        const Vector3 centre = (t[0].position + t[1].position + t[2].position) / 3.0f;
        // Without area the front is a zero vector, and the next two checks would fail with a
        // message about the wrong cause.
        ASSERT_GT(glm::length(front), 1e-9f) << GetParam() << " triangle " << i << " has no area";
        // The origin lies inside the solid, so the way from it to the triangle's centre leads
        // outwards. On the cube's top the front is (0, 1, 0) and the centre has y = 0.5, so the
        // product is 0.5; with reversed winding it would be -0.5.
        EXPECT_GT(glm::dot(front, centre), 0.0f) << GetParam() << " triangle " << i << " faces inwards";
        // The normals are summed, not compared one by one: on a smooth shape each may lean away
        // from the face, but together they must lie on its front side.
        EXPECT_GT(glm::dot(t[0].normal + t[1].normal + t[2].normal, front), 0.0f)
            << GetParam() << " triangle " << i << " has normals against its front";
    }
}

// The last argument names each case after its mesh. Such names must be unique and consist of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, MeshGeometryTest,
                         ::testing::Values("Cube", "Slab", "Sphere", "SmoothSphere", "Cylinder",
                                           "SpikySphere", "BevelSlab", "SawBlade", "CoarseSphere",
                                           "CoarseSpikySphere"),
                         [](const auto& testCase) { return testCase.param; });

// A fixture of its own, because a suite runs for every name instantiated on it and this check
// takes a shorter list.
class MeshGeometryClosedTest : public ::testing::TestWithParam<std::string> {};

// No holes: each edge is run along the other way by neighbouring triangles as often as this way.
// Vertices are matched by position, as seams and flat faces duplicate them.
TEST_P(MeshGeometryClosedTest, HasNoHoles) {
    using Point = std::array<long, 3>; // in units of 1e-4
    // Whole numbers make equal positions compare equal despite rounding noise, and let them be
    // ordered as map keys: 0.5 becomes 5000.
    const auto pointOf = [](const Vector3& p) {
        return Point{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
    };
    std::map<std::pair<Point, Point>, int> edges;
    for (const Triangle& t : TrianglesOf(GenerateMeshGeometry(GetParam()))) {
        for (size_t i = 0; i < 3; ++i) {
            const Point from = pointOf(t[i].position);
            const Point to = pointOf(t[(i + 1) % 3].position);
            // Corners that round to the same point make no edge, as there is no direction to run
            // along.
            if (from != to) {
                ++edges[{from, to}];
            }
        }
    }
    for (const auto& [edge, count] : edges) {
        // Counts are compared, not mere presence: where four triangles meet at an edge, it must be
        // run twice each way. An edge with no reverse counts as 0 against at least 1 and fails,
        // which marks the rim of a hole.
        const auto reverse = edges.find({edge.second, edge.first});
        EXPECT_EQ(reverse == edges.end() ? 0 : reverse->second, count)
            << GetParam() << " is open along an edge from (" << edge.first[0] << ", " << edge.first[1] << ", "
            << edge.first[2] << ")";
    }
}

// The spiky sphere is left out: its spikes' feet are open, hidden inside the body.
INSTANTIATE_TEST_SUITE_P(Solids, MeshGeometryClosedTest,
                         ::testing::Values("Cube", "Sphere", "SmoothSphere", "Cylinder", "BevelSlab",
                                           "SawBlade", "CoarseSphere"),
                         [](const auto& testCase) { return testCase.param; });

// The content may name only these meshes; each but the cube has a shape of its own, not the
// box that an unknown name falls back to.
TEST(MeshGeometryNamesTest, EveryKnownNameHasItsOwnShape) {
    const MeshGeometry box = GenerateMeshGeometry(Meshes::Cube);
    for (const std::string_view name : MeshNames) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(IsKnownMesh(name));
        if (name != Meshes::Cube) {
            // Different index lists are enough to show that the name did not end up as the
            // fallback box.
            EXPECT_NE(GenerateMeshGeometry(name).indices, box.indices);
        }
    }
    EXPECT_FALSE(IsKnownMesh("Slab")) << "made in code only, a box";
}

// The design guides: line pairs, the cube's twelve edges of length 1 between corners of the unit
// box, the sphere's three circles all on radius 0.5.
TEST(MeshGeometryWireTest, WireMeshesAreLinesOnTheUnitBoxAndBall) {
    const MeshGeometry cube = GenerateMeshGeometry(Meshes::WireCube);
    ASSERT_TRUE(cube.lines);
    // Twelve edges of two ends each.
    ASSERT_EQ(cube.indices.size(), 24u);
    std::map<std::pair<std::array<float, 3>, std::array<float, 3>>, int> edges;
    for (size_t i = 0; i < cube.indices.size(); i += 2) {
        const Vector3 a = cube.vertices.at(cube.indices[i]).position;
        const Vector3 b = cube.vertices.at(cube.indices[i + 1]).position;
        // With every coordinate at plus or minus 0.5, a length of 1 leaves only neighbouring
        // corners: a diagonal across a face would measure about 1.41.
        EXPECT_FLOAT_EQ(glm::length(b - a), 1.0f);
        for (const Vector3& corner : {a, b}) {
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_FLOAT_EQ(std::abs(corner[axis]), 0.5f);
            }
        }
        ++edges[{{a.x, a.y, a.z}, {b.x, b.y, b.z}}];
    }
    EXPECT_EQ(edges.size(), 12u) << "no edge drawn twice";

    const MeshGeometry sphere = GenerateMeshGeometry(Meshes::WireSphere);
    ASSERT_TRUE(sphere.lines);
    ASSERT_EQ(sphere.indices.size() % 2, 0u);
    // Collects the farthest distance along each axis separately. A single circle in the XY plane
    // would reach (0.5, 0.5, 0) and fail on the third axis.
    Vector3 reach{0.0f};
    for (const uint32_t index : sphere.indices) {
        const Vector3 point = sphere.vertices.at(index).position;
        EXPECT_NEAR(glm::length(point), 0.5f, 1e-5f);
        reach = glm::max(reach, glm::abs(point));
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(reach[axis], 0.5f, 1e-5f) << "a circle round every axis";
    }
    // The solid sphere must not be marked as lines, or its indices would be read in pairs instead
    // of threes.
    EXPECT_FALSE(GenerateMeshGeometry(Meshes::Sphere).lines);
}

TEST(MeshGeometryQuadTest, FacesPlusZInTheXYPlane) {
    const MeshGeometry quad = GenerateMeshGeometry("Quad");
    ASSERT_EQ(quad.indices.size(), 6u);
    for (const MeshVertex& vertex : quad.vertices) {
        EXPECT_EQ(vertex.position.z, 0.0f);
        EXPECT_EQ(vertex.normal, Vector3(0.0f, 0.0f, 1.0f));
    }
    // Taken from the vertices directly, not through the indices, so the first three vertices
    // themselves must run counter-clockwise seen from +Z.
    const Vector3 front = glm::cross(quad.vertices[1].position - quad.vertices[0].position,
                                     quad.vertices[2].position - quad.vertices[0].position);
    EXPECT_GT(front.z, 0.0f);
}

// A blob shadow: flat on the ground, seen only from above, covering the whole circle.
TEST(MeshGeometryDiscTest, FillsACircleOfRadiusHalfAtYZeroFacingUp) {
    const MeshGeometry disc = GenerateMeshGeometry("Disc");
    float outermost = 0.0f;
    for (const MeshVertex& vertex : disc.vertices) {
        EXPECT_EQ(vertex.position.y, 0.0f);
        EXPECT_EQ(vertex.normal, Vec3::Up);
        outermost = std::max(outermost, glm::length(vertex.position));
    }
    // Together with the area below, this fixes the size: the rim touches the circle, and the
    // triangles have to fill it.
    EXPECT_NEAR(outermost, 0.5f, 1e-5f);
    float area = 0.0f;
    for (const Triangle& t : TrianglesOf(disc)) {
        EXPECT_GT(FrontOf(t).y, 0.0f);
        area += glm::length(FrontOf(t)) / 2.0f;
    }
    // The full circle has an area of about 0.785, and a polygon inside it always falls short. With
    // 16 sides it would be about 0.765 and fail; 24 sides give about 0.776 and pass. A left-out
    // wedge fails too.
    EXPECT_NEAR(area, std::numbers::pi_v<float> * 0.25f, 0.01f);
}

// Spike facets are the triangles that reach out to a tip at 0.5; the rest is the body.
TEST(MeshGeometrySpikySphereTest, EvenlySpreadSpikesReachTheUnitBoxFromASmallerBody) {
    const MeshGeometry mesh = GenerateMeshGeometry("SpikySphere");
    // Only spike tips lie this far out, as the body's radius is checked further down to be at most
    // 0.4.
    const auto isTip = [](const MeshVertex& v) {
        return IsNear(glm::length(v.position), 0.5f);
    };
    std::vector<Vector3> tips;
    float bodyRadius = -1.0f;
    std::vector<Vector3> spikeFeet;
    for (const Triangle& t : TrianglesOf(mesh)) {
        if (std::none_of(t.begin(), t.end(), isTip)) {
            for (const MeshVertex& v : t) {
                const float radius = glm::length(v.position);
                // The first body vertex sets the radius that all others are measured against; a
                // negative value means none has been seen yet.
                if (bodyRadius < 0.0f) {
                    bodyRadius = radius;
                }
                EXPECT_NEAR(radius, bodyRadius, 1e-5f) << "the body is not one sphere";
                // On a smooth sphere around the origin the normal is simply the direction of the
                // vertex.
                EXPECT_LT(glm::length(v.normal - v.position / radius), 1e-5f) << "the body is not smooth";
            }
            continue;
        }
        EXPECT_TRUE(IsFlatShaded(t)) << "spikes are faceted";
        for (const MeshVertex& v : t) {
            if (!isTip(v)) {
                // The facets of a spike share their feet, so a foot can be listed more than once,
                // which does no harm to the check below.
                spikeFeet.push_back(v.position);
            } else if (std::none_of(tips.begin(), tips.end(), [&](const Vector3& tip) {
                           return glm::length(tip - v.position) < 1e-4f;
                       })) {
                // A tip comes up once for each facet of its spike, so it is kept only if none of
                // the tips so far is at the same place. Otherwise the count would be of facets,
                // and the spacing check would compare a tip with itself.
                tips.push_back(v.position);
            }
        }
    }
    // If no body triangle was found, the radius is still -1 and fails here.
    EXPECT_GE(bodyRadius, 0.3f);
    EXPECT_LE(bodyRadius, 0.4f);
    for (const Vector3& foot : spikeFeet) {
        EXPECT_LT(glm::length(foot), bodyRadius) << "a spike floats above the body";
    }
    EXPECT_GE(tips.size(), 14u);
    EXPECT_LE(tips.size(), 20u);
    // Evenly spread: no two spikes within 30° of each other.
    for (size_t i = 0; i < tips.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            // The cosine falls as the angle grows, so a value below cos 30°, about 0.866, means
            // more than 30° apart. Taking j below i visits each pair once.
            EXPECT_LT(glm::dot(glm::normalize(tips[i]), glm::normalize(tips[j])), std::cos(0.5236f))
                << "spikes " << i << " and " << j << " crowd together";
        }
    }
}

// On a 10 × 0.4 × 20 track slab the bevel must be 0.3 wide on every side and 0.1 high, with
// upright sides and the full footprint underneath so neighbouring slabs meet without gaps.
TEST(MeshGeometryBevelSlabTest, ChamfersOnlyTheTopEdgesEvenlyOnATrackSlab) {
    // The mesh is a unit box stretched to this size, so an even bevel on the slab is uneven in the
    // mesh: 0.3 / 10 = 0.03 along x, 0.3 / 20 = 0.015 along z and 0.1 / 0.4 = 0.25 in height.
    const Vector3 slab{10.0f, 0.4f, 20.0f};
    float topArea = 0.0f;
    float bottomArea = 0.0f;
    Vector3 topExtent{0.0f};
    // Starts below any height in the unit box, so the first side vertex replaces it.
    float sideTop = -1.0f;
    bool chamfered = false;
    for (const Triangle& t : TrianglesOf(GenerateMeshGeometry("BevelSlab"))) {
        ASSERT_TRUE(IsFlatShaded(t));
        const Vector3 normal = glm::normalize(FrontOf(t));
        const float area = glm::length(FrontOf(t)) / 2.0f;
        for (const MeshVertex& v : t) {
            // Flat shading lets the direction alone sort the triangles: straight up is the top,
            // straight down the bottom, level a side, and whatever remains a chamfer. Sides are
            // compared with exactly 0, so they must be perfectly upright.
            if (normal.y > 0.9999f) {
                topExtent = glm::max(topExtent, glm::abs(v.position) * slab);
            } else if (normal.y == 0.0f) {
                sideTop = std::max(sideTop, v.position.y);
            }
        }
        if (normal.y > 0.9999f) {
            topArea += area;
        } else if (normal.y < -0.9999f) {
            bottomArea += area;
        } else if (normal.y != 0.0f) {
            EXPECT_GT(normal.y, 0.0f) << "a chamfer faces downwards";
            chamfered = true;
        }
    }
    EXPECT_TRUE(chamfered);
    // An area of 1 is the whole footprint of the unit box, so the bottom is not narrowed by the
    // bevel.
    EXPECT_NEAR(bottomArea, 1.0f, 1e-5f);
    EXPECT_LT(topArea, bottomArea);
    // Half the slab's width less the reach of its top face: with the top ending at x = 0.47 in the
    // mesh, 5 - 4.7 = 0.3.
    EXPECT_NEAR(slab.x / 2.0f - topExtent.x, 0.3f, 1e-4f);
    EXPECT_NEAR(slab.z / 2.0f - topExtent.z, 0.3f, 1e-4f);
    // The upright sides end where the chamfer starts. At a height of 0.25 in the mesh this gives
    // (0.5 - 0.25) * 0.4 = 0.1.
    EXPECT_NEAR((0.5f - sideTop) * slab.y, 0.1f, 1e-4f);
}

TEST(MeshGeometrySawBladeTest, RimAlternatesBetweenToothPointsAndRootsOnTheBody) {
    const MeshGeometry mesh = GenerateMeshGeometry("SawBlade");
    for (const Triangle& t : TrianglesOf(mesh)) {
        EXPECT_TRUE(IsFlatShaded(t));
    }
    // The rim, read off the top face in order round the axis.
    std::vector<Vector3> rim;
    for (const MeshVertex& v : mesh.vertices) {
        // The normal picks out the top face, and the distance from the axis leaves out a vertex at
        // its centre. Each rim point must occur once here: a duplicate would be its own neighbour
        // and break the alternation.
        if (v.normal == Vec3::Up && glm::length(Vector2(v.position.x, v.position.z)) > 0.1f) {
            rim.push_back(v.position);
        }
    }
    // Sorting by angle makes neighbours in the list neighbours on the rim, in whatever order the
    // mesh stores them.
    std::sort(rim.begin(), rim.end(),
              [](const Vector3& a, const Vector3& b) { return std::atan2(a.z, a.x) < std::atan2(b.z, b.x); });
    // A closed ring can only alternate between two kinds of point if their number is even; half of
    // it is the number of teeth.
    ASSERT_EQ(rim.size() % 2, 0u);
    EXPECT_GE(rim.size() / 2, 16u);
    EXPECT_LE(rim.size() / 2, 24u);
    const auto radiusAt = [&](size_t i) {
        return glm::length(Vector2(rim[i].x, rim[i].z));
    };
    // The first two points are a tooth and a root in either order, and the root is the smaller.
    const float rootRadius = std::min(radiusAt(0), radiusAt(1));
    EXPECT_NEAR(rootRadius, 0.4f, 0.03f);
    for (size_t i = 0; i < rim.size(); ++i) {
        const float radius = radiusAt(i);
        // The remainder makes the last point's neighbour the first one, so the ring is checked all
        // the way round.
        const float neighbour = radiusAt((i + 1) % rim.size());
        EXPECT_TRUE(IsNear(radius, 0.5f) ? IsNear(neighbour, rootRadius) : IsNear(neighbour, 0.5f))
            << "rim point " << i << " at radius " << radius << " is followed by one at " << neighbour;
        // The check above is not enough by itself: a point at radius 0.45 followed by a tooth
        // would pass it.
        EXPECT_TRUE(IsNear(radius, 0.5f) || IsNear(radius, rootRadius)) << "rim point " << i;
    }
}

} // namespace
} // namespace Engine
