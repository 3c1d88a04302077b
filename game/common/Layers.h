#pragma once

#include <cstdint>

namespace Velmora {

// The physics layers of the game's objects, set on the templates; the pieces and the
// player query against masks of them.
namespace Layers {
inline constexpr int Default = 0;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int Track = 8;
inline constexpr int Player = 9;
inline constexpr int Obstacle = 10;
inline constexpr int FirstWall = 11;
inline constexpr int Brick = 12;
inline constexpr int FinishLine = 13;
inline constexpr int Ball = 14;

constexpr uint32_t Mask(int layer) {
    return 1u << static_cast<uint32_t>(layer);
}
} // namespace Layers

} // namespace Velmora
