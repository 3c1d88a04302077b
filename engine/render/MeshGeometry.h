#pragma once

#include "engine/math/Math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
};

// Triangles (counter-clockwise seen from outside) of a mesh that fills the unit box around
// the origin; the renderer stretches it over the mesh's local bounds.
struct MeshGeometry {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
};

// "Sphere" (for the many small balls) and "SmoothSphere" (more finely cut, for one seen large);
// "SpikySphere" (a ball with spikes reaching out to the unit box); "Cylinder" (along
// y); "SawBlade" (a cylinder with a toothed rim); "BevelSlab" (a box with chamfered top edges);
// "Quad" (in the x-y plane, facing +z); "Disc" (in the x-z plane, facing +y); "Cube", "Slab" and
// any other name give a box.
MeshGeometry GenerateMeshGeometry(std::string_view meshName);

} // namespace Engine
