#pragma once

namespace Engine {

// The renderer's shaders and calls are written for OpenGL 3.3 core.
inline constexpr int RendererGlMajorVersion = 3;
inline constexpr int RendererGlMinorVersion = 3;

// Whether the current context offers at least the renderer's version. Needs a current context.
bool CurrentContextServesRenderer();

} // namespace Engine
