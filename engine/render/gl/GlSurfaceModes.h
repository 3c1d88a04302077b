#pragma once

#include <cstdint>
#include <string>

namespace Engine::Gl {

// How many surface modes there are: a set of them is a bit mask below 1 << SurfaceModeCount.
inline constexpr uint32_t SurfaceModeCount = 6;
inline constexpr uint32_t AllSurfaceModes = (1u << SurfaceModeCount) - 1;

// GLSL declarations of the surface modes' numbers (MODE_LIT, MODE_UNLIT, ...) for the
// shaders, from SurfaceMode, and of the modes a program draws (the set modes, bit
// 1 << mode each): whether it draws each (HAS_MODE_LIT, ...), whether any is lit
// (HAS_LIGHTING) and, when it draws one alone, which (ONLY_MODE, else -1). The compiler
// leaves out the code of the modes a program does not draw, which a software rasteriser
// would otherwise run for every fragment (it runs both sides of every branch).
std::string SurfaceModeConstants(uint32_t modes);

} // namespace Engine::Gl
