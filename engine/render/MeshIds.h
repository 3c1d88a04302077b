#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// A mesh by number instead of by name, so that drawing a frame compares and indexes numbers.
// Ids are handed out 0, 1, 2, ... in the order names are first seen, and a name keeps its id
// for the whole run: a backend keeps its geometry in an array indexed by it.
struct MeshId {
    uint32_t index = 0;

    auto operator<=>(const MeshId&) const = default;
};

MeshId MeshIdOf(std::string_view meshName);
// The name the id was handed out for.
const std::string& MeshNameOf(MeshId id);

} // namespace Engine
