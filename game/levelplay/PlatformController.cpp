#include "game/levelplay/PlatformController.h"

#include "engine/core/GameObject.h"
#include "game/levelplay/IngameManager.h"
#include "game/levelplay/PointController.h"
#include "game/levelplay/TrackDistance.h"

namespace Velmora {

void PlatformController::OnSetup(const MaterialParamsConfiguration& config) {
    Object().GetComponentsInChildren(points);
    for (PointController* point : points) {
        point->CreateBall(point->PointType() == PointType::Builder_Ball_Point
                              ? config.BuilderBallMaterial()
                              : config.DestroyerBallMaterial());
    }
}

void PlatformController::Awake() {
    Object().GetComponentsInChildren(points, true);
}

void PlatformController::Update() {
    if (!IsBehindPlayer(Object(), RecycleDistance)) {
        return;
    }
    // The next piece is laid before this one is freed, so the pool cannot hand this one out.
    if (IngameManager* flow = IngameManager::Instance()) {
        flow->CreateNextPlatform();
    }
    Object().SetActive(false);
}

} // namespace Velmora
