/*
 * Fills a point with a pooled ball of its kind, doing nothing when there is no pool or no ball to
 * give.
 */
#include "game/levelplay/PointController.h"

#include "engine/core/GameObject.h"
#include "game/levelplay/BallController.h"
#include "game/levelplay/PoolManager.h"

namespace Velmora {
namespace {

template <class Ball>
void Place(Ball* ball, const Engine::Vector3& pointPosition, const MaterialRef& material) {
    if (ball == nullptr) {
        return;
    }
    // The ball is moved while still switched off, so it is not active at its previous place.
    ball->Object().SetPosition(pointPosition + Engine::Vec3::Up * 0.5f);
    // Being switched on marks the ball as taken; otherwise the next point could be handed the same
    // one.
    ball->Object().SetActive(true);
    ball->OnSetup(material);
}

} // namespace

void PointController::CreateBall(const MaterialRef& material) {
    PoolManager* pool = PoolManager::Instance();
    if (pool == nullptr) {
        return;
    }
    const Engine::Vector3 position = Object().Position();
    if (pointType == PointType::Builder_Ball_Point) {
        Place(pool->GetBuilderBallController(), position, material);
    } else {
        Place(pool->GetDestroyerBallController(), position, material);
    }
}

} // namespace Velmora
