/*
 * Defines the stages of the ball's life and the text that the player_state event logs for each.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace Velmora {

enum class PlayerState : int32_t {
    Player_Prepare = 0,
    Player_Living = 1,
    Player_Died = 2,
    Player_CompletedLevel = 3,
};

constexpr std::string_view ToString(PlayerState state) {
    switch (state) {
    case PlayerState::Player_Prepare:
        return "Player_Prepare";
    case PlayerState::Player_Living:
        return "Player_Living";
    case PlayerState::Player_Died:
        return "Player_Died";
    case PlayerState::Player_CompletedLevel:
        return "Player_CompletedLevel";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "?";
}

} // namespace Velmora
