#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Velmora {

// Names a group of platform tile templates; harder groups carry more destroyer balls.
enum class PlatformDifficulty : int32_t { LEVEL_1 = 0, LEVEL_2 = 1, LEVEL_3 = 2, LEVEL_4 = 3, LEVEL_5 = 4 };

// Which kind of ball a ball spawn point produces.
enum class PointType : int32_t { Destroyer_Ball_Point = 0, Builder_Ball_Point = 1 };

inline constexpr std::array<PlatformDifficulty, 5> AllPlatformDifficulties{
    PlatformDifficulty::LEVEL_1, PlatformDifficulty::LEVEL_2, PlatformDifficulty::LEVEL_3,
    PlatformDifficulty::LEVEL_4, PlatformDifficulty::LEVEL_5};

inline constexpr std::array<PointType, 2> AllPointTypes{PointType::Destroyer_Ball_Point,
                                                        PointType::Builder_Ball_Point};

// The enumerator's own name, e.g. "LEVEL_1" or "Builder_Ball_Point".
std::string ToString(PlatformDifficulty difficulty);
std::string ToString(PointType pointType);

// The enumerator with exactly this name (case-sensitive), if there is one.
std::optional<PlatformDifficulty> ParsePlatformDifficulty(std::string_view name);
std::optional<PointType> ParsePointType(std::string_view name);

} // namespace Velmora
