// velmora-points on a copy of the shipped content: a row lands in the one template, the rest of
// the file stays as it was to the byte, and the game spawns balls on the new points.
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "game/levelplay/PoolManager.h"
#include "game/scenes/DesignScene.h"
#include "game/scenes/GameContent.h"
#include "game/tools/ContentLayout.h"
#include "tests/support/ExpectNear.h"
#include "tests/support/IngameTempDir.h"
#include "tests/support/VelmoraRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

// Runs the points tool as its own process on a fresh copy of the content folder for each test,
// then compares the copied tiles.json as raw text with the shipped one. Where a change is
// expected, the expected text is made by editing the shipped string, so a moved space or reordered
// key fails as surely as a wrong point. Refused runs must exit with 2, name what was wrong and
// leave the copy alone. The last test closes the loop: it loads the edited copy through the game's
// own content code and compares the spawned balls with the row.
std::string ReadText(const std::filesystem::path& file) {
    std::ostringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

// The arguments reach the shell as they are, so callers quote paths themselves. Standard error is
// merged into the output, which lets one string be checked for both results and refusals.
VelmoraRun RunPoints(const std::string& arguments) {
    return RunCommand(Quoted(VELMORA_POINTS_BINARY) + " " + arguments + " 2>&1");
}

class PointsToolTest : public ::testing::Test {
protected:
    // The folder member is already constructed when this body runs, and the recursive copy puts
    // the content's files directly into it.
    PointsToolTest() {
        std::filesystem::copy(VELMORA_CONTENT_DIR, folder.Path(), std::filesystem::copy_options::recursive);
    }

    std::filesystem::path Tiles() const { return folder.Path() / "tiles.json"; }

    IngameTempDir folder;
    // Read from the source folder and not from the copy, so it stays the reference whatever the
    // tool does to the copy.
    const std::string shipped = ReadText(std::filesystem::path(VELMORA_CONTENT_DIR) / "tiles.json");
};

TEST_F(PointsToolTest, TheFileIsWrittenInItsOwnLayout) {
    // The ordered parser keeps keys in file order, where the plain one would sort them. The byte
    // comparisons in the tests below rest on this round trip.
    EXPECT_EQ(FormatContentJson(nlohmann::ordered_json::parse(shipped)), shipped);
}

TEST_F(PointsToolTest, ARowLandsAfterTheTemplatesPointsAndNothingElseChanges) {
    // The count is in segments, so 4 lays five points. The step is (8, 0, 18) / 4 = (2, 0, 4.5),
    // which gives the positions listed below.
    const VelmoraRun run = RunPoints(
        Quoted(Tiles()) + " Platform_L1_Lane line --type builder --start=-4,0,-9 --end 4,0,9 --count 4");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const std::string lastPoint = R"({ "pointType": "Destroyer_Ball_Point", "localPosition": [3, 0, 0] })";
    const std::string indent(12, ' ');
    std::string expected = shipped;
    // This takes the first match in the whole file, so it holds only while no earlier template
    // contains the same point text.
    const size_t at = expected.find(lastPoint);
    ASSERT_NE(at, std::string::npos);
    std::string row;
    for (const char* position : {"[-4, 0, -9]", "[-2, 0, -4.5]", "[0, 0, 0]", "[2, 0, 4.5]", "[4, 0, 9]"}) {
        // Each new line brings its comma in front, because the old last point has none after it
        // and the new last point must not have one either.
        row += ",\n" + indent + R"({ "pointType": "Builder_Ball_Point", "localPosition": )" + position + " }";
    }
    expected.insert(at + lastPoint.size(), row);
    EXPECT_EQ(ReadText(Tiles()), expected);
}

TEST_F(PointsToolTest, ClearEmptiesOnlyTheTemplatesPointsAndKeepsItsLayout) {
    const VelmoraRun run = RunPoints(Quoted(Tiles()) + " Platform_L3_Fence clear");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    std::string expected = shipped;
    // The search starts at the template's name, so the points array found is its own and not an
    // earlier template's. A failed search carries npos through to the assertion below.
    const size_t points = expected.find("\"points\": [", expected.find("\"Platform_L3_Fence\""));
    // The line break and indent single out the bracket that closes the array; the brackets of the
    // positions inside it close in the middle of a line.
    const std::string closing = "\n          ]";
    const size_t end = expected.find(closing, points);
    ASSERT_NE(end, std::string::npos);
    expected.replace(points, end + closing.size() - points, "\"points\": []");
    EXPECT_EQ(ReadText(Tiles()), expected);
}

TEST_F(PointsToolTest, ADryRunPrintsTheRowAndWritesNothing) {
    // Two segments lay three points, and the left curve moves the middle one from (0, 0, 5) to x =
    // 2.5.
    const VelmoraRun run =
        RunPoints(Quoted(Tiles()) + " Platform_L2_Gate left --start 0,0,0 --end 0,0,10 --count 2 --dry-run");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "0 0 0\n2.5 0 5\n0 0 10\n");
    EXPECT_EQ(ReadText(Tiles()), shipped);
}

