/*
 * Defines the states of a run and gives each its text form for the event log, keeping the name
 * table in the order of the numeric values.
 */
#pragma once

#include "game/common/EnumNames.h"

#include <cstdint>
#include <string_view>

namespace Velmora {

enum class IngameState : int32_t {
    Ingame_Playing = 0,
    Ingame_Revive = 1,
    Ingame_GameOver = 2,
    Ingame_CompleteLevel = 3,
};

inline constexpr EnumNames<IngameState, 4> IngameStateNames{
    {"Ingame_Playing", "Ingame_Revive", "Ingame_GameOver", "Ingame_CompleteLevel"}};

constexpr std::string_view ToString(IngameState value) {
    return IngameStateNames.Of(value);
}

} // namespace Velmora
