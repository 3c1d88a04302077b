#pragma once

#include "engine/math/Math.h"
#include "game/levelplay/PlatformDifficulty.h"
#include "game/levelplay/content/LevelContent.h"

#include <cstdint>
#include <vector>

namespace Velmora {

// What the designer asks of the point tool for one tile template.
struct PointRowRequest {
    enum class Shape { Line, LeftCurve, RightCurve, Clear };
    Shape shape = Shape::Line;
    // The tool's fields, with its defaults.
    PointType pointType = PointType::Destroyer_Ball_Point;
    Engine::Vector3 startPosition{0.0f};
    Engine::Vector3 endPosition{0.0f};
    int32_t numberOfPoints = 5;
    float curvedLength = 5.0f;
};

// Runs the request through a PointCreater standing on a tile that holds `points` (a template's
// points): a clear removes them all; a row keeps them as they are and adds its own after them,
// their coordinates rounded to a thousandth. Returns the new points' positions.
std::vector<Engine::Vector3> ApplyPointRow(std::vector<BallPointData>& points,
                                           const PointRowRequest& request);

} // namespace Velmora
