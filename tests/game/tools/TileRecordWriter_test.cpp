/*
 * Checks that tile template groups survive being written as JSON and read back. A shared helper
 * writes the groups, formats the document as text, parses that text and hands it to the content
 * reader, and the tests compare the result with what went in. One test feeds it the shipped tiles,
 * the other a hand-made group with the values that may be missing from the shipped ones.
 */
#include "game/tools/TileRecordWriter.h"

#include "engine/content/JsonFile.h"
#include "game/levelplay/content/LevelContent.h"
#include "game/tools/ContentLayout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace Velmora::Testing {
namespace {

std::vector<TileTemplateGroupData> WrittenAndReadBack(const std::vector<TileTemplateGroupData>& groups) {
    nlohmann::ordered_json file = {{"groups", nlohmann::ordered_json::array()}};
    for (const TileTemplateGroupData& group : groups) {
        file["groups"].push_back(TileRecordWriter{}(group));
    }
    // Going through text, rather than passing the JSON object on, puts number formatting and
    // parsing under test too.
    return ReadTileTemplateGroups(Engine::JsonFile::Parse(FormatContentJson(file), "tiles.json"));
}

TEST(TileRecordWriterTest, TheShippedTilesReadWrittenAndReadAgainAreTheSame) {
    const std::vector<TileTemplateGroupData> shipped =
        LoadTileTemplateGroups(std::filesystem::path(VELMORA_CONTENT_DIR) / "tiles.json");
    // Two empty lists would compare equal, so an empty load has to fail before the comparison.
    ASSERT_FALSE(shipped.empty());
    EXPECT_EQ(WrittenAndReadBack(shipped), shipped);
}

TEST(TileRecordWriterTest, EveryKindOfObstacleAndEveryFieldAwayFromItsDefaultComesBack) {
    TileTemplateData tile{.platformID = "Platform_Test"};
    // The empty braces give a point with nothing but defaults beside one with none, so a field
    // left out of the record must come back as its default.
    tile.points = {{},
                   {.pointType = PointType::Destroyer_Ball_Point,
                    .localPosition = {-4.5f, 0.25f, 9.1f},
                    .active = false}};
    tile.obstacles = {
        {.localPosition = {1.0f, 0.0f, -2.5f},
         .settings = SawObstacleSettings{.minSawMovementSpeed = 4.5f, .horizontalLength = 3}},
        {.settings = SpinnerObstacleSettings{.maxRotatingSpeed = 99.5f}},
        {.localPosition = {0.0f, 1.0f, 0.0f}, .settings = SwingerObstacleSettings{.swingingFactor = 0.25f}},
    };
    const std::vector<TileTemplateGroupData> groups{
        {.platformDifficulty = PlatformDifficulty::LEVEL_3, .templates = {tile, {}}}};
    EXPECT_EQ(WrittenAndReadBack(groups), groups);
    // What a point and an obstacle are and where they stand is written even at the defaults.
    EXPECT_EQ(TileRecordWriter{}(BallPointData{}).dump(),
              R"({"pointType":"Builder_Ball_Point","localPosition":[0,0,0]})");
    // Comparing the exact text also fixes the order of the keys and shows that the settings are
    // left out at their defaults.
    EXPECT_EQ(TileRecordWriter{}(ObstacleData{}).dump(), R"({"type":"Saw","localPosition":[0,0,0]})");
}

} // namespace
} // namespace Velmora::Testing
