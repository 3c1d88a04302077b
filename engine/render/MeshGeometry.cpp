#include "engine/render/MeshGeometry.h"

#include "engine/render/MeshNames.h"

#include <glm/geometric.hpp>

#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <utility>

namespace Engine {

namespace {

constexpr float fullTurn = 2.0f * std::numbers::pi_v<float>;
// How finely spheres are cut: the player's ball is seen large and close, the many balls on
// the track small, and a spiky ball's body mostly hides behind its spikes.
struct SphereDetail {
    int rings;
    int segments;
};
constexpr SphereDetail smoothSphere{24, 32};
constexpr SphereDetail plainSphere{14, 20};
constexpr SphereDetail spikyBody{10, 14};
// The coarse cuts, for copies seen a few pixels across (CoarseCutOf): there a finer cut
// changes no pixel but costs a software rasteriser its vertices and triangles.
constexpr SphereDetail coarseSphere{8, 12};
constexpr SphereDetail coarseSpikyBody{5, 8};
constexpr int roundSegments = 32;
// A blob shadow's soft edge has faded out before the coarse disc's facets cut into it.
constexpr int coarseDiscSegments = 16;

constexpr float spikyBodyRadius = 0.36f;
constexpr int spikeCount = 18;
constexpr int spikeSides = 8;
constexpr int coarseSpikeSides = 4;
constexpr float spikeFootRadius = 0.085f;
// The spikes' feet sit this far under the body's vertices: deeper than its flat facets sag, so no
// gap opens round a spike.
constexpr float spikeFootDepth = 0.015f;

constexpr int sawTeeth = 20;
constexpr float sawBodyRadius = 0.4f;

using Ring = std::vector<Vector3>;

uint32_t NextIndex(const MeshGeometry& mesh) {
    return static_cast<uint32_t>(mesh.vertices.size());
}

// The point a fraction `turn` of the way round the y axis, counter-clockwise seen from above,
// starting at +x.
Vector3 AroundY(float turn, float radius, float y) {
    const float angle = fullTurn * turn;
    return {radius * std::cos(angle), y, -radius * std::sin(angle)};
}

// `count` points evenly round the y axis at height y, counter-clockwise seen from above; point i
// lies at radiusAt(i).
Ring RingAroundY(int count, float y, const auto& radiusAt) {
    Ring ring;
    for (int i = 0; i < count; ++i) {
        ring.push_back(AroundY(static_cast<float>(i) / static_cast<float>(count), radiusAt(i), y));
    }
    return ring;
}

Ring CircleAroundY(int count, float radius, float y) {
    return RingAroundY(count, y, [radius](int) { return radius; });
}

// The corners of an axis-aligned rectangle at height y, counter-clockwise seen from above.
Ring Rectangle(float halfX, float halfZ, float y) {
    return {{halfX, y, halfZ}, {halfX, y, -halfZ}, {-halfX, y, -halfZ}, {-halfX, y, halfZ}};
}

// A flat convex polygon whose corners run counter-clockwise seen from outside; the winding gives
// its normal.
void AddFlatFace(MeshGeometry& mesh, std::initializer_list<Vector3> corners) {
    const Vector3* corner = corners.begin();
    const Vector3 normal = glm::normalize(glm::cross(corner[1] - corner[0], corner[2] - corner[0]));
    const uint32_t first = NextIndex(mesh);
    for (const Vector3& point : corners) {
        mesh.vertices.push_back({point, normal});
    }
    for (uint32_t i = 2; i < corners.size(); ++i) {
        mesh.indices.insert(mesh.indices.end(), {first, first + i - 1, first + i});
    }
}

// A flat fan from centre across a closed ring that runs counter-clockwise seen from where normal
// points; the ring need only be star-shaped around the centre.
void AddFan(MeshGeometry& mesh, const Vector3& normal, const Vector3& centre, const Ring& ring) {
    const uint32_t first = NextIndex(mesh);
    mesh.vertices.push_back({centre, normal});
    for (const Vector3& point : ring) {
        mesh.vertices.push_back({point, normal});
    }
    const auto count = static_cast<uint32_t>(ring.size());
    for (uint32_t i = 0; i < count; ++i) {
        mesh.indices.insert(mesh.indices.end(), {first, first + 1 + i, first + 1 + (i + 1) % count});
    }
}

// Flat caps over the bottom ring (facing down) and the top ring (facing up).
void AddCaps(MeshGeometry& mesh, const Ring& bottom, const Ring& top) {
    AddFan(mesh, -Vec3::Up, {0.0f, bottom.front().y, 0.0f}, Ring(bottom.rbegin(), bottom.rend()));
    AddFan(mesh, Vec3::Up, {0.0f, top.front().y, 0.0f}, top);
}

// A solid stacked from rings of equal size, listed bottom to top and each counter-clockwise seen
// from above: one flat face between each pair of neighbouring edges, and flat caps.
void AddFacetedStack(MeshGeometry& mesh, std::initializer_list<Ring> rings) {
    for (const Ring* lower = rings.begin(); lower + 1 != rings.end(); ++lower) {
        const Ring& upper = lower[1];
        for (size_t i = 0; i < lower->size(); ++i) {
            const size_t next = (i + 1) % lower->size();
            AddFlatFace(mesh, {(*lower)[i], (*lower)[next], upper[next], upper[i]});
        }
    }
    AddCaps(mesh, *rings.begin(), *(rings.end() - 1));
}

void AddSmoothSphere(MeshGeometry& mesh, float radius, SphereDetail detail) {
    const uint32_t first = NextIndex(mesh);
    for (int ring = 0; ring <= detail.rings; ++ring) {
        const float polar =
            std::numbers::pi_v<float> * static_cast<float>(ring) / static_cast<float>(detail.rings);
        for (int segment = 0; segment <= detail.segments; ++segment) {
            const Vector3 normal = AroundY(static_cast<float>(segment) / static_cast<float>(detail.segments),
                                           std::sin(polar), std::cos(polar));
            mesh.vertices.push_back({normal * radius, normal});
        }
    }
    const auto row = static_cast<uint32_t>(detail.segments + 1);
    const auto rings = static_cast<uint32_t>(detail.rings);
    for (uint32_t ring = 0; ring < rings; ++ring) {
        for (uint32_t segment = 0; segment < static_cast<uint32_t>(detail.segments); ++segment) {
            const uint32_t top = first + ring * row + segment;
            const uint32_t bottom = top + row;
            // The rings at the poles are one point each: one triangle of each quad there.
            if (ring + 1 < rings) {
                mesh.indices.insert(mesh.indices.end(), {top, bottom, bottom + 1});
            }
            if (ring > 0) {
                mesh.indices.insert(mesh.indices.end(), {top, bottom + 1, top + 1});
            }
        }
    }
}

// Point `index` of `count` on a golden-angle spiral from pole to pole, which spreads them evenly.
Vector3 SpiralDirection(int index, int count) {
    const float goldenAngle = std::numbers::pi_v<float> * (3.0f - std::sqrt(5.0f));
    const float y = 1.0f - 2.0f * (static_cast<float>(index) + 0.5f) / static_cast<float>(count);
    const float ringRadius = std::sqrt(1.0f - y * y);
    const float azimuth = goldenAngle * static_cast<float>(index);
    return {ringRadius * std::cos(azimuth), y, ringRadius * std::sin(azimuth)};
}

// A faceted cone along direction, from its foot inside the spiky sphere's body to its tip at 0.5.
void AddSpike(MeshGeometry& mesh, const Vector3& direction, int sides) {
    const Vector3 helper = std::abs(direction.y) < 0.9f ? Vec3::Up : Vec3::Right;
    const Vector3 u = glm::normalize(glm::cross(helper, direction));
    const Vector3 v = glm::cross(direction, u); // u × v = direction: the foot turns counter-clockwise
    const float footRim = spikyBodyRadius - spikeFootDepth;
    const Vector3 footCentre = direction * std::sqrt(footRim * footRim - spikeFootRadius * spikeFootRadius);
    const auto foot = [&](int side) {
        const float angle = fullTurn * static_cast<float>(side) / static_cast<float>(sides);
        return footCentre + (u * std::cos(angle) + v * std::sin(angle)) * spikeFootRadius;
    };
    for (int side = 0; side < sides; ++side) {
        AddFlatFace(mesh, {foot(side), foot(side + 1), direction * 0.5f});
    }
}

MeshGeometry Box() {
    MeshGeometry mesh;
    AddFacetedStack(mesh, {Rectangle(0.5f, 0.5f, -0.5f), Rectangle(0.5f, 0.5f, 0.5f)});
    return mesh;
}

// The top edges are chamfered down to a quarter of the height below the top. The top is inset half
// as much in z as in x, so on a track slab twice as long as wide the bevel is as wide on all sides;
// the chamfers meet in mitres at the corners.
MeshGeometry BevelSlab() {
    MeshGeometry mesh;
    AddFacetedStack(
        mesh, {Rectangle(0.5f, 0.5f, -0.5f), Rectangle(0.5f, 0.5f, 0.25f), Rectangle(0.47f, 0.485f, 0.5f)});
    return mesh;
}

MeshGeometry RoundSphere(SphereDetail detail) {
    MeshGeometry mesh;
    AddSmoothSphere(mesh, 0.5f, detail);
    return mesh;
}

MeshGeometry PlainSphere() {
    return RoundSphere(plainSphere);
}

MeshGeometry SmoothSphere() {
    return RoundSphere(smoothSphere);
}

MeshGeometry CoarseSphere() {
    return RoundSphere(coarseSphere);
}

MeshGeometry SpikyBall(SphereDetail body, int spikeSideCount) {
    MeshGeometry mesh;
    AddSmoothSphere(mesh, spikyBodyRadius, body);
    for (int spike = 0; spike < spikeCount; ++spike) {
        AddSpike(mesh, SpiralDirection(spike, spikeCount), spikeSideCount);
    }
    return mesh;
}

MeshGeometry SpikySphere() {
    return SpikyBall(spikyBody, spikeSides);
}

MeshGeometry CoarseSpikySphere() {
    return SpikyBall(coarseSpikyBody, coarseSpikeSides);
}

MeshGeometry Cylinder() {
    MeshGeometry mesh;
    const Ring bottom = CircleAroundY(roundSegments, 0.5f, -0.5f);
    const Ring top = CircleAroundY(roundSegments, 0.5f, 0.5f);
    // The side, with normals pointing straight out.
    for (size_t i = 0; i < top.size(); ++i) {
        const Vector3 normal = glm::normalize(Vector3(top[i].x, 0.0f, top[i].z));
        mesh.vertices.push_back({bottom[i], normal});
        mesh.vertices.push_back({top[i], normal});
    }
    const auto count = static_cast<uint32_t>(top.size());
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t lower = 2 * i;
        const uint32_t nextLower = 2 * ((i + 1) % count);
        mesh.indices.insert(mesh.indices.end(),
                            {lower, nextLower, nextLower + 1, lower, nextLower + 1, lower + 1});
    }
    AddCaps(mesh, bottom, top);
    return mesh;
}

// A cylinder whose rim runs in triangular teeth: roots on the body's radius, points at 0.5.
MeshGeometry SawBlade() {
    const auto rim = [](float y) {
        return RingAroundY(2 * sawTeeth, y, [](int i) { return i % 2 == 0 ? sawBodyRadius : 0.5f; });
    };
    MeshGeometry mesh;
    AddFacetedStack(mesh, {rim(-0.5f), rim(0.5f)});
    return mesh;
}

MeshGeometry Quad() {
    MeshGeometry mesh;
    AddFlatFace(mesh, {{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}});
    return mesh;
}

MeshGeometry FlatDisc(int segments) {
    MeshGeometry mesh;
    AddFan(mesh, Vec3::Up, Vec3::Zero, CircleAroundY(segments, 0.5f, 0.0f));
    return mesh;
}

MeshGeometry Disc() {
    return FlatDisc(roundSegments);
}

MeshGeometry CoarseDisc() {
    return FlatDisc(coarseDiscSegments);
}

// Lines light as if they faced up, so that a guide reads the same from every side.
void AddLine(MeshGeometry& mesh, const Vector3& from, const Vector3& to) {
    const uint32_t first = NextIndex(mesh);
    mesh.vertices.push_back({from, Vec3::Up});
    mesh.vertices.push_back({to, Vec3::Up});
    mesh.indices.insert(mesh.indices.end(), {first, first + 1});
}

MeshGeometry WireCube() {
    MeshGeometry mesh;
    mesh.lines = true;
    for (int axis = 0; axis < 3; ++axis) {
        // The four edges along this axis, at the corners of the other two.
        constexpr std::array<std::pair<float, float>, 4> corners{
            {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}}};
        for (const auto& [a, b] : corners) {
            Vector3 from{0.0f};
            from[(axis + 1) % 3] = a;
            from[(axis + 2) % 3] = b;
            Vector3 to = from;
            from[axis] = -0.5f;
            to[axis] = 0.5f;
            AddLine(mesh, from, to);
        }
    }
    return mesh;
}

