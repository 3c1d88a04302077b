/*
 * Checks the loading of level content with small JSON fixtures written to a temporary folder and
 * with the content the game ships. Most tests go through the whole loader, from files on disk to
 * typed records or to a ContentError naming file, field and reason. ValidLevels() and ValidTiles()
 * are the accepted starting point that the refusal table edits, so changing them, or the defaults
 * of fields they leave out, can change the expected messages. The music rule and very long record
 * lists are checked on records built in memory instead.
 */
#include "game/levelplay/content/LevelContent.h"

#include "engine/content/ContentError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <variant>

namespace Velmora {
namespace {

using Engine::ContentError;
using nlohmann::json;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

// The upper end of a level range is exclusive, so a record with this maxLevel serves levels up to
// one below the largest int32_t. That is also the last level the coverage check asks for.
constexpr int32_t NoUpperLevel = std::numeric_limits<int32_t>::max();

// A content folder of its own per test, removed afterwards.
class ContentFolder {
public:
    // mkdtemp() replaces the six X characters inside the string with a unique suffix and creates
    // the folder, which is why it gets the writable buffer of pattern. The length does not change,
    // so the string stays valid. If it fails, the constructor throws and the destructor does not
    // run, so there is nothing to remove.
    ContentFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-content-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a folder from " + pattern);
        }
        path = pattern;
    }
    ~ContentFolder() { std::filesystem::remove_all(path); }
    // The object owns its folder: a copy would delete the same folder when it goes away, while the
    // other object still refers to it.
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    // The stream is a temporary that is flushed and closed at the end of the statement, so the
    // text is on disk before a following Load() reads it.
    void WriteFile(const std::string& name, const std::string& text) const {
        std::ofstream(path / name) << text;
    }
    void WriteContent(const json& levels, const json& tiles) const {
        WriteFile("levels.json", levels.dump(2));
        WriteFile("tiles.json", tiles.dump(2));
    }
    LevelContent Load() const { return LoadLevelContent(path); }

private:
    std::filesystem::path path;
};

// Two level records serving every level, and the two tile groups they need.
json ValidLevels() {
    // The ranges meet at 5: the first record serves levels 1 to 4 and the second takes over at 5,
    // leaving no gap. Most other fields are left to their defaults, and the refusal table relies
    // on these, for example on a maximum movement speed of 35 and a maximum wall amount of 10.
    return json::parse(R"({
      "levels": [
        { "minLevel": 1, "maxLevel": 5, "platforms": [ { "platformDifficulty": "LEVEL_1" } ],
          "colors": [ { "builderBallColor": [0, 1, 0], "destroyerBallColor": [1, 0, 0] } ] },
        { "minLevel": 5, "maxLevel": 2147483647,
          "platforms": [ { "platformDifficulty": "LEVEL_1" }, { "platformDifficulty": "LEVEL_2" } ],
          "colors": [ {} ] }
      ] })");
}

json ValidTiles() {
    // Holds one obstacle of each kind in a fixed order, Saw, Spinner, Swinger, because the refusal
    // cases and ValidFixtureLoads address them by index. LEVEL_1 and LEVEL_2 are both needed,
    // since the second level record mixes the two.
    return json::parse(R"({
      "groups": [
        { "platformDifficulty": "LEVEL_1",
          "templates": [ { "platformID": "A",
                           "points": [ { "pointType": "Destroyer_Ball_Point", "localPosition": [1, 0, 2] } ],
                           "obstacles": [ { "type": "Saw", "localPosition": [1, 0, -6], "maxSawMovementSpeed": 9.5 },
                                          { "type": "Spinner", "localPosition": [0, 0, 6] },
                                          { "type": "Swinger", "swingingFactor": 0.25 } ] } ] },
        { "platformDifficulty": "LEVEL_2", "templates": [ { "platformID": "B" } ] }
      ] })");
}

// n copies of one element.
json Repeated(const json& element, std::size_t n) {
    // The parentheses matter: they pick the vector constructor that takes a count and a value,
    // whereas braces would make a list of two elements, the number and the element.
    return json(std::vector<json>(n, element));
}

