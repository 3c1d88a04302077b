#pragma once

namespace Velmora {

// The player's two speeds for one level; whole numbers stored as floats. The level builder
// draws them from the level's record.
class PlayerParamsConfiguration {
public:
    float PlayerMovementSpeed() const { return playerMovementSpeed; }
    float PlayerSteeringSpeed() const { return playerSteeringSpeed; }

    void SetPlayerMovementSpeed(float value) { playerMovementSpeed = value; }
    void SetPlayerSteeringSpeed(float value) { playerSteeringSpeed = value; }

private:
    float playerMovementSpeed = 0.0f;
    float playerSteeringSpeed = 0.0f;
};

} // namespace Velmora
