#pragma once

#include <cstdint>
#include <string_view>

namespace Engine {

// How the surface shader colours a fragment. The backend's shaders take the numbers from
// here, so they are defined here only.
enum class SurfaceMode : int {
    Lit = 0,     // directional light, ambient, rim and a highlight as glossy as the material
    Unlit = 1,   // the plain colour
    Checker = 2, // lit, with a checker pattern in world space
    Striped = 3, // lit, with two lighter stripes around the mesh that show it rolling
    Track = 4,   // lit and matte, darker sides and side edges, every other piece a shade darker
    Shadow = 5,  // a soft black blob fading out towards the rim of the mesh
};

// What a material's shader name asks of the renderer.
struct SurfaceLook {
    SurfaceMode mode = SurfaceMode::Lit;
    float gloss = 0.25f;
    bool alwaysTransparent = false; // blended whatever the colour's alpha
    bool depthOffset = false;       // pulled towards the camera so it never fights the surface under it
};

// What a material is to the renderer: a surface, the background gradient ("Gradient") or
// nothing to draw ("Invisible").
enum class MaterialRole : uint8_t { Surface, Background, Invisible };

MaterialRole RoleOf(std::string_view shaderName);

// The look of a surface by its material's shader name: "Lit", "Unlit", "Checker", "Metal"
// (lit, very glossy), "Transparent" (lit, blended), "Striped", "Track" and "Shadow"; any
// other name is drawn lit.
SurfaceLook LookOf(std::string_view shaderName);

} // namespace Engine
