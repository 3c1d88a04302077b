// The game's own leaderboard client, over its curl backend, against velmora-leaderboard on
// loopback: the name it registers and the board it shows.
#include "game/services/LeaderboardManager.h"

#include "engine/core/GameObject.h"
#include "game/services/PlayerPrefsKeys.h"
#include "tests/support/BoardBackends.h"
#include "tests/support/LeaderboardFixture.h"

#include <gmock/gmock.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Velmora::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

class GameClientOnServerTest : public LeaderboardFixture, public ::testing::WithParamInterface<BoardBackend> {
protected:
    // Needs the board that SetUp makes. Each call creates another object with its own component,
    // so a test calls this once and keeps the reference.
    LeaderboardManager& Manager() {
        LeaderboardSettings settings = Settings();
        settings.baseUrl = board->BaseUrl();
        return runtime.CreateObject("LeaderboardManager").AddComponent<LeaderboardManager>(settings);
    }

    // The manager is given no name or level in the call, so both go into the preferences first.
    // The callback says only that the request is over, not that the board took the level; a test
    // has to read the board to learn that.
    void Submit(LeaderboardManager& manager, const std::string& name, int level) {
        prefs.SetString(PlayerPrefsKeys::PPK_SAVED_USER_NAME, name);
        prefs.SetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, level);
        bool answered = false;
        manager.SetPlayerLeaderboardData([&answered] { answered = true; });
        ASSERT_TRUE(StepUntil([&answered] { return answered; }));
    }

    std::vector<std::pair<std::string, int>> Board(LeaderboardManager& manager) {
        // The optional tells an answer that has not come yet from a board that came back empty.
        std::optional<std::vector<LeaderboardData>> read;
        manager.GetPlayerLeaderboardData(
            [&read](std::vector<LeaderboardData> entries) { read = std::move(entries); });
        // ASSERT_TRUE returns without a value and so cannot be used in a function that returns
        // one. After a timeout the failure is recorded and an empty list is returned.
        EXPECT_TRUE(StepUntil([&read] { return read.has_value(); }));
        std::vector<std::pair<std::string, int>> entries;
        for (const LeaderboardData& entry : read.value_or(std::vector<LeaderboardData>{})) {
            entries.emplace_back(entry.Username(), entry.Level());
        }
        return entries;
    }

    // False can also mean that no answer came, but then the expectation below has already failed
    // the test.
    bool Exists(LeaderboardManager& manager, const std::string& name) {
        std::optional<bool> exists;
        manager.CheckUsernameExists(name, [&exists](bool taken) { exists = taken; });
        EXPECT_TRUE(StepUntil([&exists] { return exists.has_value(); }));
        return exists.value_or(false);
    }

    void SetUp() override {
        if (const std::string missing = BackendMissing(GetParam()); !missing.empty()) {
            // Skipping in SetUp keeps the test body from running, so it does not reach the board
            // pointer, which is still null.
            GTEST_SKIP() << missing;
        }
        board = std::make_unique<BoardUnderTest>(GetParam());
    }

    std::unique_ptr<BoardUnderTest> board;
};

TEST_P(GameClientOnServerTest, RegistersANameClimbsAndShowsTheBoard) {
    LeaderboardManager& manager = Manager();
    std::optional<bool> connected;
    manager.CheckConnectedToDreamloServices([&connected](bool answer) { connected = answer; });
    ASSERT_TRUE(StepUntil([&connected] { return connected.has_value(); }));
    EXPECT_EQ(connected, true);
    EXPECT_FALSE(Exists(manager, "Big Al")) << "an empty board holds no name";

    Submit(manager, "Big Al", 7); // a name enters with the level it has reached
    Submit(manager, "Al&Co+1", 3);
    // Lets enough time pass for one level's climb, which the move from 7 to 8 needs.
    board->Advance(std::chrono::seconds(30));
    Submit(manager, "Big Al", 8);
    Submit(manager, "Big Al", 10); // a forged climb
    // The jump from 8 to 10 follows at once and leaves no trace, so Big Al stays at 8. ElementsAre
    // also checks the order, highest level first, and the second name shows that a space, "&" and
    // "+" survive the trip to the server and back.
    EXPECT_THAT(Board(manager), ElementsAre(Pair("Big Al", 8), Pair("Al&Co+1", 3)));
    EXPECT_TRUE(Exists(manager, "Big Al"));
    EXPECT_FALSE(Exists(manager, "big al")) << "names are told apart by case";
}

INSTANTIATE_TEST_SUITE_P(Server, GameClientOnServerTest,
                         ::testing::Values(BoardBackend::Sqlite, BoardBackend::Postgres),
                         [](const auto& backend) { return BackendName(backend.param); });

} // namespace
} // namespace Velmora::Testing