// Each case starts from fresh valid content, edits it in memory, writes both files and expects the
// loader to throw. The message has to contain the file and the path of the field, in the form
// "levels.json: levels[0].minLevel: ", and also the reason, so a case cannot pass on an unrelated
// error.
TEST(LevelContentTest, BrokenContentIsRefusedNamingFileRecordAndField) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing;
        // they get both documents and usually change one of them.
        void (*breakContent)(json& levels, json& tiles);
        const char* file;
        const char* where;
        const char* why;
    };
    // Many expected numbers involve a default. A minimum speed of 40 is held against the default
    // maximum of 35. In the tile mix case the first entry adds its default maximum of 10 to the
    // 199991 of the second, giving 200001, one above the bound. Moving the second record's
    // minLevel from 5 to 6 leaves level 5 unserved, because the first record's maxLevel of 5 is
    // exclusive. Cases about a missing or empty tile group break tiles.json, but are reported at
    // the level record that needs the group.
    const Case cases[] = {
        {"movement speeds reversed", [](json& l, json&) { l["levels"][1]["minPlayerMovementSpeed"] = 40; },
         "levels.json", "levels[1].minPlayerMovementSpeed", "40 is above maxPlayerMovementSpeed 35"},
        {"ball standing still", [](json& l, json&) { l["levels"][1]["minPlayerMovementSpeed"] = 0; },
         "levels.json", "levels[1].minPlayerMovementSpeed",
         "must be above 0, or the level cannot end; got 0"},
        {"ball rolling backwards",
         [](json& l, json&) {
             // Both speeds go negative with the minimum still below the maximum, so the pair is in
             // order and only the rule that the ball must roll forwards can refuse it.
             l["levels"][0]["minPlayerMovementSpeed"] = -20;
             l["levels"][0]["maxPlayerMovementSpeed"] = -10;
         },
         "levels.json", "levels[0].minPlayerMovementSpeed",
         "must be above 0, or the level cannot end; got -20"},
        {"level range reversed", [](json& l, json&) { l["levels"][0]["minLevel"] = 6; }, "levels.json",
         "levels[0].minLevel", "6 is above maxLevel 5"},
        {"steering speeds reversed", [](json& l, json&) { l["levels"][0]["maxPlayerSteeringSpeed"] = 4; },
         "levels.json", "levels[0].minPlayerSteeringSpeed", "5 is above maxPlayerSteeringSpeed 4"},
        {"wall amounts reversed", [](json& l, json&) { l["levels"][0]["minWallAmount"] = 12; }, "levels.json",
         "levels[0].minWallAmount", "12 is above maxWallAmount 10"},
        {"negative wall amount", [](json& l, json&) { l["levels"][0]["minWallAmount"] = -1; }, "levels.json",
         "levels[0].minWallAmount", "must not be negative"},
        {"tile amounts reversed",
         [](json& l, json&) { l["levels"][1]["platforms"][1]["minPlatformAmount"] = 11; }, "levels.json",
         "levels[1].platforms[1].minPlatformAmount", "11 is above maxPlatformAmount 10"},
        {"negative tile amount",
         [](json& l, json&) { l["levels"][0]["platforms"][0]["minPlatformAmount"] = -2; }, "levels.json",
         "levels[0].platforms[0].minPlatformAmount", "must not be negative"},
        {"no colour group", [](json& l, json&) { l["levels"][1].erase("colors"); }, "levels.json",
         "levels[1].colors", "at least one colour group"},
        {"no tiles between strips",
         [](json& l, json&) { l["levels"][0]["platformAmountToChangeColors"] = 0; }, "levels.json",
         "levels[0].platformAmountToChangeColors", "must be at least 1"},
        {"unknown difficulty",
         [](json& l, json&) { l["levels"][0]["platforms"][0]["platformDifficulty"] = "LEVEL_6"; },
         "levels.json", "levels[0].platforms[0].platformDifficulty",
         "unknown name \"LEVEL_6\"; expected one of LEVEL_1, LEVEL_2, LEVEL_3, LEVEL_4, LEVEL_5"},
        {"text for a number", [](json& l, json&) { l["levels"][1]["maxLevel"] = "max"; }, "levels.json",
         "levels[1].maxLevel", "expected a whole number, got string \"max\""},
        {"fraction for a count", [](json& l, json&) { l["levels"][0]["minWallAmount"] = 5.5; }, "levels.json",
         "levels[0].minWallAmount", "expected a whole number, got number 5.5"},
        {"beyond int32", [](json& l, json&) { l["levels"][1]["maxLevel"] = 2147483648u; }, "levels.json",
         "levels[1].maxLevel", "out of range for a 32-bit integer"},
        {"misspelt level field", [](json& l, json&) { l["levels"][0]["minLevl"] = 1; }, "levels.json",
         "levels[0].minLevl", "unknown field"},
        {"misspelt colour field",
         [](json& l, json&) {
             l["levels"][0]["colors"][0]["builderColor"] = {0, 0, 1};
         },
         "levels.json", "levels[0].colors[0].builderColor", "unknown field"},
        {"colour component above 1",
         [](json& l, json&) {
             // The value 1.5 sits at index 1, and the expected path ends in [1]: a bad component
             // is reported by its own index, whereas a colour with the wrong count of numbers is
             // reported at the field.
             l["levels"][0]["colors"][0]["builderBallColor"] = {0, 1.5, 0};
         },
         "levels.json", "levels[0].colors[0].builderBallColor[1]", "expected a number from 0 to 1"},
        {"colour of two numbers",
         [](json& l, json&) {
             l["levels"][0]["backgroundTopColor"] = {1, 1};
         },
         "levels.json", "levels[0].backgroundTopColor", "expected a colour [r, g, b] or [r, g, b, a]"},
        {"level record not an object", [](json& l, json&) { l["levels"][1] = 5; }, "levels.json", "levels[1]",
         "expected a record"},
        {"note not a text", [](json& l, json&) { l["levels"][0]["_about"] = 3; }, "levels.json",
         "levels[0]._about", "a note must be a string"},
        {"gap between records", [](json& l, json&) { l["levels"][1]["minLevel"] = 6; }, "levels.json",
         "levels", "no record serves level 5"},
        {"two groups for one difficulty",
         [](json&, json& t) { t["groups"][1]["platformDifficulty"] = "LEVEL_1"; }, "tiles.json",
         "groups[1].platformDifficulty", "LEVEL_1 already has a group, groups[0]"},
        {"unknown point type",
         [](json&, json& t) { t["groups"][0]["templates"][0]["points"][0]["pointType"] = "Bomb"; },
         "tiles.json", "groups[0].templates[0].points[0].pointType",
         "expected one of Destroyer_Ball_Point, Builder_Ball_Point"},
        {"point off the tile",
         [](json&, json& t) {
             // This goes off the tile along z; the obstacle case further down does so along x with
             // -5.5, so between them both axes are covered.
             t["groups"][0]["templates"][0]["points"][0]["localPosition"] = {0, 0, 10.5};
         },
         "tiles.json", "groups[0].templates[0].points[0].localPosition", "lies off the tile"},
        {"switch that is not a bool",
         [](json&, json& t) { t["groups"][0]["templates"][0]["points"][0]["active"] = "no"; }, "tiles.json",
         "groups[0].templates[0].points[0].active", "expected true or false"},
        {"unknown obstacle type",
         [](json&, json& t) { t["groups"][0]["templates"][0]["obstacles"][1]["type"] = "Laser"; },
         "tiles.json", "groups[0].templates[0].obstacles[1].type",
         "unknown name \"Laser\"; expected one of Saw, Spinner, Swinger"},
        {"obstacle without a type",
         [](json&, json& t) { t["groups"][0]["templates"][0]["obstacles"][0].erase("type"); }, "tiles.json",
         "groups[0].templates[0].obstacles[0].type", "missing; expected one of Saw, Spinner, Swinger"},
        {"obstacle type not a text",
         [](json&, json& t) { t["groups"][0]["templates"][0]["obstacles"][2]["type"] = 2; }, "tiles.json",
         "groups[0].templates[0].obstacles[2].type", "expected a string"},
        {"obstacle off the tile",
         [](json&, json& t) {
             t["groups"][0]["templates"][0]["obstacles"][1]["localPosition"] = {-5.5, 0, 0};
         },
         "tiles.json", "groups[0].templates[0].obstacles[1].localPosition", "lies off the tile"},
        {"saw speeds reversed",
         [](json&, json& t) { t["groups"][0]["templates"][0]["obstacles"][0]["minSawMovementSpeed"] = 10; },
         "tiles.json", "groups[0].templates[0].obstacles[0].minSawMovementSpeed",
         "10 is above maxSawMovementSpeed 9.5"},
        {"saw standing still",
         [](json&, json& t) { t["groups"][0]["templates"][0]["obstacles"][0]["minSawMovementSpeed"] = 0; },
         "tiles.json", "groups[0].templates[0].obstacles[0].minSawMovementSpeed", "must be above 0, got 0"},
        {"saw path of no length",
         [](json&, json& t) { t["groups"][0]["templates"][0]["obstacles"][0]["horizontalLength"] = 0; },
         "tiles.json", "groups[0].templates[0].obstacles[0].horizontalLength", "must be at least 1, got 0"},
        {"saw path over the edge",
         [](json&, json& t) { t["groups"][0]["templates"][0]["obstacles"][0]["horizontalLength"] = 6; },
         "tiles.json", "groups[0].templates[0].obstacles[0].horizontalLength",
         "the blade's path reaches x = 6 from the tile's centre"},
        {"fraction for a path length",
         [](json&, json& t) { t["groups"][0]["templates"][0]["obstacles"][0]["horizontalLength"] = 4.5; },
         "tiles.json", "groups[0].templates[0].obstacles[0].horizontalLength", "expected a whole number"},
        {"spinner speeds reversed",
         [](json&, json& t) { t["groups"][0]["templates"][0]["obstacles"][1]["maxRotatingSpeed"] = 10; },
         "tiles.json", "groups[0].templates[0].obstacles[1].minRotatingSpeed",
         "20 is above maxRotatingSpeed 10"},
        {"swinger speeds reversed",
         [](json&, json& t) { t["groups"][0]["templates"][0]["obstacles"][2]["minSwingingSpeed"] = 3.5; },
         "tiles.json", "groups[0].templates[0].obstacles[2].minSwingingSpeed",
         "3.5 is above maxSwingingSpeed 3"},
        {"field of another obstacle kind",
         [](json&, json& t) { t["groups"][0]["templates"][0]["obstacles"][1]["swingingFactor"] = 1; },
         "tiles.json", "groups[0].templates[0].obstacles[1].swingingFactor", "unknown field"},
        {"text for a speed",
         [](json&, json& t) { t["groups"][0]["templates"][0]["obstacles"][0]["sawRotatingSpeed"] = "fast"; },
         "tiles.json", "groups[0].templates[0].obstacles[0].sawRotatingSpeed", "expected a number"},
        {"walls above the bound", [](json& l, json&) { l["levels"][0]["maxWallAmount"] = 101; },
         "levels.json", "levels[0].maxWallAmount", "101 is above the bound of 100 walls per level"},
        {"tile mix above the bound",
         [](json& l, json&) { l["levels"][1]["platforms"][1]["maxPlatformAmount"] = 199991; }, "levels.json",
         "levels[1].platforms[1].maxPlatformAmount",
         "the tile mix reaches 200001 tiles, above the bound of 200000 tiles per level"},
        {"level records above the bound",
         [](json& l, json&) { l["levels"] = Repeated(l["levels"][1], 1001); }, "levels.json", "levels",
         "1001 entries are above the bound of 1000 level records"},
        {"tile mix entries above the bound",
         [](json& l, json&) {
             // The default minimum is 5, so each copy with a maximum of 0 would be refused on its
             // own. Expecting the message about the count means that the number of entries is
             // checked before the entries themselves.
             l["levels"][0]["platforms"] = Repeated({{"maxPlatformAmount", 0}}, 101);
         },
         "levels.json", "levels[0].platforms", "101 entries are above the bound of 100 tile mix entries"},
        {"colour groups above the bound",
         [](json& l, json&) { l["levels"][0]["colors"] = Repeated(json::object(), 101); }, "levels.json",
         "levels[0].colors", "101 entries are above the bound of 100 colour groups per level"},
        {"more groups than difficulties", [](json&, json& t) { t["groups"] = Repeated(t["groups"][1], 6); },
         "tiles.json", "groups", "6 entries are above the bound of 5 tile groups (one per difficulty)"},
        {"templates above the bound",
         [](json&, json& t) { t["groups"][1]["templates"] = Repeated(json::object(), 101); }, "tiles.json",
         "groups[1].templates", "101 entries are above the bound of 100 tile templates per group"},
        {"ball points above the bound",
         [](json&, json& t) { t["groups"][1]["templates"][0]["points"] = Repeated(json::object(), 51); },
         "tiles.json", "groups[1].templates[0].points",
         "51 entries are above the bound of 50 ball points per tile"},
        {"obstacles above the bound",
         [](json&, json& t) {
             // The copies need a type, because an obstacle without one is refused. Points,
             // templates and colour groups can be repeated as empty objects, since all their
             // fields have defaults.
             t["groups"][1]["templates"][0]["obstacles"] = Repeated({{"type", "Spinner"}}, 11);
         },
         "tiles.json", "groups[1].templates[0].obstacles",
         "11 entries are above the bound of 10 obstacles per tile"},
        {"difficulty without a group", [](json&, json& t) { t["groups"].erase(1); }, "levels.json",
         "levels[1].platforms[1].platformDifficulty", "LEVEL_2 has no tile group in"},
        {"difficulty with an empty group",
         [](json&, json& t) { t["groups"][1]["templates"] = json::array(); }, "levels.json",
         "levels[1].platforms[1].platformDifficulty", "tiles.json: groups[1]) has no templates"},
    };
    for (const Case& c : cases) {
        // The cases share one test body, so this adds the case name to a failure message; without
        // it the failing entry could not be told from the line number.
        SCOPED_TRACE(c.name);
        json levels = ValidLevels();
        json tiles = ValidTiles();
        c.breakContent(levels, tiles);
        // Declared inside the loop, so each case writes to a new folder that is removed before the
        // next case starts.
        const ContentFolder folder;
        folder.WriteContent(levels, tiles);
        // ThrowsMessage checks both the exception type and its text. The colon and space after the
        // path close it off, so an error at levels[1].maxLevel does not satisfy a case that
        // expects levels[1].
        EXPECT_THAT([&] { folder.Load(); },
                    ThrowsMessage<ContentError>(
                        AllOf(HasSubstr(std::string(c.file) + ": " + c.where + ": "), HasSubstr(c.why))));
    }
}

