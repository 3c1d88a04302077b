/*
 * Writes the GLSL constants that fit a surface shader to a set of modes, from one table that pairs
 * each SurfaceMode with its GLSL name.
 */
#include "engine/render/gl/GlSurfaceModes.h"

#include "engine/render/SurfaceLook.h"

#include <array>
#include <bit>

namespace Engine::Gl {

namespace {

struct ModeName {
    SurfaceMode mode;
    const char* glslName;
};

// Each mode needs its row: a shorter list would still compile, but leave a null name for
// SurfaceModeConstants to append.
constexpr std::array<ModeName, SurfaceModeCount> modeNames{{
    {SurfaceMode::Lit, "MODE_LIT"},
    {SurfaceMode::Unlit, "MODE_UNLIT"},
    {SurfaceMode::Checker, "MODE_CHECKER"},
    {SurfaceMode::Striped, "MODE_STRIPED"},
    {SurfaceMode::Track, "MODE_TRACK"},
    {SurfaceMode::Shadow, "MODE_SHADOW"},
}};

constexpr uint32_t Bit(SurfaceMode mode) {
    return 1u << static_cast<uint32_t>(mode);
}

// The modes that are not lit.
constexpr uint32_t flatModes = Bit(SurfaceMode::Unlit) | Bit(SurfaceMode::Shadow);

const char* Boolean(bool value) {
    return value ? "true" : "false";
}

} // namespace

std::string SurfaceModeConstants(uint32_t modes) {
    std::string constants;
    for (const ModeName& name : modeNames) {
        constants += std::string("const int ") + name.glslName + " = " +
                     std::to_string(static_cast<int>(name.mode)) + ";\n";
        constants += std::string("const bool HAS_") + name.glslName + " = " +
                     Boolean((modes & Bit(name.mode)) != 0) + ";\n";
    }
    // Any mode outside flatModes counts as lit, so checker, striped and track do too.
    constants += std::string("const bool HAS_LIGHTING = ") + Boolean((modes & ~flatModes) != 0) + ";\n";
    // Mask 000100 has a single bit with two zeros below it and gives 2; 000110 and an empty mask
    // give -1.
    const int only = std::popcount(modes) == 1 ? std::countr_zero(modes) : -1;
    constants += "const int ONLY_MODE = " + std::to_string(only) + ";\n";
    return constants;
}

} // namespace Engine::Gl
