#include "engine/render/gl/GlVersion.h"

#include "engine/render/gl/GlApi.h"

namespace Engine {

bool CurrentContextServesRenderer() {
#if defined(__EMSCRIPTEN__)
    // A WebGL2 context is OpenGL ES 3.0; without WebGL2 there is no context at all.
    GLint major = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    return major >= RendererGlMajorVersion;
#else
    // epoxy reports the version as major * 10 + minor.
    return epoxy_gl_version() >= RendererGlMajorVersion * 10 + RendererGlMinorVersion;
#endif
}

} // namespace Engine