// The counterpart to the cases one above a bound: counts exactly at the limit must still load,
// which catches a comparison that refuses the bound itself.
TEST(LevelContentTest, CountsAtTheirBoundsLoad) {
    json levels = ValidLevels();
    json& level = levels["levels"][1];
    level["maxWallAmount"] = WallsPerLevelBound.most;
    // The second entry of the mix keeps its default maximum of 10, so 10 is taken off here to
    // bring the sum of both entries exactly to the bound.
    level["platforms"][0]["maxPlatformAmount"] = TilesPerLevelBound.most - 10;
    level["colors"] = Repeated(json::object(), ColorGroupsBound.most);
    // The first record serves levels 1 to 4, the copies of the second everything above.
    const json first = levels["levels"][0];
    // The array of copies is complete before the assignment replaces the old array, the one level
    // refers into. From here on level dangles and must not be used; first is a copy taken
    // beforehand and stays valid.
    levels["levels"] = Repeated(level, LevelRecordsBound.most);
    levels["levels"][0] = first;
    json tiles = ValidTiles();
    // Templates, points and obstacles are all at their limits at once. Points may be empty
    // objects, but each obstacle has to name its type.
    tiles["groups"][1]["templates"] =
        Repeated({{"points", Repeated(json::object(), PointsPerTileBound.most)},
                  {"obstacles", Repeated({{"type", "Spinner"}}, ObstaclesPerTileBound.most)}},
                 TemplatesPerGroupBound.most);
    const ContentFolder folder;
    folder.WriteContent(levels, tiles);
    const LevelContent content = folder.Load();
    EXPECT_EQ(content.levels.size(), static_cast<std::size_t>(LevelRecordsBound.most));
    EXPECT_EQ(content.tileGroups[1].templates.back().obstacles.size(),
              static_cast<std::size_t>(ObstaclesPerTileBound.most));
}

