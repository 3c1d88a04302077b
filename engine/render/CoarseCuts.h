#pragma once

#include "engine/render/MeshIds.h"

namespace Engine {

// The mesh to draw for a copy seen a few pixels across: the coarser cut of a round mesh
// ("Sphere", "SmoothSphere", "SpikySphere", "Disc"), the mesh itself for every other.
MeshId CoarseCutOf(MeshId mesh);

} // namespace Engine
