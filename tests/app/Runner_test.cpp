// The velmora binary run headless, as a tool or a CI job would run it.
#include "game/levelplay/PlatformDifficulty.h"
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

using nlohmann::json;
using ::testing::HasSubstr;

// Runs the game binary as a separate process and judges it by exit code and output alone. The
// level tests share one set of flags with a fixed seed, so two runs of a level differ only in
// their data folder, and their output is read as one JSON object per line. The refusal tests start
// the game with broken or absent content or an unknown scene, and expect exit code 2 and a message
// naming the culprit.
std::string LevelRun(int level, const IngameTempDir& dataDir) {
    return "--headless --scene Ingame --test-level " + std::to_string(level) +
           " --seed 7 --frames 120 --events --data-dir " + Quoted(dataDir.Path());
}

// A line that is not JSON, an empty one included, fails the test but does not stop the parsing, so
// one run reports every bad line. Empty output gives an empty list without a failure, so callers
// check for that themselves.
std::vector<json> ParseLines(const std::string& output) {
    std::vector<json> events;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        try {
            events.push_back(json::parse(line));
        } catch (const json::parse_error& error) {
            ADD_FAILURE() << "not a JSON line: " << line << " (" << error.what() << ")";
        }
    }
    return events;
}

TEST(RunnerTest, SameSeedGivesTheSameLog) {
    // Level 3 has one tile difficulty; level 5 mixes two, so its plan shows the shuffle too.
    for (const int level : {3, 5}) {
        SCOPED_TRACE(level);
        // Separate folders keep anything the first run stores from influencing the second.
        const IngameTempDir firstData;
        const IngameTempDir secondData;
        const VelmoraRun first = RunVelmora(LevelRun(level, firstData));
        const VelmoraRun second = RunVelmora(LevelRun(level, secondData));
        ASSERT_EQ(first.exitCode, 0) << first.output;
        ASSERT_EQ(second.exitCode, 0) << second.output;
        // Two empty logs would also compare equal.
        EXPECT_FALSE(first.output.empty());
        EXPECT_EQ(first.output, second.output);
    }
}

TEST(RunnerTest, HeadlessLevelLogsOneJsonObjectPerEvent) {
    const IngameTempDir dataDir;
    const VelmoraRun run = RunVelmora(LevelRun(3, dataDir));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<json> events = ParseLines(run.output);
    ASSERT_FALSE(events.empty());
    int64_t lastFrame = 0;
    std::vector<size_t> built;
    std::vector<std::string> afterBuilt;
    bool playing = false;
    for (size_t i = 0; i < events.size(); ++i) {
        const json& event = events[i];
        // These checks must stop the test, because reading a missing key of a const object is
        // undefined and get throws on a wrong type.
        ASSERT_TRUE(event.contains("frame") && event["frame"].is_number_integer()) << event;
        ASSERT_TRUE(event.contains("time") && event["time"].is_number()) << event;
        ASSERT_TRUE(event.contains("event") && event["event"].is_string()) << event;
        // Several events may share a frame, so the number may repeat but not fall.
        EXPECT_GE(event["frame"].get<int64_t>(), lastFrame) << event;
        // The 120 is the --frames value in LevelRun; change both together.
        EXPECT_LE(event["frame"].get<int64_t>(), 120) << event;
        lastFrame = event["frame"].get<int64_t>();
        // Pieces count only once a level has been built; any placed earlier are ignored.
        if (event["event"] == "level_built") {
            built.push_back(i);
        } else if (!built.empty() && event["event"] == "piece_placed") {
            afterBuilt.push_back(event["kind"].get<std::string>());
        }
        playing = playing || (event["event"] == "ingame_state" && event["state"] == "Ingame_Playing");
    }
    // Exactly one level must be built, which also makes built[0] below valid.
    ASSERT_EQ(built.size(), 1u);
    const json& level = events[built[0]];
    EXPECT_EQ(level["level"], 3);
    ASSERT_TRUE(level["plan"].is_array());
    EXPECT_FALSE(level["plan"].empty());
    for (const json& difficulty : level["plan"]) {
        EXPECT_TRUE(difficulty.is_string() && ParsePlatformDifficulty(difficulty.get<std::string>()))
            << difficulty;
    }
    ASSERT_FALSE(afterBuilt.empty());
    EXPECT_EQ(afterBuilt.front(), "strip");
    EXPECT_TRUE(playing);
}

// The same field is spelled twice: "/levels/0/speed" is the JSON pointer used to edit the file,
// "levels[0].speed" the form expected in the message.
struct BrokenContentCase {
    const char* file;
    const char* pointer;
    json value;
    const char* field; // as the message names it
};

TEST(RunnerTest, BrokenContentStopsTheStartWithTheFileAndTheField) {
    const BrokenContentCase cases[] = {
        {"levels.json", "/levels/1/minPlayerMovementSpeed", 99, "levels[1].minPlayerMovementSpeed"},
        {"levels.json", "/levels/0/speed", 3, "levels[0].speed"},
        {"tiles.json", "/groups/0/templates/0/points/0/localPosition", json::array({9, 0, 0}),
         "groups[0].templates[0].points[0].localPosition"},
        {"ingame.json", "/initialPlatformAmount", 0, "initialPlatformAmount"},
    };
    for (const BrokenContentCase& c : cases) {
        SCOPED_TRACE(c.field);
        const IngameTempDir folder;
        const std::filesystem::path content = folder.Path() / "content";
        // Each case breaks its own fresh copy, so only one field is wrong at a time and the
        // shipped content stays as it is.
        std::filesystem::copy(VELMORA_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
        const std::filesystem::path file = content / c.file;
        json data = json::parse(std::ifstream(file));
        // Indexing by pointer creates a key that is absent, so a case can add a field as well as
        // change one.
        data[json::json_pointer(c.pointer)] = c.value;
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // the game reads it.
        std::ofstream(file) << data.dump(2);

        const VelmoraRun run = RunVelmora("--headless --frames 1 --content " + Quoted(content) +
                                              " --data-dir " + Quoted(folder.Path() / "data"),
                                          true);
        EXPECT_EQ(run.exitCode, 2);
        // The closing colon makes the whole field name match, not just the start of a longer one.
        EXPECT_THAT(run.output, HasSubstr(file.string() + ": " + c.field + ":"));
    }
}

TEST(RunnerTest, AContentFolderThatIsMissingOrAFileIsRefusedSayingSo) {
    const IngameTempDir folder;
    // This file is passed as the content folder itself in the second case; "nowhere" is never
    // created.
    std::ofstream(folder.Path() / "levels.json") << "{}";
    const struct {
        std::filesystem::path content;
        const char* why;
    } cases[] = {{folder.Path() / "nowhere", "no such content folder"},
                 {folder.Path() / "levels.json", "is not a folder"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        const VelmoraRun run = RunVelmora("--headless --frames 1 --content " + Quoted(c.content) +
                                              " --data-dir " + Quoted(folder.Path() / "data"),
                                          true);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_THAT(run.output, HasSubstr(c.content.string() + ": " + c.why));
    }
}

TEST(RunnerTest, UnknownSceneIsRefused) {
    const IngameTempDir dataDir;
    const VelmoraRun run =
        RunVelmora("--headless --frames 1 --scene Nowhere --data-dir " + Quoted(dataDir.Path()), true);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.output, HasSubstr("Nowhere"));
}

} // namespace
} // namespace Velmora::Testing
