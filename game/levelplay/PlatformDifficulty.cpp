#include "game/levelplay/PlatformDifficulty.h"

namespace Velmora {
namespace {

template <typename Enum, std::size_t N>
std::optional<Enum> FindByName(const std::array<Enum, N>& values, std::string_view name) {
    for (const Enum value : values) {
        if (ToString(value) == name) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace

std::string ToString(PlatformDifficulty difficulty) {
    switch (difficulty) {
    case PlatformDifficulty::LEVEL_1:
        return "LEVEL_1";
    case PlatformDifficulty::LEVEL_2:
        return "LEVEL_2";
    case PlatformDifficulty::LEVEL_3:
        return "LEVEL_3";
    case PlatformDifficulty::LEVEL_4:
        return "LEVEL_4";
    case PlatformDifficulty::LEVEL_5:
        return "LEVEL_5";
    }
    return "PlatformDifficulty(" + std::to_string(static_cast<int32_t>(difficulty)) + ")";
}

std::string ToString(PointType pointType) {
    switch (pointType) {
    case PointType::Destroyer_Ball_Point:
        return "Destroyer_Ball_Point";
    case PointType::Builder_Ball_Point:
        return "Builder_Ball_Point";
    }
    return "PointType(" + std::to_string(static_cast<int32_t>(pointType)) + ")";
}

std::optional<PlatformDifficulty> ParsePlatformDifficulty(std::string_view name) {
    return FindByName(AllPlatformDifficulties, name);
}

std::optional<PointType> ParsePointType(std::string_view name) {
    return FindByName(AllPointTypes, name);
}

} // namespace Velmora