// Backs up the refusal table: the unbroken fixture has to load, otherwise those cases could fail
// for a fault of the fixture rather than for their own edit. It also follows values from the JSON
// into the typed records.
TEST(LevelContentTest, ValidFixtureLoads) {
    const ContentFolder folder;
    folder.WriteContent(ValidLevels(), ValidTiles());
    const LevelContent content = folder.Load();
    ASSERT_EQ(content.levels.size(), 2u);
    EXPECT_EQ(content.levels[1].ListPlatformConfiguration()[1].PlatformDifficulty(),
              PlatformDifficulty::LEVEL_2);
    ASSERT_EQ(content.tileGroups.size(), 2u);
    const BallPointData& point = content.tileGroups[0].templates[0].points[0];
    EXPECT_EQ(point.pointType, PointType::Destroyer_Ball_Point);
    EXPECT_EQ(point.localPosition, Engine::Vector3(1.0f, 0.0f, 2.0f));

    const std::vector<ObstacleData>& obstacles = content.tileGroups[0].templates[0].obstacles;
    ASSERT_EQ(obstacles.size(), 3u);
    EXPECT_EQ(obstacles[0].localPosition, Engine::Vector3(1.0f, 0.0f, -6.0f));
    // Checked before std::get, which throws std::bad_variant_access for another kind. The values
    // compared below, 9.5 and 0.25, are exact in binary, so plain equality works on floats.
    ASSERT_TRUE(std::holds_alternative<SawObstacleSettings>(obstacles[0].settings));
    EXPECT_EQ(std::get<SawObstacleSettings>(obstacles[0].settings).maxSawMovementSpeed, 9.5f);
    EXPECT_TRUE(std::holds_alternative<SpinnerObstacleSettings>(obstacles[1].settings));
    ASSERT_TRUE(std::holds_alternative<SwingerObstacleSettings>(obstacles[2].settings));
    EXPECT_EQ(std::get<SwingerObstacleSettings>(obstacles[2].settings).swingingFactor, 0.25f);
    EXPECT_TRUE(content.tileGroups[1].templates[0].obstacles.empty());
}

