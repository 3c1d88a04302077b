#pragma once

#include "engine/math/Math.h"

#include <optional>
#include <string_view>

// A position on the command line, written "X,Y,Z": three numbers (decimal, with an optional
// sign and fraction) each within ±1000000, the content's bound. Nothing when the text is not that.
std::optional<Engine::Vector3> ParseVector3(std::string_view text);

// What a refusal says of such a flag's value.
inline constexpr std::string_view Vector3Rule = "must be three numbers X,Y,Z, such as 0,0,-8";
