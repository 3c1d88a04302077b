// The game binary with the leaderboard double as its board, headless: a player whose name is
// preset has every completed level sent, and the board read shows them.
#include "tests/support/DreamloDouble.h"
#include "tests/support/IngameFixture.h"
#include "tests/support/IngameTempDir.h"
#include "tests/support/VelmoraRun.h"

#include "engine/net/curl/CurlHttpClient.h"

#include <gmock/gmock.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace Velmora::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::Pair;
using ::testing::StartsWith;

// The double's board as a GET of its read address answers it.
std::string ReadBoard(const DreamloDouble& server) {
    Engine::CurlHttpClient client;
    std::optional<Engine::HttpResponse> answer;
    // The callback writes into the local through a reference, so the waiting has to be done inside
    // this function.
    client.Get(server.BaseUrl() + DreamloDouble::ReadCode + "/pipe",
               [&answer](const Engine::HttpResponse& response) { answer = response; });
    // Polling moves the request along. After 2000 rounds of at least 5 ms each, some 10 seconds,
    // it gives up and the function returns an empty string, which then fails the caller's
    // comparison instead of hanging the test.
    for (int i = 0; i < 2000 && !answer; ++i) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return answer ? answer->body : "";
}

TEST(LeaderboardRunTest, APresetNameHasEachCompletedLevelSentAndTopsTheBoard) {
    DreamloDouble server;
    server.Add("Bo", 2);
    const IngameTempDir folder;
    const std::filesystem::path settings = folder.Path() / "settings.json";
    std::ofstream(settings) << R"({"leaderboard": {"base_url": ")" << server.BaseUrl()
                            << R"(", "write_code": ")" << DreamloDouble::WriteCode << R"(", "read_code": ")"
                            << DreamloDouble::ReadCode << R"("}})";
    // The doubled backslash is a single one in the command, where it escapes the space, so that
    // the name arrives as one argument, "Big Al". The data folder is a subfolder, apart from the
    // settings file.
    const VelmoraRun run =
        RunVelmora("--headless --events --seed 1 --autoplay --frames 3200 --content " +
                       Quoted(VELMORA_CONTENT_DIR) + " --data-dir " + Quoted(folder.Path() / "data") +
                       " --settings " + Quoted(settings) + " --pref VELMORA_SAVED_USERNAME=Big\\ Al",
                   true);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<int> submitted;
    for (const nlohmann::json& event : ParseEvents(run.output, "leaderboard_submit")) {
        EXPECT_EQ(event["name"], "Big Al");
        submitted.push_back(event["level"].get<int>());
    }
    // The numbers sent are 2 and 3, not 1 and 2, for the two levels completed from a fresh data
    // folder.
    ASSERT_THAT(submitted, ElementsAre(2, 3)) << "two levels completed";
    // The second submission leaves one entry for the name, now at 3, and not a second row.
    EXPECT_THAT(server.Entries(), ElementsAre(Pair("Big Al", 3), Pair("Bo", 2)));
    // Level 3 beats the 2 entered for Bo, so the player's row comes first. What follows the level
    // is not compared.
    EXPECT_THAT(ReadBoard(server), StartsWith("Big Al|3|"));
    EXPECT_THAT(run.output, HasSubstr(R"("event":"http","op":"done","status":200)"));
    // The settings file hands the game both the write code and the address; neither may turn up in
    // its log.
    EXPECT_THAT(run.output, Not(HasSubstr(DreamloDouble::WriteCode)));
    EXPECT_THAT(run.output, Not(HasSubstr(server.BaseUrl())));
}

} // namespace
} // namespace Velmora::Testing
