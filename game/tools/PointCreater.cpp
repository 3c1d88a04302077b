#include "game/tools/PointCreater.h"

#include "engine/core/Runtime.h"
#include "game/levelplay/PointController.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Velmora {
namespace {

// Below this length a direction is taken for none: the ends coincide, or the row runs straight
// up or down, where no side axis exists.
constexpr float ShortestDirection = 1e-6f;

} // namespace

void PointCreater::CreateObjectsStraightLine() {
    CreatePoints(Engine::Lerp(startPosition, endPosition, 0.5f));
}

void PointCreater::CreateObjectsLeftCurved() {
    CreatePoints(CurveControlPoint(-curvedLength));
}

void PointCreater::CreateObjectsRightCurved() {
    CreatePoints(CurveControlPoint(curvedLength));
}

void PointCreater::DeteleAllPoints() {
    for (Engine::Ref<Engine::GameObject>& point : listPointObject) {
        if (Engine::GameObject* object = point.Get()) {
            GetRuntime().DestroyImmediate(*object);
        }
    }
    listPointObject.clear();
}

Engine::Vector3 PointCreater::CurveControlPoint(float side) {
    const Engine::Vector3 middle = Engine::Lerp(startPosition, endPosition, 0.5f);
    const Engine::Vector3 towardsStart = startPosition - middle;
    const Engine::Vector3 sideways = glm::cross(Engine::Vec3::Up, towardsStart);
    if (glm::length(towardsStart) < ShortestDirection || glm::length(sideways) < ShortestDirection) {
        return middle; // no side to bulge to: the straight row
    }
    // A marker at the middle facing the start; its right axis is the side the curve bulges to.
    Engine::GameObject& centerPoint = GetRuntime().CreateObject("CenterPoint");
    centerPoint.SetPosition(middle);
    const Engine::Vector3 forward = glm::normalize(towardsStart);
    const Engine::Vector3 right = glm::normalize(sideways);
    centerPoint.SetRotation(glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward)));
    const Engine::Vector3 rightAxis = centerPoint.Rotation() * Engine::Vec3::Right;
    GetRuntime().DestroyImmediate(centerPoint);
    return middle + rightAxis * side;
}

void PointCreater::CreatePoints(const Engine::Vector3& middle) {
    for (int32_t i = 0; i <= numberOfPoints; ++i) {
        const float t =
            numberOfPoints == 0 ? 0.0f : static_cast<float>(i) / static_cast<float>(numberOfPoints);
        Engine::GameObject& point = Object().CreateChild(ToString(pointType));
        point.SetPosition(CalculateQuadraticBezierPoint(t, startPosition, middle, endPosition));
        listPointObject.emplace_back(point);
        point.AddComponent<PointController>(pointType);
    }
}

Engine::Vector3 PointCreater::CalculateQuadraticBezierPoint(float t, const Engine::Vector3& from,
                                                            const Engine::Vector3& middle,
                                                            const Engine::Vector3& to) {
    const float u = 1.0f - t;
    return u * u * from + 2.0f * u * t * middle + t * t * to;
}

} // namespace Velmora
