#pragma once

#include <string>

namespace Engine::Gl {

// GLSL declarations of the surface modes' numbers (MODE_LIT, MODE_UNLIT, ...) for the
// shaders, from SurfaceMode.
std::string SurfaceModeConstants();

} // namespace Engine::Gl
