/*
 * Turns tile template records into JSON, each overload handing the writer itself on to the
 * engine's field and record writing.
 */
#include "game/tools/TileRecordWriter.h"

#include "engine/content/FieldWriter.h"

#include <string>
#include <variant>

namespace Velmora {

nlohmann::ordered_json TileRecordWriter::operator()(const BallPointData& point) const {
    // The two fields are named here so that they are written even at their defaults.
    return Engine::WriteRecord(point, *this, {PointTypeField, LocalPositionField});
}

nlohmann::ordered_json TileRecordWriter::operator()(const ObstacleData& obstacle) const {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    // The name is looked up by the variant's index, so ObstacleKindNames must keep the order of
    // the alternatives in settings.
    object[std::string(ObstacleTypeField)] = std::string(ObstacleKindNames[obstacle.settings.index()]);
    Engine::FieldWriter(object, *this)(LocalPositionField, obstacle.localPosition);
    std::visit([&](const auto& settings) { object.update(Engine::WriteRecord(settings, *this)); },
               obstacle.settings);
    return object;
}

nlohmann::ordered_json TileRecordWriter::operator()(const TileTemplateData& tile) const {
    return Engine::WriteRecord(tile, *this);
}

nlohmann::ordered_json TileRecordWriter::operator()(const TileTemplateGroupData& group) const {
    return Engine::WriteRecord(group, *this);
}

} // namespace Velmora