TEST(LevelContentTest, MusicNamesATrackTheGameHasOrNone) {
    // Builds a record in memory with just the music name set. That is enough because
    // ValidateLevelsAgainstMusic() is called directly, without the loader and its demand for
    // colours and full coverage.
    const auto levelWith = [](std::string music) {
        LevelConfiguration data;
        data.backgroundMusicClip = std::move(music);
        return data;
    };
    const std::vector<std::string> tracks{"music_calm", "music_drive"};
    // The empty name means that a level has no music and is accepted beside a known track.
    EXPECT_NO_THROW(
        ValidateLevelsAgainstMusic({levelWith("music_drive"), levelWith("")}, tracks, "levels.json"));
    // The bad name is in the second record, so the message must say levels[1]. The file label
    // differs from the one above to show that the text passed in is the one quoted.
    EXPECT_THAT(
        [&] {
            ValidateLevelsAgainstMusic({levelWith("music_calm"), levelWith("music_jazz")}, tracks,
                                       "content/levels.json");
        },
        ThrowsMessage<ContentError>(
            HasSubstr("content/levels.json: levels[1].backgroundMusicClip: unknown music "
                      "track \"music_jazz\"; expected one of \"music_calm\", "
                      "\"music_drive\"")));
}

TEST(LevelContentTest, MalformedJsonNamesLineAndColumn) {
    const ContentFolder folder;
    // Written as raw text, because a json value cannot hold a syntax error. The stray second comma
    // is on the third line after four spaces, a brace, a space, the ten characters of the quoted
    // key, a colon, a space, the 1 and the first comma: that makes 20 characters, so the error
    // belongs at column 21.
    folder.WriteFile("levels.json", "{\n  \"levels\": [\n    { \"minLevel\": 1,, }\n  ]\n}\n");
    // The tiles are valid, so levels.json is the only file that can be refused.
    folder.WriteFile("tiles.json", ValidTiles().dump());
    EXPECT_THAT([&] { folder.Load(); }, ThrowsMessage<ContentError>(HasSubstr("levels.json:3:21: ")));
}

