#pragma once

namespace Engine {

// The renderer's shaders and calls are written for OpenGL 3.3 core, and keep to what OpenGL ES
// 3.0 (the browser's WebGL2) offers too: the browser build asks for that.
#if defined(__EMSCRIPTEN__)
inline constexpr bool RendererGlEs = true;
inline constexpr int RendererGlMajorVersion = 3;
inline constexpr int RendererGlMinorVersion = 0;
#else
inline constexpr bool RendererGlEs = false;
inline constexpr int RendererGlMajorVersion = 3;
inline constexpr int RendererGlMinorVersion = 3;
#endif

// Whether the current context offers at least the renderer's version. Needs a current context.
bool CurrentContextServesRenderer();

} // namespace Engine
