#pragma once

// The OpenGL functions and constants the renderer calls: OpenGL 3.3 core through epoxy on the
// desktop, OpenGL ES 3.0 (the browser's WebGL2) through emscripten's own header. The renderer
// uses only what both offer.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