MeshGeometry WireSphere() {
    MeshGeometry mesh;
    mesh.lines = true;
    for (int axis = 0; axis < 3; ++axis) {
        const auto onCircle = [axis](int step) {
            const float angle = fullTurn * static_cast<float>(step) / static_cast<float>(roundSegments);
            Vector3 point{0.0f};
            point[(axis + 1) % 3] = 0.5f * std::cos(angle);
            point[(axis + 2) % 3] = 0.5f * std::sin(angle);
            return point;
        };
        for (int step = 0; step < roundSegments; ++step) {
            AddLine(mesh, onCircle(step), onCircle(step + 1));
        }
    }
    return mesh;
}

} // namespace

MeshGeometry GenerateMeshGeometry(std::string_view meshName) {
    using Generator = MeshGeometry (*)();
    static constexpr std::pair<std::string_view, Generator> generators[] = {
        {Meshes::Sphere, PlainSphere},
        {Meshes::SmoothSphere, SmoothSphere},
        {Meshes::SpikySphere, SpikySphere},
        {CoarseMeshes::Sphere, CoarseSphere},
        {CoarseMeshes::SpikySphere, CoarseSpikySphere},
        {Meshes::Cylinder, Cylinder},
        {Meshes::SawBlade, SawBlade},
        {Meshes::Quad, Quad},
        {Meshes::Disc, Disc},
        {CoarseMeshes::Disc, CoarseDisc},
        {Meshes::BevelSlab, BevelSlab},
        {Meshes::WireCube, WireCube},
        {Meshes::WireSphere, WireSphere}};
    for (const auto& [name, generate] : generators) {
        if (name == meshName) {
            return generate();
        }
    }
    return Box();
}

} // namespace Engine
