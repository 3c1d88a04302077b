#pragma once

#include "engine/render/Bounds.h"

#include <string>

namespace Engine {

// A mesh as the game sees it: a name and its bounds in its own space. The renderer's
// backend generates the geometry from the name (sphere, cube, ...).
class Mesh {
public:
    Mesh(std::string meshName, Bounds bounds) : name(std::move(meshName)), localBounds(bounds) {}

    const std::string& Name() const { return name; }
    const Bounds& LocalBounds() const { return localBounds; }

private:
    std::string name;
    Bounds localBounds;
};

} // namespace Engine
