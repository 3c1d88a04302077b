/*
 * Replays a designer's request on a runtime that lives only for the call. The template's points
 * become bare child objects of a tile, the tool runs once over them, and the records are rebuilt
 * from what is left: an old record is paired with its object and kept if that object survived, a
 * new one is read off the object the tool made. The caller's vector gets the result only at the
 * end.
 */
#include "game/tools/PointRow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/levelplay/PointController.h"
#include "game/tools/PointCreater.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace Velmora {
namespace {

// To a thousandth, so that a file shows 2 rather than 2.0000002.
float RoundedCoordinate(float value) {
    // Rounded in double, so that the last step to float gives the float nearest to the decimal:
    // 1.2344 becomes 1.234.
    return static_cast<float>(std::round(static_cast<double>(value) * 1000.0) / 1000.0);
}

void RunShape(PointCreater& tool, PointRowRequest::Shape shape) {
    switch (shape) {
    case PointRowRequest::Shape::Line:
        tool.CreateObjectsStraightLine();
        break;
    case PointRowRequest::Shape::LeftCurve:
        tool.CreateObjectsLeftCurved();
        break;
    case PointRowRequest::Shape::RightCurve:
        tool.CreateObjectsRightCurved();
        break;
    case PointRowRequest::Shape::Clear:
        tool.DeteleAllPoints();
        break;
    }
}

} // namespace

std::vector<Engine::Vector3> ApplyPointRow(std::vector<BallPointData>& points,
                                           const PointRowRequest& request) {
    Engine::Runtime runtime;
    Engine::GameObject& tile = runtime.CreateObject("Tile");
    PointCreater& tool = tile.AddComponent<PointCreater>();
    // The points already there stand in the tool's list, as if it had made them.
    std::vector<std::pair<Engine::Ref<Engine::GameObject>, BallPointData>> kept;
    for (BallPointData& entry : points) {
        Engine::GameObject& point = tile.CreateChild("Point");
        tool.AdoptPoint(point);
        // The record is moved out here, so points holds moved-from entries until the assignment at
        // the end.
        kept.emplace_back(point, std::move(entry));
    }
    const std::size_t before = tool.ListPointObject().size();

    tool.SetPointType(request.pointType);
    tool.SetStartPosition(request.startPosition);
    tool.SetEndPosition(request.endPosition);
    tool.SetNumberOfPoints(request.numberOfPoints);
    tool.SetCurvedLength(request.curvedLength);
    RunShape(tool, request.shape);

    std::vector<BallPointData> written;
    for (auto& [point, entry] : kept) {
        // A clear destroys the objects, which leaves these references null and drops their
        // records.
        if (point.Get() != nullptr) {
            written.push_back(std::move(entry));
        }
    }
    std::vector<Engine::Vector3> made;
    const auto& listed = tool.ListPointObject();
    // A row is appended to the list: with 3 old points and 2 segments it holds 6, and indices 3 to
    // 5 are new. After a clear the list is empty and the loop adds nothing.
    for (std::size_t i = std::min(before, listed.size()); i < listed.size(); ++i) {
        const Engine::GameObject& point = *listed[i].Get();
        const Engine::Vector3 local = point.LocalPosition();
        const Engine::Vector3 position{RoundedCoordinate(local.x), RoundedCoordinate(local.y),
                                       RoundedCoordinate(local.z)};
        made.push_back(position);
        written.push_back(
            {.pointType = point.GetComponent<PointController>()->PointType(), .localPosition = position});
    }
    points = std::move(written);
    return made;
}

} // namespace Velmora
