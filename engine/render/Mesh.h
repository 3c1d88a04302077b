#pragma once

#include "engine/render/Bounds.h"
#include "engine/render/MeshIds.h"

#include <string>

namespace Engine {

// A mesh as the game sees it: a name and its bounds in its own space. The renderer's
// backend generates the geometry from the name (sphere, cube, ...) and finds it by the id.
class Mesh {
public:
    Mesh(std::string meshName, Bounds bounds)
        : name(std::move(meshName)), id(MeshIdOf(name)), localBounds(bounds) {}

    const std::string& Name() const { return name; }
    MeshId Id() const { return id; }
    const Bounds& LocalBounds() const { return localBounds; }

private:
    std::string name;
    MeshId id;
    Bounds localBounds;
};

} // namespace Engine
