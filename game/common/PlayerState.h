/*
 * Defines the player's states and turns each into its text, with "?" for a value outside the list.
 */
#pragma once

#include "game/common/EnumNames.h"

#include <cstdint>
#include <string_view>

namespace Velmora {

enum class PlayerState : int32_t {
    Player_Prepare = 0,
    Player_Living = 1,
    Player_Died = 2,
    Player_CompletedLevel = 3,
};

// Looked up with the value as index, so the order must match the enumerators.
inline constexpr EnumNames<PlayerState, 4> PlayerStateNames{
    {"Player_Prepare", "Player_Living", "Player_Died", "Player_CompletedLevel"}};

constexpr std::string_view ToString(PlayerState value) {
    return PlayerStateNames.Of(value);
}

} // namespace Velmora
