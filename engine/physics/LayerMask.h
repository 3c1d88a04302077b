#pragma once

#include "engine/core/GameObject.h"

#include <cstdint>

namespace Engine {

// A set of the 32 object layers as bits: bit n selects layer n.
namespace LayerMask {

inline constexpr uint32_t Nothing = 0u;
inline constexpr uint32_t Everything = ~0u;

// The mask of one layer; a layer outside 0 … 31 selects nothing.
constexpr uint32_t Of(int layer) {
    return layer >= 0 && layer < GameObject::LayerCount ? 1u << static_cast<uint32_t>(layer) : Nothing;
}

// The mask of several layers together.
template <class... Layers>
constexpr uint32_t Of(int first, int second, Layers... more) {
    return Of(first) | Of(second, more...);
}

constexpr bool Contains(uint32_t mask, int layer) {
    return (mask & Of(layer)) != 0;
}

} // namespace LayerMask

} // namespace Engine
