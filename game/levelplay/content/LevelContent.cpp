/*
 * Turns the level and tile JSON files into checked records, so that a mistake stops the load with
 * a message naming the field at fault. Data passes three stages: ReadFields fills a record and,
 * through ReadElement, the records nested in its lists; each record's reader applies the rules
 * that need only that record; last come the checks across records and files, such as levels
 * without a gap and tile groups for the difficulties used. Later checks rely on earlier ones, so
 * the order matters. LoadLevelContent runs the chain for both files but does not run the music
 * check.
 */
#include "game/levelplay/content/LevelContent.h"

#include "engine/content/ContentError.h"
#include "engine/content/FieldReader.h"
#include "engine/content/JsonFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

namespace Velmora {
namespace {

using Engine::ContentError;
using Engine::JsonFile;
using Engine::JsonRecord;

// Name of the level file's list field, shared by the reader and the cross-file check that
// points back at it.
constexpr std::string_view LevelsField = "levels";

// Declared ahead to break a cycle: ReadElement calls these readers, their definitions call
// ReadFields, and ReadFields passes a ReadElement.
PlatformConfiguration ReadPlatformConfiguration(JsonRecord& record);
ColorConfiguration ReadColorConfiguration(JsonRecord& record);
BallPointData ReadBallPoint(JsonRecord& record);
ObstacleData ReadObstacle(JsonRecord& record);
TileTemplateData ReadTileTemplate(JsonRecord& record);

// Each element of a list of records is read, and checked, by its record's reader.
struct ReadElement {
    void operator()(JsonRecord& record, PlatformConfiguration& into) const {
        into = ReadPlatformConfiguration(record);
    }
    void operator()(JsonRecord& record, ColorConfiguration& into) const {
        into = ReadColorConfiguration(record);
    }
    void operator()(JsonRecord& record, BallPointData& into) const { into = ReadBallPoint(record); }
    void operator()(JsonRecord& record, ObstacleData& into) const { into = ReadObstacle(record); }
    void operator()(JsonRecord& record, TileTemplateData& into) const { into = ReadTileTemplate(record); }
};

// Reads the fields the record's Visit lists and refuses the others; each reader then applies
// its record's rules.
template <class Record>
void ReadFields(JsonRecord& record, Record& data) {
    Engine::ReadListedFields(record, data, ReadElement{});
}

// Indexes count from 0, as in the file's list: the third level is levels[2].
std::string Indexed(std::string_view list, std::size_t index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
}

void RefuseNegative(const JsonRecord& record, std::string_view field, int32_t value) {
    if (value < 0) {
        record.Fail(field, "must not be negative, got " + std::to_string(value));
    }
}

// Both Show overloads must stand above RefuseDescending. For built-in number types a template
// finds only the functions declared before it, so with the float one further down, 5.5 would be
// converted to an integer and shown as 5.
std::string Show(int32_t value) {
    return std::to_string(value);
}
// As short as the designer would write it: 5.5, not 5.500000.
std::string Show(float value) {
    // A stream's default format keeps six significant digits, which hides float rounding: 0.1f
    // prints as 0.1.
    std::ostringstream text;
    text << value;
    return text.str();
}

// A draw from a range needs min <= max; equal bounds always give min.
template <typename Number>
void RefuseDescending(const JsonRecord& record, std::string_view minField, Number min,
                      std::string_view maxField, Number max) {
    // The failure is reported on the min field and names the other: minLevel 8 with maxLevel 5
    // reads "8 is above maxLevel 5".
    if (min > max) {
        record.Fail(minField, Show(min) + " is above " + std::string(maxField) + " " + Show(max));
    }
}

PlatformConfiguration ReadPlatformConfiguration(JsonRecord& record) {
    PlatformConfiguration data;
    ReadFields(record, data);
    // Checking the min alone is enough: the order check after it then keeps the max from being
    // negative too, which RefuseTooManyTiles relies on.
    RefuseNegative(record, "minPlatformAmount", data.minPlatformAmount);
    RefuseDescending(record, "minPlatformAmount", data.minPlatformAmount, "maxPlatformAmount",
                     data.maxPlatformAmount);
    return data;
}

ColorConfiguration ReadColorConfiguration(JsonRecord& record) {
    ColorConfiguration data;
    ReadFields(record, data);
    return data;
}

// No draw passes an entry's maxPlatformAmount, so their sum bounds the level's tiles. The
// message points at the entry where the sum passes the bound.
void RefuseTooManyTiles(const JsonRecord& record, const std::vector<PlatformConfiguration>& platforms) {
    // Summed in 64 bits so that several large 32-bit amounts cannot overflow before the
    // comparison. No amount is negative by now, so the sum never falls back under the bound. Were
    // the bound 100, entries of 60, 30 and 20 would give 60, 90 and 110, and the message would
    // name index 2.
    int64_t tiles = 0;
    for (std::size_t i = 0; i < platforms.size(); ++i) {
        tiles += platforms[i].MaxPlatformAmount();
        if (tiles > TilesPerLevelBound.most) {
            record.Fail(Indexed(PlatformsField, i) + ".maxPlatformAmount",
                        "the tile mix reaches " + std::to_string(tiles) + " tiles, " +
                            Engine::AboveTheBound(TilesPerLevelBound));
        }
    }
}

LevelConfiguration ReadLevelConfiguration(JsonRecord& record) {
    LevelConfiguration data;
    ReadFields(record, data);

    // Equal bounds pass here although such a record serves no level, since maxLevel itself is
    // excluded; FirstUnservedLevel gives it no weight.
    RefuseDescending(record, "minLevel", data.minLevel, "maxLevel", data.maxLevel);
    // Every draw is at least the min: a ball that does not move forward never reaches the finish.
    if (data.minPlayerMovementSpeed < 1) {
        record.Fail("minPlayerMovementSpeed",
                    "must be above 0, or the level cannot end; got " + Show(data.minPlayerMovementSpeed));
    }
    RefuseDescending(record, "minPlayerMovementSpeed", data.minPlayerMovementSpeed, "maxPlayerMovementSpeed",
                     data.maxPlayerMovementSpeed);
    RefuseDescending(record, "minPlayerSteeringSpeed", data.minPlayerSteeringSpeed, "maxPlayerSteeringSpeed",
                     data.maxPlayerSteeringSpeed);
    RefuseNegative(record, "minWallAmount", data.minWallAmount);
    RefuseDescending(record, "minWallAmount", data.minWallAmount, "maxWallAmount", data.maxWallAmount);
    // With the two checks before it, this holds both ends between 0 and the bound: 0 <= min <= max
    // <= bound.
    record.RefuseAbove("maxWallAmount", data.maxWallAmount, WallsPerLevelBound);
    RefuseTooManyTiles(record, data.listPlatformConfiguration);
    // With no tiles between two colour strips the track would be nothing but strips.
    if (data.platformAmountToChangeColors < 1) {
        record.Fail("platformAmountToChangeColors",
                    "must be at least 1, got " + std::to_string(data.platformAmountToChangeColors));
    }
    if (data.listColorConfiguration.empty()) {
        record.Fail(ColorsField, "a level needs at least one colour group");
    }
    return data;
}

void RefuseOffTile(const JsonRecord& record, const Engine::Vector3& localPosition) {
    // The edges themselves are allowed, so x = 5 passes and x = 5.1 does not. Height is not
    // limited.
    if (std::abs(localPosition.x) > TileHalfWidth || std::abs(localPosition.z) > TileHalfLength) {
        record.Fail(LocalPositionField,
                    "lies off the tile; x must stay within -5 .. 5 and z within -10 .. 10");
    }
}

BallPointData ReadBallPoint(JsonRecord& record) {
    BallPointData point;
    ReadFields(record, point);
    RefuseOffTile(record, point.localPosition);
    return point;
}

ObstacleSettings ReadSaw(JsonRecord& record, const Engine::Vector3& localPosition) {
    SawObstacleSettings saw;
    ReadFields(record, saw);
    // The legs last 4 or 8 divided by the speed drawn.
    if (saw.minSawMovementSpeed <= 0.0f) {
        record.Fail("minSawMovementSpeed", "must be above 0, got " + Show(saw.minSawMovementSpeed));
    }
    // As the min is above 0, this puts the max above 0 too, so any speed drawn can be divided by.
    RefuseDescending(record, "minSawMovementSpeed", saw.minSawMovementSpeed, "maxSawMovementSpeed",
                     saw.maxSawMovementSpeed);
    // SawObstacleController places its corners at plus and minus horizontalLength - 1. A length of
    // 1 puts both at 0, leaving no path between them; anything less would swap left and right.
    if (saw.horizontalLength < 1) {
        record.Fail("horizontalLength", "must be at least 1, got " + Show(saw.horizontalLength));
    }
    // The blade's path is centred on the obstacle, so the obstacle's own offset adds to the reach
    // on its outer side. At x = 2 a length of 4 reaches 2 + 3 = 5 and passes, while a length of 5
    // reaches 6 and is refused.
    const float pathReach = std::abs(localPosition.x) + static_cast<float>(saw.horizontalLength - 1);
    if (pathReach > TileHalfWidth) {
        record.Fail("horizontalLength", "the blade's path reaches x = " + Show(pathReach) +
                                            " from the tile's centre; it must stay within -5 .. 5");
    }
    return saw;
}

// The position is unused but stays in the signature, because ObstacleKind holds one function
// pointer type for all the readers.
ObstacleSettings ReadSpinner(JsonRecord& record, const Engine::Vector3&) {
    SpinnerObstacleSettings spinner;
    ReadFields(record, spinner);
    RefuseDescending(record, "minRotatingSpeed", spinner.minRotatingSpeed, "maxRotatingSpeed",
                     spinner.maxRotatingSpeed);
    return spinner;
}

ObstacleSettings ReadSwinger(JsonRecord& record, const Engine::Vector3&) {
    SwingerObstacleSettings swinger;
    ReadFields(record, swinger);
    // Only the order matters here, not the sign: the swinger multiplies the clock by this speed
    // and never divides by it, so 0 just holds it at its rest.
    RefuseDescending(record, "minSwingingSpeed", swinger.minSwingingSpeed, "maxSwingingSpeed",
                     swinger.maxSwingingSpeed);
    return swinger;
}

// The obstacle kinds by the names the content gives them, in the order of the settings'
// alternatives.
struct ObstacleKind {
    std::string_view name;
    ObstacleSettings (*read)(JsonRecord& record, const Engine::Vector3& localPosition);
};
// The array takes its size from ObstacleKindNames, so a new name there needs its reader here.
// Without one the code would still compile, leaving an entry with an empty name and a null reader.
constexpr std::array<ObstacleKind, ObstacleKindNames.size()> ObstacleKinds{
    {{ObstacleKindNames[0], ReadSaw},
     {ObstacleKindNames[1], ReadSpinner},
     {ObstacleKindNames[2], ReadSwinger}}};

// The type has to be read first, since it decides which settings the rest of the record is read
// into.
ObstacleData ReadObstacle(JsonRecord& record) {
    std::string typeName;
    record.Read(ObstacleTypeField, typeName);
    const auto kind = std::find_if(ObstacleKinds.begin(), ObstacleKinds.end(),
                                   [&](const ObstacleKind& candidate) { return candidate.name == typeName; });
    if (kind == ObstacleKinds.end()) {
        // An empty name is reported as missing rather than as unknown, and either way the message
        // lists the names that would be accepted.
        std::string why = typeName.empty() ? "missing" : "unknown name \"" + typeName + "\"";
        why += "; expected one of ";
        for (const ObstacleKind& known : ObstacleKinds) {
            why += std::string(known.name) + (&known == &ObstacleKinds.back() ? "" : ", ");
        }
        // Fail must not return: kind points past the end here and is dereferenced below.
        record.Fail(ObstacleTypeField, why);
    }
    ObstacleData obstacle;
    record.Read(LocalPositionField, obstacle.localPosition);
    RefuseOffTile(record, obstacle.localPosition);
    // The position must be read and checked by now, because ReadSaw adds its x to the blade's
    // reach.
    obstacle.settings = kind->read(record, obstacle.localPosition);
    return obstacle;
}

// Adds no rule of its own, as the records nested in the template have already been checked by
// their readers through ReadElement.
TileTemplateData ReadTileTemplate(JsonRecord& record) {
    TileTemplateData tile;
    ReadFields(record, tile);
    return tile;
}

TileTemplateGroupData ReadTileTemplateGroup(JsonRecord& record) {
    TileTemplateGroupData group;
    ReadFields(record, group);
    return group;
}

} // namespace

// Returns the lowest level from 1 to HighestServedLevel that no range covers, or nothing if all
// are covered. Ranges may overlap and come in any order; with no ranges at all the answer is 1.
std::optional<int32_t> FirstUnservedLevel(const std::vector<LevelConfiguration>& levels) {
    // A sweep over the ranges in order of minLevel: from each level it reaches as far as the
    // ranges starting at or below it go, so every range is looked at once after the sort.
    std::vector<std::pair<int32_t, int32_t>> ranges;
    ranges.reserve(levels.size());
    for (const LevelConfiguration& record : levels) {
        ranges.emplace_back(record.MinLevel(), record.MaxLevel());
    }
    std::sort(ranges.begin(), ranges.end());
    int64_t level = 1;
    std::size_t next = 0;
    while (level <= HighestServedLevel) {
        // Each range covers first up to but not including second, so reach is the first level not
        // yet known to be served. With 1-5, 3-10 and 12-20, level moves from 1 to 5 and then to
        // 10; the last range starts above 10, so 10 is returned.
        int64_t reach = level;
        for (; next < ranges.size() && ranges[next].first <= level; ++next) {
            // Taking the larger value keeps a short range inside a longer one from pulling the
            // reach back.
            reach = std::max<int64_t>(reach, ranges[next].second);
        }
        // No range carried the sweep further, so this level is a gap. Otherwise level rises on
        // each pass, which is what ends the loop.
        if (reach == level) {
            return static_cast<int32_t>(level);
        }
        level = reach;
    }
    return std::nullopt;
}

std::vector<LevelConfiguration> LoadLevelConfigurations(const std::filesystem::path& file) {
    const JsonFile json = JsonFile::Load(file);
    JsonRecord root = json.Root();
    std::vector<LevelConfiguration> levels;
    for (JsonRecord& record : root.ReadRecords(LevelsField, LevelRecordsBound)) {
        // One entry is added per record in file order, so an index into the result is also the
        // index in the file; ValidateLevelsAgainstTiles and ValidateLevelsAgainstMusic build their
        // messages on that.
        levels.push_back(ReadLevelConfiguration(record));
    }
    root.RefuseUnknownFields();
    // Gaps can be looked for only once all the records are read, since one record may serve what
    // another leaves out.
    if (const std::optional<int32_t> unserved = FirstUnservedLevel(levels)) {
        root.Fail(LevelsField, "no record serves level " + std::to_string(*unserved) +
                                   "; together the records must serve every level from 1 to " +
                                   std::to_string(HighestServedLevel) +
                                   " (a record serves minLevel <= level < maxLevel)");
    }
    return levels;
}

std::vector<TileTemplateGroupData> LoadTileTemplateGroups(const std::filesystem::path& file) {
    return ReadTileTemplateGroups(JsonFile::Load(file));
}

// Kept apart from the loading so that JSON already held in memory goes through the same rules as a
// file.
std::vector<TileTemplateGroupData> ReadTileTemplateGroups(const Engine::JsonFile& json) {
    JsonRecord root = json.Root();
    std::vector<TileTemplateGroupData> groups;
    for (JsonRecord& record : root.ReadRecords(GroupsField, TileGroupsBound)) {
        TileTemplateGroupData group = ReadTileTemplateGroup(record);
        // A difficulty may have only one group, because ValidateLevelsAgainstTiles stops at the
        // first match and would never look at a second one.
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
    // The JSON records are gone by this stage, so the path to the field is rebuilt from the
    // indexes and ContentError is thrown directly. The error is placed in the levels file, where
    // the difficulty is asked for, and mentions the tiles file in its text.
    for (std::size_t levelIndex = 0; levelIndex < levels.size(); ++levelIndex) {
        const std::vector<PlatformConfiguration>& platforms = levels[levelIndex].ListPlatformConfiguration();
        for (std::size_t platformIndex = 0; platformIndex < platforms.size(); ++platformIndex) {
            // The entry's amounts are not consulted: even one whose maxPlatformAmount is 0 needs a
            // group with templates.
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
            // Only groups that a level uses get this far, so this check does not stop the load
            // over an empty group no level asks for.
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

void ValidateLevelsAgainstMusic(const std::vector<LevelConfiguration>& levels,
                                const std::vector<std::string>& musicTracks,
                                const std::filesystem::path& levelsFile) {
    for (std::size_t levelIndex = 0; levelIndex < levels.size(); ++levelIndex) {
        const std::string& music = levels[levelIndex].BackgroundMusicClip();
        // An empty name means no music and passes. Any other must equal a track name exactly,
        // including upper and lower case.
        if (music.empty() || std::find(musicTracks.begin(), musicTracks.end(), music) != musicTracks.end()) {
            continue;
        }
        std::string why = "unknown music track \"" + music + "\"; expected one of ";
        for (const std::string& track : musicTracks) {
            why += "\"" + track + "\", ";
        }
        why += "or \"\" for none";
        throw ContentError(levelsFile.string(),
                           Indexed(LevelsField, levelIndex) + "." + std::string(BackgroundMusicClipField),
                           why);
    }
}

LevelContent LoadLevelContent(const std::filesystem::path& contentDir) {
    const std::filesystem::path levelsFile = contentDir / LevelsFileName;
    const std::filesystem::path tilesFile = contentDir / "tiles.json";
    // Braces evaluate their items from left to right, so the levels file is read first and its
    // errors are reported before any in the tiles file.
    LevelContent content{LoadLevelConfigurations(levelsFile), LoadTileTemplateGroups(tilesFile)};
    // Both files have passed their own checks by now, so what can still fail here is only the
    // match between them.
    ValidateLevelsAgainstTiles(content.levels, content.tileGroups, levelsFile, tilesFile);
    return content;
}

} // namespace Velmora