TEST(LevelContentTest, AbsentFieldsTakeTheDefaultsOfAFreshElement) {
    const ContentFolder folder;
    // Holds the least the loader accepts. maxLevel must be given because its default of 1 would
    // make an empty range, a level needs at least one colour group, and an obstacle needs its type
    // to select the settings. Everything else is left out, so the values checked below are
    // defaults.
    folder.WriteContent(
        json::parse(R"({ "levels": [ { "maxLevel": 2147483647, "platforms": [ {} ], "colors": [ {} ] } ] })"),
        json::parse(R"({ "groups": [ { "templates": [ { "points": [ {} ], "obstacles": [
                           { "type": "Saw" }, { "type": "Spinner" }, { "type": "Swinger" } ] } ] } ] })"));
    const LevelContent content = folder.Load();

    const LevelConfiguration& level = content.levels.at(0);
    EXPECT_EQ(level.MinLevel(), 1);
    EXPECT_EQ(level.BackgroundTopColor(), Engine::Colors::White);
    EXPECT_EQ(level.BackgroundBottomColor(), Engine::Colors::White);
    EXPECT_EQ(level.BackgroundMusicClip(), "");
    EXPECT_EQ(level.MinPlayerMovementSpeed(), 15);
    EXPECT_EQ(level.MaxPlayerMovementSpeed(), 35);
    EXPECT_EQ(level.MinPlayerSteeringSpeed(), 5);
    EXPECT_EQ(level.MaxPlayerSteeringSpeed(), 10);
    EXPECT_EQ(level.MinWallAmount(), 5);
    EXPECT_EQ(level.MaxWallAmount(), 10);
    EXPECT_EQ(level.PlatformAmountToChangeColors(), 5);
    const PlatformConfiguration& platform = level.ListPlatformConfiguration().at(0);
    EXPECT_EQ(platform.MinPlatformAmount(), 5);
    EXPECT_EQ(platform.MaxPlatformAmount(), 10);
    EXPECT_EQ(platform.PlatformDifficulty(), PlatformDifficulty::LEVEL_1);
    const ColorConfiguration& color = level.ListColorConfiguration().at(0);
    // Both balls default to the same green, so content that wants them to look different has to
    // set at least one colour.
    EXPECT_EQ(color.BuilderBallColor(), Engine::Colors::Green);
    EXPECT_EQ(color.DestroyerBallColor(), Engine::Colors::Green);
    // The record's own default range [1, 1) is empty.
    EXPECT_EQ(LevelConfiguration().MaxLevel(), 1);

    const TileTemplateGroupData& group = content.tileGroups.at(0);
    EXPECT_EQ(group.platformDifficulty, PlatformDifficulty::LEVEL_1);
    EXPECT_EQ(group.templates.at(0).platformID, "Platform_0");
    const BallPointData& point = group.templates.at(0).points.at(0);
    EXPECT_EQ(point.pointType, PointType::Builder_Ball_Point);
    EXPECT_EQ(point.localPosition, Engine::Vec3::Zero);
    EXPECT_TRUE(point.active);

    const std::vector<ObstacleData>& obstacles = group.templates.at(0).obstacles;
    ASSERT_EQ(obstacles.size(), 3u);
    EXPECT_EQ(obstacles[0].localPosition, Engine::Vec3::Zero);
    // std::get throws if the obstacle was loaded as another kind, which fails the test, so no
    // separate check of the alternative is needed.
    const auto& saw = std::get<SawObstacleSettings>(obstacles[0].settings);
    EXPECT_EQ(saw.minSawMovementSpeed, 3.0f);
    EXPECT_EQ(saw.maxSawMovementSpeed, 15.0f);
    EXPECT_EQ(saw.sawRotatingSpeed, 200.0f);
    EXPECT_EQ(saw.horizontalLength, 5);
    const auto& spinner = std::get<SpinnerObstacleSettings>(obstacles[1].settings);
    EXPECT_EQ(spinner.minRotatingSpeed, 20.0f);
    EXPECT_EQ(spinner.maxRotatingSpeed, 150.0f);
    const auto& swinger = std::get<SwingerObstacleSettings>(obstacles[2].settings);
    EXPECT_EQ(swinger.minSwingingSpeed, 1.0f);
    EXPECT_EQ(swinger.maxSwingingSpeed, 3.0f);
    EXPECT_EQ(swinger.swingingFactor, 0.5f);
}

