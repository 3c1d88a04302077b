#pragma once

#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "game/levelplay/PlatformDifficulty.h"

#include <cstdint>
#include <vector>

namespace Velmora {

// The designer's helper on a tile template: lays a row of ball spawn points from a start to an
// end, evenly on the straight segment or along a curve bulging to one side. Each point is a child
// of the tool's object named after its type ("Builder_Ball_Point" or "Destroyer_Ball_Point")
// with a PointController of that type and no collider. The game never calls it; the authoring
// tool (velmora-points) does.
//
// A row has numberOfPoints segments, so numberOfPoints + 1 points with both ends exact. Below 0
// nothing is made; 0 makes the one point at the start (a row of no segments has no other
// place, and the step 0 / 0 is never taken); 1 makes the two ends.
class PointCreater : public Engine::Behaviour<PointCreater> {
public:
    int32_t NumberOfPoints() const { return numberOfPoints; }
    void SetNumberOfPoints(int32_t value) { numberOfPoints = value; }
    float CurvedLength() const { return curvedLength; }
    void SetCurvedLength(float value) { curvedLength = value; }
    const Engine::Vector3& StartPosition() const { return startPosition; }
    void SetStartPosition(const Engine::Vector3& value) { startPosition = value; }
    const Engine::Vector3& EndPosition() const { return endPosition; }
    void SetEndPosition(const Engine::Vector3& value) { endPosition = value; }
    Velmora::PointType PointType() const { return pointType; }
    void SetPointType(Velmora::PointType value) { pointType = value; }
    // The points this tool made (or was handed), in creation order.
    const std::vector<Engine::Ref<Engine::GameObject>>& ListPointObject() const { return listPointObject; }
    // Takes a point made before (one read back from a file) into the list, so that
    // DeteleAllPoints removes it too.
    void AdoptPoint(Engine::GameObject& point) { listPointObject.emplace_back(point); }

    // Each adds a row to the points already made.
    void CreateObjectsStraightLine();
    // The control point moved by -curvedLength along the side axis.
    void CreateObjectsLeftCurved();
    // The control point moved by +curvedLength along the side axis.
    void CreateObjectsRightCurved();
    // Destroys every listed point now, in list order, and empties the list.
    void DeteleAllPoints();

private:
    // The control point pushed sideways by `side` from the middle of the segment.
    Engine::Vector3 CurveControlPoint(float side);
    void CreatePoints(const Engine::Vector3& middle);
    static Engine::Vector3 CalculateQuadraticBezierPoint(float t, const Engine::Vector3& from,
                                                         const Engine::Vector3& middle,
                                                         const Engine::Vector3& to);

    int32_t numberOfPoints = 5;
    float curvedLength = 5.0f;
    Engine::Vector3 startPosition{0.0f};
    Engine::Vector3 endPosition{0.0f};
    Velmora::PointType pointType = Velmora::PointType::Destroyer_Ball_Point;
    std::vector<Engine::Ref<Engine::GameObject>> listPointObject;
};

} // namespace Velmora
