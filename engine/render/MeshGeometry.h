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
// the origin, or for a wire mesh its lines (index pairs); the renderer stretches it over the
// mesh's local bounds.
struct MeshGeometry {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    bool lines = false;
};

// The geometry of a mesh named in MeshNames (engine/render/MeshNames.h); "Cube", "Slab" and any
// other name give a box.
MeshGeometry GenerateMeshGeometry(std::string_view meshName);

} // namespace Engine
