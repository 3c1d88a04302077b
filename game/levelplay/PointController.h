#pragma once

#include "engine/core/Component.h"
#include "game/levelplay/MaterialParamsConfiguration.h"
#include "game/levelplay/PlatformDifficulty.h"

namespace Velmora {

// A ball spawn point inside a tile: its world position marks where a ball appears.
class PointController : public Engine::Behaviour<PointController> {
public:
    PointController() = default;
    explicit PointController(Velmora::PointType type) : pointType(type) {}

    Velmora::PointType PointType() const { return pointType; }
    void SetPointType(Velmora::PointType value) { pointType = value; }

    // Takes a ball of this point's kind from the pool, puts it 0.5 above the point, switches
    // it on and gives it the material.
    void CreateBall(const MaterialRef& material);

private:
    Velmora::PointType pointType = Velmora::PointType::Builder_Ball_Point;
};

} // namespace Velmora
