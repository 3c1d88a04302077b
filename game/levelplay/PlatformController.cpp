#include "game/levelplay/PlatformController.h"

#include "engine/core/GameObject.h"
#include "game/levelplay/PointController.h"

namespace Velmora {

void PlatformController::OnSetup(const MaterialParamsConfiguration& config) {
    Object().GetComponentsInChildren(points);
    for (PointController* point : points) {
        point->CreateBall(point->PointType() == PointType::Builder_Ball_Point
                              ? config.BuilderBallMaterial()
                              : config.DestroyerBallMaterial());
    }
}

} // namespace Velmora
