/*
 * Maps shader names to surface looks and writes the mode numbers out as GLSL constants. LookOf and
 * SurfaceModeConstants each read one constant table, so a new mode needs a row in both to be
 * reachable by name and known to GLSL.
 */
#include "engine/render/GlSurfaceModes.h"

#include <array>

namespace Engine::Gl {

namespace {

struct NamedLook {
    std::string_view shader;
    SurfaceLook look;
};

// The first row doubles as the fallback, so Lit must stay in front.
constexpr std::array<NamedLook, 8> namedLooks{{
    {"Lit", {SurfaceMode::Lit, 0.6f, false, false}},
    {"Unlit", {SurfaceMode::Unlit, 0.0f, false, false}},
    {"Checker", {SurfaceMode::Checker, 0.25f, false, false}},
    {"Metal", {SurfaceMode::Lit, 1.0f, false, false}},
    {"Transparent", {SurfaceMode::Lit, 0.6f, true, false}},
    {"Striped", {SurfaceMode::Striped, 0.6f, false, false}},
    {"Track", {SurfaceMode::Track, 0.15f, false, false}},
    {"Shadow", {SurfaceMode::Shadow, 0.0f, true, true}},
}};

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

SurfaceLook LookOf(std::string_view shaderName) {
    for (const NamedLook& named : namedLooks) {
        if (named.shader == shaderName) {
            return named.look;
        }
    }
    // Matching is exact and case-sensitive: "metal" finds no row and gets Lit's 0.6, not Metal's
    // 1.0.
    return namedLooks.front().look;
}

std::string SurfaceModeConstants() {
    std::string constants;
    for (const ModeName& name : modeNames) {
        // Taking the number from the enum keeps GLSL and C++ in step.
        constants += std::string("const int ") + name.glslName + " = " +
                     std::to_string(static_cast<int>(name.mode)) + ";\n";
    }
    return constants;
}

} // namespace Engine::Gl
