#pragma once

#include "game/levelplay/content/LevelContent.h"

#include <nlohmann/json.hpp>

namespace Velmora {

// Writes the records of a tile template file through the Visit the game reads them with, each
// as a designer writes it: a field left at its default is left out, but for what a ball point or
// an obstacle is and where it stands.
struct TileRecordWriter {
    nlohmann::ordered_json operator()(const BallPointData& point) const;
    // Its kind's name first, then its position and its settings' fields.
    nlohmann::ordered_json operator()(const ObstacleData& obstacle) const;
    nlohmann::ordered_json operator()(const TileTemplateData& tile) const;
    nlohmann::ordered_json operator()(const TileTemplateGroupData& group) const;
};

} // namespace Velmora
