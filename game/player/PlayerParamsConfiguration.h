#pragma once

namespace Velmora {

// The player's two speeds for one level; whole numbers stored as floats. The level builder
// draws them from the level's record.
struct PlayerParamsConfiguration {
    float playerMovementSpeed = 0.0f;
    float playerSteeringSpeed = 0.0f;

    float PlayerMovementSpeed() const { return playerMovementSpeed; }
    float PlayerSteeringSpeed() const { return playerSteeringSpeed; }
};

} // namespace Velmora