// One refused command line, and the pieces of text that must all appear in its message.
struct Refusal {
    std::string arguments;
    std::vector<std::string> named;
};

TEST_F(PointsToolTest, RefusalsNameTheFileTheTemplateAndTheFieldAndWriteNothing) {
    const std::string tiles = Quoted(Tiles());
    const std::string file = Tiles().string();
    // Template points count from 0, so with six already there index 11 is the sixth point of the
    // new row.
    const std::vector<Refusal> refusals{
        {Quoted(folder.Path() / "none.json") + " Platform_L1_Lane line", {"none.json", "no such file"}},
        {tiles + " Platform_L9_Nowhere line", {file, "\"Platform_L9_Nowhere\"", "Platform_L1_Lane"}},
        {tiles + " Platform_L1_Lane line --start 1,2", {file, "\"Platform_L1_Lane\"", "--start", "X,Y,Z"}},
        {tiles + " Platform_L1_Lane right --end 1,x,2", {file, "\"Platform_L1_Lane\"", "--end", "X,Y,Z"}},
        {tiles + " Platform_L1_Lane line --type maker", {file, "\"Platform_L1_Lane\"", "--type", "maker"}},
        // The game would refuse a point off its tile, so the tool does.
        {tiles + " Platform_L1_Lane line --end 0,0,12", {file, "points[11].localPosition", "off the tile"}},
        {tiles + " Platform_L1_Lane left --end 0,0,12 --dry-run",
         {file, "points[11].localPosition", "off the tile"}},
        // The template holds 6 points of the 50 a tile takes: a row of 43 segments fills it.
        {tiles + " Platform_L1_Lane line --end 0,0,9 --count 44",
         {file, "\"Platform_L1_Lane\"", "--count", "at most 43", "holds 6 of at most 50"}},
        {tiles + " Platform_L1_Lane right --end 0,0,9 --count 50 --dry-run", {file, "--count", "at most 43"}},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.arguments);
        const VelmoraRun run = RunPoints(refusal.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_THAT(run.output, ::testing::StartsWith("velmora-points: error: "));
        for (const std::string& part : refusal.named) {
            EXPECT_THAT(run.output, ::testing::HasSubstr(part));
        }
        // Checked inside the loop because the cases share one copy: a write is then reported under
        // the case that made it.
        EXPECT_EQ(ReadText(Tiles()), shipped);
    }
}

TEST_F(PointsToolTest, ARowThatFillsTheTemplateToTheBoundIsLaid) {
    // 43 segments lay 44 points, and 6 + 44 = 50 is exactly the bound.
    const VelmoraRun run = RunPoints(Quoted(Tiles()) + " Platform_L1_Lane line --end 0,0,9 --count 43");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, Tiles().string() + ": template \"Platform_L1_Lane\" has 50 points now\n");
    const VelmoraRun full = RunPoints(Quoted(Tiles()) + " Platform_L1_Lane line --count 0");
    EXPECT_EQ(full.exitCode, 2);
    EXPECT_THAT(full.output,
                ::testing::HasSubstr("holds 50 of at most 50 ball points per tile, so no row fits"));
}

TEST_F(PointsToolTest, TheGameSpawnsBallsOnTheNewPoints) {
    // Emptied first, so that the balls counted below can come from the new row alone.
    ASSERT_EQ(RunPoints(Quoted(Tiles()) + " Platform_L2_Split clear").exitCode, 0);
    const VelmoraRun run = RunPoints(
        Quoted(Tiles()) + " Platform_L2_Split right --type builder --start 0,0,-8 --end 0,0,8 --count 2");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const std::unique_ptr<GameContent> content = GameContent::Load(folder.Path());
    Engine::Runtime runtime;
    const SceneOptions options{.design = DesignView{"Platform_L2_Split", {0, 0, -8}, {0, 0, 8}}};
    // The builder holds the content and the options by reference, so both must be alive whenever
    // the scene is built.
    runtime.Scenes().Register("Design",
                              [&](Engine::Scene& scene) { BuildDesignScene(scene, *content, options); });
    runtime.Scenes().LoadScene("Design");
    runtime.Step(1.0f / 60.0f);

    const PoolManager* pool = PoolManager::Instance();
    ASSERT_NE(pool, nullptr);
    EXPECT_TRUE(pool->DestroyerBalls().empty());
    // The right axis of a marker at the middle facing the start is -x here: the curve bulges to -x.
    const std::vector<Engine::Vector3> points{{0, 0, -8}, {-2.5f, 0, 0}, {0, 0, 8}};
    // An assertion and not an expectation, since the loop below indexes the balls by the points'
    // count.
    ASSERT_EQ(pool->BuilderBalls().size(), points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        // Balls are expected in the order of the points, each 0.5 above its point.
        Engine::Testing::ExpectNear(pool->BuilderBalls()[i]->Object().Position(),
                                    points[i] + Engine::Vector3(0, 0.5f, 0));
    }
    runtime.Scenes().UnloadActive();
}

} // namespace
} // namespace Velmora::Testing
