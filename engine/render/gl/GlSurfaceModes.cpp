#include "engine/render/gl/GlSurfaceModes.h"

#include "engine/render/SurfaceLook.h"

#include <array>

namespace Engine::Gl {

namespace {

struct ModeName {
    SurfaceMode mode;
    const char* glslName;
};

constexpr std::array<ModeName, 6> modeNames{{
    {SurfaceMode::Lit, "MODE_LIT"},
    {SurfaceMode::Unlit, "MODE_UNLIT"},
    {SurfaceMode::Checker, "MODE_CHECKER"},
    {SurfaceMode::Striped, "MODE_STRIPED"},
    {SurfaceMode::Track, "MODE_TRACK"},
    {SurfaceMode::Shadow, "MODE_SHADOW"},
}};

} // namespace

std::string SurfaceModeConstants() {
    std::string constants;
    for (const ModeName& name : modeNames) {
        constants += std::string("const int ") + name.glslName + " = " +
                     std::to_string(static_cast<int>(name.mode)) + ";\n";
    }
    return constants;
}

} // namespace Engine::Gl
