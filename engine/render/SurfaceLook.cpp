/*
 * Turns a material's shader name into what the renderer needs: RoleOf sorts out the background and
 * the undrawn materials, and LookOf searches a fixed table for the settings of a surface.
 */
#include "engine/render/SurfaceLook.h"

#include "engine/render/ShaderNames.h"

#include <array>

namespace Engine {

namespace {

struct NamedLook {
    std::string_view shader;
    SurfaceLook look;
};

constexpr std::array<NamedLook, 8> namedLooks{{
    {Shaders::Lit, {SurfaceMode::Lit, 0.6f, false, false}},
    {Shaders::Unlit, {SurfaceMode::Unlit, 0.0f, false, false}},
    {Shaders::Checker, {SurfaceMode::Checker, 0.25f, false, false}},
    {Shaders::Metal, {SurfaceMode::Lit, 1.0f, false, false}},
    {Shaders::Transparent, {SurfaceMode::Lit, 0.6f, true, false}},
    {Shaders::Striped, {SurfaceMode::Striped, 0.6f, false, false}},
    {Shaders::Track, {SurfaceMode::Track, 0.15f, false, false}},
    {Shaders::Shadow, {SurfaceMode::Shadow, 0.0f, true, true}},
}};
// Every name but the background's and the invisible one is a surface.
static_assert(namedLooks.size() + 2 == ShaderNames.size());

} // namespace

// Unknown names count as surfaces, which LookOf then draws as lit.
MaterialRole RoleOf(std::string_view shaderName) {
    if (shaderName == Shaders::Gradient) {
        return MaterialRole::Background;
    }
    if (shaderName == Shaders::Invisible) {
        return MaterialRole::Invisible;
    }
    return MaterialRole::Surface;
}

SurfaceLook LookOf(std::string_view shaderName) {
    for (const NamedLook& named : namedLooks) {
        if (named.shader == shaderName) {
            return named.look;
        }
    }
    // The first entry must stay Lit, since it is the fallback. An unknown name thus gets gloss
    // 0.6, not the 0.25 a default SurfaceLook has.
    return namedLooks.front().look;
}

} // namespace Engine
