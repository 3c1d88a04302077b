/*
 * Turns the two enums to and from their names, with parsing built on ToString so that both
 * directions share one set of names.
 */
#include "game/levelplay/PlatformDifficulty.h"

#include "game/common/EnumNames.h"

namespace Velmora {
namespace {

// Returns the first value whose name equals the text exactly, or nullopt when none does, as for
// empty text.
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
    // The names stand in the order of the enumerator values, LEVEL_1 being 0.
    static constexpr EnumNames<PlatformDifficulty, 5> names{
        {{"LEVEL_1", "LEVEL_2", "LEVEL_3", "LEVEL_4", "LEVEL_5"}}};
    return std::string(names.Of(difficulty));
}

std::string ToString(PointType pointType) {
    static constexpr EnumNames<PointType, 2> names{{{"Destroyer_Ball_Point", "Builder_Ball_Point"}}};
    return std::string(names.Of(pointType));
}

std::optional<PlatformDifficulty> ParsePlatformDifficulty(std::string_view name) {
    return FindByName(AllPlatformDifficulties, name);
}

std::optional<PointType> ParsePointType(std::string_view name) {
    return FindByName(AllPointTypes, name);
}

} // namespace Velmora
