#include "engine/render/MeshGeometry.h"

#include <cmath>
#include <numbers>

namespace Engine {

namespace {

constexpr int sphereRings = 24;
constexpr int sphereSegments = 32;
constexpr int cylinderSegments = 32;

uint32_t NextIndex(const MeshGeometry& mesh) {
    return static_cast<uint32_t>(mesh.vertices.size());
}

// A flat quad from its four corners, counter-clockwise seen from where normal points.
void AddQuad(MeshGeometry& mesh, const Vector3& normal, const Vector3 (&corners)[4]) {
    const uint32_t first = NextIndex(mesh);
    for (const Vector3& corner : corners) {
        mesh.vertices.push_back({corner, normal});
    }
    mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

MeshGeometry Box() {
    MeshGeometry mesh;
    const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        const Vector3& u = axes[(axis + 1) % 3];
        const Vector3& v = axes[(axis + 2) % 3];
        for (const float side : {1.0f, -1.0f}) {
            const Vector3 normal = axes[axis] * side;
            const Vector3 centre = normal * 0.5f;
            // u × v is the axis: the corner order turns the other way on the far side.
            const Vector3 a = u * 0.5f;
            const Vector3 b = v * 0.5f * side;
            AddQuad(mesh, normal, {centre - a - b, centre + a - b, centre + a + b, centre - a + b});
        }
    }
    return mesh;
}

MeshGeometry Sphere() {
    MeshGeometry mesh;
    for (int ring = 0; ring <= sphereRings; ++ring) {
        const float polar = std::numbers::pi_v<float> * static_cast<float>(ring) / sphereRings;
        for (int segment = 0; segment <= sphereSegments; ++segment) {
            const float azimuth =
                2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) / sphereSegments;
            const Vector3 normal{std::sin(polar) * std::cos(azimuth), std::cos(polar),
                                 -std::sin(polar) * std::sin(azimuth)};
            mesh.vertices.push_back({normal * 0.5f, normal});
        }
    }
    const uint32_t row = sphereSegments + 1;
    for (uint32_t ring = 0; ring < sphereRings; ++ring) {
        for (uint32_t segment = 0; segment < sphereSegments; ++segment) {
            const uint32_t top = ring * row + segment;
            const uint32_t bottom = top + row;
            mesh.indices.insert(mesh.indices.end(), {top, bottom, bottom + 1, top, bottom + 1, top + 1});
        }
    }
    return mesh;
}

MeshGeometry Cylinder() {
    MeshGeometry mesh;
    const auto around = [](int segment) {
        const float azimuth =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) / cylinderSegments;
        return Vector3{std::cos(azimuth), 0.0f, -std::sin(azimuth)};
    };
    // The side, with normals pointing straight out.
    for (int segment = 0; segment <= cylinderSegments; ++segment) {
        const Vector3 normal = around(segment);
        mesh.vertices.push_back({normal * 0.5f + Vector3(0, 0.5f, 0), normal});
        mesh.vertices.push_back({normal * 0.5f - Vector3(0, 0.5f, 0), normal});
    }
    for (uint32_t segment = 0; segment < cylinderSegments; ++segment) {
        const uint32_t top = segment * 2;
        mesh.indices.insert(mesh.indices.end(), {top, top + 1, top + 3, top, top + 3, top + 2});
    }
    // The caps, as fans around their centres.
    for (const float side : {1.0f, -1.0f}) {
        const Vector3 normal{0.0f, side, 0.0f};
        const uint32_t centre = NextIndex(mesh);
        mesh.vertices.push_back({normal * 0.5f, normal});
        for (int segment = 0; segment <= cylinderSegments; ++segment) {
            mesh.vertices.push_back({around(segment) * 0.5f + normal * 0.5f, normal});
        }
        for (uint32_t segment = 0; segment < cylinderSegments; ++segment) {
            const uint32_t a = centre + 1 + segment;
            if (side > 0.0f) {
                mesh.indices.insert(mesh.indices.end(), {centre, a, a + 1});
            } else {
                mesh.indices.insert(mesh.indices.end(), {centre, a + 1, a});
            }
        }
    }
    return mesh;
}

MeshGeometry Quad() {
    MeshGeometry mesh;
    AddQuad(mesh, {0, 0, 1}, {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}});
    return mesh;
}

} // namespace

MeshGeometry GenerateMeshGeometry(std::string_view meshName) {
    if (meshName == "Sphere") {
        return Sphere();
    }
    if (meshName == "Cylinder") {
        return Cylinder();
    }
    if (meshName == "Quad") {
        return Quad();
    }
    return Box();
}

} // namespace Engine