// Where two ranges meet at 10, the one that starts there serves the level and the one that ends
// there does not. The table then sends such ranges through the loader to see which level it
// reports as the first without a record.
TEST(LevelContentTest, LevelRangesIncludeMinAndExcludeMax) {
    const LevelConfiguration fromTen{.minLevel = 10, .maxLevel = 20};
    const LevelConfiguration upToTen{.minLevel = 1, .maxLevel = 10};
    EXPECT_TRUE(Serves(fromTen, 10));
    EXPECT_FALSE(Serves(upToTen, 10));
    EXPECT_FALSE(Serves(fromTen, 20));

    struct Case {
        std::vector<std::pair<int32_t, int32_t>> ranges;
        int32_t firstUnserved; // 0: every level is served
    };
    // A range nested in another, such as 5 to 8 inside 1 to 20, must not shorten the coverage
    // already reached. Ranges 1 to 10 and 11 upwards miss level 10, and 1 to 9 followed by 10
    // misses level 9. Stopping at NoUpperLevel - 1 leaves exactly that level unserved, and with no
    // records at all the first gap is level 1.
    const Case cases[] = {
        {{{1, 10}, {10, NoUpperLevel}}, 0},
        {{{1, 20}, {5, 8}, {20, NoUpperLevel}}, 0},
        {{{1, 10}, {11, NoUpperLevel}}, 10},
        {{{1, 9}, {10, NoUpperLevel}}, 9},
        {{{2, NoUpperLevel}}, 1},
        {{{1, NoUpperLevel - 1}}, NoUpperLevel - 1},
        {{}, 1},
    };
    for (const Case& c : cases) {
        json levels{{"levels", json::array()}};
        for (const auto& [minLevel, maxLevel] : c.ranges) {
            // One empty colour group per record satisfies the rule that each level has one. No
            // platforms are listed, so the records ask for no tile group and the coverage rule
            // alone decides the result.
            levels["levels"].push_back(
                {{"minLevel", minLevel}, {"maxLevel", maxLevel}, {"colors", {json::object()}}});
        }
        SCOPED_TRACE(levels.dump());
        const ContentFolder folder;
        folder.WriteContent(levels, ValidTiles());
        if (c.firstUnserved == 0) {
            EXPECT_NO_THROW(folder.Load());
        } else {
            // The semicolon ends the number, so an expected level 1 is not matched by a message
            // about level 10.
            EXPECT_THAT([&] { folder.Load(); },
                        ThrowsMessage<ContentError>(HasSubstr("levels.json: levels: no record serves level " +
                                                              std::to_string(c.firstUnserved) + ";")));
        }
    }
}

// Far more records than a file may hold, each serving one level, listed from the highest
// down so that list order is no help: a check that walks every record for every level it
// steps over would not finish.
TEST(LevelContentTest, CoverageOfManyRecordsIsFoundInAnyOrder) {
    // FirstUnservedLevel() is called directly, because the loader refuses files with more than
    // 1000 records.
    constexpr int32_t records = 200000;
    std::vector<LevelConfiguration> levels;
    levels.reserve(records);
    levels.emplace_back(LevelConfiguration{.minLevel = records, .maxLevel = NoUpperLevel});
    // Runs downwards from the open-ended record at index 0, so the record for a level sits at
    // index records - level: level 199999 is at index 1 and level 1 is at the end.
    for (int32_t level = records - 1; level >= 1; --level) {
        levels.emplace_back(LevelConfiguration{.minLevel = level, .maxLevel = level + 1});
    }
    EXPECT_EQ(FirstUnservedLevel(levels), std::nullopt);

    constexpr int32_t gap = records / 2;
    // Index 200000 - 100000 holds the record for level 100000. A default record has the empty
    // range from 1 to 1 and serves nothing, so replacing that record opens a gap of exactly one
    // level.
    levels[static_cast<std::size_t>(records - gap)] = LevelConfiguration{};
    EXPECT_EQ(FirstUnservedLevel(levels), gap);
}

