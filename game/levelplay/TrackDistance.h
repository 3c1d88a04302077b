#pragma once

#include "engine/core/GameObject.h"
#include "game/player/PlayerController.h"

namespace Velmora {

// Tiles and colour strips this far behind the player make way for the next piece.
inline constexpr float RecycleDistance = 30.0f;

// Whether the piece is at least distance behind the player's ball along the track (z only).
// With no player in the scene nothing is behind.
inline bool IsBehindPlayer(const Engine::GameObject& piece, float distance) {
    const PlayerController* player = PlayerController::Instance();
    return player != nullptr && piece.Position().z <= player->Object().Position().z - distance;
}

} // namespace Velmora
