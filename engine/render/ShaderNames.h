#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace Engine {

// The looks the renderer draws, by the shader name a material carries.
namespace Shaders {
inline constexpr std::string_view Lit = "Lit";                 // soft light, a little gloss
inline constexpr std::string_view Unlit = "Unlit";             // the plain colour
inline constexpr std::string_view Checker = "Checker";         // lit, checkered in world space
inline constexpr std::string_view Metal = "Metal";             // lit, very glossy
inline constexpr std::string_view Transparent = "Transparent"; // lit, see-through by its alpha
inline constexpr std::string_view Striped = "Striped"; // lit, two lighter stripes that show a ball rolling
inline constexpr std::string_view Track =
    "Track"; // matte, darker sides and edges, every other piece a shade darker
inline constexpr std::string_view Shadow = "Shadow";       // a soft dark blob
inline constexpr std::string_view Gradient = "Gradient";   // the background, "_TopColor" over "_BottomColor"
inline constexpr std::string_view Invisible = "Invisible"; // not drawn
} // namespace Shaders

inline constexpr std::array<std::string_view, 10> ShaderNames{
    Shaders::Lit,     Shaders::Unlit, Shaders::Checker, Shaders::Metal,    Shaders::Transparent,
    Shaders::Striped, Shaders::Track, Shaders::Shadow,  Shaders::Gradient, Shaders::Invisible};

inline bool IsKnownShader(std::string_view name) {
    return std::find(ShaderNames.begin(), ShaderNames.end(), name) != ShaderNames.end();
}

} // namespace Engine
