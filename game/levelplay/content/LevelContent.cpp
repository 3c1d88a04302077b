#include "game/levelplay/content/LevelContent.h"

#include "engine/content/ContentError.h"
#include "engine/content/JsonFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Velmora {
namespace {

using Engine::ContentError;
using Engine::JsonFile;
using Engine::JsonRecord;

// Names of the list fields, shared by the readers and the cross-file check that points back at them.
constexpr std::string_view LevelsField = "levels";
constexpr std::string_view PlatformsField = "platforms";
constexpr std::string_view ColorsField = "colors";
constexpr std::string_view GroupsField = "groups";
constexpr std::string_view PlatformDifficultyField = "platformDifficulty";

std::string Indexed(std::string_view list, std::size_t index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
}

void RefuseNegative(const JsonRecord& record, std::string_view field, int32_t value) {
    if (value < 0) {
        record.Fail(field, "must not be negative, got " + std::to_string(value));
    }
}

// A draw in [min, max) needs min <= max; equal bounds always give min.
void RefuseDescending(const JsonRecord& record, std::string_view minField, int32_t min,
                      std::string_view maxField, int32_t max) {
    if (min > max) {
        record.Fail(minField,
                    std::to_string(min) + " is above " + std::string(maxField) + " " + std::to_string(max));
    }
}

PlatformConfiguration ReadPlatformConfiguration(JsonRecord& record) {
    PlatformConfigurationData data;
    record.Read("minPlatformAmount", data.minPlatformAmount);
    record.Read("maxPlatformAmount", data.maxPlatformAmount);
    record.Read(PlatformDifficultyField, data.platformDifficulty, AllPlatformDifficulties);
    record.RefuseUnknownFields();
    RefuseNegative(record, "minPlatformAmount", data.minPlatformAmount);
    RefuseDescending(record, "minPlatformAmount", data.minPlatformAmount, "maxPlatformAmount",
                     data.maxPlatformAmount);
    return PlatformConfiguration(data);
}

ColorConfiguration ReadColorConfiguration(JsonRecord& record) {
    ColorConfigurationData data;
    record.Read("builderBallColor", data.builderBallColor);
    record.Read("destroyerBallColor", data.destroyerBallColor);
    record.RefuseUnknownFields();
    return ColorConfiguration(data);
}

LevelConfiguration ReadLevelConfiguration(JsonRecord& record) {
    LevelConfigurationData data;
    record.Read("minLevel", data.minLevel);
    record.Read("maxLevel", data.maxLevel);
    record.Read("backgroundTopColor", data.backgroundTopColor);
    record.Read("backgroundBottomColor", data.backgroundBottomColor);
    record.Read("backgroundMusicClip", data.backgroundMusicClip);
    record.Read("minPlayerMovementSpeed", data.minPlayerMovementSpeed);
    record.Read("maxPlayerMovementSpeed", data.maxPlayerMovementSpeed);
    record.Read("minPlayerSteeringSpeed", data.minPlayerSteeringSpeed);
    record.Read("maxPlayerSteeringSpeed", data.maxPlayerSteeringSpeed);
    record.Read("minWallAmount", data.minWallAmount);
    record.Read("maxWallAmount", data.maxWallAmount);
    for (JsonRecord& platform : record.ReadRecords(PlatformsField)) {
        data.listPlatformConfiguration.push_back(ReadPlatformConfiguration(platform));
    }
    record.Read("platformAmountToChangeColors", data.platformAmountToChangeColors);
    for (JsonRecord& color : record.ReadRecords(ColorsField)) {
        data.listColorConfiguration.push_back(ReadColorConfiguration(color));
    }
    record.RefuseUnknownFields();

    RefuseDescending(record, "minLevel", data.minLevel, "maxLevel", data.maxLevel);
    RefuseDescending(record, "minPlayerMovementSpeed", data.minPlayerMovementSpeed, "maxPlayerMovementSpeed",
                     data.maxPlayerMovementSpeed);
    RefuseDescending(record, "minPlayerSteeringSpeed", data.minPlayerSteeringSpeed, "maxPlayerSteeringSpeed",
                     data.maxPlayerSteeringSpeed);
    RefuseNegative(record, "minWallAmount", data.minWallAmount);
    RefuseDescending(record, "minWallAmount", data.minWallAmount, "maxWallAmount", data.maxWallAmount);
    // With no tiles between two colour strips the track would be nothing but strips.
    if (data.platformAmountToChangeColors < 1) {
        record.Fail("platformAmountToChangeColors",
                    "must be at least 1, got " + std::to_string(data.platformAmountToChangeColors));
    }
    if (data.listColorConfiguration.empty()) {
        record.Fail(ColorsField, "a level needs at least one colour group");
    }
    return LevelConfiguration(std::move(data));
}

// The first level from 1 up that no record serves. Records serving a level reach up to their
// maxLevel, so the walk jumps from each level to the farthest reach of its records.
std::optional<int32_t> FirstUnservedLevel(const std::vector<LevelConfiguration>& levels) {
    int64_t level = 1;
    while (level <= HighestServedLevel) {
        int64_t reach = level;
        for (const LevelConfiguration& record : levels) {
            if (Serves(record, static_cast<int32_t>(level))) {
                reach = std::max<int64_t>(reach, record.MaxLevel());
            }
        }
        if (reach == level) {
            return static_cast<int32_t>(level);
        }
        level = reach;
    }
    return std::nullopt;
}

BallPointData ReadBallPoint(JsonRecord& record) {
    BallPointData point;
    record.Read("pointType", point.pointType, AllPointTypes);
    record.Read("localPosition", point.localPosition);
    record.Read("active", point.active);
    record.RefuseUnknownFields();
    if (std::abs(point.localPosition.x) > TileHalfWidth || std::abs(point.localPosition.z) > TileHalfLength) {
        record.Fail("localPosition", "lies off the tile; x must stay within -5 .. 5 and z within -10 .. 10");
    }
    return point;
}

TileTemplateData ReadTileTemplate(JsonRecord& record) {
    TileTemplateData tile;
    record.Read("platformID", tile.platformID);
    for (JsonRecord& point : record.ReadRecords("points")) {
        tile.points.push_back(ReadBallPoint(point));
    }
    record.RefuseUnknownFields();
    return tile;
}

TileTemplateGroupData ReadTileTemplateGroup(JsonRecord& record) {
    TileTemplateGroupData group;
    record.Read(PlatformDifficultyField, group.platformDifficulty, AllPlatformDifficulties);
    for (JsonRecord& tile : record.ReadRecords("templates")) {
        group.templates.push_back(ReadTileTemplate(tile));
    }
    record.RefuseUnknownFields();
    return group;
}

} // namespace

