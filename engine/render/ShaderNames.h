#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace Engine {

// The looks the renderer draws, by the shader name a material carries: "Lit" (soft light, a
// little gloss), "Unlit", "Checker", "Metal", "Transparent" (see-through by its alpha),
// "Striped" (lit with two lighter stripes that show a ball rolling), "Track" (matte, darker
// sides and edges, every other piece a shade darker), "Shadow" (a soft dark blob),
// "Gradient" (the background's "_TopColor" to "_BottomColor") and "Invisible" (not drawn).
inline constexpr std::array<std::string_view, 10> ShaderNames{
    "Lit", "Unlit", "Checker", "Metal", "Transparent", "Striped", "Track", "Shadow", "Gradient", "Invisible"};

inline bool IsKnownShader(std::string_view name) {
    return std::find(ShaderNames.begin(), ShaderNames.end(), name) != ShaderNames.end();
}

} // namespace Engine
