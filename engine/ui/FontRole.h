#pragma once

#include <cstdint>

namespace Engine {

// The faces the screens use: a rounded display face for titles and big numbers, a plain
// bold face for labels, and the icon font.
enum class FontRole : uint8_t { Display, Label, Icon };

inline constexpr int FontRoleCount = 3;

} // namespace Engine