// Holds the shipped files to rules stricter than the loader's, so an edit to the content can load
// in the game and still fail here.
TEST(LevelContentTest, ShippedContentLoadsAndKeepsToTheDesign) {
    const LevelContent content = LoadLevelContent(VELMORA_CONTENT_DIR);

    ASSERT_FALSE(content.levels.empty());
    EXPECT_EQ(content.levels.back().MaxLevel(), NoUpperLevel);
    for (std::size_t i = 0; i < content.levels.size(); ++i) {
        const LevelConfiguration& level = content.levels[i];
        SCOPED_TRACE("levels[" + std::to_string(i) + "]");
        // The two tracks alternate by position: records at even indexes have music_calm and those
        // at odd indexes music_drive. Inserting a record shifts the track expected for each one
        // after it.
        EXPECT_EQ(level.BackgroundMusicClip(), i % 2 == 0 ? "music_calm" : "music_drive");
        EXPECT_GE(level.MinPlayerMovementSpeed(), 15);
        // One is taken off because the maximum is treated as exclusive: a record may say 36, which
        // makes 35 the fastest speed.
        EXPECT_LE(level.MaxPlayerMovementSpeed() - 1, 35);
        // Steering is checked for its feel with the shipped camera, with the controls.
        if (i > 0) {
            // Strictly greater, so a later record cannot repeat the minimum speed or wall amount
            // of the one before it. The first record has no predecessor and is skipped.
            EXPECT_GT(level.MinPlayerMovementSpeed(), content.levels[i - 1].MinPlayerMovementSpeed());
            EXPECT_GT(level.MinWallAmount(), content.levels[i - 1].MinWallAmount());
        }
        EXPECT_GE(level.ListColorConfiguration().size(), 3u);
        for (const ColorConfiguration& color : level.ListColorConfiguration()) {
            EXPECT_NE(color.BuilderBallColor(), color.DestroyerBallColor());
        }
        EXPECT_NE(level.BackgroundTopColor(), level.BackgroundBottomColor());
    }
    EXPECT_EQ(content.levels.front().ListPlatformConfiguration().front().PlatformDifficulty(),
              PlatformDifficulty::LEVEL_1);

    // Fatal on a mismatch, because the loop below uses the same index for the groups and for the
    // list of difficulties.
    ASSERT_EQ(content.tileGroups.size(), AllPlatformDifficulties.size());
    std::set<std::string> platformIDs;
    // Starts below zero so that the easiest group may have tiles without destroyers: 0 is still
    // greater than -1.
    int previousMostDestroyers = -1;
    bool someSwitchedOffPoint = false;
    for (std::size_t i = 0; i < content.tileGroups.size(); ++i) {
        const TileTemplateGroupData& group = content.tileGroups[i];
        SCOPED_TRACE("groups[" + std::to_string(i) + "]");
        EXPECT_EQ(group.platformDifficulty, AllPlatformDifficulties[i]);
        EXPECT_GE(group.templates.size(), 2u);
        int fewestDestroyers = std::numeric_limits<int>::max();
        int mostDestroyers = 0;
        for (const TileTemplateData& tile : group.templates) {
            // insert() reports whether the ID was new. The set lives outside both loops, so an ID
            // must be unique across all groups, not just within its own.
            EXPECT_TRUE(platformIDs.insert(tile.platformID).second) << tile.platformID;
            int destroyers = 0;
            for (const BallPointData& point : tile.points) {
                EXPECT_LE(std::abs(point.localPosition.x), 4.0f);
                EXPECT_LE(std::abs(point.localPosition.z), 8.0f);
                EXPECT_EQ(point.localPosition.y, 0.0f);
                // A switched-off point does not count towards the difficulty, even when its type
                // is the destroyer.
                destroyers += point.active && point.pointType == PointType::Destroyer_Ball_Point ? 1 : 0;
                someSwitchedOffPoint = someSwitchedOffPoint || !point.active;
            }
            fewestDestroyers = std::min(fewestDestroyers, destroyers);
            mostDestroyers = std::max(mostDestroyers, destroyers);
        }
        // Every tile of a harder group carries more destroyers than any tile of an easier one.
        EXPECT_GT(fewestDestroyers, previousMostDestroyers);
        // The hardest tile of this group becomes the mark for the next. If the tiles here carry 1
        // to 2 destroyers, each tile of the next group needs at least 3.
        previousMostDestroyers = mostDestroyers;
    }
    EXPECT_TRUE(someSwitchedOffPoint);
}

// Saws, spinners and swingers all appear, and only on the three harder difficulties.
TEST(LevelContentTest, ShippedObstaclesStandOnTheHarderTiles) {
    const LevelContent content = LoadLevelContent(VELMORA_CONTENT_DIR);
    // Collects the variant index of each obstacle's settings; a set keeps one entry per kind,
    // however many obstacles share it.
    std::set<std::size_t> kinds;
    for (const TileTemplateGroupData& group : content.tileGroups) {
        SCOPED_TRACE(ToString(group.platformDifficulty));
        for (const TileTemplateData& tile : group.templates) {
            // The comparison uses the order of the enumerators, so LEVEL_1 and LEVEL_2 must have
            // no obstacles. The harder groups may have tiles without any.
            if (group.platformDifficulty < PlatformDifficulty::LEVEL_3) {
                EXPECT_TRUE(tile.obstacles.empty()) << tile.platformID;
            }
            for (const ObstacleData& obstacle : tile.obstacles) {
                kinds.insert(obstacle.settings.index());
            }
        }
    }
    // The expected number comes from the variant itself, so adding an obstacle kind makes this
    // fail until the shipped tiles use it.
    EXPECT_EQ(kinds.size(), std::variant_size_v<ObstacleSettings>);
}

} // namespace
} // namespace Velmora
