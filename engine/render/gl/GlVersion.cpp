#include "engine/render/gl/GlVersion.h"

#include <epoxy/gl.h>

namespace Engine {

bool CurrentContextServesRenderer() {
    // epoxy reports the version as major * 10 + minor.
    return epoxy_gl_version() >= RendererGlMajorVersion * 10 + RendererGlMinorVersion;
}

} // namespace Engine