std::vector<LevelConfiguration> LoadLevelConfigurations(const std::filesystem::path& file) {
    const JsonFile json = JsonFile::Load(file);
    JsonRecord root = json.Root();
    std::vector<LevelConfiguration> levels;
    for (JsonRecord& record : root.ReadRecords(LevelsField)) {
        levels.push_back(ReadLevelConfiguration(record));
    }
    root.RefuseUnknownFields();
    if (const std::optional<int32_t> unserved = FirstUnservedLevel(levels)) {
        root.Fail(LevelsField, "no record serves level " + std::to_string(*unserved) +
                                   "; together the records must serve every level from 1 to " +
                                   std::to_string(HighestServedLevel) +
                                   " (a record serves minLevel <= level < maxLevel)");
    }
    return levels;
}

std::vector<TileTemplateGroupData> LoadTileTemplateGroups(const std::filesystem::path& file) {
    const JsonFile json = JsonFile::Load(file);
    JsonRecord root = json.Root();
    std::vector<TileTemplateGroupData> groups;
    for (JsonRecord& record : root.ReadRecords(GroupsField)) {
        TileTemplateGroupData group = ReadTileTemplateGroup(record);
        const auto earlier =
            std::find_if(groups.begin(), groups.end(), [&](const TileTemplateGroupData& other) {
                return other.platformDifficulty == group.platformDifficulty;
            });
        if (earlier != groups.end()) {
            record.Fail(PlatformDifficultyField,
                        ToString(group.platformDifficulty) + " already has a group, " +
                            Indexed(GroupsField, static_cast<std::size_t>(earlier - groups.begin())) +
                            "; keep all its templates in one group");
        }
        groups.push_back(std::move(group));
    }
    root.RefuseUnknownFields();
    return groups;
}

void ValidateLevelsAgainstTiles(const std::vector<LevelConfiguration>& levels,
                                const std::vector<TileTemplateGroupData>& groups,
                                const std::filesystem::path& levelsFile,
                                const std::filesystem::path& tilesFile) {
    for (std::size_t levelIndex = 0; levelIndex < levels.size(); ++levelIndex) {
        const std::vector<PlatformConfiguration>& platforms = levels[levelIndex].ListPlatformConfiguration();
        for (std::size_t platformIndex = 0; platformIndex < platforms.size(); ++platformIndex) {
            const PlatformDifficulty difficulty = platforms[platformIndex].PlatformDifficulty();
            const std::string where = Indexed(LevelsField, levelIndex) + "." +
                                      Indexed(PlatformsField, platformIndex) + "." +
                                      std::string(PlatformDifficultyField);
            const auto group =
                std::find_if(groups.begin(), groups.end(), [&](const TileTemplateGroupData& g) {
                    return g.platformDifficulty == difficulty;
                });
            if (group == groups.end()) {
                throw ContentError(levelsFile.string(), where,
                                   ToString(difficulty) + " has no tile group in " + tilesFile.string());
            }
            if (group->templates.empty()) {
                throw ContentError(
                    levelsFile.string(), where,
                    "the " + ToString(difficulty) + " tile group (" + tilesFile.string() + ": " +
                        Indexed(GroupsField, static_cast<std::size_t>(group - groups.begin())) +
                        ") has no templates");
            }
        }
    }
}

LevelContent LoadLevelContent(const std::filesystem::path& contentDir) {
    const std::filesystem::path levelsFile = contentDir / "levels.json";
    const std::filesystem::path tilesFile = contentDir / "tiles.json";
    LevelContent content{LoadLevelConfigurations(levelsFile), LoadTileTemplateGroups(tilesFile)};
    ValidateLevelsAgainstTiles(content.levels, content.tileGroups, levelsFile, tilesFile);
    return content;
}

} // namespace Velmora
