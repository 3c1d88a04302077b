#pragma once

// Loads the level records and the tile template groups that the designers author as JSON
// under content/ (docs/content.md describes both files and every rule). Anything unusable is
// refused with an Engine::ContentError naming the file, the record and the field.

#include "engine/content/ContentBound.h"
#include "engine/content/JsonFile.h"
#include "engine/math/Math.h"
#include "game/levelplay/LevelConfiguration.h"
#include "game/levelplay/ObstacleSettings.h"
#include "game/levelplay/PlatformDifficulty.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora {

// Highest level number the level records must serve; every number from 1 up to it needs a record.
inline constexpr int32_t HighestServedLevel = 2147483646;

// What one level may ask for at most, checked at load. Each bound is far above any level worth
// playing; it keeps a mistyped count from building a level that takes the machine down.
inline constexpr Engine::ContentBound LevelRecordsBound{1000, "level records"};
inline constexpr Engine::ContentBound WallsPerLevelBound{100, "walls per level"};
// On the sum of the entries' maxPlatformAmount, which no draw exceeds.
inline constexpr Engine::ContentBound TilesPerLevelBound{200000, "tiles per level"};
inline constexpr Engine::ContentBound TileGroupsBound{static_cast<int64_t>(AllPlatformDifficulties.size()),
                                                      "tile groups (one per difficulty)"};
inline constexpr Engine::ContentBound TemplatesPerGroupBound{100, "tile templates per group"};
inline constexpr Engine::ContentBound PointsPerTileBound{50, "ball points per tile"};
inline constexpr Engine::ContentBound ObstaclesPerTileBound{10, "obstacles per tile"};

// A tile's footprint around its origin: 10 wide (x) and 20 long (z). Ball points must lie on it.
inline constexpr float TileHalfWidth = 5.0f;
inline constexpr float TileHalfLength = 10.0f;

// The fields that say what a ball point or an obstacle is and where it stands on its tile.
inline constexpr std::string_view PointTypeField = "pointType";
inline constexpr std::string_view LocalPositionField = "localPosition";
inline constexpr std::string_view ObstacleTypeField = "type";

// One ball spawn point of a tile template; a switched-off point spawns nothing.
struct BallPointData {
    PointType pointType = PointType::Builder_Ball_Point;
    Engine::Vector3 localPosition{0.0f};
    bool active = true;

    friend bool operator==(const BallPointData&, const BallPointData&) = default;
};

template <class Visitor>
void Visit(BallPointData& point, Visitor& visit) {
    visit(PointTypeField, point.pointType, AllPointTypes);
    visit(LocalPositionField, point.localPosition);
    visit("active", point.active);
}

// A moving obstacle standing on a tile template; its settings say which kind it is. Read and
// written by hand: its type field, the kind's name, comes first and picks which settings'
// fields follow its position.
struct ObstacleData {
    Engine::Vector3 localPosition{0.0f};
    ObstacleSettings settings{};

    friend bool operator==(const ObstacleData&, const ObstacleData&) = default;
};

struct TileTemplateData {
    std::string platformID = "Platform_0";
    std::vector<BallPointData> points{};
    std::vector<ObstacleData> obstacles{};

    friend bool operator==(const TileTemplateData&, const TileTemplateData&) = default;
};

template <class Visitor>
void Visit(TileTemplateData& tile, Visitor& visit) {
    visit("platformID", tile.platformID);
    visit("points", tile.points, PointsPerTileBound);
    visit("obstacles", tile.obstacles, ObstaclesPerTileBound);
}

// The list of groups in tiles.json, and each group's list of templates.
inline constexpr std::string_view GroupsField = "groups";
inline constexpr std::string_view TemplatesField = "templates";

// The tile templates of one difficulty.
struct TileTemplateGroupData {
    PlatformDifficulty platformDifficulty = PlatformDifficulty::LEVEL_1;
    std::vector<TileTemplateData> templates{};

    friend bool operator==(const TileTemplateGroupData&, const TileTemplateGroupData&) = default;
};

template <class Visitor>
void Visit(TileTemplateGroupData& group, Visitor& visit) {
    visit(PlatformDifficultyField, group.platformDifficulty, AllPlatformDifficulties);
    visit(TemplatesField, group.templates, TemplatesPerGroupBound);
}

struct LevelContent {
    std::vector<LevelConfiguration> levels;
    std::vector<TileTemplateGroupData> tileGroups;
};

// Reads levels.json: the level records in list order, each checked on its own, and together
// serving every level from 1 to HighestServedLevel.
std::vector<LevelConfiguration> LoadLevelConfigurations(const std::filesystem::path& file);

// The first level from 1 up to HighestServedLevel that none of the records serves; none when
// they serve them all. Takes n log n for n records.
std::optional<int32_t> FirstUnservedLevel(const std::vector<LevelConfiguration>& levels);

// Reads tiles.json: at most one group per difficulty, every ball point and obstacle on its tile.
std::vector<TileTemplateGroupData> LoadTileTemplateGroups(const std::filesystem::path& file);
// The same for a tile template file already parsed (the authoring tool checks what it would write).
std::vector<TileTemplateGroupData> ReadTileTemplateGroups(const Engine::JsonFile& json);

// Refuses a level whose platform mix names a difficulty without a group, or with an empty group.
void ValidateLevelsAgainstTiles(const std::vector<LevelConfiguration>& levels,
                                const std::vector<TileTemplateGroupData>& groups,
                                const std::filesystem::path& levelsFile,
                                const std::filesystem::path& tilesFile);

// Refuses a level whose background music is not one of musicTracks; an empty name (no music)
// is fine.
void ValidateLevelsAgainstMusic(const std::vector<LevelConfiguration>& levels,
                                const std::vector<std::string>& musicTracks,
                                const std::filesystem::path& levelsFile);

// The level records' file in the content folder.
inline constexpr std::string_view LevelsFileName = "levels.json";

// Reads levels.json and tiles.json from the content folder and checks them against each other.
LevelContent LoadLevelContent(const std::filesystem::path& contentDir);

} // namespace Velmora
