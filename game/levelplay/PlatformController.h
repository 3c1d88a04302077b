#pragma once

#include "engine/core/Component.h"
#include "game/levelplay/MaterialParamsConfiguration.h"
#include "game/levelplay/PlatformDifficulty.h"

#include <string>
#include <vector>

namespace Velmora {

class PointController;

// A track tile. Placed by the level builder, it fills its ball points with balls, and once
// the player has passed it, it makes way for the next piece of track.
class PlatformController : public Engine::Behaviour<PlatformController> {
public:
    PlatformController() = default;
    PlatformController(std::string id, Velmora::PlatformDifficulty difficulty)
        : platformID(std::move(id)), platformDifficulty(difficulty) {}

    const std::string& PlatformID() const { return platformID; }
    Velmora::PlatformDifficulty PlatformDifficulty() const { return platformDifficulty; }

    // Spawns a ball on every point of the tile's switched-on objects, depth first in
    // hierarchy order: builder points with the group's builder material, the others with
    // its destroyer material.
    void OnSetup(const MaterialParamsConfiguration& config);

protected:
    // Sizes the point list for every point of the tile, so that placing it never grows it.
    void Awake() override;
    // 30 units behind the player the tile asks for the next piece, then frees itself.
    void Update() override;

private:
    std::string platformID = "Platform_0";
    Velmora::PlatformDifficulty platformDifficulty = Velmora::PlatformDifficulty::LEVEL_1;
    std::vector<PointController*> points; // scratch list, kept for its capacity
};

} // namespace Velmora
