#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace Engine {

// The meshes the engine generates (MeshGeometry), by the name a mesh carries.
namespace Meshes {
inline constexpr std::string_view Cube = "Cube";
inline constexpr std::string_view Sphere = "Sphere";             // for the many small balls
inline constexpr std::string_view SmoothSphere = "SmoothSphere"; // more finely cut, for one seen large
inline constexpr std::string_view SpikySphere = "SpikySphere";   // a ball with spikes to the unit box
inline constexpr std::string_view Cylinder = "Cylinder";         // along y
inline constexpr std::string_view SawBlade = "SawBlade";         // a cylinder with a toothed rim
inline constexpr std::string_view BevelSlab = "BevelSlab";       // a box with chamfered top edges
inline constexpr std::string_view Disc = "Disc";                 // in the x-z plane, facing +y
inline constexpr std::string_view Quad = "Quad";                 // in the x-y plane, facing +z
// Lines, not faces: the edges of the unit box, and three circles round the axes of a ball.
inline constexpr std::string_view WireCube = "WireCube";
inline constexpr std::string_view WireSphere = "WireSphere";
} // namespace Meshes

inline constexpr std::array<std::string_view, 11> MeshNames{
    Meshes::Cube,     Meshes::Sphere,   Meshes::SmoothSphere, Meshes::SpikySphere,
    Meshes::Cylinder, Meshes::SawBlade, Meshes::BevelSlab,    Meshes::Disc,
    Meshes::Quad,     Meshes::WireCube, Meshes::WireSphere};

// Coarser cuts of the round meshes, which the renderer draws for copies seen small
// (CoarseCutOf); not names for content.
namespace CoarseMeshes {
inline constexpr std::string_view Sphere = "CoarseSphere";
inline constexpr std::string_view SpikySphere = "CoarseSpikySphere";
inline constexpr std::string_view Disc = "CoarseDisc";
} // namespace CoarseMeshes

inline bool IsKnownMesh(std::string_view name) {
    return std::find(MeshNames.begin(), MeshNames.end(), name) != MeshNames.end();
}

} // namespace Engine
