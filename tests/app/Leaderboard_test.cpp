// The game binary with the leaderboard double as its board, headless: a player whose name is
// preset has every completed level sent, and the board read shows them; a run that opens the
// leaderboard screen logs the board it was served, the same on every run.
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

// The deployment settings of a game whose board is server's.
std::filesystem::path BoardSettings(const IngameTempDir& folder, const DreamloDouble& server) {
    return WriteBoardSettings(folder.Path() / "settings.json", server.BaseUrl());
}

TEST(LeaderboardRunTest, APresetNameHasEachCompletedLevelSentAndTopsTheBoard) {
    DreamloDouble server;
    server.Add("Bo", 2);
    const IngameTempDir folder;
    const std::filesystem::path settings = BoardSettings(folder, server);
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
    ASSERT_THAT(submitted, ElementsAre(2, 3)) << "two levels completed";
    EXPECT_THAT(server.Entries(), ElementsAre(Pair("Big Al", 3), Pair("Bo", 2)));
    EXPECT_THAT(ReadBoard(server), StartsWith("Big Al|3|"));
    EXPECT_THAT(run.output, HasSubstr(R"("event":"http","op":"done","status":200)"));
    EXPECT_THAT(run.output, Not(HasSubstr(DreamloDouble::WriteCode)));
    EXPECT_THAT(run.output, Not(HasSubstr(server.BaseUrl())));
}

// The title screen's leaderboard button (layout centre 965, 335), pressed once the screen has
// come in.
constexpr const char* openLeaderboardScript = "screen 1080 1920\n90 down 965 335\n92 up 965 335\n";

// However long the server takes, a headless run waits for each answer, so the board comes in
// the same frame on every run and the whole log is the same.
TEST(LeaderboardRunTest, AHeadlessRunThatOpensTheBoardLogsWhatItWasServedTheSameEachTime) {
    DreamloDouble server;
    server.Add("Cleo", 30);
    server.Add("Al", 12);
    server.Add("Bo", 5);
    const IngameTempDir folder;
    const std::filesystem::path settings = BoardSettings(folder, server);
    const std::filesystem::path script = folder.Path() / "open.txt";
    std::ofstream(script) << openLeaderboardScript;
    std::vector<std::string> logs;
    for (const int delayMs : {0, 700}) {
        server.DelayReads(std::chrono::milliseconds(delayMs));
        const IngameTempDir dataDir;
        const VelmoraRun run =
            RunVelmora("--headless --events --seed 1 --frames 400 --content " + Quoted(VELMORA_CONTENT_DIR) +
                       " --data-dir " + Quoted(dataDir.Path()) + " --settings " + Quoted(settings) +
                       " --input " + Quoted(script) + " --pref VELMORA_SAVED_USERNAME=Al");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        logs.push_back(run.output);
    }
    const std::vector<nlohmann::json> boards = ParseEvents(logs[0], "leaderboard_board");
    ASSERT_EQ(boards.size(), 1u) << logs[0];
    EXPECT_EQ(boards[0]["entries"],
              nlohmann::json::parse(R"([{"level":30,"name":"Cleo"},{"level":12,"name":"Al"},
                                                              {"level":5,"name":"Bo"}])"));
    EXPECT_EQ(logs[1], logs[0]) << "a slower server changed the log";
}

} // namespace
} // namespace Velmora::Testing
